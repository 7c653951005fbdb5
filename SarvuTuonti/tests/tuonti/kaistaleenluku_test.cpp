#include "SarvuTuonti/tests/tuonti/lukijatesti.h"
#include "SarvuTuonti/tuonti/kaistaleenluku.h"

#include <QFontInfo>
#include <thread>
#include <gtest/gtest.h>

namespace {

using Kuvanluku::Ehdokas;
using Lukijatesti::rivi;
using Lukijatesti::tummatSarakkeet;

QString utf8(const char* teksti)
{
    return QString::fromUtf8(teksti);
}

// A 400 × 200 page with one chord row centred at half height, 0.1 of the page
// tall: a letter at columns 40..60, one at 200..230, and at 300..310 a letter
// with a raised mark at 311..316 in the top rows of the band.
class Kaistaleenluku : public Lukijatesti::Lukijalla {
protected:
    void SetUp() override
    {
        Lukijalla::SetUp();
        kaista = *Kuvanluku::kaistale(0.5, 0.1, 200);
        std::vector<unsigned char> tavut(400 * 200, 255);
        const auto maalaa = [&](int x0, int x1, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    tavut[size_t(x + 400 * y)] = 0;
        };
        maalaa(40, 60, kaista.ylä + 2, kaista.ala - 2);
        maalaa(200, 230, kaista.ylä + 2, kaista.ala - 2);
        maalaa(300, 310, kaista.ylä + 2, kaista.ala - 2);
        maalaa(311, 317, kaista.ylä + 1, kaista.ylä + 6);
        sivu = Kuvanluku::harmaasivu(400, 200, std::move(tavut));
    }

    QList<Kuvanluku::Sarakeväli> palat() const
    {
        return Kuvanluku::musteenSarakkeet(kaista.ylä, kaista.ala, sivu);
    }

    Kuvanluku::Kaistale kaista;
    Kuvanluku::Harmaasivu sivu;
};

TEST(Kaistaleenluku_, NormalisointiJaSointuAlku)
{
    EXPECT_EQ(Kuvanluku::normalisoi(utf8("АВСЕНМ⁷⁹⁶⁴²♯♭x")), QStringLiteral("ABCEHM79642#bx"));
    const std::pair<const char*, const char*> alut[] = {
        {"Am7", "Am7"}, {"Am7)", "Am7"}, {"G7x", "G7"}, {"D/F#", "D/F#"}, {"xA", ""}, {"", ""}, {"Sointu", ""}};
    for (const auto& [teksti, alku] : alut) {
        SCOPED_TRACE(teksti);
        EXPECT_EQ(Kuvanluku::sointuAlku(utf8(teksti)), utf8(alku));
    }
}

TEST_F(Kaistaleenluku, KoosteenMittasuhteetJaSanojenJako)
{
    ASSERT_EQ(kaista.ala - kaista.ylä, 24);
    ASSERT_EQ(palat().size(), 3);
    // Piece centres in the composite: x0 + ⌊w/2⌋ with x0 = 180, 432, 714, 957
    // and w = 72, 102, 63, 60 (the raised part's crop is 11 × 13 pixels).
    lukija->vastaus = [&](const QImage& kuva, int) {
        // The Cyrillic A and the m join into the first piece; the raised 7 is
        // read as a superscript seven; a word without a box is skipped.
        Tekstinluku::Rivi r = rivi({{utf8("А"), 211}, {utf8("m"), 221}, {utf8("Dm7x"), 483}, {utf8("G"), 745},
                                    {utf8("⁷"), 987}},
                                   kuva.width());
        r.sanat.append({utf8("E"), std::nullopt});
        return QList<Tekstinluku::Rivi>{r};
    };
    const QList<Ehdokas> ehdokkaat = Kuvanluku::lueKooste(sivu, palat(), kaista.ylä, kaista.ala);
    ASSERT_EQ(lukija->kuvat.size(), 1);
    const QImage& kooste = lukija->kuvat[0];
    // Height 6h; pieces 3h tall, gaps of 3·60.
    EXPECT_EQ(kooste.height(), 144);
    EXPECT_EQ(kooste.width(), 72 + 102 + 63 + 60 + 5 * 180);
    const QList<std::pair<int, int>> piirretyt = tummatSarakkeet(kooste);
    ASSERT_GE(piirretyt.size(), 4);
    EXPECT_NEAR(piirretyt[0].first, 180 + 6, 2);  // two blank columns of the crop, scaled by 3
    EXPECT_NEAR(piirretyt[1].first, 432 + 6, 2);
    EXPECT_FALSE(lukija->asetukset[0].kielet.has_value());
    EXPECT_FALSE(lukija->asetukset[0].kielikorjaus);
    EXPECT_EQ(ehdokkaat, (QList<Ehdokas>{{utf8("Am"), 50 / 400.0}, {utf8("Dm7"), 215 / 400.0}, {utf8("G7"), 308.5 / 400.0}}));
}

TEST_F(Kaistaleenluku, TasapelissaVasenPalaJaYlaindeksiVainSoinnuksi)
{
    // Piece centres in the composite: 180 + 36 and 432 + 51; a word midway belongs to the left.
    lukija->vastaus = [](const QImage& kuva, int) {
        return QList<Tekstinluku::Rivi>{
            rivi({{utf8("C"), (216 + 483) / 2.0}, {utf8("x"), 745}, {utf8("9"), 987}}, kuva.width())};
    };
    EXPECT_EQ(Kuvanluku::lueKooste(sivu, palat(), kaista.ylä, kaista.ala),
              (QList<Ehdokas>{{utf8("C"), 50 / 400.0}}));
    // A superscript after a chord that does not take its digits adds nothing.
    lukija->vastaus = [](const QImage& kuva, int) {
        return QList<Tekstinluku::Rivi>{rivi({{utf8("G"), 745}, {utf8("x"), 987}}, kuva.width())};
    };
    EXPECT_EQ(Kuvanluku::lueKooste(sivu, palat(), kaista.ylä, kaista.ala),
              (QList<Ehdokas>{{utf8("G"), 308.5 / 400.0}}));
    lukija->vastaus = nullptr;
    EXPECT_TRUE(Kuvanluku::lueKooste(sivu, palat(), kaista.ylä, kaista.ala).isEmpty());
    EXPECT_TRUE(Kuvanluku::lueKooste(sivu, {}, kaista.ylä, kaista.ala).isEmpty());
}

TEST_F(Kaistaleenluku, MerkinnallaLuetut)
{
    struct Tapaus {
        const char* nimi;
        QList<Tekstinluku::Rivi> rivit;
        QStringList sanat;
    };
    const QRectF laatikko(0.5, 0.4, 0.1, 0.2);
    const QList<Tapaus> tapaukset = {
        // Lines come back sorted by their left edge.
        {"two lines", {{utf8("Am  ⁷"), laatikko, {}}, {utf8("Sointu"), laatikko.translated(-0.4, 0), {}}}, {"Am", "7"}},
        {"run together", {{utf8("SointuDm"), laatikko, {}}}, {"Dm"}},
        {"short label", {{utf8("soint G"), laatikko, {}}}, {"G"}},
        {"no label", {{utf8("Am"), laatikko, {}}}, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        lukija->vastaus = [&](const QImage&, int) { return t.rivit; };
        EXPECT_EQ(Kuvanluku::lueMerkinnällä({sivu.kuva.copy(40, 80, 24, 24)}), t.sanat);
    }
    // The label is drawn in the font asked for, not a fallback ("Nimbus Sans [urw]").
    EXPECT_TRUE(QFontInfo(QFont(QString::fromLatin1(Kuvanluku::merkinnänFontti)))
                    .family()
                    .startsWith(QString::fromLatin1(Kuvanluku::merkinnänFontti)));
    // The picture: 2·H3 tall, margins and gaps of H3 around the label and each image.
    const QImage& kuva = lukija->kuvat.last();
    EXPECT_EQ(kuva.height(), 144);
    const QList<std::pair<int, int>> tummat = tummatSarakkeet(kuva);
    ASSERT_GE(tummat.size(), 3);
    EXPECT_NEAR(tummat.first().first, 72, 12); // the label's first letter after the margin
    EXPECT_EQ(kuva.width() - tummat.last().second, 72 + 12); // right margin and the crop's four blank columns
    lukija->vastaus = nullptr;
    EXPECT_TRUE(Kuvanluku::lueMerkinnällä({sivu.kuva.copy(40, 80, 24, 24)}).isEmpty());
    EXPECT_TRUE(Kuvanluku::lueMerkinnällä({}).isEmpty());
}

TEST_F(Kaistaleenluku, LuetaanTyosaikeessa)
{
    // Callers read strips in worker threads: the label and the composite are drawn there.
    lukija->vastaus = [](const QImage& kuva, int n) -> QList<Tekstinluku::Rivi> {
        if (n == 0)
            return {rivi({{utf8("D"), 483}}, kuva.width())};
        return {{utf8("Sointu Am"), QRectF(0.1, 0.4, 0.8, 0.2), {}}};
    };
    QList<Ehdokas> ehdokkaat;
    std::thread säie([&] { ehdokkaat = Kuvanluku::lueKaistale(sivu, 0.5, 0.1, 0); });
    säie.join();
    // The longer labelled reading wins over the composite's D.
    EXPECT_EQ(ehdokkaat, (QList<Ehdokas>{{utf8("Am"), 50 / 400.0}, {utf8("Am"), 215 / 400.0}, {utf8("Am"), 308.5 / 400.0}}));
    ASSERT_EQ(lukija->kuvat.size(), 4);
    EXPECT_FALSE(tummatSarakkeet(lukija->kuvat[1]).isEmpty());
}

TEST_F(Kaistaleenluku, KaksiLukuaYhdistetaan)
{
    // Pass 1 reads Am and D and misses the third piece; pass 2 reads each
    // piece behind the label: longer readings win, the third is added.
    lukija->vastaus = [](const QImage& kuva, int n) {
        const QRectF laatikko(0.1, 0.4, 0.8, 0.2);
        switch (n) {
        case 0:
            return QList<Tekstinluku::Rivi>{rivi({{utf8("Am"), 216}, {utf8("D"), 483}}, kuva.width())};
        case 1:
            return QList<Tekstinluku::Rivi>{{utf8("Sointu Am7"), laatikko, {}}};
        case 2:
            return QList<Tekstinluku::Rivi>{{utf8("Sointu D"), laatikko, {}}};
        default:
            return QList<Tekstinluku::Rivi>{{utf8("Sointu G ⁷"), laatikko, {}}};
        }
    };
    EXPECT_EQ(Kuvanluku::lueKaistale(sivu, 0.5, 0.1, 0),
              (QList<Ehdokas>{{utf8("Am7"), 50 / 400.0}, {utf8("D"), 215 / 400.0}, {utf8("G7"), 308.5 / 400.0}}));
    EXPECT_EQ(lukija->kuvat.size(), 4);

    // The left limit leaves out the first piece (it ends at column 60 ≤ 0.2·400).
    lukija->kuvat.clear();
    Kuvanluku::lueKaistale(sivu, 0.5, 0.1, 0.2);
    EXPECT_EQ(lukija->kuvat.size(), 3);

    // Failing readings give no candidates; a band too thin is not read.
    lukija->vastaus = nullptr;
    EXPECT_TRUE(Kuvanluku::lueKaistale(sivu, 0.5, 0.1, 0).isEmpty());
    lukija->kuvat.clear();
    EXPECT_TRUE(Kuvanluku::lueKaistale(sivu, 0.5, 0.01, 0).isEmpty());
    EXPECT_TRUE(lukija->kuvat.isEmpty());
}

TEST_F(Kaistaleenluku, KorkeaKaistalePienennetaan)
{
    // A band of 300 rows is drawn as if it were 160 high: 6 × 160 tall.
    std::vector<unsigned char> tavut(600 * 1000, 255);
    for (int y = 360; y < 640; ++y)
        for (int x = 100; x < 300; ++x)
            tavut[size_t(x + 600 * y)] = 0;
    const Kuvanluku::Harmaasivu korkea = Kuvanluku::harmaasivu(600, 1000, std::move(tavut));
    lukija->vastaus = [](const QImage&, int) { return QList<Tekstinluku::Rivi>{}; };
    Kuvanluku::lueKaistale(korkea, 0.5, 0.25, 0);
    ASSERT_EQ(lukija->kuvat.size(), 2);
    EXPECT_EQ(lukija->kuvat[0].height(), 6 * Kuvanluku::enintäänKaistaleenKorkeus);
    EXPECT_EQ(lukija->kuvat[1].height(), 6 * Kuvanluku::enintäänKaistaleenKorkeus);
}

} // namespace
