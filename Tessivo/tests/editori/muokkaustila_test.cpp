/*
 * Tests an editing state by itself, with no window. Songs are built from one string of notes per
 * bar, and the tests set fields of the state directly, hand it a song or a command, and read the
 * fields back. Bars and events count from zero, while a cursor may also stand one past a bar's
 * last event. The tests go from the opening state through fitting to a song that shrank or lost a
 * track to the switch between chords and notes, and end with the bar that commands act on.
 */
#include "Tessivo/editori/muokkaustila.h"

#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>
#include <functional>

using namespace muokkaustesti;

namespace {

// A song with the melody and one extra track, `tahteja` bars of "c4 d4".
Kappale kaksiraitainen(int tahteja)
{
    Kappale k = kappale(Tekstit(std::size_t(tahteja), "c4 d4"));
    k.lisääRaita(QStringLiteral("Basso"));
    // The bar holds two melody events but one bass event, so an event index can be valid in one
    // track and not in the other.
    for (Tahti& t : k.tahdit)
        t.lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("c2")};
    k.normalisoiRaidat();
    return k;
}

} // namespace

TEST(Muokkaustila, UusiTilaNayttaaSointupaneelinIlmanValintoja)
{
    const Muokkaustila t;
    EXPECT_EQ(t.paneeli, Paneeli::soinnut);
    EXPECT_EQ(t.asetukset, (Syöttöasetukset{Kesto::neljäsosa, false, Oktaavi::yksiviivainen, std::nullopt}));
    EXPECT_EQ(t.midisyöte.tila, Midisyöttötila::sävelet);
    EXPECT_EQ(t.midisyöte.jakopiste, 60);
    // One expectation covers six fields: a single one that is set makes it fail.
    EXPECT_FALSE(t.kohdistin || t.valittu || t.valinta || t.sanatMuokattavana || t.tahtialue || t.raitapyyntö);
    EXPECT_EQ(t.raita, 0);
    EXPECT_TRUE(t.sointukirjoitus.onTyhjä());
}

TEST(Muokkaustila, LyhentynytKappaleRajaaValinnatJaKohdistimen)
{
    Muokkaustila t;
    // Everything set here points at bar 3 or reaches it, while the song below ends at bar 2.
    t.kohdistin = Kohdistin{3, 1};
    t.valittu = Sävelvalinta{3, 0};
    t.valinta = Paikkavalinta{3, {}};
    t.sanatMuokattavana = 3;
    t.tahtialue = Tahtialue(1, 3);
    t.sovitaKappaleeseen(kappale({"c4", "d4 e4", "f4"}));
    // Bar 2 is "f4" with one event, so position 1 is just after it.
    EXPECT_EQ(t.kohdistin, (Kohdistin{2, 1})); // the end of the song
    EXPECT_FALSE(t.valittu);
    EXPECT_FALSE(t.valinta);
    EXPECT_FALSE(t.sanatMuokattavana);
    EXPECT_EQ(t.tahtialue, Tahtialue(1, 2));

    // A range partly inside the song was clipped above, from 1–3 to 1–2. This one lies wholly past
    // a one-bar song, so nothing is left to keep and it is dropped.
    t.tahtialue = Tahtialue(3, 3);
    t.sovitaKappaleeseen(kappale({"c4"}));
    EXPECT_FALSE(t.tahtialue);
}

TEST(Muokkaustila, KohdistinTahdinLopussaSailyyMuttaYksiPidemmalleEi)
{
    const Kappale k = kappale({"c4 d4", "e4", "f4 g4 a4"});
    Muokkaustila t;
    // Bar 0 has two events, so 2 is the last position a cursor can have there.
    t.kohdistin = Kohdistin{0, 2};
    t.valittu = Sävelvalinta{1, 0};
    t.sovitaKappaleeseen(k);
    EXPECT_EQ(t.kohdistin, (Kohdistin{0, 2}));
    EXPECT_EQ(t.valittu, (Sävelvalinta{1, 0}));

    // One step further is not pulled back to the end of bar 0: the cursor goes to the end of the
    // whole song, after the three events of bar 2. The selected note is dropped, because index 1
    // in the one-event bar 1 names no event.
    t.kohdistin = Kohdistin{0, 3};
    t.valittu = Sävelvalinta{1, 1};
    t.sovitaKappaleeseen(k);
    EXPECT_EQ(t.kohdistin, (Kohdistin{2, 3}));
    EXPECT_FALSE(t.valittu);
}

TEST(Muokkaustila, IlmanTahtejaKohdistinMeneeAlkuun)
{
    Muokkaustila t;
    t.kohdistin = Kohdistin{4, 2};
    t.sovitaKappaleeseen(Kappale());
    EXPECT_EQ(t.kohdistin, (Kohdistin{0, 0}));
    // Fitting moves a cursor that exists but does not create one.
    Muokkaustila ilman;
    ilman.sovitaKappaleeseen(Kappale());
    EXPECT_FALSE(ilman.kohdistin);
}

TEST(Muokkaustila, PoistettuRaitaPalauttaaMelodianJaPerruuPyynnon)
{
    Kappale k = kaksiraitainen(2);
    Muokkaustila t;
    t.raita = 1;
    t.raitapyyntö = Raitapyyntö{Raitapyyntö::Laji::nimeä, 1};
    t.kohdistin = Kohdistin{1, 1}; // after the bass's half note
    t.sovitaKappaleeseen(k);
    EXPECT_EQ(t.raita, 1);
    EXPECT_TRUE(t.raitapyyntö);
    EXPECT_EQ(t.kohdistin, (Kohdistin{1, 1}));

    // Without track 1 the state must fall back to track 0, and the request that named the track
    // goes with it.
    k.poistaRaita(1);
    t.sovitaKappaleeseen(k);
    EXPECT_EQ(t.raita, 0);
    EXPECT_FALSE(t.raitapyyntö);
    EXPECT_EQ(t.kohdistin, (Kohdistin{1, 1})); // still a place in the melody
}

TEST(Muokkaustila, ValintaTarkistetaanMuokattavanRaidanTapahtumista)
{
    const Kappale k = kaksiraitainen(1); // melody two events, bass one
    Muokkaustila t;
    t.raita = 1;
    // Index 1 would be the melody's d4, but the edited track is the bass, whose only event is 0.
    t.valittu = Sävelvalinta{0, 1};
    t.sovitaKappaleeseen(k);
    EXPECT_FALSE(t.valittu);
}

TEST(Muokkaustila, PaneelinVaihtoTyhjentaaSoinnunJaAsettaaKohdistimen)
{
    const Kappale lehti = kappale({"r4 r4 r4 r4", "r4 r4 r4 r4"}, Kappalelaji::sointulehti);
    Muokkaustila t;
    t.sointukirjoitus.lisää(QStringLiteral("A"));
    t.asetaPaneeli(Paneeli::sävelet, lehti);
    EXPECT_TRUE(t.sointukirjoitus.onTyhjä());
    EXPECT_EQ(t.kohdistin, (Kohdistin{0, 0}));
    t.asetaPaneeli(Paneeli::soinnut, lehti);
    EXPECT_EQ(t.kohdistin, (Kohdistin{0, 0}));

    // The song of rests put the cursor at its start; this one puts it after the last note, at
    // position 2 of bar 1.
    Muokkaustila sarvu;
    sarvu.asetaPaneeli(Paneeli::sävelet, kappale({"c4", "d4 e4"}));
    EXPECT_EQ(sarvu.kohdistin, (Kohdistin{1, 2}));
}

// In note entry the chord place that stood when it began is passed by (the
// commands act at the cursor); a place chosen since, even that same one, is
// where they act, and in chord entry any place is.
TEST(Muokkaustila, NuottisyotonAlussaJaanytSointupaikkaEiOleKohde)
{
    const Kappale k = kappale({"c4", "d4", "e4", "f4"});
    const Paikkavalinta jäänyt{0, {}};
    const Paikkavalinta toinen{2, {.isku = 1, .tavuankkuri = {}, .osuus = {}}};
    struct Tapaus {
        const char* nimi;
        std::function<void(Muokkaustila&)> sitten;
        // Empty when the chord place is passed by, otherwise its bar.
        std::optional<int> sointupaikka;
        int kohde; // the bar the commands act on
    };
    const Tapaus tapaukset[] = {
        {"jäänyt", [](Muokkaustila&) {}, std::nullopt, 3},
        {"toinen paikka valittu", [&](Muokkaustila& t) { t.valitseSointupaikka(toinen); }, 2, 2},
        {"sama paikka valittu", [&](Muokkaustila& t) { t.valitseSointupaikka(jäänyt); }, 0, 0},
        {"paikka siirtyi muualle", [&](Muokkaustila& t) { t.valinta = toinen; }, 2, 2},
        {"tahti lisättiin eteen", [](Muokkaustila& t) { t.tahtiLisätty(0); }, std::nullopt, 4},
        {"takaisin sointuihin", [&](Muokkaustila& t) { t.asetaPaneeli(Paneeli::soinnut, k); }, 0, 0},
        {"soinnuista uudelleen säveliin",
         [&](Muokkaustila& t) {
             // Going back to note entry starts it anew, so even the place chosen meanwhile becomes
             // one left behind, and the target is the cursor's bar 3 again.
             t.asetaPaneeli(Paneeli::soinnut, k);
             t.valinta = toinen;
             t.asetaPaneeli(Paneeli::sävelet, k);
         },
         std::nullopt, 3},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        Muokkaustila t;
        t.valinta = jäänyt;
        t.asetaPaneeli(Paneeli::sävelet, k);
        // The cursor starts after the single note of bar 3. That is why rows without a chosen
        // place expect target 3, or 4 once a bar is added in front.
        ASSERT_EQ(t.kohdistin, (Kohdistin{3, 1}));
        tapaus.sitten(t);
        EXPECT_EQ(t.sointupaikanTahti(), tapaus.sointupaikka);
        EXPECT_EQ(t.kohdetahti(), tapaus.kohde);
    }
}
