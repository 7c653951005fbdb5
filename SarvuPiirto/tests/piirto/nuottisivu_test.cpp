/*
 * Tests a song page: its title and credit line, the notation below them and the room for extra
 * verses. A small song goes to Nuottisivu with layout options, and the test then compares the
 * page's size with sums of font line heights and the height given by Nuotit, or paints the page to
 * an image and samples pixels. The line heights are asked from the fonts, so no sum rests on a
 * fixed font size in pixels. Each test creates TyhjatAsetukset first, because painting reads the
 * note style from the settings.
 */
#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

// One bar fills one row, so the height of a page is its header plus a single row of notation. The
// name may be empty, which the title test relies on.
Kappale laulu(const QString& nimi)
{
    return kappale({tahti({nuotti(Sävelnimi::c), nuotti(Sävelnimi::d), nuotti(Sävelnimi::e), nuotti(Sävelnimi::f)})},
                   nimi);
}

double rivinKorkeus(double koko, bool kursiivi = false)
{
    return fonttimitat(fontti(Kirjasin::serif, koko, QFont::Normal, kursiivi)).height();
}

// The rows of an image that hold some pixel darker than the background.
QList<int> tummatRivit(const QImage& kuva)
{
    // Rows are gathered from top to bottom, so the list is ascending and its first and last values
    // are the outermost rows with ink.
    QList<int> rivit;
    for (int y = 0; y < kuva.height(); ++y)
        for (int x = 0; x < kuva.width(); ++x)
            if (kuva.pixelColor(x, y).lightness() < 200) {
                // One dark pixel settles the row. Without the break a row would be listed once for
                // each dark pixel, and the counts of rows would be wrong.
                rivit.append(y);
                break;
            }
    return rivit;
}

} // namespace

TEST(Nuottisivu, OtsikonVaraJaTekijarivi)
{
    TyhjatAsetukset asetukset;
    // An empty name is replaced by a title in the interface language, while the single space in
    // the next check counts as a name and stays.
    EXPECT_EQ(Nuottisivu(laulu(QString()), {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4,
                                            .tasaisetRivit = true}).otsikko(),
              QStringLiteral("Nimetön kappale"));
    EXPECT_EQ(Nuottisivu(laulu(QStringLiteral(" ")), {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4,
                                                      .tasaisetRivit = true}).otsikko(),
              QStringLiteral(" "));
    {
        Kielivalinta englanniksi(QStringLiteral("en"));
        EXPECT_EQ(Nuottisivu(laulu(QString()), {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4,
                                                .tasaisetRivit = true}).otsikko(),
                  QStringLiteral("Untitled song"));
    }

    // The header is the title alone, or the title, 4 and the credit line.
    Kappale k = laulu(QStringLiteral("Laulu"));
    const Nuottisivu ilman(k, {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4, .tasaisetRivit = true});
    // Measured once and used for both pages, as adding credits changes neither the notes nor the
    // layout options.
    const double nuotit = Nuotit(ilman.asettelu()).korkeus();
    EXPECT_NEAR(ilman.koko().height(), rivinKorkeus(26) + 16 + nuotit, 1e-6);
    k.tekijä = QStringLiteral("Säveltäjä");
    k.sanoittaja = QStringLiteral("Sanoittaja");
    const Nuottisivu tekijöin(k, {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4,
                                  .tasaisetRivit = true});
    // Composer and lyricist share one italic line, so the credits add 4 and one line height, not
    // two.
    EXPECT_NEAR(tekijöin.koko().height(), rivinKorkeus(26) + 4 + rivinKorkeus(14, true) + 16 + nuotit, 1e-6);
    // The credit line is drawn below the title, where the page without one leaves a gap.
    const QImage a = kuva(ilman.koko(), [&](QPainter& p) { ilman.piirrä(p); });
    const QImage b = kuva(tekijöin.koko(), [&](QPainter& p) { tekijöin.piirrä(p); });
    // The band runs from 5 to 14 below the title's line. Without credits it lies wholly inside the
    // gap of 16 and must be empty; with them it crosses the letters, which start after a gap of 4.
    // It covers nine pixel rows, of which six need ink.
    const double ylä = rivinKorkeus(26) + 5, ala = rivinKorkeus(26) + 14;
    const auto välissä = [&](const QImage& kuva) {
        const QList<int> rivit = tummatRivit(kuva);
        return std::count_if(rivit.begin(), rivit.end(), [&](int y) { return y >= ylä && y < ala; });
    };
    EXPECT_EQ(välissä(a), 0);
    EXPECT_GE(välissä(b), 6);
}

TEST(Nuottisivu, LisasakeistotLopussa)
{
    TyhjatAsetukset asetukset;
    Kappale k = laulu(QStringLiteral("Laulu"));
    const double ilman = Nuottisivu(k, {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4,
                                        .tasaisetRivit = true}).koko().height();
    k.lisäsäkeistöt = {QStringLiteral("Toinen säkeistö\nkahdella rivillä"), QStringLiteral("Kolmas")};
    const double kanssa = Nuottisivu(k, {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4,
                                         .tasaisetRivit = true}).koko().height();
    const double rivi = fonttimitat(fontti(Kirjasin::serif, 13)).height();
    // The sum is 16 above the first verse, its two lines split at the newline, 10 between the
    // verses and one line for the second. Title and notation cancel out in the difference.
    EXPECT_NEAR(kanssa - ilman, 16 + 2 * rivi + 10 + rivi, 0.01);
}

TEST(Nuottisivu, LeveysJaMittakaava)
{
    TyhjatAsetukset asetukset;
    const Kappale k = laulu(QStringLiteral("Laulu"));
    EXPECT_EQ(Nuottisivu(k, {.näkymä = Näkymä::melodia, .leveys = 272, .tahtejaRivilla = 4,
                             .tasaisetRivit = false}).asettelu().leveys, 272);
    // The scale divides the width before layout, 1360 / 2 = 680, so the bars are placed as on the
    // unscaled page and the drawing is then enlarged to 1360.
    const Nuottisivu kaksinkertainen(k, {.näkymä = Näkymä::melodia, .leveys = 1360, .mittakaava = 2,
                                         .tahtejaRivilla = 4, .tasaisetRivit = true});
    EXPECT_EQ(kaksinkertainen.asettelu().leveys, 680);
    EXPECT_EQ(kaksinkertainen.koko().width(), 1360);
    const Nuottisivu kerran(k, {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4, .tasaisetRivit = true});
    EXPECT_NEAR(kaksinkertainen.koko().height(), 2 * kerran.koko().height(), 0.5);
    // The title is drawn at 52 points: its ink is about twice as high.
    const QImage a = kuva(kerran.koko(), [&](QPainter& p) { kerran.piirrä(p); });
    const QImage b = kuva(kaksinkertainen.koko(), [&](QPainter& p) { kaksinkertainen.piirrä(p); });
    // Measures the title alone: rows from raja down belong to the notation and are dropped first.
    // If no ink is left the height is 0, as first() and last() may not be called on an empty list.
    const auto musteenKorkeus = [](const QImage& kuva, double raja) {
        QList<int> rivit = tummatRivit(kuva);
        rivit.removeIf([&](int y) { return y >= raja; });
        return rivit.isEmpty() ? 0 : rivit.last() - rivit.first();
    };
    EXPECT_NEAR(musteenKorkeus(b, 2 * rivinKorkeus(26)), 2 * musteenKorkeus(a, rivinKorkeus(26)), 3);
}

TEST(Nuottisivu, SoivaTahtiJaVapaaTyyliAsetuksesta)
{
    TyhjatAsetukset asetukset;
    const Kappale k = laulu(QStringLiteral("Laulu"));
    const Nuottisivu sivu(k, {.näkymä = Näkymä::melodia, .leveys = 680, .soivaTahti = 1, .tahtejaRivilla = 4,
                              .tasaisetRivit = true});
    // Without extra verses the notation ends the page, so taking its height from the page's gives
    // the y where it starts.
    const double y = sivu.koko().height() - Nuotit(sivu.asettelu()).korkeus();
    // soivaTahti counts bars from 1, so the value 1 above means the bar that first() returns.
    const Tahtiasettelu t = sivu.asettelu().tahdit().first();
    const QImage kuvaSoi = kuva(sivu.koko(), [&](QPainter& p) { sivu.piirrä(p); });
    EXPECT_TRUE(lähellä(väri(kuvaSoi, QPointF(t.x + 3, y + 40)), QColor(0xE3, 0xF2, 0xFD), 2));
    // The note style follows the setting: free figures stand without boxes.
    const Nuottisivu hiljaa(k, {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4, .tasaisetRivit = true});
    const Tahtiasettelu::Paikka& p = t.paikat.first();
    // An event's box starts 1.5 to the left of its slot. The images are painted at 4 pixels per
    // unit so that this thin edge can be sampled.
    const QPointF laatikonReuna(t.x + p.x - 1.5, y + 20);
    const QImage laatikot = kuva(hiljaa.koko(), [&](QPainter& q) { hiljaa.piirrä(q); }, 4);
    asetukset.varasto().aseta(nuottityylinAvain, QStringLiteral("vapaa"));
    // The same page object is painted again after the setting has changed. Its new look shows that
    // the style is read while painting and not stored when the page is made, so the boxed image
    // has to be taken before the change.
    const QImage vapaa = kuva(hiljaa.koko(), [&](QPainter& q) { hiljaa.piirrä(q); }, 4);
    EXPECT_LT(väri(laatikot, laatikonReuna, 4).lightness(), 200);
    EXPECT_TRUE(lähellä(väri(vapaa, laatikonReuna, 4), Qt::white, 2));
    asetukset.varasto().aseta(nuottityylinAvain, QStringLiteral("Vapaa")); // no case: the default
    EXPECT_EQ(asetettuNuottityyli(), Nuottityyli::laatikot);
}

TEST(Nuottisivu, AsetteluTehdaanKerran)
{
    TyhjatAsetukset asetukset;
    // The song is a temporary that is gone after this statement, so the calls below can use only
    // what the page itself holds.
    const Nuottisivu sivu(laulu(QStringLiteral("Laulu")), {.leveys = 680});
    // Keeps the address because a layout built anew with equal contents would pass a comparison of
    // values.
    const Sivuasettelu* asettelu = &sivu.asettelu();
    // Size, painting and copies read the one layout the page was made with.
    const QSizeF koko = sivu.koko();
    const QImage kuva1 = kuva(koko, [&](QPainter& p) { sivu.piirrä(p); });
    EXPECT_EQ(&sivu.asettelu(), asettelu);
    EXPECT_EQ(sivu.koko(), koko);
    const Nuottisivu kopio = sivu;
    EXPECT_EQ(&kopio.asettelu(), asettelu);
    EXPECT_EQ(kuva(koko, [&](QPainter& p) { kopio.piirrä(p); }), kuva1);
    // The notation starts where the page's height says it does.
    EXPECT_NEAR(sivu.nuottienY() + Nuotit(sivu.asettelu()).korkeus(), koko.height(), 1e-6);
}

TEST(Nuottisivu, SoivaPaikkaPiirrettaessa)
{
    TyhjatAsetukset asetukset;
    // The playing event comes with the painting: the page laid out once
    // highlights the bar as a page made with the playing bar does.
    const Kappale k = laulu(QStringLiteral("Laulu"));
    const Nuottisivu sivu(k, {.leveys = 680, .tahtejaRivilla = 4});
    const Nuottisivu soivaSivu(k, {.leveys = 680, .soivaTahti = 1, .tahtejaRivilla = 4});
    const double y = sivu.koko().height() - Nuotit(sivu.asettelu()).korkeus();
    const Tahtiasettelu t = sivu.asettelu().tahdit().first();
    const QPointF tausta(t.x + 3, y + 40);
    const QImage hiljaa = kuva(sivu.koko(), [&](QPainter& p) { sivu.piirrä(p); });
    // Soivapaikka counts bars from 0, unlike soivaTahti, so its bar 0 is the one soivaSivu was
    // given as 1. The page has no bar 1 in this counting, which the last check uses.
    const QImage soi = kuva(sivu.koko(), [&](QPainter& p) { sivu.piirrä(p, Qt::black, QRectF(), Soivapaikka{0, 1}); });
    const QImage tahtiSoi = kuva(sivu.koko(), [&](QPainter& p) { soivaSivu.piirrä(p); });
    EXPECT_TRUE(lähellä(väri(hiljaa, tausta), Qt::white, 2));
    EXPECT_TRUE(lähellä(väri(soi, tausta), QColor(0xE3, 0xF2, 0xFD), 2));
    EXPECT_NE(soi, tahtiSoi) << "the playing note is marked besides its bar";
    EXPECT_EQ(kuva(sivu.koko(), [&](QPainter& p) { sivu.piirrä(p, Qt::black, QRectF(), Soivapaikka{1, 0}); }), hiljaa)
        << "a place in no bar of the page marks nothing";
}
