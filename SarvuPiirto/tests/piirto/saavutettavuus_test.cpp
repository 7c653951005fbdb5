/*
 * Tests the spoken descriptions of a drawing, from a single note up to the bars of a laid out
 * page. The texts for events, pitches and bars are checked with hand-made values, and the last
 * test takes a real layout and checks that each bar's text comes with the right area. Expected
 * strings are Finnish except where a Kielivalinta object for English is alive, so such an object
 * is created after the Finnish checks of its scope.
 */
#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuPiirto/piirto/saavutettavuus.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

Tahtiasettelu::Paikka paikka(const Tapahtuma& t)
{
    // The texts depend on the event here, so each place gets the same fixed position and size.
    return {0, t, 0, 0, 34, {}, 13};
}

} // namespace

TEST(Saavutettavuus, TapahtumanKuvaus)
{
    const Tapahtuma c1 = nuotti(Sävelnimi::c, Kesto::neljäsosa, Oktaavi::yksiviivainen, {}, QStringLiteral("la"));
    // The first flag asks for the note and the second for its syllable. With both on the syllable
    // is quoted to set it apart from the words; on its own, two checks below, it stands bare.
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(c1), true, true), QStringLiteral("yksiviivainen c, neljäsosa \"la\""));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(c1), true, false), QStringLiteral("yksiviivainen c, neljäsosa"));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(c1), false, true), QStringLiteral("la"));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(tauko(Kesto::kahdeksasosa)), true, true), QStringLiteral("tauko kahdeksasosa"));
    // With nothing to say the text is empty. QString compares null and empty as equal, so either
    // form passes.
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(tauko()), false, false), QString());
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(tauko()), false, true), QString());
    // An empty syllable is still a syllable after a note.
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(tauko(Kesto::neljäsosa, QString(""))), true, true),
              QStringLiteral("tauko neljäsosa \"\""));
    {
        Kielivalinta englanniksi(QStringLiteral("en"));
        // The languages differ in word order too: in English the octave follows the name, and a
        // rest's length comes before the word rest.
        EXPECT_EQ(Saavutettavuus::kuvaa(paikka(c1), true, true), QStringLiteral("C, one-line octave, quarter note \"la\""));
        EXPECT_EQ(Saavutettavuus::kuvaa(paikka(tauko(Kesto::kahdeksasosa)), true, true), QStringLiteral("eighth note rest"));
    }
}

// Every note is named with words of the interface language, as musicians
// say it: the octave and the name (with the accidental's own name), never
// a code such as "epieni" or "dis1".
TEST(Saavutettavuus, SavelenNimiSanoina)
{
    // The rows cover the places where the two naming systems part: Finnish h is English B, h with
    // a flat is b, and e and a with a flat are es and as. In the great octave the Finnish name
    // also takes a capital.
    const struct {
        Sävelnimi sävelnimi;
        Oktaavi oktaavi;
        std::optional<Etumerkki> etumerkki;
        const char* suomeksi;
        const char* englanniksi;
    } rivit[] = {
        {Sävelnimi::e, Oktaavi::pieni, {}, "pieni e", "E, small octave"},
        {Sävelnimi::h, Oktaavi::pieni, {}, "pieni h", "B, small octave"},
        {Sävelnimi::d, Oktaavi::yksiviivainen, Etumerkki::ylennys, "yksiviivainen dis", "D sharp, one-line octave"},
        {Sävelnimi::c, Oktaavi::kaksiviivainen, Etumerkki::alennus, "kaksiviivainen ces", "C flat, two-line octave"},
        {Sävelnimi::e, Oktaavi::kolmiviivainen, Etumerkki::alennus, "kolmiviivainen es", "E flat, three-line octave"},
        {Sävelnimi::a, Oktaavi::pieni, Etumerkki::alennus, "pieni as", "A flat, small octave"},
        {Sävelnimi::h, Oktaavi::yksiviivainen, Etumerkki::alennus, "yksiviivainen b", "B flat, one-line octave"},
        {Sävelnimi::h, Oktaavi::iso, Etumerkki::ylennys, "iso His", "B sharp, great octave"},
        {Sävelnimi::c, Oktaavi::iso, {}, "iso C", "C, great octave"},
    };
    for (const auto& rivi : rivit) {
        SCOPED_TRACE(rivi.suomeksi);
        Sävel s;
        s.sävelnimi = rivi.sävelnimi;
        s.oktaavi = rivi.oktaavi;
        s.etumerkki = rivi.etumerkki;
        EXPECT_EQ(Saavutettavuus::sävelenNimi(s), QString::fromUtf8(rivi.suomeksi));
        // Lives to the end of this round only. The next round begins with a Finnish check, so an
        // object created before the loop would break it.
        Kielivalinta englanniksi(QStringLiteral("en"));
        EXPECT_EQ(Saavutettavuus::sävelenNimi(s), QString::fromUtf8(rivi.englanniksi));
    }
}

TEST(Saavutettavuus, TahdinKuvaus)
{
    TyhjatAsetukset asetukset;
    Tahtiasettelu t;
    // indeksi counts from 0 and the spoken number from 1, so 4 is read as bar 5. A bar with no
    // content is described by its number alone.
    t.indeksi = 4;
    EXPECT_EQ(tahdinKuvaus(t, {}), QStringLiteral("Tahti 5"));
    // Gives the bar a note lane. The chord sheet bar further down leaves this unset, and its rests
    // go unmentioned.
    t.sävelraitaY = 0;
    t.paikat = {paikka(nuotti(Sävelnimi::e, Kesto::neljäsosa, Oktaavi::pieni, {}, QStringLiteral("tuu"))), paikka(tauko())};
    Tahtiasettelu::Sointupaikka s;
    s.sointu = sointu(QStringLiteral("C7"));
    t.soinnut = {s};
    // The first value is the track's index in the list of names, so 1 picks Basso.
    Tahtiasettelu::Raitakaista basso{1, 64, {paikka(nuotti(Sävelnimi::c, Kesto::puoli, Oktaavi::iso))}};
    // This lane has no events and adds nothing to the sentence, although the list of names ends at
    // index 1.
    t.lisäkaistat = {basso, Tahtiasettelu::Raitakaista{2, 106, {}}};
    t.kertausAlkaa = true;
    t.epävarma = true;
    // Colons separate the parts and commas the events within a part. The order is number, chords,
    // melody, extra lanes with their names, repeat and finally the doubt mark.
    EXPECT_EQ(tahdinKuvaus(t, {QStringLiteral("Melodia"), QStringLiteral("Basso")}),
              QStringLiteral("Tahti 5: soinnut C7 (Bb) +Bb: pieni e, neljäsosa \"tuu\", tauko neljäsosa: Basso: iso C, "
                             "puolinuotti: kertaus alkaa: tarkistettava"));
    // An explanation of the length takes the place of the general tarkistettava. The next check
    // also passes no names: the lane's name is then empty, but its colon stays.
    t.kestoselitys = QStringLiteral("yksi isku liian vähän");
    EXPECT_TRUE(tahdinKuvaus(t, {}).endsWith(QStringLiteral(": : iso C, puolinuotti: kertaus alkaa: yksi isku liian vähän")));
    // A chord sheet's bar speaks its syllables, and a repeated chord as such.
    Tahtiasettelu lehti;
    lehti.paikat = {paikka(tauko(Kesto::neljäsosa, QStringLiteral("Il-"))), paikka(tauko())};
    lehti.toistomerkki = sointu(QStringLiteral("Am"));
    EXPECT_EQ(tahdinKuvaus(lehti, {}), QStringLiteral("Tahti 1: toisto Am: Il-"));
    {
        Kielivalinta englanniksi(QStringLiteral("en"));
        EXPECT_EQ(tahdinKuvaus(lehti, {}), QStringLiteral("Bar 1: repeat Am: Il-"));
    }
}

TEST(Saavutettavuus, PiirroksenElementitTahdeittain)
{
    TyhjatAsetukset asetukset;
    QList<Tahti> tahdit(3, tahti({nuotti(Sävelnimi::c), nuotti(Sävelnimi::d), nuotti(Sävelnimi::e), nuotti(Sävelnimi::f)}));
    // Up to four bars are allowed on a row, so it is this break after the second bar that gives
    // the third a row of its own.
    tahdit[1].rivinvaihto = true;
    const Sivuasettelu a(kappale(tahdit), 680, Näkymä::melodia, leveysFontilla(),
                         {.tahtejaRivilla = 4, .tasaisetRivit = true});
    ASSERT_EQ(a.rivit.size(), 2);
    const QList<Nuotit::Saavutettava> kaikki = Nuotit(a, {.mittakaava = 2}).saavutettavat();
    ASSERT_EQ(kaikki.size(), 3);
    EXPECT_TRUE(kaikki.at(2).nimi.startsWith(QStringLiteral("Tahti 3: yksiviivainen c, neljäsosa")));
    const Tahtiasettelu kolmas = a.rivit.at(1).tahdit.first();
    // Position and size are both multiplied by the scale, so the areas match the finished drawing
    // and not the layout.
    EXPECT_EQ(kaikki.at(2).alue, QRectF(2 * kolmas.x, 2 * kolmas.y, 2 * kolmas.leveys, 2 * kolmas.korkeus));
    // With a range the first drawn line is at the top.
    const QList<Nuotit::Saavutettava> toinen = Nuotit(a, {.mittakaava = 2, .rivit = Rivivalinta{1, 1}}).saavutettavat();
    // Rows count from 0, so the range 1 to 1 leaves the second row with its single bar.
    ASSERT_EQ(toinen.size(), 1);
    EXPECT_EQ(toinen.first().alue.top(), 0);
    // Named as the song names its bars, a pick-up uncounted.
    const QList<Nuotit::Saavutettava> nimetyt = Nuotit(a).saavutettavat([](int tahti) {
        // The function gets the bar's index from 0. The third bar has index 2 and becomes Tahti 2,
        // while the default naming above calls it Tahti 3.
        return tahti == 0 ? QStringLiteral("Kohotahti") : QStringLiteral("Tahti %1").arg(tahti);
    });
    ASSERT_EQ(nimetyt.size(), 3);
    EXPECT_TRUE(nimetyt.at(0).nimi.startsWith(QStringLiteral("Kohotahti: yksiviivainen c, neljäsosa"))) << nimetyt.at(0).nimi.toStdString();
    EXPECT_TRUE(nimetyt.at(2).nimi.startsWith(QStringLiteral("Tahti 2: yksiviivainen c, neljäsosa")));
    EXPECT_EQ(nimetyt.at(2).alue, QRectF(kolmas.x, kolmas.y, kolmas.leveys, kolmas.korkeus));
}
