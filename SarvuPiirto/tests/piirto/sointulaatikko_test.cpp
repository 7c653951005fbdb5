#include "SarvuPiirto/piirto/sointulaatikko.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/malli/sointurakenne.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QPainter>
#include <gtest/gtest.h>

using piirtotesti::sointu;

namespace {

// The box drawn at 4× with its top left at (0, 6), as the chord view draws it.
QImage laatikko(const Sointu& s)
{
    const Sointulaatikko l{s, 1};
    return piirtotesti::kuva(l.koko() + QSizeF(10, 6), [&](QPainter& p) { l.piirrä(p); }, 4);
}

} // namespace

TEST(Sointulaatikko, KokoOnAsettelunVaraama)
{
    const Leveys& m = leveysFontilla();
    for (const char* merkki : {"C", "Am7", "C7", "F#m7b5", "G/H", "Cadd9/E"}) {
        const Sointu s = sointu(QString::fromUtf8(merkki));
        EXPECT_EQ(Sointulaatikko({s, 1}).koko(), QSizeF(m.sointulaatikonLeveys(s), 24)) << merkki;
        EXPECT_EQ(Sointulaatikko({s, 2}).koko(), QSizeF(2 * m.sointulaatikonLeveys(s), 48)) << merkki;
    }
    // A plain C: one cell of the narrowest width.
    EXPECT_EQ(m.sointulaatikonLeveys(sointu(QStringLiteral("C"))), 30);
}

TEST(Sointulaatikko, PohjanVariJaLisasavelet)
{
    // C7 adds h♭: a white-ringed circle inside the cell and a dark-ringed one after it.
    const Sointu c7 = sointu(QStringLiteral("C7"));
    ASSERT_EQ(merkittävätPoikkeussävelet(c7).size(), 1);
    ASSERT_EQ(lisäsävelet(c7).size(), 1);
    const QImage kuva = laatikko(c7);
    const double n = leveysFontilla().sointunimenLeveys(c7);
    const QColor punainen = color(Sävelnimi::c), vihreä = color(Sävelnimi::h);
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(2, 8), 4), punainen));       // the cell
    // The arrows start at the circles' centres: look just below them.
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(n + 4, 17.5), 4), vihreä)); // extra note
    const double oikea = n + 11;
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(oikea + 6, 22.5), 4), vihreä)); // added note
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(oikea + 9, 10), 4), Qt::white)); // above it
}

TEST(Sointulaatikko, KauttaviivabassoLisasavelienJalkeen)
{
    const Sointu s = sointu(QStringLiteral("C/E"));
    ASSERT_TRUE(s.basso);
    ASSERT_TRUE(lisäsävelet(s).isEmpty());
    const double n = leveysFontilla().sointunimenLeveys(s);
    const QImage kuva = laatikko(s);
    // The bass square starts 2 after the cell: e (grey) from n + 2 to n + 10, 8 high at the bottom.
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(n + 6, 20), 4), color(Sävelnimi::e)));
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(n + 6, 14), 4), Qt::white));
    EXPECT_EQ(leveysFontilla().sointulaatikonLeveys(s), n + 10);
}

TEST(Sointulaatikko, PohjanEtumerkkinuoli)
{
    const Sointu s = sointu(QStringLiteral("F#"));
    const double n = leveysFontilla().sointunimenLeveys(s);
    const Sävelgeometria::Nuoli nuoli = pohjasävelenNuoli(Etumerkki::ylennys, QRectF(0, 6, n, 18), n);
    const QImage kuva = laatikko(s);
    // The arrow rises above the cell, black.
    EXPECT_LT(piirtotesti::väri(kuva, nuoli.alku * 0.3 + nuoli.kärki * 0.7, 4).lightness(), 80);
    const QImage ilman = laatikko(sointu(QStringLiteral("F")));
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(ilman, nuoli.alku * 0.3 + nuoli.kärki * 0.7, 4), Qt::white));
}

TEST(Sointulaatikko, Kuvaus)
{
    EXPECT_EQ(kuvaus(sointu(QStringLiteral("C"))), QStringLiteral("C"));
    // The added seventh is a shown extra note and an added note at once.
    EXPECT_EQ(kuvaus(sointu(QStringLiteral("C7"))), QStringLiteral("C7 (Bb) +Bb"));
    EXPECT_EQ(kuvaus(sointu(QStringLiteral("H7"))), QStringLiteral("H7 +A"));
    EXPECT_EQ(kuvaus(sointu(QStringLiteral("G/H"))), QStringLiteral("G/H"));
    {
        Kielivalinta englanniksi(QStringLiteral("en"));
        TyhjatAsetukset asetukset;
        asetukset.varasto().aseta(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("en")});
        EXPECT_EQ(kuvaus(sointu(QStringLiteral("H7"))), QStringLiteral("B7 +A"));
        EXPECT_EQ(Sointulaatikko({sointu(QStringLiteral("G/H")), 1}).saavutettavaNimi(), QStringLiteral("G/B"));
    }
}
