#include "Tessivo/perusta/teemavarit.h"

#include <cmath>

namespace Teemavarit {

namespace {

QColor valitse(const QPalette& paletti, QRgb vaalea, QRgb tumma)
{
    return QColor::fromRgb(onTumma(paletti) ? tumma : vaalea);
}

// `väri` laid over `tausta`, opaque.
QColor päällä(const QColor& väri, const QColor& tausta)
{
    const double a = väri.alphaF();
    const auto kanava = [a](double e, double t) { return a * e + (1 - a) * t; };
    return QColor::fromRgbF(float(kanava(väri.redF(), tausta.redF())), float(kanava(väri.greenF(), tausta.greenF())),
                            float(kanava(väri.blueF(), tausta.blueF())));
}

double suhteellinenKirkkaus(const QColor& väri)
{
    const auto lineaarinen = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineaarinen(väri.redF()) + 0.7152 * lineaarinen(väri.greenF()) + 0.0722 * lineaarinen(väri.blueF());
}

QColor sekoita(const QColor& a, const QColor& b, double osuus)
{
    QColor tulos = b;
    tulos.setAlphaF(float(osuus));
    return päällä(tulos, a);
}

} // namespace

bool onTumma(const QPalette& paletti)
{
    return paletti.color(QPalette::Window).lightness() < paletti.color(QPalette::WindowText).lightness();
}

QColor taustaYlä(const QPalette& paletti)
{
    return valitse(paletti, 0xF6EFE2, 0x2B251F);
}

QColor taustaAla(const QPalette& paletti)
{
    return valitse(paletti, 0xE6DAC4, 0x1C1814);
}

QColor paneeli(const QPalette& paletti)
{
    return valitse(paletti, 0xF5EDDF, 0x2A241E);
}

QColor paperi(const QPalette& paletti)
{
    // The page stays light in the dark appearance.
    return valitse(paletti, 0xFDFAF3, 0xF4EEE2);
}

QColor korostus(const QPalette& paletti)
{
    return valitse(paletti, 0x1565C0, 0x1565C0);
}

QColor ohjainpalkki(const QPalette& paletti)
{
    // The regular material: frosted white in the light appearance, smoked
    // dark in the dark one; the page shows through a little.
    QColor väri = valitse(paletti, 0xFFFFFF, 0x2A241E);
    väri.setAlpha(215);
    return väri;
}

QColor ohjainpalkinTeksti(const QPalette& paletti)
{
    // Read on the capsule over the lighter of what lies behind it: the
    // window's background or the page.
    const QColor tausta = päällä(ohjainpalkki(paletti), onTumma(paletti) ? paperi(paletti) : taustaAla(paletti));
    return luettava(paletti.color(QPalette::WindowText), tausta);
}

QPalette ohjainpalkinPaletti(const QPalette& paletti)
{
    QPalette tulos = paletti;
    const QColor teksti = ohjainpalkinTeksti(paletti);
    const QColor tausta = päällä(ohjainpalkki(paletti), taustaYlä(paletti));
    for (const QPalette::ColorGroup ryhmä : {QPalette::Active, QPalette::Inactive}) {
        tulos.setColor(ryhmä, QPalette::Window, tausta);
        tulos.setColor(ryhmä, QPalette::WindowText, teksti);
        tulos.setColor(ryhmä, QPalette::Text, teksti);
        // Buttons drawn flat show their text on the capsule; those with a
        // face (follow and practise) on their face.
        tulos.setColor(ryhmä, QPalette::ButtonText, luettava(teksti, paletti.color(ryhmä, QPalette::Button)));
    }
    return tulos;
}

QColor paneelinTeksti(const QPalette& paletti)
{
    return luettava(paletti.color(QPalette::WindowText), paneeli(paletti));
}

QColor paneelinToissijainenTeksti(const QPalette& paletti)
{
    const QColor tausta = paneeli(paletti);
    return luettava(sekoita(paneelinTeksti(paletti), tausta, 0.4), tausta);
}

QColor paperinTeksti(const QPalette& paletti)
{
    return luettava(QColor(0x11, 0x11, 0x11), paperi(paletti));
}

QColor korostuksenTeksti(const QPalette& paletti)
{
    return luettava(Qt::white, korostus(paletti));
}

QColor tavumerkki(const QPalette& paletti)
{
    return valitse(paletti, 0xFF9500, 0xFF9F0A);
}

QColor tavumerkinTeksti(const QPalette& paletti)
{
    // White reads on orange at about 2:1 only; a near-black does.
    return luettava(QColor(0x1C, 0x18, 0x14), tavumerkki(paletti));
}

QColor valinta(const QPalette& paletti, const QColor& naapuri)
{
    return luettava(korostus(paletti), naapuri, 3.5);
}

QColor valinnanTeksti(const QColor& valinta)
{
    const QColor musta(0x1C, 0x18, 0x14);
    if (kontrasti(Qt::white, valinta) >= kontrasti(musta, valinta))
        return luettava(Qt::white, valinta);
    return luettava(musta, valinta);
}

double kontrasti(const QColor& teksti, const QColor& tausta)
{
    const double a = suhteellinenKirkkaus(päällä(teksti, tausta));
    const double b = suhteellinenKirkkaus(tausta);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor luettava(const QColor& teksti, const QColor& tausta, double vähintään)
{
    const QColor näkyvä = päällä(teksti, tausta);
    if (kontrasti(näkyvä, tausta) >= vähintään)
        return teksti;
    const QColor ääri = kontrasti(Qt::black, tausta) >= kontrasti(Qt::white, tausta) ? QColor(Qt::black) : QColor(Qt::white);
    // The least step towards the extreme that reads, in a few halvings.
    double ala = 0, ylä = 1;
    for (int i = 0; i < 12; ++i) {
        const double keski = (ala + ylä) / 2;
        if (kontrasti(sekoita(näkyvä, ääri, keski), tausta) >= vähintään)
            ylä = keski;
        else
            ala = keski;
    }
    return sekoita(näkyvä, ääri, ylä);
}

} // namespace Teemavarit
