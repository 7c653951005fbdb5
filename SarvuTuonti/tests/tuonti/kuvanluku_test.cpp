/*
 * Checks how a recognised page turns into chords and syllables with positions, first with
 * hand-made words passed straight to the helpers, then with whole page readings. The page readings
 * go to a scripted reader: request 0 brings the words of the page, and later requests bring the
 * pieces found in the chord strips. Positions are fractions of the page, and heights count from
 * the bottom, so a row at 0.9 is read before one at 0.6.
 */
#include "SarvuTuonti/tests/tuonti/lukijatesti.h"
#include "SarvuTuonti/tuonti/kuvanluku.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using Sointutäydennys::Kuvasointu;
using Sointutäydennys::Kuvatavu;
using Tekstintunnistus::Sana;

QString u8(const char* teksti)
{
    return QString::fromUtf8(teksti);
}

Sana sana(const char* teksti, double vasen, double oikea, double keskiY = 0.5, double korkeus = 0.03)
{
    return {u8(teksti), vasen, oikea, keskiY, korkeus};
}

// A recognised line of words given as (text, left, right) at one height.
Tekstinluku::Rivi rivi(double keskiY, const QList<std::tuple<const char*, double, double>>& sanat)
{
    // The line box spans the full width, and the text is the words joined by single spaces, so the
    // line and its words agree.
    Tekstinluku::Rivi r{{}, QRectF(0, keskiY - 0.015, 1, 0.03), {}};
    for (const auto& [teksti, vasen, oikea] : sanat) {
        r.teksti += (r.teksti.isEmpty() ? QString() : QStringLiteral(" ")) + u8(teksti);
        r.sanat.append({u8(teksti), QRectF(vasen, keskiY - 0.015, oikea - vasen, 0.03)});
    }
    return r;
}

// Chords as "name@x/row", x to three decimals, so that rounding does not matter.
QStringList kuvaus(const QList<Kuvasointu>& soinnut)
{
    QStringList tulos;
    for (const Kuvasointu& s : soinnut)
        tulos.append(QStringLiteral("%1@%2/%3").arg(s.sointu.nimi).arg(s.x, 0, 'f', 3).arg(s.rivi));
    return tulos;
}

TEST(Kuvanluku_, Sointurivi)
{
    // Gives the words one and the same box, so that only their texts can decide the answer.
    const auto sanat = [](QList<const char*> tekstit) {
        QList<Sana> tulos;
        for (const char* t : tekstit)
            tulos.append(sana(t, 0, 0.1));
        return tulos;
    };
    // Half the words being chords is enough: three of six pass here, while two of five below do
    // not.
    EXPECT_TRUE(Kuvanluku::onSointurivi(sanat({"C", "G", "Am", "ja", "tuo", "se"})));
    EXPECT_FALSE(Kuvanluku::onSointurivi(sanat({"C", "G", "ja", "tuo", "se"})));
    EXPECT_TRUE(Kuvanluku::onSointurivi(sanat({"F"})));
    EXPECT_FALSE(Kuvanluku::onSointurivi(sanat({"x"})));
    EXPECT_FALSE(Kuvanluku::onSointurivi({}));
}

TEST(Kuvanluku_, Tavut)
{
    struct Tapaus {
        const char* nimi;
        QList<Sana> sanat;
        QList<Kuvatavu> tavut;
    };
    // A syllable's x comes from its share of the word's characters. "lau-lu" from 0.10 to 0.16 has
    // six characters of 0.01 each, so "lau" covers 0.10 to 0.13 with centre 0.115, and "lu" covers
    // 0.14 to 0.16 with centre 0.15. The hyphen takes up width but is left out of the text; it
    // marks the syllable before it as continuing, and with no syllable before it is dropped.
    const QList<Tapaus> tapaukset = {
        {"hyphenated word", {sana("lau-lu", 0.10, 0.16)}, {{u8("lau"), 0.115, true, 3}, {u8("lu"), 0.15, false, 3}}},
        {"lone hyphen after a word", {sana("lau", 0.1, 0.13), sana("-", 0.14, 0.15), sana("lu", 0.16, 0.18)},
         {{u8("lau"), 0.115, true, 3}, {u8("lu"), 0.17, false, 3}}},
        {"dash at the start of a row", {sana("–", 0.05, 0.06), sana("lu", 0.16, 0.18)}, {{u8("lu"), 0.17, false, 3}}},
        {"leading hyphen", {sana("-lu", 0.10, 0.13)}, {{u8("lu"), 0.12, false, 3}}},
        {"verse numbers alone", {sana("2.", 0.0, 0.02), sana("12.", 0.03, 0.06)}, {}},
        {"verse number run together", {sana("2.Tuu", 0.0, 0.05)}, {{u8("2.Tuu"), 0.025, false, 3}}},
        {"trailing hyphen", {sana("tuu-", 0.0, 0.04)}, {{u8("tuu"), 0.015, true, 3}}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QList<Kuvatavu> tavut = Kuvanluku::tavut(t.sanat, 3);
        // Must stop the test on a mismatch, because the loop indexes both lists by the same i.
        ASSERT_EQ(tavut.size(), t.tavut.size());
        for (qsizetype i = 0; i < tavut.size(); ++i) {
            EXPECT_EQ(tavut[i].teksti, t.tavut[i].teksti);
            EXPECT_NEAR(tavut[i].x, t.tavut[i].x, 1e-9);
            EXPECT_EQ(tavut[i].jatkuu, t.tavut[i].jatkuu);
            EXPECT_EQ(tavut[i].rivi, 3);
        }
    }
}

// Fixture for whole page readings. From here on its name hides the namespace of the same name, so
// the tests below write ::Kuvanluku:: to reach the functions. The plain tests use the suite name
// with an underscore, since GoogleTest does not let TEST and TEST_F share a suite.
class Kuvanluku : public Lukijatesti::Lukijalla {
protected:
    QImage valkoinen = [] {
        QImage kuva(400, 400, QImage::Format_RGB32);
        kuva.fill(Qt::white);
        return kuva;
    }();
};

TEST_F(Kuvanluku, SointuriviJaSanarivit)
{
    // A white page: the strips hold no ink, so only the page words count.
    lukija->vastaus = [](const QImage&, int) {
        return QList<Tekstinluku::Rivi>{
            rivi(0.9, {{"C", 0.1, 0.12}, {"G", 0.3, 0.32}, {"Am", 0.5, 0.54}, {"x", 0.6, 0.61}, {"ja", 0.7, 0.72},
                       {"se", 0.8, 0.82}}),
            rivi(0.85, {{"vain", 0.1, 0.2}, {"kaksi", 0.3, 0.4}}),
            rivi(0.8, {{"lau-lu", 0.10, 0.16}, {"on", 0.3, 0.32}, {"ka", 0.5, 0.52}, {"-", 0.53, 0.54},
                       {"la", 0.55, 0.57}}),
            rivi(0.6, {{"D", 0.1, 0.12}, {"E", 0.5, 0.52}}),
            rivi(0.5, {{"F", 0.2, 0.22}}),
            rivi(0.4, {{"2.", 0.05, 0.08}, {"Tuu", 0.1, 0.16}, {"tuu", 0.2, 0.26}, {"tupakka", 0.3, 0.44}}),
            rivi(0.3, {{"Am", 0.1, 0.14}, {"Bm", 0.2, 0.24}, {"ja", 0.3, 0.32}, {"tuo", 0.4, 0.43},
                       {"se", 0.5, 0.52}}),
        };
    };
    // Chord rows are numbered from the top: 0.9 is row 0, 0.6 is row 1 and 0.5 is row 2. The words
    // "x", "ja" and "se" in row 0 are no chords and leave nothing behind. The line at 0.3 has two
    // chords in five words, so it is no chord row, and as row 2 already has its lyrics at 0.4 it
    // adds no syllables either.
    const ::Kuvanluku::Tulos tulos = ::Kuvanluku::lue(valkoinen);
    ASSERT_FALSE(lukija->asetukset.isEmpty());
    EXPECT_FALSE(lukija->asetukset[0].kielikorjaus);
    EXPECT_EQ(lukija->kuvat.size(), 1); // no ink, no strip readings
    EXPECT_EQ(kuvaus(tulos.soinnut), (QStringList{"C@0.110/0", "G@0.310/0", "Am@0.520/0", "D@0.110/1", "E@0.510/1",
                                                  "F@0.210/2"}));
    QStringList tekstit;
    QList<int> rivit;
    for (const Kuvatavu& t : tulos.tavut) {
        tekstit.append(t.teksti + (t.jatkuu ? QStringLiteral("-") : QString()));
        rivit.append(t.rivi);
    }
    // The two-word row is passed over; the chord row D E, followed by another, gets none.
    EXPECT_EQ(tekstit, (QStringList{"lau-", "lu", "on", "ka-", "la", "Tuu", "tuu", "tupakka"}));
    EXPECT_EQ(rivit, (QList<int>{0, 0, 0, 0, 0, 2, 2, 2}));
}

TEST_F(Kuvanluku, KaistaleenEhdokkaatJaSivunSanat)
{
    // Chord row at 0.7, 0.05 tall: strip rows 108..132; two letters printed in it.
    QImage kuva = valkoinen;
    {
        // The inner block ends the painter before the image is read. Both letters cover rows 112
        // to 127, well inside the strip.
        QPainter maalari(&kuva);
        maalari.fillRect(QRect(100, 112, 20, 16), Qt::black);
        maalari.fillRect(QRect(250, 112, 20, 16), Qt::black);
    }
    lukija->vastaus = [](const QImage& kuva, int n) -> QList<Tekstinluku::Rivi> {
        if (n == 0) {
            // Am near the first piece, Bm near the second, E far from both.
            Tekstinluku::Rivi r = rivi(0.7, {{"Am", 0.26, 0.29}, {"Bm", 0.64, 0.66}, {"E", 0.89, 0.91}});
            // rivi() makes boxes 0.03 tall, which would reach only about 7 rows to each side of
            // row 120. A height of 0.05 gives 0.6 × 0.05 × 400 = 12 rows.
            for (Tekstinluku::Sana& s : r.sanat)
                s.laatikko = QRectF(s.laatikko->left(), 0.675, s.laatikko->width(), 0.05);
            return {r};
        }
        if (n == 1) {
            // The composite: both pieces read as A.
            QList<std::pair<QString, double>> sanat;
            // Finds the pieces by their ink, so the script need not know how the composite is laid
            // out.
            for (const auto& [alku, loppu] : Lukijatesti::tummatSarakkeet(kuva))
                sanat.append({QStringLiteral("A"), (alku + loppu) / 2.0});
            return {Lukijatesti::rivi(sanat, kuva.width())};
        }
        return {}; // the labelled pieces give nothing
    };
    const ::Kuvanluku::Tulos tulos = ::Kuvanluku::lue(kuva);
    // One page, one composite and the two labelled pieces.
    EXPECT_EQ(lukija->kuvat.size(), 4);
    // The first piece has its centre at 110 / 400 = 0.275, where the page's Am is kept over the
    // piece's A. The second is at 260 / 400 = 0.65, where A replaces the page's Bm. E has no piece
    // near it and comes from the page alone.
    EXPECT_EQ(kuvaus(tulos.soinnut), (QStringList{"Am@0.275/0", "A@0.650/0", "E@0.900/0"}));
    EXPECT_TRUE(tulos.tavut.isEmpty());
}

TEST_F(Kuvanluku, SivuIlmanTekstia)
{
    lukija->vastaus = [](const QImage&, int) { return QList<Tekstinluku::Rivi>{}; };
    ::Kuvanluku::Tulos tulos = ::Kuvanluku::lue(valkoinen);
    EXPECT_TRUE(tulos.soinnut.isEmpty());
    EXPECT_TRUE(tulos.tavut.isEmpty());
    // Without a script the reader throws on each request; the reading must then end in an empty
    // result and not let the error out.
    lukija->vastaus = nullptr;
    tulos = ::Kuvanluku::lue(valkoinen);
    EXPECT_TRUE(tulos.soinnut.isEmpty());
    EXPECT_TRUE(tulos.tavut.isEmpty());
}

} // namespace
