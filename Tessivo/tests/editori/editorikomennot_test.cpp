/*
 * Runs the editor's bar, line, view and transposing commands on small songs and checks the song,
 * the editing state and the undo history they leave. The tests share one pattern: build a song
 * from short note texts, set the editing state directly or by typed keys, call a command, and read
 * the result back through the editor. Tool visibility and the bar a command acts on are tested as
 * plain functions of song and state. Where the undo history is counted, a command that changes the
 * song adds one step and a refused one adds none.
 */
#include "Tessivo/tests/editori/editoritesti.h"

#include "SarvuYdin/malli/transponointi.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/editori/editorikomennot.h"

#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// The editor is declared first because the commands are built from its document and controller.
// The other order would use them before they exist.
struct Komennot {
    Editori e;
    Editorikomennot komennot;
    explicit Komennot(const Kappale& k) : e(k), komennot(*e.dokumentti, *e.ohjain) {}
};

} // namespace

// Compares the whole visibility value for each case, so a tool that shows when it should not fails
// just as a missing one does.
TEST(Editorikomennot, TyokalujenNakyvyys)
{
    Kappale raidoilla = kappale({"c4"});
    raidoilla.lisääRaita(QStringLiteral("Basso"));
    Kappale kertauksella = kappale({"c4", "d4"});
    kertauksella.tahdit[0].kertausAlkaa = true;
    // The repeat runs from bar 0 to bar 1, so a cursor in bar 0 stands inside it.
    kertauksella.tahdit[1].kertausLoppuu = 2;
    Muokkaustila kohdistimella;
    kohdistimella.kohdistin = Kohdistin{0, 0};
    Muokkaustila rivijaossa;
    rivijaossa.rivijakotila = true;
    using T = Työkalunäkyvyys;
    struct Rivi {
        const char* nimi;
        Kappale kappale;
        Muokkaustila tila;
        Ominaisuustaso taso;
        Työkalunäkyvyys odotettu;
    };
    // Flags not named in a row are false. At the basic level a tool still shows when the song or
    // state already uses it: a second track brings the tracks, a repeat the repeat tools, and the
    // line break mode its own button. A chord sheet has no view chooser or tracks even at the full
    // level.
    const Rivi rivit[] = {
        {"sarvu, perus", kappale({"c4"}), {}, Ominaisuustaso::perus, T{.näkymävalitsin = true}},
        {"sarvu, kaikki", kappale({"c4"}), {}, Ominaisuustaso::kaikki,
         T{.näkymävalitsin = true, .raidat = true, .rivijako = true, .kertaus = true}},
        {"kohdistin, kaikki", kappale({"c4"}), kohdistimella, Ominaisuustaso::kaikki,
         T{.näkymävalitsin = true, .raidat = true, .rivijako = true, .kertaus = true, .kertausKäytössä = true}},
        {"sointulehti, kaikki", kappale({"r4 r4 r4 r4"}, Kappalelaji::sointulehti), {}, Ominaisuustaso::kaikki,
         T{.rivijako = true, .kertaus = true}},
        {"sointulehti, perus", kappale({"r4 r4 r4 r4"}, Kappalelaji::sointulehti), {}, Ominaisuustaso::perus, T{}},
        {"raidat, perus", raidoilla, {}, Ominaisuustaso::perus, T{.näkymävalitsin = true, .raidat = true}},
        {"rivijako päällä, perus", kappale({"c4"}), rivijaossa, Ominaisuustaso::perus,
         T{.näkymävalitsin = true, .rivijako = true}},
        {"kertauksessa, perus", kertauksella, kohdistimella, Ominaisuustaso::perus,
         T{.näkymävalitsin = true, .kertaus = true, .kertausKäytössä = true, .poistaKertaus = true}},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        EXPECT_EQ(työkalunäkyvyys(r.kappale, r.tila, r.taso), r.odotettu);
    }
}

// Each step adds a stronger choice without clearing the weaker ones, which shows the order: the
// words field, then the cursor, then the selected note, then the chord place.
TEST(Editorikomennot, ValittuTahti)
{
    const Kappale k = kappale({"c4", "d4", "e4"});
    Muokkaustila tila;
    EXPECT_EQ(valittuTahti(k, tila), std::nullopt);
    tila.sanatMuokattavana = 0;
    EXPECT_EQ(valittuTahti(k, tila), 0);
    tila.kohdistin = Kohdistin{1, 0};
    EXPECT_EQ(valittuTahti(k, tila), 1);
    tila.valittu = Sävelvalinta{2, 0};
    EXPECT_EQ(valittuTahti(k, tila), 2);
    tila.valinta = Paikkavalinta{.tahti = 0, .sijoitus = {}};
    EXPECT_EQ(valittuTahti(k, tila), 0);
    tila.valinta->tahti = 7;
    // Bar 7 does not exist in a song of three. The result is no bar at all, not the selected
    // note's bar 2, which is still set.
    EXPECT_EQ(valittuTahti(k, tila), std::nullopt);
}

TEST(Editorikomennot, LisaaTahti)
{
    Komennot lehti(kappale({"r4 r4 r4 r4", "r4 r4 r4 r4", "r4 r4 r4 r4"}, Kappalelaji::sointulehti));
    lehti.e.muutaTilaa([](Muokkaustila& t) { t.valinta = Paikkavalinta{.tahti = 2, .sijoitus = {}}; });
    lehti.komennot.lisääTahti();
    EXPECT_EQ(lehti.e.kappale().tahdit.size(), 4);
    // The new bar goes after bar 2 and becomes bar 3, and the words field opens there.
    EXPECT_EQ(lehti.e.tila().sanatMuokattavana, 3);

    Komennot sarvu(kappale({"c4", "d4"}));
    sarvu.e.muutaTilaa([](Muokkaustila& t) {
        t.kohdistin = Kohdistin{0, 1};
        t.valittu = Sävelvalinta{1, 0};
    });
    sarvu.komennot.lisääTahti();
    // The cursor's bar 0 decides the place, not the selected note's bar 1, which would give c4, d4
    // and then the empty bar.
    EXPECT_EQ(sarvu.e.tahdit(), (Tekstit{"c4", "", "d4"}));
    EXPECT_FALSE(sarvu.e.tila().sanatMuokattavana.has_value());
    EXPECT_EQ(sarvu.e.dokumentti->historia().count(), 1);
}

// A new song starts with the chord place on the first beat of bar 1; in note
// entry the bar commands act where the notes go, not at that chord place.
TEST(Editorikomennot, NuottisyotossaKomennotToimivatKohdistimessa)
{
    Komennot uusi(uusiSointulehti(QString(), Tahtilaji{4, 4}));
    // Showing the editor is what puts the chord place on bar 0, as the next line checks. The rest
    // of the test needs that place to compete with the cursor.
    uusi.e.ohjain->näytetty();
    ASSERT_EQ(uusi.e.tila().sointupaikanTahti(), 0);
    Editori& e = uusi.e;
    e.paina("m c d e f g a");
    ASSERT_EQ(e.tila().paneeli, Paneeli::sävelet);
    // "m" goes over to notes. In 4/4 the notes c d e f fill bar 0, and g a leave the cursor after
    // two notes in bar 1.
    ASSERT_EQ(e.tila().kohdistin, (Kohdistin{1, 2}));
    EXPECT_EQ(valittuTahti(e.kappale(), e.tila()), 1);

    // Ctrl+T: the new bar comes after the bar being typed, and the next notes
    // go on in that bar and into the new one.
    uusi.komennot.lisääTahti();
    // One more bar than the new sheet had. The added one is bar 2, which is still empty below
    // because f and e only fill bar 1.
    ASSERT_EQ(e.kappale().tahdit.size(), 5);
    EXPECT_EQ(e.tila().kohdistin, (Kohdistin{1, 2}));
    e.paina("f e");
    const Tekstit tahdit = e.tahdit();
    EXPECT_EQ(tahdit.at(0), "c4 d4 e4 f4");
    EXPECT_EQ(tahdit.at(1), "g4 a4 f4 e4");
    EXPECT_EQ(tahdit.at(2), "");
    // Goes through every bar, since typing across the inserted one must not overfill its
    // neighbours. The small margin allows for rounding in the summed lengths.
    for (int tahti = 0; tahti < e.kappale().tahdit.size(); ++tahti)
        EXPECT_LE(e.kappale().tahdit.at(tahti).kesto(), 4 + 1e-6) << tahti;

    // Shift+←: the range starts at the bar being typed.
    e.paina("⇧←");
    ASSERT_TRUE(e.tila().tahtialue.has_value());
    // The anchor stays in bar 1 while the other end moves left to bar 0.
    EXPECT_EQ(e.tila().tahtialue->ankkuri, 1);
    EXPECT_EQ(e.tila().tahtialue->pää, 0);

    // Back in chord entry the chord place counts again.
    Komennot soinnut(uusiSointulehti(QString(), Tahtilaji{4, 4}));
    soinnut.e.ohjain->näytetty();
    // The cursor is put in bar 3 while the chord place stays in bar 0, so the two would give
    // different places for the new bar.
    soinnut.e.muutaTilaa([](Muokkaustila& t) { t.kohdistin = Kohdistin{3, 0}; });
    soinnut.komennot.lisääTahti();
    // The bar went in after bar 0. That pushes the cursor's bar from 3 to 4, and the cursor's
    // index has to grow with it.
    EXPECT_EQ(soinnut.e.tila().sanatMuokattavana, 1);
    EXPECT_EQ(soinnut.e.tila().kohdistin, (Kohdistin{4, 0})) << "the cursor stays with its bar";
}

TEST(Editorikomennot, KertaaRivi)
{
    Komennot k(kappale({"c4", "d4", "e4", "f4"}));
    k.e.muutaTilaa([](Muokkaustila& t) {
        // Two lines of two bars each. The cursor in bar 3 lies in the second line, so the repeat
        // has to start at bar 2 and not at the cursor.
        t.rivijako = {{0, 1}, {2, 3}};
        t.kohdistin = Kohdistin{3, 0};
    });
    k.komennot.vaihdaRivinKertaus();
    EXPECT_TRUE(valittuTahtiKertauksessa(k.e.kappale(), k.e.tila()));
    EXPECT_EQ(k.e.kappale().tahdit.at(2).kertausAlkaa, true);
    // The same command takes the repeat off again, as a second undo step of its own.
    k.komennot.vaihdaRivinKertaus();
    EXPECT_FALSE(valittuTahtiKertauksessa(k.e.kappale(), k.e.tila()));
    EXPECT_EQ(k.e.dokumentti->historia().count(), 2);
}

TEST(Editorikomennot, RivijakoJaNakyma)
{
    Komennot k(kappale({"c4", "d4"}));
    // Sets a selected note and an open words field together, both of which have to be gone once
    // the line break mode is on.
    k.e.muutaTilaa([](Muokkaustila& t) {
        t.paneeli = Paneeli::sävelet;
        t.valittu = Sävelvalinta{0, 0};
        t.sanatMuokattavana = 1;
    });
    k.komennot.asetaRivijakotila(true);
    EXPECT_TRUE(k.e.tila().rivijakotila);
    EXPECT_FALSE(k.e.tila().valittu.has_value());
    EXPECT_FALSE(k.e.tila().sanatMuokattavana.has_value());

    k.komennot.näkymäVaihtui(Näkymä::soinnut);
    // The chord view changes the palette to chords; returning to the melody view does not change
    // it back.
    EXPECT_EQ(k.e.tila().paneeli, Paneeli::soinnut);
    // Back to the whole notation: the chord palette stays.
    k.komennot.näkymäVaihtui(Näkymä::melodia);
    EXPECT_EQ(k.e.tila().paneeli, Paneeli::soinnut);
}

TEST(Editorikomennot, Transponointi)
{
    Komennot k(kappale({"c4 e4"}));
    // Two semitones up: c becomes d, and the song's key moves along from c to d, all in one undo
    // step.
    EXPECT_TRUE(k.komennot.transponoiKappale(2));
    EXPECT_EQ(k.e.kappale().tahdit.at(0).tapahtumat.at(0).sävel()->sävelnimi, Sävelnimi::d);
    EXPECT_EQ(k.e.kappale().sävellaji.perussävel, Sävelnimi::d);
    EXPECT_EQ(k.e.dokumentti->historia().count(), 1);

    Kappale ylin = kappale({"h4"});
    // Raises h to the three-line octave, where one more semitone goes past what the command
    // accepts.
    ylin.tahdit[0].tapahtumat[0].sävel()->oktaavi = Oktaavi::kolmiviivainen;
    Komennot y(ylin);
    EXPECT_FALSE(y.komennot.transponoiKappale(1));
    // A refused transposing is all or nothing: the song is equal to the original as a whole, and
    // nothing is left to undo.
    EXPECT_EQ(y.e.kappale(), ylin);
    EXPECT_EQ(y.e.dokumentti->historia().count(), 0);
}
