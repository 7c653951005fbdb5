/*
 * Checks which font families the library resolves, how wide texts are measured, and whether drawn
 * ink is as wide as the measurement. The measuring is tried through Fonttimittari with a text
 * style, through fonttimitat() with a single font, and through the shared object from
 * leveysFontilla(). The last test ties measuring to drawing by painting a text and counting its
 * dark columns.
 */
#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(Tekstimittaus, FontitOvatKirjastonOmat)
{
    EXPECT_TRUE(fontitSisäänrakennettu());
    const QFont serif = fontti(Kirjasin::serif, 13);
    // QFontInfo describes the font Qt really resolved, not the one asked for, so a substituted
    // family shows up here.
    EXPECT_EQ(QFontInfo(serif).family(), QStringLiteral("Noto Serif"));
    EXPECT_EQ(QFontInfo(fontti(Kirjasin::sans, 10)).family(), QStringLiteral("Noto Sans"));
    EXPECT_TRUE(QFontInfo(fontti(Kirjasin::serif, 12, QFont::Bold)).bold());
    EXPECT_TRUE(QFontInfo(fontti(Kirjasin::serif, 12, QFont::Normal, true)).italic());
}

TEST(Tekstimittaus, LeveydetVertailukoossa)
{
    const Fonttimittari m;
    EXPECT_EQ(m.leveys(QString(), Tekstityyli::tavu), 0);
    const QString sana = QStringLiteral("Tähtönen");
    const double tavu = m.leveys(sana, Tekstityyli::tavu);
    EXPECT_GT(tavu, 40);
    EXPECT_LT(tavu, 70);
    // Deterministic, and a longer text is wider.
    EXPECT_EQ(m.leveys(sana, Tekstityyli::tavu), tavu);
    EXPECT_GT(m.leveys(sana + sana, Tekstityyli::tavu), tavu);
    // Chord names are measured in bold.
    EXPECT_GT(m.leveys(QStringLiteral("Am7"), Tekstityyli::sointu),
              fonttimitat(fontti(Kirjasin::serif, 12)).horizontalAdvance(QStringLiteral("Am7")));
}

TEST(Tekstimittaus, LeveysKasvaaKoonMukaan)
{
    // Without hinting a drawing scaled by a factor keeps the measured widths.
    const QString teksti = QStringLiteral("kel-lo-ja soi-te-taan");
    const double w13 = fonttimitat(fontti(Kirjasin::serif, 13)).horizontalAdvance(teksti);
    const double w26 = fonttimitat(fontti(Kirjasin::serif, 26)).horizontalAdvance(teksti);
    const double w975 = fonttimitat(fontti(Kirjasin::serif, 9.75)).horizontalAdvance(teksti);
    // The slack is 2 % of the width at 13 in both checks, so the doubled size may be off by only 1
    // % of its own width.
    EXPECT_NEAR(w26, 2 * w13, 0.02 * w13);
    EXPECT_NEAR(w975, 0.75 * w13, 0.02 * w13);
}

TEST(Tekstimittaus, JaettuMittariOnYksi)
{
    const Leveys& a = leveysFontilla();
    const Leveys& b = leveysFontilla();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.tavuKoko, 13);
    EXPECT_NE(dynamic_cast<const Fonttimittari*>(a.mittari.get()), nullptr);
}

TEST(Tekstimittaus, PiirrettyTekstiOnMitatunLevyinenLaitteenTarkkuudestaRiippumatta)
{
    // Screens are 96 dpi, PDF writers 1200: a text of size 13 is 13 units high on each.
    const QString teksti = QStringLiteral("Mmmmmmmmmm");
    const QFont f = fontti(Kirjasin::serif, 13);
    const double mitattu = fonttimitat(f).horizontalAdvance(teksti);
    for (const int dpi : {72, 96, 144, 1200}) {
        QImage kuva(200, 40, QImage::Format_ARGB32_Premultiplied);
        // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre. It is set before the painter
        // opens on the image.
        kuva.setDotsPerMeterX(qRound(dpi / 0.0254));
        kuva.setDotsPerMeterY(qRound(dpi / 0.0254));
        kuva.fill(Qt::white);
        QPainter p(&kuva);
        asetaFontti(p, f);
        p.setPen(Qt::black);
        p.drawText(QPointF(10, 30), teksti);
        p.end();
        // Start values past both edges let the first dark pixel set both; with no ink the width
        // comes out as -200 and the check fails.
        int vasen = kuva.width(), oikea = -1;
        for (int y = 0; y < kuva.height(); ++y)
            for (int x = 0; x < kuva.width(); ++x)
                if (kuva.pixelColor(x, y).lightness() < 128) {
                    vasen = std::min(vasen, x);
                    oikea = std::max(oikea, x);
                }
        // Both end columns hold ink, hence + 1. Ink leaves out the blank at the sides of the
        // letters that the advance includes, hence the slack.
        EXPECT_NEAR(oikea - vasen + 1, mitattu, 3) << dpi;
    }
}
