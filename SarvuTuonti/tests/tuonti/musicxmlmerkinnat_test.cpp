/*
 * Checks how single MusicXML elements are read, mostly by handing a small fragment straight to one
 * static function of MusicXmlTiedosto. Each of those tests is a table: a row's XML text is parsed
 * into an Elementti, the element is passed on, and the result is compared with the row, with the
 * XML as the trace so that a failure shows its input. Endings span several bars and depend on what
 * earlier bar lines opened, so they are tested with a whole score through lue.
 */
#include "SarvuTuonti/tuonti/musicxml.h"
#include "musicxmltesti.h"

#include <gtest/gtest.h>

using namespace MusicXmlTesti;

namespace {

TEST(MusicXmlTavu, EnsimmainenSakeistoJaTavutus)
{
    // The verse is chosen by its number and not by its place, so verse 1 wins although verse 2 is
    // written first; a lone verse 2 is taken as it is. Both "begin" and "middle" mean that the
    // word goes on. The text and the continuation are read apart from each other: a "begin"
    // without text gives no syllable but still goes on, and a text of mere spaces counts as none.
    struct { const char* nuotti; std::optional<QString> tavu; bool jatkuu; } tapaukset[] = {
        {"<note><lyric number='2'><text>toka</text></lyric><lyric number='1'><syllabic>begin</syllabic>"
         "<text>eka</text></lyric></note>", QStringLiteral("eka"), true},
        {"<note><lyric number='2'><syllabic>middle</syllabic><text>vain</text></lyric></note>",
         QStringLiteral("vain"), true},
        {"<note><lyric><syllabic>end</syllabic><text>loppu</text></lyric></note>", QStringLiteral("loppu"), false},
        {"<note><lyric><syllabic>begin</syllabic></lyric></note>", std::nullopt, true},
        {"<note><lyric><text>  </text></lyric></note>", std::nullopt, false},
        {"<note/>", std::nullopt, false}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nuotti);
        const Elementti e(QString::fromUtf8(t.nuotti));
        const MusicXmlTiedosto::Tavu tulos = MusicXmlTiedosto::tavu(*e);
        EXPECT_EQ(tulos.tavu, t.tavu);
        EXPECT_EQ(tulos.jatkuu, t.jatkuu);
    }
}

TEST(MusicXmlSointu, JuuriLajiJaBasso)
{
    // The kind's own text wins when it has one, so "-7" gives D-7 where the kind alone would give
    // a name like Bbm7. An empty text falls back to the kind, a missing kind is read as major, and
    // a small letter for the root is accepted. A harmony given by function has no root, so there
    // is no chord.
    struct { const char* harmonia; std::optional<QString> nimi; } tapaukset[] = {
        {"<harmony><root><root-step>B</root-step><root-alter>-1</root-alter></root><kind>minor-seventh</kind></harmony>",
         QStringLiteral("Bbm7")},
        {"<harmony><root><root-step>C</root-step></root><kind text=''>major</kind></harmony>", QStringLiteral("C")},
        {"<harmony><root><root-step>D</root-step></root><kind text='-7'>minor-seventh</kind></harmony>",
         QStringLiteral("D-7")},
        {"<harmony><root><root-step>g</root-step></root><kind>major-ninth</kind></harmony>", QStringLiteral("Gmaj9")},
        {"<harmony><root><root-step>F</root-step><root-alter>1</root-alter></root></harmony>", QStringLiteral("F#")},
        {"<harmony><root><root-step>C</root-step></root><kind>major</kind><bass><bass-step>E</bass-step>"
         "<bass-alter>-1</bass-alter></bass></harmony>", QStringLiteral("C/Eb")},
        {"<harmony><function>V</function><kind>dominant</kind></harmony>", std::nullopt}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.harmonia);
        const Elementti e(QString::fromUtf8(t.harmonia));
        const std::optional<Sointu> s = MusicXmlTiedosto::sointu(*e);
        // Only the names are compared, and a missing chord turns into an empty optional first, so
        // the row without a root is never dereferenced.
        EXPECT_EQ(s ? std::optional(s->nimi) : std::nullopt, t.nimi);
    }
    const Elementti basso(QStringLiteral("<harmony><root><root-step>C</root-step></root><bass><bass-step>E</bass-step>"
                                         "<bass-alter>-1</bass-alter></bass></harmony>"));
    EXPECT_EQ(MusicXmlTiedosto::sointu(*basso)->basso, (Poikkeussävel{Sävelnimi::e, Etumerkki::alennus}));
    const Elementti molli(QStringLiteral("<harmony><root><root-step>B</root-step><root-alter>-1</root-alter></root>"
                                         "<kind>minor-seventh</kind></harmony>"));
    // The note that MusicXML calls B is h here, so B flat is stored as h with a flat, although the
    // chord's name writes it as Bb.
    EXPECT_EQ(MusicXmlTiedosto::sointu(*molli)->pohjasävel, Sävelnimi::h);
    EXPECT_EQ(MusicXmlTiedosto::sointu(*molli)->pohjanEtumerkki, Etumerkki::alennus);
}

TEST(MusicXmlTahtiviiva, KertauksenKerrat)
{
    // A backward repeat without a usable count is played twice. Counts are held between 2 and 9: 1
    // becomes 2, 20 becomes 9, and "x", which is no number, gives 2. A repeat without a direction
    // sets neither field.
    struct { const char* viiva; std::optional<bool> alkaa; std::optional<int> loppuu; } tapaukset[] = {
        {"<barline><repeat direction='forward'/></barline>", true, std::nullopt},
        {"<barline><repeat direction='backward'/></barline>", std::nullopt, 2},
        {"<barline><repeat direction='backward' times='3'/></barline>", std::nullopt, 3},
        {"<barline><repeat direction='backward' times='1'/></barline>", std::nullopt, 2},
        {"<barline><repeat direction='backward' times='20'/></barline>", std::nullopt, 9},
        {"<barline><repeat direction='backward' times='x'/></barline>", std::nullopt, 2},
        {"<barline><repeat/></barline>", std::nullopt, std::nullopt}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.viiva);
        const Elementti e(QString::fromUtf8(t.viiva));
        // The bar and the part's state are made anew for each row, so a repeat opened by one row
        // cannot affect the next.
        Tahti tahti;
        MusicXmlTiedosto::Stemmatila tila;
        QList<Epävarmuus> huomautukset;
        MusicXmlTiedosto::tahtiviiva(*e, tahti, 1, tila, huomautukset);
        EXPECT_EQ(tahti.kertausAlkaa, t.alkaa);
        EXPECT_EQ(tahti.kertausLoppuu, t.loppuu);
    }
}

TEST(MusicXmlTahtiviiva, MaaliUseallaNumerollaJaLopetus)
{
    // The first ending opens on a bar line written after the notes of bar 2 and closes after those
    // of bar 3, the second opens and closes within bar 5.
    const QByteArray xml = partituuri({stemma(QStringLiteral("P1"), {
        mitta(sävel("C", 4, "whole")),
        mitta(sävel("D", 4, "whole") + "<barline><ending number='1, 2' type='start'/></barline>"),
        mitta(sävel("E", 4, "whole") + "<barline><ending number='1, 2' type='stop'/></barline>"),
        mitta(sävel("F", 4, "whole")),
        mitta("<barline><ending number='3' type='start'/></barline>" + sävel("G", 4, "whole")
              + "<barline><ending number='3' type='discontinue'/></barline>"),
        mitta(sävel("A", 4, "whole"))})});
    const Kappale k = MusicXmlTiedosto::lue(xml, QStringLiteral("x"));
    ASSERT_EQ(k.tahdit.size(), 6);
    EXPECT_EQ(k.tahdit[0].maali, std::nullopt);
    EXPECT_EQ(k.tahdit[1].maali, 1);
    // The bar where the ending stops still belongs to it; only the bar after is free again.
    // "discontinue" in bar 5 closes an ending in the same way as "stop".
    EXPECT_EQ(k.tahdit[2].maali, 1);
    EXPECT_EQ(k.tahdit[3].maali, std::nullopt);
    EXPECT_EQ(k.tahdit[4].maali, 3);
    EXPECT_EQ(k.tahdit[5].maali, std::nullopt);
    // One remark for each of the two bars with the number "1, 2". The ending numbered 3 alone
    // needs none.
    ASSERT_EQ(k.epävarmuudet.size(), 2);
    EXPECT_EQ(k.epävarmuudet[0].viesti, QStringLiteral("Tahdin 2 maali kuului useammalle kerralle. Se tuotiin 1. maalina."));
    EXPECT_EQ(k.epävarmuudet[0].tahti, 2);
    EXPECT_EQ(k.epävarmuudet[1].tahti, 3);
}

TEST(MusicXmlSiirtymat, MerkitJaSanat)
{
    // A jump may be given as words, as a segno or coda sign, or as an attribute of a sound
    // element, which may stand alone or inside a direction. A sound that only sets the tempo is no
    // jump, and neither are words such as "rit.".
    struct { const char* elementti; bool merkki; } tapaukset[] = {
        {"<direction><direction-type><words>D.C. al Fine</words></direction-type></direction>", true},
        {"<direction><direction-type><words>To Coda</words></direction-type></direction>", true},
        {"<direction><direction-type><words>Fine</words></direction-type></direction>", true},
        {"<direction><direction-type><segno/></direction-type></direction>", true},
        {"<direction><direction-type><coda/></direction-type></direction>", true},
        {"<sound dacapo='yes'/>", true},
        {"<direction><sound fine='yes'/></direction>", true},
        {"<direction><direction-type><words>Da Capo</words></direction-type></direction>", false},
        {"<direction><direction-type><words>rit.</words></direction-type><sound tempo='80'/></direction>", false}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.elementti);
        const Elementti e(QString::fromUtf8(t.elementti));
        EXPECT_EQ(MusicXmlTiedosto::onSiirtymämerkki(*e), t.merkki);
    }
}

} // namespace
