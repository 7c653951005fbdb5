/*
 * Checks the value types of the song model: the credit line, equality and hashing, removal of the
 * words, placement of chords, enum texts and the bar named in a remark. Most tests start from the
 * small song built by laulu, change a field in a copy and compare the two, so a failure points at
 * that field. Text equality has to hold across composed and decomposed Unicode spellings, and
 * values that compare equal must also hash alike.
 */
#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/kappale.h"
#include "kieli.h"

#include <gtest/gtest.h>

namespace {

Sävel nuotti(std::optional<QString> tavu = std::nullopt, bool jatkuu = false)
{
    return Sävel{Sävelnimi::e, Oktaavi::yksiviivainen, std::nullopt, Kesto::neljäsosa, false, tavu, jatkuu};
}

// The single bar holds a note and a rest that both carry a syllable, the note's marked as
// continuing, so tests on words meet both kinds of event.
Kappale laulu()
{
    Kappale k;
    k.nimi = QStringLiteral("Laulu");
    Tahti t;
    t.tapahtumat = {nuotti(QStringLiteral("täh"), true), Tauko{Kesto::puoli, false, QStringLiteral("tö"), false}};
    k.tahdit = {t};
    return k;
}

} // namespace

TEST(Tekijarivi, NimetJaNiidenYhdistelmat)
{
    struct Tapaus {
        std::optional<QString> tekijä, sanoittaja;
        std::optional<QString> odotettu;
    };
    // Names are trimmed first and a blank one counts as missing. A composer alone stands without a
    // label, while a lyricist alone gets "San. ", since a bare name would read as the composer.
    // Equal names collapse into one: "  Sibelius\t" and "Sibelius" both trim to the same text, so
    // no labels appear. In the last row the composer's own spelling is what comes out.
    const Tapaus tapaukset[] = {
        {QStringLiteral("Sibelius"), std::nullopt, QStringLiteral("Sibelius")},
        {QStringLiteral("  Sibelius\t"), QStringLiteral("Sibelius"), QStringLiteral("Sibelius")},
        {QStringLiteral("Sibelius"), QStringLiteral("  "), QStringLiteral("Sibelius")},
        {std::nullopt, QStringLiteral(" Topelius "), QStringLiteral("San. Topelius")},
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Säv. A · San. B")},
        {QStringLiteral(" \t"), QStringLiteral(" "), std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        // Decomposed and composed spellings are the same name.
        {QStringLiteral("Mo\u0308tto\u0308"), QStringLiteral("Möttö"), QStringLiteral("Mo\u0308tto\u0308")},
    };
    for (const Tapaus& t : tapaukset) {
        Kappale k;
        k.tekijä = t.tekijä;
        k.sanoittaja = t.sanoittaja;
        EXPECT_EQ(k.tekijärivi(), t.odotettu) << t.tekijä.value_or("-").toStdString();
    }
}

TEST(Tekijarivi, EnglanniksiKaannetty)
{
    Kielivalinta kieli(QStringLiteral("en"));
    Kappale k;
    k.tekijä = QStringLiteral("A");
    k.sanoittaja = QStringLiteral("B");
    EXPECT_EQ(k.tekijärivi(), QStringLiteral("Music: A · Lyrics: B"));
    // The lyricist keeps the label when left alone, just as in Finnish.
    k.tekijä.reset();
    EXPECT_EQ(k.tekijärivi(), QStringLiteral("Lyrics: B"));
}

TEST(Yhtasuuruus, JokainenKenttaVaikuttaa)
{
    const Kappale a = laulu();
    Kappale b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    // The copy is restored from a before the next change, so each inequality rests on a single
    // field.
    b.epävarmuudet.append(Epävarmuus{1, QStringLiteral("x"), Epävarmuus::Lähde::ai});
    EXPECT_NE(a, b);
    b = a;
    b.lisäsäkeistöt.append(QStringLiteral("toinen säkeistö"));
    EXPECT_NE(a, b);
    b = a;
    b.soitin = QStringLiteral("kitara");
    EXPECT_NE(a, b);

    // Root and quality are the same here; the written name alone makes the chords differ.
    Sointu c{Sävelnimi::c, std::nullopt, Sointulaatu::duuri, QStringLiteral("C")};
    Sointu c2 = c;
    c2.nimi = QStringLiteral("Cmaj");
    EXPECT_NE(c, c2);
}

TEST(Yhtasuuruus, SavelJaTaukoEivatOleSamat)
{
    const Tapahtuma sävel = Sävel{Sävelnimi::c, Oktaavi::pieni, std::nullopt, Kesto::puoli, true, QStringLiteral("a")};
    // Length, flag and syllable match the note's, so only the kind of event can tell the two
    // apart.
    const Tapahtuma tauko = Tauko{Kesto::puoli, true, QStringLiteral("a")};
    EXPECT_NE(sävel, tauko);
    EXPECT_EQ(sävel.kesto(), tauko.kesto());
    // A half is 2 quarter beats and the flag lengthens it by half: 2 × 1.5 = 3.
    EXPECT_DOUBLE_EQ(sävel.leveys(), 3);
}

TEST(Yhtasuuruus, KanoninenTekstiJaLuvut)
{
    Kappale a = laulu();
    Kappale b = a;
    a.nimi = QStringLiteral("Tähtönen");
    b.nimi = QStringLiteral("Ta\u0308hto\u0308nen");
    EXPECT_EQ(a, b);
    // Equal songs with different hashes would be missed by a QSet or QHash lookup.
    EXPECT_EQ(qHash(a), qHash(b));

    // The two zeros compare equal but differ in their sign bit, so a hash taken from the raw bits
    // would break the rule.
    a.kohotahti = 0.0;
    b.kohotahti = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    // NaN equals nothing, itself included. The songs were equal up to this point, so the tempo is
    // the sole cause of the inequality.
    a.tempo = std::nan("");
    b.tempo = std::nan("");
    EXPECT_NE(a, b);
}

TEST(IlmanSanoja, PoistaaMelodianTavutJaSakeistot)
{
    Kappale k = laulu();
    k.lisäsäkeistöt = {QStringLiteral("toinen")};
    k.raidat = QList<Raitatieto>{{QStringLiteral("M")}, {QStringLiteral("B")}};
    // The extra track has a syllable of its own, which must survive: only the melody's words are
    // removed.
    k.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{{nuotti(QStringLiteral("bass"), true)}};
    // The chord is anchored to a syllable, and the anchor must stay as it was even though the
    // syllable's text goes.
    Tahdinsointu sointu{2, Sointu{}, Tavuankkuri{1, 0}, std::nullopt};
    k.tahdit[0].soinnut = {sointu};

    const Kappale ilman = k.ilmanSanoja();
    for (const Tapahtuma& t : ilman.tahdit[0].tapahtumat) {
        EXPECT_FALSE(t.tavu().has_value());
        EXPECT_FALSE(t.tavuJatkuu());
    }
    EXPECT_EQ(ilman.tahdit[0].tapahtumat[0].sävel()->sävelnimi, Sävelnimi::e);
    EXPECT_TRUE(ilman.lisäsäkeistöt.isEmpty());
    EXPECT_EQ((*ilman.tahdit[0].lisäraidat)[0][0].tavu(), QStringLiteral("bass"));
    EXPECT_EQ(ilman.tahdit[0].soinnut, k.tahdit[0].soinnut);
    // Removing the words a second time changes nothing.
    EXPECT_EQ(ilman.ilmanSanoja(), ilman);
}

TEST(Sijoittelutapa, JohdetaanKentista)
{
    Tahdinsointu s;
    EXPECT_EQ(s.tapa(), Sijoittelutapa::iskulle);
    // The fields are set one after another without clearing, which shows their precedence: the
    // share is still 0.5 when the anchor is added, and the anchor wins.
    s.osuus = 0.5;
    EXPECT_EQ(s.tapa(), Sijoittelutapa::vapaasti);
    s.tavuankkuri = Tavuankkuri{0, 1};
    EXPECT_EQ(s.tapa(), Sijoittelutapa::tavulle);
}

TEST(Raakaarvot, VainTarkkaVastaavuus)
{
    // Case and surrounding spaces must match exactly, but a decomposed ä is still accepted as the
    // same letter.
    EXPECT_EQ(raakaArvosta<Kappalelaji>(u"sointulehti"), Kappalelaji::sointulehti);
    EXPECT_EQ(raakaArvosta<Kappalelaji>(u"Sointulehti"), std::nullopt);
    EXPECT_EQ(raakaArvosta<Kappalelaji>(u" sarvu"), std::nullopt);
    EXPECT_EQ(raakaArvosta<Kesto>(u"neljäsosa"), Kesto::neljäsosa);
    EXPECT_EQ(raakaArvosta<Kesto>(u"nelja\u0308sosa"), Kesto::neljäsosa);
    EXPECT_EQ(raakaArvosta<Muoto>(u"vinoneliö"), Muoto::vinoneliö);
    EXPECT_EQ(raakaArvo(Sointulaatu::molliSeiska), QStringLiteral("molliSeiska"));
    EXPECT_EQ(oktaaviNumerosta(4), Oktaavi::kolmiviivainen);
    // A number past the highest octave gives no value; it is not clamped to 4.
    EXPECT_EQ(oktaaviNumerosta(5), std::nullopt);
    EXPECT_TRUE(Oktaavi::iso < Oktaavi::pieni);
    EXPECT_EQ(kaikki<Sävelnimi>().size(), 7u);
    EXPECT_EQ(kaikki<Sointulaatu>().back(), Sointulaatu::muu);
}

TEST(Huomautus, TahtiLasketaanYkkosesta)
{
    Kappale k = laulu();
    // The song now has two bars, so bar numbers 1 and 2 get a name, while 0, 3 and a missing
    // number get none.
    k.tahdit.append(Tahti{});
    EXPECT_EQ(k.tahdinNimiHuomautukselle(Epävarmuus{1, {}, Epävarmuus::Lähde::ai}), QStringLiteral("Tahti 1"));
    EXPECT_EQ(k.tahdinNimiHuomautukselle(Epävarmuus{2, {}, Epävarmuus::Lähde::ai}), QStringLiteral("Tahti 2"));
    EXPECT_EQ(k.tahdinNimiHuomautukselle(Epävarmuus{3, {}, Epävarmuus::Lähde::ai}), std::nullopt);
    EXPECT_EQ(k.tahdinNimiHuomautukselle(Epävarmuus{0, {}, Epävarmuus::Lähde::ai}), std::nullopt);
    EXPECT_EQ(k.tahdinNimiHuomautukselle(Epävarmuus{std::nullopt, {}, Epävarmuus::Lähde::ai}), std::nullopt);
}
