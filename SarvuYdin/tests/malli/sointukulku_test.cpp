/*
 * Checks the conversion between a line of chord text and bars of chords. Reading splits the text
 * at bar lines and spreads each bar's chords evenly over its length; an unrecognised symbol throws
 * a Syötevirhe that names the bar and the symbol. Writing turns a song's bars back into such text.
 * Beats are not written out, so a round trip keeps the bars and the chord order but not the exact
 * positions.
 */
#include "SarvuYdin/malli/sointukulku.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "kieli.h"

#include <gtest/gtest.h>

namespace {

// "C@0 G@2 | | F@0": each chord with its beat.
QString kuvaus(const QList<QList<Tahdinsointu>>& tahdit)
{
    QStringList osat;
    for (const QList<Tahdinsointu>& tahti : tahdit) {
        QStringList soinnut;
        for (const Tahdinsointu& s : tahti) {
            EXPECT_FALSE(s.tavuankkuri.has_value());
            EXPECT_FALSE(s.osuus.has_value());
            // QString::number gives six significant digits by default, so 4/3 appears as 1.33333
            // in the expected strings.
            soinnut.append(s.sointu.nimi + u'@' + QString::number(s.isku));
        }
        osat.append(soinnut.join(u' '));
    }
    return osat.join(QStringLiteral(" | "));
}

} // namespace

TEST(Sointukulku, TahdetJaIskut)
{
    struct Tapaus {
        const char* teksti;
        Tahtilaji tahtilaji;
        const char* odotettu;
    };
    // Beats count quarter notes: 6/8 lasts 3, so two chords fall on 0 and 1.5, and 2/2 lasts 4, so
    // three fall 4/3 apart. A dash takes no share of the bar, which puts G on 2 in "C - G". A
    // single bar line at either end adds no bar, whereas "||C" starts with an empty one.
    const Tapaus tapaukset[] = {
        {"C Am | F G7 | - | C", {4, 4}, "C@0 Am@2 | F@0 G7@2 |  | C@0"},
        {"| C | G |", {4, 4}, "C@0 | G@0"},
        {"|", {4, 4}, ""},
        {"C - G", {4, 4}, "C@0 G@2"},
        {"C D E", {3, 4}, "C@0 D@1 E@2"},
        {"F G", {6, 8}, "F@0 G@1.5"},
        {"C ||  G", {4, 4}, "C@0 |  | G@0"},
        {"C\tbb\u00a0am7/g\n", {2, 2}, "C@0 Bb@1.33333 Am7/G@2.66667"},
        {"  C(add9)  ", {4, 4}, "C(add9)@0"},
        {"||C", {4, 4}, " | C@0"},
    };
    for (const Tapaus& t : tapaukset) {
        const QList<QList<Tahdinsointu>> tahdit = Sointukulku::jäsennä(QString::fromUtf8(t.teksti), t.tahtilaji);
        EXPECT_EQ(kuvaus(tahdit), QString::fromUtf8(t.odotettu)) << t.teksti;
    }
    // kuvaus returns an empty string both for one empty bar and for no bars, so the count has to
    // be checked separately.
    EXPECT_EQ(Sointukulku::jäsennä(QStringLiteral("|"), {4, 4}).size(), 1);
    EXPECT_TRUE(Sointukulku::jäsennä(QString(), {4, 4}).isEmpty());
    EXPECT_TRUE(Sointukulku::jäsennä(QStringLiteral(" \n\t "), {4, 4}).isEmpty());
}

TEST(Sointukulku, TunnistamatonSointuNimeaaTahdinJaPalan)
{
    try {
        (void)Sointukulku::jäsennä(QStringLiteral("| C | G X7 | F"), {4, 4});
        // Without this the test would pass when no exception is thrown.
        ADD_FAILURE() << "X7 should be refused";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tahdissa 2 on sointumerkki \"X7\", jota ei tunnistettu."));
        EXPECT_EQ(virhe.ohje(), QStringLiteral("Kokeile esimerkiksi C, Am tai G7."));
    }

    Kielivalinta kieli(QStringLiteral("en"));
    // Empty bars count in the numbering, so #9 is in bar 3.
    try {
        (void)Sointukulku::jäsennä(QStringLiteral("C | | #9"), {3, 4});
        ADD_FAILURE() << "#9 should be refused";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Bar 3 has the chord symbol “#9”, which was not recognised."));
        EXPECT_EQ(virhe.ohje(), QStringLiteral("Try, for example, C, Am or G7."));
    }
}

TEST(Sointukulku, KirjoitusJaTakaisinLuku)
{
    auto sointu = [](const char* merkki, double isku) {
        // The parse result is dereferenced unchecked, so merkki must be a symbol that is
        // recognised.
        return Tahdinsointu{isku, *sointuMerkistä(QString::fromUtf8(merkki)), std::nullopt, std::nullopt};
    };
    Kappale k;
    EXPECT_EQ(sointukulkuTekstinä(k), QString());
    Tahti t1, t2, t3;
    // The text must follow the beats, not the stored order, so C comes first. G and Em share beat
    // 2 and stay in the order they were stored.
    t1.soinnut = {sointu("G", 2), sointu("C", 0), sointu("Em", 2)};
    t3.soinnut = {sointu("F", 1)};
    k.tahdit = {t1, t2, t3};
    const QString teksti = sointukulkuTekstinä(k);
    // The empty t2 leaves two spaces between its bar lines.
    EXPECT_EQ(teksti, QStringLiteral("C G Em |  | F"));
    // Reading it back spreads each bar's chords evenly.
    EXPECT_EQ(kuvaus(Sointukulku::jäsennä(teksti, {4, 4})), QStringLiteral("C@0 G@1.33333 Em@2.66667 |  | F@0"));
}
