// Chord sheets with a dark thing lying on them (a phone, a pencil case, a
// book), and sheets under shadow bands from faint to deep and from soft to
// sharp, photographed as a phone takes them and read as the chord-sheet
// sheet reads a picture file: the sweeps across the share of the sheet an
// object covers and across the shade and the edge of a shadow on it.
//   kulma-NN-*   an object over the sheet's lower right corner, reaching
//                onto the desk, covering NN % of the sheet; the print above it
//   keski-NN-*   an object lying inside the sheet's lower half, paper all round
//   vyo-VV-PP-*  a shadow band at VV % of the light over two rows of print,
//                softening over PP thousandths of the frame
//   vyo-harva-*  a deep band over a sheet's last lines, blank paper beside them
// A photo reads right when every chord comes back in its order.

#include "valokuvalaput.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

using namespace Tuontikorpus;
using namespace Valokuvalaput;

// A phone-like thing: a rounded body of `väri`, a darker glass inset and,
// when `heijastus`, a faint band of reflected light across the glass.
void esine(QImage& kuva, const QRectF& alue, QColor väri, bool heijastus)
{
    QPainter maalari(&kuva);
    maalari.setRenderHint(QPainter::Antialiasing);
    maalari.setPen(Qt::NoPen);
    const double säde = 0.08 * std::min(alue.width(), alue.height());
    maalari.setBrush(väri);
    maalari.drawRoundedRect(alue, säde, säde);
    const double reuna = 0.05 * std::min(alue.width(), alue.height());
    const QRectF lasi = alue.adjusted(reuna, reuna, -reuna, -reuna);
    maalari.setBrush(väri.darker(170));
    maalari.drawRoundedRect(lasi, säde * 0.6, säde * 0.6);
    if (heijastus) {
        QPainterPath vyö;
        vyö.moveTo(lasi.left() + 0.2 * lasi.width(), lasi.top());
        vyö.lineTo(lasi.left() + 0.45 * lasi.width(), lasi.top());
        vyö.lineTo(lasi.left() + 0.15 * lasi.width(), lasi.bottom());
        vyö.lineTo(lasi.left(), lasi.bottom());
        vyö.lineTo(lasi.left(), lasi.bottom() - 0.3 * lasi.height());
        vyö.closeSubpath();
        maalari.setClipRect(lasi);
        maalari.setBrush(QColor(255, 255, 255, 28));
        maalari.drawPath(vyö);
    }
}

// The sheet on a page of landscape paper (√2 : 1) as wide as the print, its
// print from near the page's top edge.
QImage paperi(const Lappu& l, int leveys)
{
    const double mittakaava = 0.95 * leveys / 1800.0;
    const QImage painettu = Tekstintunnistuskuvat::painettu(l, mittakaava);
    QImage sivu(leveys, int(leveys / std::sqrt(2.0)), QImage::Format_RGB32);
    sivu.fill(QColor(250, 248, 243));
    QPainter maalari(&sivu);
    maalari.setCompositionMode(QPainter::CompositionMode_Multiply);
    const int leikattu = int(120 * mittakaava);
    maalari.drawImage(QPoint((leveys - painettu.width()) / 2, sivu.height() / 40), painettu,
                      QRect(0, leikattu, painettu.width(), painettu.height() - leikattu));
    return sivu;
}

// A sheet whose print fits above the row `ylinVapaa` of its page: the most
// verses (up to five) that do, else its title and a line of bars, else a
// line of bars alone.
Lappu lappuYlle(quint32 siemen, int leveys, int ylinVapaa)
{
    const double mittakaava = 0.95 * leveys / 1800.0;
    const auto mahtuu = [&](const Lappu& l) {
        // The print's last inked row, with a margin under it.
        const QImage painettu = Tekstintunnistuskuvat::painettu(l, mittakaava);
        int ala = painettu.height() - 1;
        const auto tyhjä = [&](int y) {
            const QRgb* rivi = reinterpret_cast<const QRgb*>(painettu.constScanLine(y));
            return std::all_of(rivi, rivi + painettu.width(), [](QRgb v) { return qGray(v) > 240; });
        };
        while (ala > 0 && tyhjä(ala))
            --ala;
        return int(leveys / std::sqrt(2.0)) / 40 + ala - int(120 * mittakaava) + int(l.pikselit * mittakaava) <= ylinVapaa;
    };
    for (int säkeitä = 5; säkeitä > 0; --säkeitä)
        if (const Lappu l = lappu(siemen, säkeitä, 0); mahtuu(l))
            return l;
    if (const Lappu l = lappu(siemen, 0, 1); mahtuu(l))
        return l;
    Lappu l = lappu(siemen, 0, 1);
    l.teksti = l.teksti.trimmed().split(u'\n').last() + u'\n';
    return l;
}

std::vector<Tapaus> tee()
{
    using Huonevalokuvat::Kuvaus;
    using Huonevalokuvat::Valo;
    std::vector<Tapaus> tulos;
    quint32 siemen = 8500;
    // Over the lower right corner, as wide as it is tall against the sheet,
    // from nothing to 90 % of the sheet; on a dark desk and on a common one.
    const double kulmat[][2] = {{0, 0}, {0.35, 0.3}, {0.5, 0.4}, {0.6, 0.5}, {0.68, 0.6}, {0.75, 0.67}, {0.82, 0.74}, {0.9, 0.78}, {1.0, 0.8}, {1.0, 0.9}};
    for (int pöytä : {40, 122}) {
        int n = 0;
        for (const auto& [leveys, korkeus] : kulmat) {
            QRandomGenerator satunnainen(++siemen);
            const QSize kehys = n % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys;
            const int sivunLeveys = int(kehys.width() * 0.86);
            const int sivunKorkeus = int(sivunLeveys / std::sqrt(2.0));
            // The object's top left corner on the page, and the page in a
            // frame with room around it for the object to reach onto the desk.
            const QPointF kulma((1 - leveys) * sivunLeveys, (1 - korkeus) * sivunKorkeus);
            const Lappu l = lappuYlle(siemen, sivunLeveys, int(kulma.y()) - sivunKorkeus / 40);
            const QImage sivupaperi = paperi(l, sivunLeveys);
            QImage sivu(int(sivunLeveys * 1.08), int(sivunKorkeus * 1.08), QImage::Format_RGB32);
            sivu.fill(QColor(pöytä, pöytä * 6 / 7, pöytä * 5 / 7));
            QPainter(&sivu).drawImage(0, 0, sivupaperi);
            if (leveys > 0) {
                const double ulos = 0.05 * sivunLeveys * satunnainen.bounded(1.0);
                esine(sivu, QRectF(kulma, QPointF(sivunLeveys + ulos, sivunKorkeus + ulos)),
                      n % 3 == 2 ? QColor(62, 58, 55) : QColor(26, 26, 30), n % 2 == 0);
            }
            const Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä * 6 / 7, pöytä * 5 / 7), .kulma = satunnainen.bounded(2.0) - 1.0};
            tulos.push_back(kuvatapaus(QStringLiteral("kulma-%1-%2").arg(int(leveys * korkeus * 100), 2, 10, QChar(u'0')).arg(pöytä), l,
                                       Huonevalokuvat::valokuvaSivusta(sivu, kehys, n % 3 ? Valo::tasainen : Valo::lieväLiuku,
                                                                       siemen, kuvaus)));
            ++n;
        }
    }
    // Inside the lower half of the sheet, paper on every side of it.
    for (int i = 0; i < 4; ++i) {
        QRandomGenerator satunnainen(++siemen);
        const QSize kehys = i % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys;
        const int sivunLeveys = int(kehys.width() * 0.86);
        const int sivunKorkeus = int(sivunLeveys / std::sqrt(2.0));
        const double leveys = 0.2 + 0.15 * i, korkeus = 0.3;
        const QRectF alue((1 - leveys) / 2 * sivunLeveys, 0.6 * sivunKorkeus, leveys * sivunLeveys, korkeus * sivunKorkeus);
        const Lappu l = lappuYlle(siemen, sivunLeveys, int(alue.top()) - sivunKorkeus / 40);
        QImage sivu = paperi(l, sivunLeveys);
        esine(sivu, alue, i % 2 ? QColor(60, 56, 52) : QColor(24, 24, 28), true);
        const int pöytä = i < 2 ? 45 : 122;
        const Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä * 6 / 7, pöytä * 5 / 7), .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus(QStringLiteral("keski-%1-%2").arg(int(leveys * korkeus * 100), 2, 10, QChar(u'0')).arg(pöytä), l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, kehys, Valo::tasainen, siemen, kuvaus)));
    }
    // Shadow bands over the second and third verse of four, from faint to
    // deep, soft and sharp, on a dark desk and on a common one.
    int n = 0;
    for (const double osuus : {0.12, 0.18, 0.26, 0.4}) {
        for (const double pehmeys : {0.01, 0.04}) {
            QRandomGenerator satunnainen(++siemen);
            const double ylä = 0.40 + 0.02 * satunnainen.bounded(3), ala = ylä + 0.17;
            const Lappu l = lappu(siemen, 4, 0);
            const int pöytä = n % 2 ? 122 : 45;
            const Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä * 6 / 7, pöytä * 5 / 7), .kulma = satunnainen.bounded(2.0) - 1.0};
            const QSize kehys = n % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys;
            tulos.push_back(kuvatapaus(QStringLiteral("vyo-%1-%2-%3").arg(int(osuus * 100)).arg(int(pehmeys * 1000), 2, 10, QChar(u'0')).arg(n), l,
                                       Huonevalokuvat::valokuvaSivusta(Huonevalokuvat::paperi(l, int(kehys.width() * 0.86)), kehys,
                                                                       Huonevalokuvat::varjovyö(ylä, ala, osuus, pehmeys), siemen, kuvaus)));
            ++n;
        }
    }
    // A deep shadow band over a short sheet's last lines, blank paper
    // beside them: little print in much shade.
    for (int i = 0; i < 2; ++i) {
        QRandomGenerator satunnainen(++siemen);
        const QSize kehys = i ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys;
        const Lappu l = lappu(siemen, 1, 1);
        const QImage sivu = Huonevalokuvat::paperi(l, int(kehys.width() * 0.86));
        // Where the print's last line lies in the frame, about.
        const QImage painettu = Tekstintunnistuskuvat::painettu(l, 0.95 * sivu.width() / 1800.0);
        int ala = painettu.height() - 1;
        while (ala > 0) {
            const QRgb* rivi = reinterpret_cast<const QRgb*>(painettu.constScanLine(ala));
            if (std::any_of(rivi, rivi + painettu.width(), [](QRgb v) { return qGray(v) < 128; }))
                break;
            --ala;
        }
        const QSize koko = sivu.size().scaled(QSize(int(kehys.width() * 0.86), int(kehys.height() * 0.92)), Qt::KeepAspectRatio);
        const double y = ((kehys.height() - koko.height()) / 2.0 + (sivu.height() / 12 + ala) * double(koko.height()) / sivu.height())
                         / kehys.height();
        const Kuvaus kuvaus{.pöytä = QColor(45, 38, 32), .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus(QStringLiteral("vyo-harva-%1").arg(i), l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, kehys, Huonevalokuvat::varjovyö(y - 0.12, y + 0.12, 0.2, 0.03),
                                                                   siemen, kuvaus)));
    }
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("esineet"), tee, lue}};

} // namespace
