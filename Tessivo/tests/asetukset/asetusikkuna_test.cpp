// The settings window as the Edit menu opens it: one window in a fixed frame.

#include "Tessivo/asetukset/apuikkunat.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "kieli.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Asetusikkuna, KiinteaKehysJokaEiMuutuKoossa)
{
    TyhjatAsetukset asetukset;
    TessivoApp app;
    QWidget* ikkuna = Apuikkunat::avaaAsetukset(app);
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_EQ(ikkuna->size(), QSize(480, 560));
    EXPECT_EQ(ikkuna->minimumSize(), QSize(480, 560));
    EXPECT_EQ(ikkuna->maximumSize(), QSize(480, 560));
    ikkuna->resize(900, 300);
    EXPECT_EQ(ikkuna->size(), QSize(480, 560));
    // Asked again, the same window comes forward.
    EXPECT_EQ(Apuikkunat::avaaAsetukset(app), ikkuna);
    ikkuna->close();
    poistaSuljetut();
}

// The chosen feature level stands out from the other in light and dark
// palettes, and its label reads on it; a change of the setting moves the mark.
TEST(Asetusikkuna, ValittuOminaisuustasoErottuu)
{
    const QColor ikkuna(0x35, 0x35, 0x35);
    QPalette tumma(Qt::white, ikkuna, ikkuna.lighter(), ikkuna.darker(), ikkuna, Qt::white, Qt::white,
                   QColor(0x25, 0x25, 0x25), ikkuna);
    for (const auto& [nimi, paletti] :
         QList<std::pair<const char*, QPalette>>{{"vaalea", QApplication::style()->standardPalette()}, {"tumma", tumma}}) {
        SCOPED_TRACE(nimi);
        TyhjatAsetukset asetukset;
        Asetus::aseta(ominaisuustasonAvain, QStringLiteral("perus"));
        TessivoApp app;
        QWidget* ikkuna = Apuikkunat::avaaAsetukset(app);
        ASSERT_NE(ikkuna, nullptr);
        ikkuna->setPalette(paletti);
        auto* perus = ikkuna->findChild<QPushButton*>(QStringLiteral("asetukset.ominaisuudet.perus"));
        auto* kaikki = ikkuna->findChild<QPushButton*>(QStringLiteral("asetukset.ominaisuudet.kaikki"));
        ASSERT_TRUE(perus && kaikki);
        for (const auto& [valittu, muu] : {std::pair{perus, kaikki}, std::pair{kaikki, perus}}) {
            SCOPED_TRACE(valittu->objectName().toStdString());
            ASSERT_TRUE(valittu->isChecked());
            // The faces as drawn: a point left of the label.
            const auto pinta = [](QPushButton* nappi) {
                const QImage kuva = nappi->grab().toImage();
                return QColor(kuva.pixel(6, kuva.height() / 2));
            };
            EXPECT_GE(Teemavarit::kontrasti(pinta(valittu), pinta(muu)), 3.0)
                << pinta(valittu).name().toStdString() << " / " << pinta(muu).name().toStdString();
            const QPalette& p = valittu->palette();
            EXPECT_GE(Teemavarit::kontrasti(p.color(QPalette::ButtonText), p.color(QPalette::Button)), 4.5);
            Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
        }
        ikkuna->close();
        poistaSuljetut();
    }
}
