/*
 * Checks the path from a file's bytes to a completed song: pages are rendered and read, their
 * chords, syllables or verses are gathered over the pages, and photo chords and hyphens are merged
 * into a song with a remark on what changed. The page tests pair blank PDF pages with a scripted
 * reader that supplies the words in page order. The merging tests need no reader and work on a
 * small fixed song.
 */
#include "SarvuTuonti/tests/tuonti/kuvalaulu.h"
#include "SarvuTuonti/tests/tuonti/lukijatesti.h"
#include "SarvuTuonti/tuonti/kuvataydennys.h"
#include "kieli.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

using Sointutäydennys::Kuvasointu;
using Sointutäydennys::Kuvatavu;
using Säkeistöt::Säkeistö;

const QString pdfTyyppi = QStringLiteral("application/pdf");

// A PDF of blank low pages (quick to render): the scripted reader supplies their words.
QByteArray tyhjäPdf(int sivuja)
{
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    QPdfWriter kirjoitin(&puskuri);
    kirjoitin.setPageSize(QPageSize(QSizeF(300, 60), QPageSize::Point));
    kirjoitin.setPageMargins(QMarginsF());
    QPainter piirtäjä(&kirjoitin);
    // Starting the painter already opens the first page, so only sivuja − 1 more are added.
    for (int i = 1; i < sivuja; ++i)
        kirjoitin.newPage();
    // Finishes the document, so the bytes are complete when they are returned.
    piirtäjä.end();
    return tavut;
}

// A line of words (text, left) at one height, each 0.06 wide.
Tekstinluku::Rivi rivi(double keskiY, const QList<std::pair<const char*, double>>& sanat)
{
    Tekstinluku::Rivi r{{}, QRectF(0, keskiY - 0.01, 1, 0.02), {}};
    for (const auto& [teksti, vasen] : sanat) {
        r.teksti += (r.teksti.isEmpty() ? QString() : QStringLiteral(" ")) + QString::fromUtf8(teksti);
        r.sanat.append({QString::fromUtf8(teksti), QRectF(vasen, keskiY - 0.01, 0.06, 0.02)});
    }
    return r;
}

// A page of `rivejä` chord rows, each with a lyric row under it.
QList<Tekstinluku::Rivi> sointusivu(int rivejä)
{
    QList<Tekstinluku::Rivi> rivit;
    for (int i = 0; i < rivejä; ++i) {
        // Rows are 0.2 apart with the lyrics 0.05 below their chords, so three rows stand at 0.9,
        // 0.7 and 0.5.
        rivit.append(rivi(0.9 - 0.2 * i, {{"C", 0.1}, {"G", 0.5}}));
        rivit.append(rivi(0.85 - 0.2 * i, {{"lau", 0.1}, {"lu", 0.3}, {"kuu", 0.5}}));
    }
    return rivit;
}

class Kuvataydennys : public Lukijatesti::Lukijalla {
protected:
    // Pages are the 2000 pixels wide images; the pages answer in turn.
    void sivuilla(QList<QList<Tekstinluku::Rivi>> sivut, QList<bool> epäonnistuu = {})
    {
        // The script keeps its own page counter, because the request number also counts readings
        // that are not of whole pages. Each call of sivuilla() installs a new script that starts
        // again from the first page, while the reader's lists of images and settings keep growing.
        lukija->vastaus = [sivut, epäonnistuu, sivu = 0](const QImage& kuva, int) mutable {
            if (kuva.width() != 2000)
                return QList<Tekstinluku::Rivi>{};
            // Counted before the throw, so a failing page uses up its turn and the next page gets
            // its own answer.
            const int n = sivu++;
            if (n < epäonnistuu.size() && epäonnistuu[n])
                throw Tekstinluku::Lukuvirhe("ei onnistu");
            return n < sivut.size() ? sivut[n] : QList<Tekstinluku::Rivi>{};
        };
    }
};

TEST_F(Kuvataydennys, RivinumerotJatkuvatSivulta)
{
    sivuilla({sointusivu(3), sointusivu(2)});
    const Nuottikuva::KuvanSoinnut tulos = Nuottikuva::lueSoinnutKuvasta(tyhjäPdf(2), pdfTyyppi);
    QList<int> sointurivit;
    for (const Kuvasointu& s : tulos.soinnut)
        sointurivit.append(s.rivi);
    // The first page has rows 0 to 2, so the second page's rows 0 and 1 become 3 and 4. Each row
    // gives two chords, C and G, and three syllables, which makes 15 syllables over five rows.
    EXPECT_EQ(sointurivit, (QList<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
    ASSERT_EQ(tulos.tavut.size(), 15);
    EXPECT_EQ(tulos.tavut.last().rivi, 4);
    EXPECT_EQ(tulos.tavut.last().teksti, QStringLiteral("kuu"));

    // A first page with nothing leaves the second page's rows as they are.
    sivuilla({{}, sointusivu(2)});
    const Nuottikuva::KuvanSoinnut toinen = Nuottikuva::lueSoinnutKuvasta(tyhjäPdf(2), pdfTyyppi);
    ASSERT_EQ(toinen.soinnut.size(), 4);
    EXPECT_EQ(toinen.soinnut.first().rivi, 0);
    EXPECT_EQ(toinen.soinnut.last().rivi, 1);
}

TEST_F(Kuvataydennys, KuvatonTiedostoEiAnnaMitaan)
{
    sivuilla({sointusivu(1)});
    const Nuottikuva::KuvanSoinnut tulos = Nuottikuva::lueSoinnutKuvasta("ei kuva", QStringLiteral("image/png"));
    EXPECT_TRUE(tulos.soinnut.isEmpty());
    EXPECT_TRUE(tulos.tavut.isEmpty());
    EXPECT_TRUE(Nuottikuva::lueSäkeistötKuvasta("ei kuva", QStringLiteral("image/png")).isEmpty());
    // The script would have answered with chords, so the empty results come from the bytes being
    // turned down before the reader was asked.
    EXPECT_TRUE(lukija->kuvat.isEmpty());
}

TEST_F(Kuvataydennys, SakeistotSivuilta)
{
    // Page 1: verses 3 and 2; page 2: verse 2 again and 4. Page 3 fails.
    sivuilla({{rivi(0.8, {{"3.", 0.1}, {"Kuu", 0.17}}), rivi(0.5, {{"2.", 0.1}, {"Tuuli", 0.17}})},
              {rivi(0.8, {{"2.", 0.1}, {"Toinen", 0.17}}), rivi(0.5, {{"4.", 0.1}, {"Sade", 0.17}})},
              {}},
             {false, false, true});
    const QList<Säkeistö> säkeistöt = Nuottikuva::lueSäkeistötKuvasta(tyhjäPdf(3), pdfTyyppi);
    // Verses come out in number order, not page order. Verse 2 is on both pages and the first
    // reading, "Tuuli", stays. The failing third page costs only itself.
    EXPECT_EQ(säkeistöt, (QList<Säkeistö>{{2, QStringLiteral("Tuuli")}, {3, QStringLiteral("Kuu")},
                                          {4, QStringLiteral("Sade")}}));
    // The reader notes its settings before it answers, so the failed page is counted too. Verses
    // are read with language correction on, unlike the chord pages.
    ASSERT_EQ(lukija->asetukset.size(), 3);
    EXPECT_TRUE(lukija->asetukset[0].kielikorjaus);
}

TEST(Kuvataydennys_, Tahtiluettelo)
{
    // The numbers are sorted and a repeated bar is named once.
    EXPECT_EQ(Nuottikuva::tahtiluettelo({5, 3, 5}), QStringLiteral("3, 5"));
    EXPECT_EQ(Nuottikuva::tahtiluettelo({12}), QStringLiteral("12"));
    EXPECT_EQ(Nuottikuva::tahtiluettelo({}), QString());
}

using Kuvalaulu::kuvasointu;

// The song with a recognition remark first and a check remark after it.
Kappale laulu()
{
    Kappale k = Kuvalaulu::laulu();
    k.epävarmuudet = {Epävarmuus{std::nullopt, QStringLiteral("Tunnistettu kuvasta."), Epävarmuus::Lähde::ai},
                      Epävarmuus{2, QStringLiteral("Tahti vajaa."), Epävarmuus::Lähde::validointi}};
    return k;
}

// The song's five syllables as the photo has them, on one row. "Lau" differs from the song in its
// capital and must still match. "Lau" and "ta" continue, which gives the two hyphens counted in
// the remarks below.
const QList<Kuvatavu> tavut = {{QStringLiteral("Lau"), 0.20, true, 0}, {QStringLiteral("lu"), 0.30, false, 0},
                               {QStringLiteral("kuu"), 0.40, false, 0}, {QStringLiteral("ta"), 0.60, true, 0},
                               {QStringLiteral("lo"), 0.80, false, 0}};

TEST(Kuvataydennys_, TaydennysHuomautuksella)
{
    Kappale k = laulu();
    // F at 0.31 and Dm at 0.32 both lie nearest to "lu" at 0.30. Bar 1 had no chords, so it is
    // named both as added to and as corrected. Am at 0.81 belongs to "lo" at 0.80, where bar 2 has
    // G, so that bar is corrected only.
    Nuottikuva::täydennäSoinnut(k, {kuvasointu("F", 0.31), kuvasointu("Dm", 0.32), kuvasointu("Am", 0.81)}, tavut);
    // The song brings two remarks and the new one goes last, at index 2.
    ASSERT_EQ(k.epävarmuudet.size(), 3);
    EXPECT_EQ(k.epävarmuudet[0], laulu().epävarmuudet[0]);
    EXPECT_EQ(k.epävarmuudet[2],
              (Epävarmuus{std::nullopt,
                          QStringLiteral("Kuvan tekstistä lisättiin soinnut tahteihin 1. "
                                         "Kuvan tekstistä korjattiin soinnut tahteihin 1, 2. "
                                         "Kuvan tekstistä lisättiin 2 tavuviivaa. Tarkista soinnut kuvaa vasten."),
                          Epävarmuus::Lähde::ai}));

    // Only hyphens: the hyphen line and the closing line, here in English.
    const Kielivalinta kieli(QStringLiteral("en"));
    Kappale toinen = laulu();
    Nuottikuva::täydennäSoinnut(toinen, {}, tavut);
    ASSERT_EQ(toinen.epävarmuudet.size(), 3);
    EXPECT_EQ(toinen.epävarmuudet[2].viesti,
              QStringLiteral("2 syllable hyphens were added from the picture's text. "
                             "Check the chords against the picture."));
}

TEST(Kuvataydennys_, EiMuutostaEiHuomautusta)
{
    Kappale k = laulu();
    // The chords already stand where the photo has them; no hyphens in the photo.
    QList<Kuvatavu> ilmanViivoja = tavut;
    // With the hyphens left in, two would be added and the song would change.
    for (Kuvatavu& t : ilmanViivoja)
        t.jatkuu = false;
    // C at 0.6 falls on "ta", where bar 2 already has C. The photo shows nothing for the song's G
    // on "lo", and that chord must stay.
    Nuottikuva::täydennäSoinnut(k, {kuvasointu("C", 0.6)}, ilmanViivoja);
    EXPECT_EQ(k, laulu());
}

} // namespace
