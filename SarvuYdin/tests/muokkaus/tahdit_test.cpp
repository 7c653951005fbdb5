/*
 * Checks the edits that work on whole bars: adding, deleting and overwriting them, changing the
 * time signature, setting line breaks, and turning a chord sheet into a sarvu song or back. A test
 * builds a small song from note strings or numbered bars, runs an edit and compares the lists for
 * the whole song, so a change in a wrong bar shows as well. Table rows each start from a fresh
 * song. The edits must keep some rules between them: the last bar ends no line, a song keeps at
 * least one bar when bars are deleted, and extra tracks have a list in each added bar.
 */
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "SarvuYdin/muokkaus/rivinvaihdot.h"
#include "SarvuYdin/muokkaus/tahdit.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

QList<QList<int>> rivit(std::initializer_list<std::pair<int, int>> välit)
{
    QList<QList<int>> tulos;
    for (auto [a, b] : välit) {
        QList<int> rivi;
        for (int i = a; i <= b; ++i)
            rivi.append(i);
        tulos.append(rivi);
    }
    return tulos;
}

} // namespace

TEST(Tahdit, LisaaTahti)
{
    Kappale k = numeroidut(3);
    // Without an index the bar goes to the end; with one it goes after that bar, so index 0 gives
    // position 1. The result is the new bar's index, and numerot shows -1 for a bar that carries
    // no number.
    EXPECT_EQ(lisääTahti(k), 3);
    EXPECT_EQ(numerot(k), (QList<int>{0, 1, 2, -1}));
    EXPECT_EQ(lisääTahti(k, 0), 1);
    EXPECT_EQ(numerot(k), (QList<int>{0, -1, 1, 2, -1}));
    EXPECT_TRUE(k.tahdit[1].tapahtumat.isEmpty());
    const Kappale ennen = k;
    // The song now has bars 0–4, so 5 is the first index outside it. Both refusals return no index
    // and leave the song untouched.
    EXPECT_EQ(lisääTahti(k, 5), std::nullopt);
    EXPECT_EQ(lisääTahti(k, -1), std::nullopt);
    EXPECT_EQ(k, ennen);

    // A chord sheet gets a full bar of rests, even after a pick-up; extra tracks get their lists.
    Kappale lehti = kappale({"r4"}, Kappalelaji::sointulehti, {3, 4}, 1);
    lisääTahti(lehti);
    EXPECT_EQ(kuvaus(lehti), (Tekstit{"r4", "r4 r4 r4"}));
    Kappale raidallinen = numeroidut(1);
    raidallinen.lisääRaita(QStringLiteral("Basso"));
    lisääTahti(raidallinen);
    EXPECT_EQ(raidallinen.tahdit[1].lisäraidat, QList<QList<Tapahtuma>>{{}});
}

TEST(Tahdit, PoistaTahti)
{
    // merkitse sets up the song before the deletion and tarkista checks what the two lists cannot
    // show. Both are plain function pointers, so their lambdas must not capture anything.
    struct Tapaus {
        const char* nimi;
        int poistettava;
        void (*merkitse)(Kappale&);
        QList<int> jäljellä;
        QList<int> rivinvaihdot;
        void (*tarkista)(const Kappale&);
    };
    // A line break and a repeat end move back to the bar before, a repeat start moves on to the
    // bar after. Both repeat rows look at index 1: when bar 1 goes, old bar 2 slides into its
    // place, and when bar 2 goes, bar 1 is the one before it.
    const Tapaus tapaukset[] = {
        {"rivin päättävä", 2, [](Kappale& k) { k.tahdit[2].rivinvaihto = true; }, {0, 1, 3}, {1},
         [](const Kappale&) {}},
        // The last bar of several: the new last bar keeps no line break.
        {"viimeinen", 3, [](Kappale& k) { k.tahdit[2].rivinvaihto = true; }, {0, 1, 2}, {}, [](const Kappale&) {}},
        {"kertauksen alku", 1, [](Kappale& k) { k.tahdit[1].kertausAlkaa = true; }, {0, 2, 3}, {},
         [](const Kappale& k) { EXPECT_EQ(k.tahdit[1].kertausAlkaa, true); }},
        {"kertauksen loppu", 2, [](Kappale& k) { k.tahdit[2].kertausLoppuu = 3; }, {0, 1, 3}, {},
         [](const Kappale& k) { EXPECT_EQ(k.tahdit[1].kertausLoppuu, 3); }},
        // The pick-up bar goes with its pick-up.
        {"kohotahti", 0, [](Kappale& k) { k.kohotahti = 0.5; }, {1, 2, 3}, {},
         [](const Kappale& k) { EXPECT_EQ(k.kohotahti, 0); }},
        {"ohi", 4, [](Kappale&) {}, {0, 1, 2, 3}, {}, [](const Kappale&) {}},
        {"negatiivinen", -1, [](Kappale&) {}, {0, 1, 2, 3}, {}, [](const Kappale&) {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = numeroidut(4);
        t.merkitse(k);
        poistaTahti(k, t.poistettava);
        EXPECT_EQ(numerot(k), t.jäljellä);
        EXPECT_EQ(rivinvaihdot(k), t.rivinvaihdot);
        t.tarkista(k);
    }
}

TEST(Tahdit, AinoanTahdinPoistoTyhjentaa)
{
    // With no other bar to take over, the bar's syllable, chord and repeat mark are lost rather
    // than moved. The pick-up of 1 stays, unlike when bar 0 of several is deleted, and so the bar
    // gets one quarter rest instead of four.
    Kappale lehti = kappale({"r4:la"}, Kappalelaji::sointulehti, {4, 4}, 1);
    lehti.tahdit[0].soinnut = {vapaa(0, QStringLiteral("C"))};
    lehti.tahdit[0].kertausAlkaa = true;
    poistaTahti(lehti, 0);
    // The single bar stays, emptied to the pick-up's length of rests.
    EXPECT_EQ(kuvaus(lehti), Tekstit{"r4"});
    EXPECT_TRUE(lehti.tahdit[0].soinnut.isEmpty());
    EXPECT_FALSE(lehti.tahdit[0].kertausAlkaa);
    EXPECT_EQ(lehti.kohotahti, 1);

    Kappale raidallinen = numeroidut(1);
    raidallinen.lisääRaita(QStringLiteral("Basso"));
    raidallinen.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("g4")};
    poistaTahti(raidallinen, 0);
    EXPECT_TRUE(raidallinen.tahdit[0].tapahtumat.isEmpty());
    // The extra track's notes go too, but its empty list stays, since the song still has that
    // track.
    EXPECT_EQ(raidallinen.tahdit[0].lisäraidat, QList<QList<Tapahtuma>>{{}});
}

TEST(Tahdit, KorvaaTahdit)
{
    Kappale k = kappale({"c4:yks c4:kaks c4:kol c4:nel", "c4", "r4:la r4:lo"}, Kappalelaji::sointulehti, {4, 4}, 1);
    k.tahdit[0].soinnut = {vapaa(0, QStringLiteral("C"))};
    k.tahdit[1].rivinvaihto = true;
    k.tahdit[1].kertausLoppuu = 2;
    k.tahdit[2].soinnut = {vapaa(2, QStringLiteral("G"))};

    // Writing three bars from index 2 overwrites the last bar and appends two. The old syllables
    // la and lo go in order to the notes d4 and e4, passing over the rest, which keeps oma; f4 is
    // left without one.
    korvaaTahdit(k, 2, {tahti("d4 r4:oma e4 f4"), tahti("g4"), tahti("a4")});
    // Syllables, even of rests, go onto the new notes; rests keep their own.
    EXPECT_EQ(kuvaus(k), (Tekstit{"c4:yks c4:kaks c4:kol c4:nel", "c4", "d4:la r4:oma e4:lo f4", "g4", "a4"}));
    // The written notes turn the chord sheet into a sarvu song. The pick-up stays because bar 0
    // was not among the overwritten bars.
    EXPECT_EQ(k.laji, Kappalelaji::sarvu);
    EXPECT_EQ(k.kohotahti, 1);
    // No chords given: the bars keep theirs.
    EXPECT_EQ(nimet(k.tahdit[2].soinnut), Tekstit{"G"});
    EXPECT_EQ(rivinvaihdot(k), QList<int>{1});

    // Six notes on four syllables; with chords given, chords replace; from bar 0 the pick-up ends.
    korvaaTahdit(k, 0, {tahti("d8 d8 d8 d8 d8 d8", {vapaa(1, QStringLiteral("F"))}), tahti("e4")});
    // Syllables are handed out one per note from the start, so the last two of the six eighths get
    // none.
    EXPECT_EQ(alku(kuvaus(k), 2), (Tekstit{"d8:yks d8:kaks d8:kol d8:nel d8 d8", "e4"}));
    EXPECT_EQ(nimet(k.tahdit[0].soinnut), Tekstit{"F"});
    EXPECT_TRUE(k.tahdit[1].soinnut.isEmpty());
    // The new bar carries no repeat mark, yet the old one remains: overwriting leaves the bar's
    // marks alone.
    EXPECT_EQ(k.tahdit[1].kertausLoppuu, 2);
    EXPECT_EQ(k.kohotahti, 0);

    const Kappale ennen = k;
    korvaaTahdit(k, 1, {});
    EXPECT_EQ(k, ennen);

    // Extra tracks stay; appended bars get theirs.
    Kappale raidallinen = numeroidut(1);
    raidallinen.lisääRaita(QStringLiteral("Basso"));
    raidallinen.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("g2")};
    // Bar 0 is overwritten and keeps the bass's g2. Bar 1 is new and gets one empty list for the
    // one extra track.
    korvaaTahdit(raidallinen, 0, {tahti("e2"), tahti("f2")});
    EXPECT_EQ(raidallinen.tahdit[0].lisäraidat, QList<QList<Tapahtuma>>{tapahtumat("g2")});
    EXPECT_EQ(raidallinen.tahdit[1].lisäraidat, QList<QList<Tapahtuma>>{{}});
}

TEST(Tahdit, VaihdaTahtilaji)
{
    struct Tapaus {
        Tahtilaji uusi;
        double kohotahti;
    };
    // A pick-up of 1 survives only if it is shorter than a full bar in the new time signature. A
    // 3/8 bar is 1.5 long and keeps it; a 1/4 bar is exactly 1 and a 1/8 bar 0.5, so there the
    // pick-up becomes 0.
    const Tapaus tapaukset[] = {{{2, 4}, 1}, {{1, 4}, 0}, {{6, 8}, 1}, {{3, 8}, 1}, {{1, 8}, 0}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.uusi.nimi().toStdString());
        Kappale k = numeroidut(2);
        k.kohotahti = 1;
        vaihdaTahtilaji(k, t.uusi);
        EXPECT_EQ(k.tahtilaji, t.uusi);
        EXPECT_EQ(k.kohotahti, t.kohotahti);
        // A sarvu song's bars are left as they are.
        EXPECT_EQ(numerot(k), (QList<int>{0, 1}));
    }

    // A chord sheet's bars are rebuilt for the new length, their syllables kept.
    Kappale lehti = kappale({"r4:a r4:b r4 r4", "r4 r4 r4 r4"}, Kappalelaji::sointulehti);
    vaihdaTahtilaji(lehti, {3, 4});
    EXPECT_EQ(kuvaus(lehti), (Tekstit{"r4:a r4:b r4", "r4 r4 r4"}));
    // The beat of 6/8 is a dotted quarter, so three rests become two, and a and b move along by
    // order, one to each rest.
    vaihdaTahtilaji(lehti, {6, 8});
    EXPECT_EQ(kuvaus(lehti), (Tekstit{"r4.:a r4.:b", "r4. r4."}));

    // A count of 0, a note value of 3 and a count of 1001 are refused as a whole: neither the time
    // signature nor the bars may change.
    const Kappale ennen = lehti;
    vaihdaTahtilaji(lehti, {0, 4});
    vaihdaTahtilaji(lehti, {4, 3});
    vaihdaTahtilaji(lehti, {1001, 4});
    EXPECT_EQ(lehti, ennen);
}

TEST(Rivinvaihdot, Vaihda)
{
    Kappale k = numeroidut(3);
    vaihdaRivinvaihto(k, 1);
    EXPECT_EQ(rivinvaihdot(k), QList<int>{1});
    EXPECT_TRUE(onOmaRivijako(k));
    vaihdaRivinvaihto(k, 1);
    EXPECT_FALSE(k.tahdit[1].rivinvaihto);
    EXPECT_FALSE(onOmaRivijako(k));
    // The last bar never ends a line; an index outside the song does nothing.
    vaihdaRivinvaihto(k, 2);
    vaihdaRivinvaihto(k, 3);
    vaihdaRivinvaihto(k, -1);
    EXPECT_EQ(rivinvaihdot(k), QList<int>{});

    // rivinvaihto is optional, and a stored false must count as no own break just as a missing
    // value does.
    k.tahdit[0].rivinvaihto = false;
    EXPECT_FALSE(onOmaRivijako(k));
    vaihdaRivinvaihto(k, 0);
    k.tahdit[1].rivinvaihto = true;
    poistaRivinvaihdot(k);
    EXPECT_FALSE(onOmaRivijako(k));
    // Clearing the breaks must leave the value missing, not set to false.
    EXPECT_FALSE(k.tahdit[0].rivinvaihto.has_value());
}

TEST(Rivinvaihdot, Kohdistimessa)
{
    // A Kohdistin here is a bar and a position among its events, so {1, 2} stands after both
    // events of "c4 d4". tahteja shows whether a bar was added, and tulos is the cursor the call
    // returns.
    struct Tapaus {
        const char* nimi;
        Tekstit tahdit;
        Kohdistin kohdistin;
        QList<int> rivinvaihdot;
        int tahteja;
        Kohdistin tulos;
    };
    // A break belongs to the bar that ends the line. At the start of bar 3 it is therefore set on
    // bar 2, but at the start of bar 0, which has no bar before it, on bar 0 itself. In the middle
    // of the last bar nothing happens. The cursor {4, 9} is first brought to {1, 2}, the end of a
    // two-bar song, and then acts like the row viimeisen lopussa.
    const Tapaus tapaukset[] = {
        // At the start of a bar a new line starts there.
        {"tahdin alussa", {"c4", "c4", "c4", "c4 d4"}, {3, 0}, {2}, 4, {3, 0}},
        {"kesken tahdin", {"c4", "c4 d4", "c4"}, {1, 1}, {1}, 3, {1, 1}},
        {"ensimmäisen alussa", {"c4", "c4"}, {0, 0}, {0}, 2, {0, 0}},
        // At the end of a non-empty last bar the line ends and a new bar starts the next.
        {"viimeisen lopussa", {"c4", "c4 d4"}, {1, 2}, {1}, 3, {2, 0}},
        {"viimeisen keskellä", {"c4", "c4 d4"}, {1, 1}, {}, 2, {1, 1}},
        {"ainoa tyhjä", {""}, {0, 0}, {}, 1, {0, 0}},
        {"kohdistin ohi", {"c4", "c4 d4"}, {4, 9}, {1}, 3, {2, 0}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = kappale(t.tahdit);
        EXPECT_EQ(vaihdaRivinvaihto(k, t.kohdistin), t.tulos);
        EXPECT_EQ(rivinvaihdot(k), t.rivinvaihdot);
        EXPECT_EQ(k.tahdit.size(), t.tahteja);
    }
    // A song without bars gets none added; the cursor only comes back as {0, 0}.
    Kappale tyhjä;
    EXPECT_EQ(vaihdaRivinvaihto(tyhjä, Kohdistin{2, 2}), (Kohdistin{0, 0}));
    EXPECT_TRUE(tyhjä.tahdit.isEmpty());
}

TEST(Rivinvaihdot, SiirraRiville)
{
    struct Tapaus {
        const char* nimi;
        int tahti;
        int suunta;
        QList<int> rivinvaihdot;
    };
    // Lines [0–3] [4–7] [8–9] with no explicit breaks yet.
    const Tapaus tapaukset[] = {
        // The bar and the bars before it join the previous line.
        {"ylös", 5, -1, {5, 7}},
        // The bar and the bars after it join the next line.
        {"alas", 2, 1, {1, 7}},
        {"rivin viimeinen alas", 7, 1, {3, 6}},
        {"rivin ensimmäinen ylös", 4, -1, {4, 7}},
        // From the last line down: a new last line starts at the bar.
        {"viimeiseltä alas", 9, 1, {8}},
        {"viimeisen rivin alusta alas", 8, 1, {7}},
        {"ensimmäiseltä ylös", 2, -1, {}},
        {"väärä suunta", 5, 2, {}},
        {"ei rivillä", 12, -1, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = numeroidut(10);
        siirräRiville(k, t.tahti, t.suunta, rivit({{0, 3}, {4, 7}, {8, 9}}));
        EXPECT_EQ(rivinvaihdot(k), t.rivinvaihdot);
    }
    // Moving a bar of the last line up when the last bar ends no line.
    Kappale k = numeroidut(8);
    // Bars 4–7 all join the first line, whose end would now be bar 7. That is the last bar, so no
    // break is stored.
    siirräRiville(k, 7, -1, rivit({{0, 3}, {4, 7}}));
    EXPECT_EQ(rivinvaihdot(k), QList<int>{});
}

TEST(Kappalelaji, UudetKappaleet)
{
    const Kappale lehti = uusiSointulehti(QStringLiteral("Laulu"), {3, 4});
    EXPECT_EQ(lehti.laji, Kappalelaji::sointulehti);
    EXPECT_EQ(lehti.nimi, QStringLiteral("Laulu"));
    // A new chord sheet starts with four bars of beat rests: three quarters each in 3/4, two
    // dotted quarters each in 6/8.
    EXPECT_EQ(kuvaus(lehti), Tekstit(4, "r4 r4 r4"));
    EXPECT_EQ(kuvaus(uusiSointulehti(QString(), {6, 8})), Tekstit(4, "r4. r4."));
    EXPECT_EQ(lehti.sävellaji, Sävellaji{});
    EXPECT_FALSE(lehti.tempo);
    EXPECT_FALSE(lehti.raidat);

    const Kappale sarvu = uusiSarvu(QStringLiteral("Uusi"), {2, 4});
    // Comparing with a song that has only these three fields set also checks that the rest are at
    // their defaults.
    Kappale odotettu;
    odotettu.nimi = QStringLiteral("Uusi");
    odotettu.tahtilaji = {2, 4};
    odotettu.tahdit = {Tahti{}};
    EXPECT_EQ(sarvu, odotettu);
}

TEST(Kappalelaji, Muunnokset)
{
    // Only a sarvu song made of rests, without extra tracks, can become a chord sheet.
    // muutaSointulehdeksi must hold to the same condition itself, so calling it on a refused song
    // changes nothing.
    EXPECT_TRUE(voiMuuttaaSointulehdeksi(kappale({"r4 r4", ""})));
    EXPECT_FALSE(voiMuuttaaSointulehdeksi(kappale({"r4 c4"})));
    EXPECT_FALSE(voiMuuttaaSointulehdeksi(kappale({"r4"}, Kappalelaji::sointulehti)));
    Kappale raidallinen = kappale({"r4"});
    raidallinen.lisääRaita(QStringLiteral("Basso"));
    EXPECT_FALSE(voiMuuttaaSointulehdeksi(raidallinen));
    const Kappale ennen = raidallinen;
    muutaSointulehdeksi(raidallinen);
    EXPECT_EQ(raidallinen, ennen);

    Kappale k = kappale({"", "r2:la r2", "r4:a r4:b r4 r4", "r8 r8 r4 r4 r4"});
    // A track list with a single entry does not stand in the way; the change drops it.
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia"), QStringLiteral("kitara"), std::nullopt}};
    k.tahdit[2].soinnut = {sidottu(1, QStringLiteral("G"), 1, 2)};
    // Bar 1 lasts four quarters but in two half rests, so it is rebuilt with la on its first beat.
    // Bar 3 is also full but starts with two eighths, and is rebuilt too.
    muutaSointulehdeksi(k);
    EXPECT_EQ(k.laji, Kappalelaji::sointulehti);
    EXPECT_FALSE(k.soitin);
    EXPECT_FALSE(k.raidat);
    // Bars that are not one beat rest per beat become one rest per syllable.
    EXPECT_EQ(kuvaus(k), (Tekstit{"r4 r4 r4 r4", "r4:la r4 r4 r4", "r4:a r4:b r4 r4", "r4 r4 r4 r4"}));
    // A bar already in beats keeps its chords and ties.
    EXPECT_EQ(k.tahdit[2].soinnut, (QList<Tahdinsointu>{sidottu(1, QStringLiteral("G"), 1, 2)}));

    // The way back changes the kind and keeps the beat rests; the half rests of bar 1 do not
    // return.
    muutaSarvuksi(k);
    EXPECT_EQ(k.laji, Kappalelaji::sarvu);
    EXPECT_EQ(kuvaus(k)[1], "r4:la r4 r4 r4");
}

TEST(Kappalelaji, Tyhjyys)
{
    struct Tapaus {
        const char* nimi;
        void (*muuta)(Kappale&);
        bool ilmanSisältöä;
        bool tyhjä;
    };
    const Tapaus tapaukset[] = {
        {"uusi", [](Kappale&) {}, true, true},
        {"tyhjä nimi ja tekijä", [](Kappale& k) { k.nimi = QStringLiteral(" \t"); k.tekijä = QStringLiteral("\n"); },
         true, true},
        {"nimi", [](Kappale& k) { k.nimi = QStringLiteral("Laulu"); }, true, false},
        {"tekijä", [](Kappale& k) { k.tekijä = QStringLiteral("Joku"); }, true, false},
        {"tyhjä tavu", [](Kappale& k) { k.tahdit[0].tapahtumat[0].asetaTavu(QString(), false); }, true, true},
        {"tavu", [](Kappale& k) { k.tahdit[0].tapahtumat[0].asetaTavu(QStringLiteral("la"), false); }, false, false},
        {"sävel", [](Kappale& k) { k.tahdit[1].tapahtumat = tapahtumat("c4"); }, false, false},
        {"sointu", [](Kappale& k) { k.tahdit[1].soinnut = {vapaa(0, QStringLiteral("C"))}; }, false, false},
        {"lisäraita", [](Kappale& k) { k.tahdit[1].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("r4")}; },
         false, false},
        {"tyhjä säkeistö", [](Kappale& k) { k.lisäsäkeistöt = {QStringLiteral(" \n\u2028")}; }, true, true},
        {"säkeistö", [](Kappale& k) { k.lisäsäkeistöt = {QStringLiteral("la")}; }, false, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The new chord sheet has four bars of rests, so the events and bars the lambdas index
        // exist.
        Kappale k = uusiSointulehti(QString(), {4, 4});
        t.muuta(k);
        EXPECT_EQ(onIlmanSisältöä(k), t.ilmanSisältöä);
        EXPECT_EQ(onTyhjä(k), t.tyhjä);
    }
}
