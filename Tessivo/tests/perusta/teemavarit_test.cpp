#include "SarvuYdin/malli/sarvutiedosto.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/perusta/tiedostot.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "kieli.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

QPalette paletti(QColor ikkuna, QColor teksti)
{
    QPalette p;
    p.setColor(QPalette::Window, ikkuna);
    p.setColor(QPalette::WindowText, teksti);
    return p;
}

const QPalette vaalea = paletti(QColor(0xEF, 0xEF, 0xEF), Qt::black);
const QPalette tumma = paletti(QColor(0x2D, 0x2D, 0x2D), QColor(0xEE, 0xEE, 0xEE));

} // namespace

TEST(Teemavarit, VaaleaJaTummaPaletti)
{
    using namespace Teemavarit;
    struct Tapaus {
        QColor (*väri)(const QPalette&);
        QRgb vaalea, tumma;
    };
    const QList<Tapaus> tapaukset{
        {taustaYlä, 0xF6EFE2, 0x2B251F}, {taustaAla, 0xE6DAC4, 0x1C1814}, {paneeli, 0xF5EDDF, 0x2A241E},
        {paperi, 0xFDFAF3, 0xF4EEE2},    {korostus, 0x1565C0, 0x1565C0},
    };
    for (const Tapaus& t : tapaukset) {
        EXPECT_EQ(t.väri(vaalea), QColor::fromRgb(t.vaalea));
        EXPECT_EQ(t.väri(tumma), QColor::fromRgb(t.tumma));
        EXPECT_EQ(t.väri(tumma).alpha(), 255);
    }
    EXPECT_FALSE(onTumma(vaalea));
    EXPECT_TRUE(onTumma(tumma));
    // Neither lighter nor darker than its text counts as light.
    EXPECT_FALSE(onTumma(paletti(Qt::gray, Qt::gray)));
}

TEST(Teemavarit, SivuPiirtyyUudelleenKunPalettiVaihtuu)
{
    TyhjatAsetukset asetukset;
    Kappalesivu sivu;
    sivu.resize(900, 600);
    sivu.naytaKappale(Sarvutiedosto::lue(lueTiedosto(testikappale("iltalaulu"))).kappale);
    sivu.setPalette(vaalea);
    const QImage ennen = sivu.grab().toImage();
    // The top edge is the background gradient; the page's paper below it stays light.
    EXPECT_EQ(QColor(ennen.pixel(2, 2)).rgb(), Teemavarit::taustaYlä(vaalea).rgb());
    EXPECT_EQ(QColor(ennen.pixel(40, 40)).rgb(), Teemavarit::paperi(vaalea).rgb());

    sivu.setPalette(tumma);
    const QImage jälkeen = sivu.grab().toImage();
    EXPECT_EQ(QColor(jälkeen.pixel(2, 2)).rgb(), Teemavarit::taustaYlä(tumma).rgb());
    EXPECT_EQ(QColor(jälkeen.pixel(40, 40)).rgb(), Teemavarit::paperi(tumma).rgb());
}

namespace {

// Palettes a desktop may hand the program: the style's own light one, the
// usual dark ones, and dark ones whose text is dimmer than it should be.
QList<std::pair<const char*, QPalette>> työpöytienPaletit()
{
    const auto teeTumma = [](QColor ikkuna, QColor teksti, QColor nappi, QColor napinTeksti) {
        QPalette p(napinTeksti, nappi, nappi.lighter(), nappi.darker(), nappi, teksti, Qt::white, ikkuna.darker(110),
                   ikkuna);
        p.setColor(QPalette::WindowText, teksti);
        p.setColor(QPalette::Text, teksti);
        p.setColor(QPalette::PlaceholderText, teksti.darker(170));
        return p;
    };
    return {
        {"vaalea", QApplication::style()->standardPalette()},
        {"vaalea perus", vaalea},
        {"tumma", teeTumma(QColor(0x35, 0x35, 0x35), Qt::white, QColor(0x35, 0x35, 0x35), Qt::white)},
        {"tumma sininen", teeTumma(QColor(0x2A, 0x2E, 0x32), QColor(0xFC, 0xFC, 0xFC), QColor(0x31, 0x36, 0x3B),
                                QColor(0xFC, 0xFC, 0xFC))},
        {"tumma himmeä", teeTumma(QColor(0x24, 0x24, 0x24), QColor(0x90, 0x90, 0x90), QColor(0x48, 0x48, 0x48),
                               QColor(0x80, 0x80, 0x80))},
        {"tumma perus", tumma},
    };
}

// The colour of a translucent colour laid over an opaque one.
QColor yhdistetty(const QColor& päällä, const QColor& alla)
{
    const double a = päällä.alphaF();
    return QColor::fromRgbF(float(a * päällä.redF() + (1 - a) * alla.redF()),
                            float(a * päällä.greenF() + (1 - a) * alla.greenF()),
                            float(a * päällä.blueF() + (1 - a) * alla.blueF()));
}

} // namespace

TEST(Teemavarit, KontrastiSuhde)
{
    using Teemavarit::kontrasti;
    EXPECT_NEAR(kontrasti(Qt::black, Qt::white), 21, 1e-9);
    EXPECT_NEAR(kontrasti(Qt::white, Qt::black), 21, 1e-9);
    EXPECT_NEAR(kontrasti(Qt::gray, Qt::gray), 1, 1e-9);
    // Known pairs: #767676 on white is the lightest grey that reads, #777777 just fails.
    EXPECT_GE(kontrasti(QColor(0x76, 0x76, 0x76), Qt::white), 4.5);
    EXPECT_LT(kontrasti(QColor(0x77, 0x77, 0x77), Qt::white), 4.5);
    // White at 215/255 on white is white: what the dark bar showed.
    EXPECT_NEAR(kontrasti(Qt::white, QColor(255, 255, 255, 215)), 1, 1e-9);
    // A translucent text is laid over its background first.
    EXPECT_NEAR(kontrasti(QColor(0, 0, 0, 0), Qt::white), 1, 1e-9);

    // luettava() keeps a colour that reads and otherwise moves it just far enough.
    EXPECT_EQ(Teemavarit::luettava(Qt::black, Qt::white), QColor(Qt::black));
    const QColor siirretty = Teemavarit::luettava(Qt::white, QColor(0xEE, 0xEE, 0xEE));
    EXPECT_GE(kontrasti(siirretty, QColor(0xEE, 0xEE, 0xEE)), 4.5);
    EXPECT_LT(kontrasti(siirretty, QColor(0xEE, 0xEE, 0xEE)), 4.7);
    EXPECT_GE(kontrasti(Teemavarit::luettava(Qt::gray, Qt::gray, 3), Qt::gray), 3);
}

// Every text of the theme colours on the background it stands on, in light
// and dark palettes: at least 4.5:1, symbols and chosen states at least 3:1.
TEST(Teemavarit, TekstitErottuvatTaustastaan)
{
    using namespace Teemavarit;
    for (const auto& [nimi, paletti] : työpöytienPaletit()) {
        SCOPED_TRACE(nimi);
        struct Pari {
            const char* mikä;
            QColor teksti, tausta;
            double vähintään = 4.5;
        };
        // The control bar floats over the window's background and the page.
        QList<Pari> parit;
        for (const QColor& alla : {taustaYlä(paletti), taustaAla(paletti), paperi(paletti)})
            parit.append({"ohjainpalkki", ohjainpalkinTeksti(paletti), yhdistetty(ohjainpalkki(paletti), alla)});
        const QPalette palkki = ohjainpalkinPaletti(paletti);
        parit.append({"palkin ikkunateksti", palkki.color(QPalette::WindowText), palkki.color(QPalette::Window)});
        parit.append({"palkin litteä nappi", palkki.color(QPalette::ButtonText), palkki.color(QPalette::Window)});
        parit.append({"palkin nappi", palkki.color(QPalette::ButtonText), palkki.color(QPalette::Button)});
        parit.append({"paneeli", paneelinTeksti(paletti), paneeli(paletti)});
        parit.append({"paneelin toissijainen", paneelinToissijainenTeksti(paletti), paneeli(paletti)});
        parit.append({"paperi", paperinTeksti(paletti), paperi(paletti)});
        parit.append({"korostus", korostuksenTeksti(paletti), korostus(paletti)});
        parit.append({"tavumerkki", tavumerkinTeksti(paletti), tavumerkki(paletti)});
        // A chosen state against what it sits among, with its text or symbol
        // on it: a length or the dot over the panel, an accidental or a level
        // among unchosen button faces, a view among the toolbar's flat buttons.
        const std::pair<const char*, QColor> naapurit[] = {{"valinta paneelilla", paneeli(paletti)},
                                                           {"valinta nappien joukossa", paletti.color(QPalette::Button)},
                                                           {"valinta työkalurivillä", paletti.color(QPalette::Window)}};
        for (const auto& [mikä, naapuri] : naapurit) {
            const QColor pinta = valinta(paletti, naapuri);
            parit.append({mikä, pinta, naapuri, 3.0});
            parit.append({mikä, valinnanTeksti(pinta), pinta});
            EXPECT_EQ(pinta.alpha(), 255) << mikä;
        }
        for (const Pari& p : parit)
            EXPECT_GE(kontrasti(p.teksti, p.tausta), p.vähintään)
                << p.mikä << ": " << p.teksti.name(QColor::HexArgb).toStdString() << " on "
                << p.tausta.name().toStdString();
        // Where the accent stands out already (the light panels) it is the chosen face as it is.
        if (!onTumma(paletti))
            EXPECT_EQ(valinta(paletti, paneeli(paletti)), korostus(paletti));
        // The secondary text is fainter than the text where the palette leaves room.
        EXPECT_LE(kontrasti(paneelinToissijainenTeksti(paletti), paneeli(paletti)),
                  kontrasti(paneelinTeksti(paletti), paneeli(paletti)));
    }
}
