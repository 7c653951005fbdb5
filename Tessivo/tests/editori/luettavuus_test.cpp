// The editor window read in the light and in a dark palette: the toolbar's
// overflow button stands out from the toolbar, and the song settings fit
// their column without a sideways scroll bar.

#include "Tessivo/editori/tyokalukuvakkeet.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "Tessivo/tests/tuki/kuvakevari.h"
#include "kieli.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

QList<std::pair<const char*, QPalette>> paletit()
{
    const QColor ikkuna(0x35, 0x35, 0x35);
    QPalette tumma(Qt::white, ikkuna, ikkuna.lighter(), ikkuna.darker(), ikkuna, Qt::white, Qt::white,
                   QColor(0x25, 0x25, 0x25), ikkuna);
    return {{"vaalea", QApplication::style()->standardPalette()}, {"tumma", tumma}};
}

// A new window over a short song in the palette, shown at the size.
DokumenttiIkkuna* avaa(TessivoApp& app, const QPalette& paletti, QSize koko)
{
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    if (!ikkuna)
        return nullptr;
    ikkuna->dokumentti().asetaKappale(kappale({"c4 d4"}));
    ikkuna->setPalette(paletti);
    ikkuna->resize(koko);
    ikkuna->show();
    return ikkuna;
}

} // namespace

TEST(Luettavuus, LaajennusnappiErottuuTyokaluriviltä)
{
    for (const auto& [nimi, paletti] : paletit()) {
        SCOPED_TRACE(nimi);
        TessivoApp app;
        // Narrow enough that the toolbar's last items go behind "»".
        DokumenttiIkkuna* ikkuna = avaa(app, paletti, QSize(420, 600));
        ASSERT_NE(ikkuna, nullptr);
        QCoreApplication::processEvents();
        auto* rivi = ikkuna->findChild<QToolBar*>(QStringLiteral("editori.tyokalut"));
        ASSERT_NE(rivi, nullptr);
        auto* laajennus = rivi->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(laajennus, nullptr);
        EXPECT_TRUE(laajennus->isVisible());
        const QColor väri = kuvakkeenVäri(laajennus->icon());
        EXPECT_GE(Teemavarit::kontrasti(väri, rivi->palette().color(QPalette::Window)), 3.0)
            << väri.name().toStdString() << " on " << rivi->palette().color(QPalette::Window).name().toStdString();
        // A later change of the palette repaints it.
        ikkuna->setPalette(paletit().at(nimi == std::string("vaalea") ? 1 : 0).second);
        QCoreApplication::processEvents();
        EXPECT_GE(Teemavarit::kontrasti(kuvakkeenVäri(laajennus->icon()), rivi->palette().color(QPalette::Window)), 3.0);
        ikkuna->suljeKysymättä();
    }
}

// The toolbar's drawn symbols take the text colour of the application's
// palette at each paint: they stand out from the toolbar in light and dark.
TEST(Luettavuus, TyokalurivinSymbolitErottuvat)
{
    const QPalette alkuperäinen = QApplication::palette();
    for (const auto& [nimi, paletti] : paletit()) {
        SCOPED_TRACE(nimi);
        QApplication::setPalette(paletti);
        using enum Tyokalusymboli;
        for (const Tyokalusymboli symboli : {soita, pysäytä, tauko, alkuun, sulje, äänetPäällä, äänetPois, asetukset,
                                             zoomaus, raidat, nuotit, soinnut, kokoNäyttö, koskettimisto}) {
            const QColor väri = kuvakkeenVäri(työkalukuvake(symboli));
            EXPECT_GE(Teemavarit::kontrasti(väri, paletti.color(QPalette::Window)), 4.5)
                << int(symboli) << ": " << väri.name().toStdString();
        }
    }
    QApplication::setPalette(alkuperäinen);
}

// In Finnish and in English, the longest labels ("Melodian soitin") shown,
// in the test platform's font and in a desktop's larger one.
TEST(Luettavuus, KappaleenAsetuksetMahtuvatSarakkeeseen)
{
    Kappale k = kappale({"c4 d4"});
    k.lisääRaita(QStringLiteral("Basso"));
    for (const char* kieli : {"fi", "en"}) {
        for (const double fonttikerroin : {1.0, 1.3}) {
        for (const auto& [nimi, paletti] : paletit()) {
            SCOPED_TRACE(std::string(kieli) + " " + nimi + " " + std::to_string(fonttikerroin));
            Kielivalinta kielivalinta{QString::fromLatin1(kieli)};
            TessivoApp app;
            DokumenttiIkkuna* ikkuna = app.uusiKappale();
            ASSERT_NE(ikkuna, nullptr);
            ikkuna->setPalette(paletti);
            QFont fontti = ikkuna->font();
            fontti.setPointSizeF(fontti.pointSizeF() * fonttikerroin);
            ikkuna->setFont(fontti);
            ikkuna->show();
            ikkuna->findChild<QAction*>(QStringLiteral("editori.kappaleenAsetukset"))->trigger();
            ikkuna->dokumentti().asetaKappale(k);
            QCoreApplication::processEvents();
            auto* telakka = ikkuna->findChild<QDockWidget*>(QStringLiteral("editori.asetustelakka"));
            ASSERT_NE(telakka, nullptr);
            ASSERT_TRUE(telakka->isVisible());
            EXPECT_GE(telakka->width(), 280);
            EXPECT_LE(telakka->width(), 420);
            auto* vieritys = telakka->findChild<QScrollArea*>();
            ASSERT_NE(vieritys, nullptr);
            EXPECT_FALSE(vieritys->horizontalScrollBar()->isVisible());
            // Nothing is cut either: the fields ask for no more than the column gives.
            EXPECT_LE(vieritys->widget()->minimumSizeHint().width(), vieritys->viewport()->width());
            EXPECT_EQ(vieritys->widget()->width(), vieritys->viewport()->width());
            ikkuna->suljeKysymättä();
        }
        }
    }
}

// Every chosen state of the editor stands out from its unchosen neighbour by
// at least 3:1 in the light and in a dark palette: the length, the dot and the
// accidental of the note palette, the view of the toolbar and the input
// (notes or chords) of the bottom panel. The faces are
// read from the buttons as drawn, away from their symbols.
TEST(Luettavuus, ValitutTilatErottuvatNaapureistaan)
{
    for (const auto& [nimi, paletti] : paletit()) {
        SCOPED_TRACE(nimi);
        TessivoApp app;
        DokumenttiIkkuna* ikkuna = avaa(app, paletti, QSize(1100, 800));
        ASSERT_NE(ikkuna, nullptr);
        Muokkaustila tila = ikkuna->ohjain()->tila();
        tila.paneeli = Paneeli::sävelet;
        tila.asetukset.kesto = Kesto::neljäsosa;
        tila.asetukset.pisteellinen = false;
        tila.asetukset.etumerkki = std::nullopt;
        ikkuna->ohjain()->asetaTila(tila);
        QCoreApplication::processEvents();

        const auto nappi = [&](const char* nimi) {
            auto* n = ikkuna->findChild<QAbstractButton*>(QString::fromLatin1(nimi));
            EXPECT_NE(n, nullptr) << nimi;
            return n;
        };
        // A point of the face as the window shows it (over the panel or the
        // toolbar): above the length symbols, beside the others' labels.
        const auto pinta = [&](QAbstractButton* n, bool ylhäältä) {
            const QPoint kohta = ylhäältä ? QPoint(n->width() / 2, 3) : QPoint(4, n->height() / 2);
            const QImage kuva = ikkuna->grab().toImage();
            return QColor(kuva.pixel(n->mapTo(ikkuna, kohta)));
        };
        struct Pari {
            const char* valittu;
            const char* muu;
            bool ylhäältä;
        };
        const QString neljäsosa = QString::number(int(Kesto::neljäsosa));
        const QString puoli = QString::number(int(Kesto::puoli));
        const QByteArray valittuKesto = ("paletti.kesto." + neljäsosa).toLatin1();
        const QByteArray muuKesto = ("paletti.kesto." + puoli).toLatin1();
        const Pari parit[] = {
            {valittuKesto.constData(), muuKesto.constData(), true},
            {"paletti.etumerkki.0", "paletti.etumerkki.1", false},
            {"editori.nakyma.melodia", "editori.nakyma.soinnut", false},
            {"editori.paneeli.savelet", "editori.paneeli.soinnut", false},
        };
        for (const Pari& p : parit) {
            SCOPED_TRACE(p.valittu);
            QAbstractButton* valittu = nappi(p.valittu);
            QAbstractButton* muu = nappi(p.muu);
            ASSERT_TRUE(valittu && muu);
            ASSERT_TRUE(valittu->isChecked());
            ASSERT_FALSE(muu->isChecked());
            const QColor a = pinta(valittu, p.ylhäältä), b = pinta(muu, p.ylhäältä);
            EXPECT_GE(Teemavarit::kontrasti(a, b), 3.0) << a.name().toStdString() << " / " << b.name().toStdString();
        }
        // The dot, unchosen and then chosen.
        QAbstractButton* piste = nappi("paletti.piste");
        ASSERT_TRUE(piste);
        const QColor ilman = pinta(piste, false);
        tila.asetukset.pisteellinen = true;
        ikkuna->ohjain()->asetaTila(tila);
        QCoreApplication::processEvents();
        ASSERT_TRUE(piste->isChecked());
        const QColor pisteellä = pinta(piste, false);
        EXPECT_GE(Teemavarit::kontrasti(pisteellä, ilman), 3.0)
            << pisteellä.name().toStdString() << " / " << ilman.name().toStdString();
        ikkuna->suljeKysymättä();
    }
}
