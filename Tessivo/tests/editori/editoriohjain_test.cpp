/*
 * Types keys into an editor and checks what they do to the song, the cursor, the selections and
 * the undo history. Keys are written as strings such as "8 c ← ⏎"; paina feeds them in order and
 * tells whether the editor took them, and a refused key is left to the platform. Song changes land
 * in the document's undo stack, while moves and input settings touch the editor's state alone.
 * Most tests start from nuottieditori, and those that split bars first raise the feature level
 * with Taso. The later tests step back and forth through the history and require the song and the
 * editor's place to return together.
 */
#include "Tessivo/tests/editori/editoritesti.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/tahtitaso/muokkaussidos.h"
#include "Tessivo/tahtitaso/tahtikomennot.h"
#include "Tessivo/tahtitaso/tahtileikepoyta.h"

#include <QCoreApplication>
#include <functional>

#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// The note palette on a song in 4/4, the cursor where the row puts it.
Editori nuottieditori(const Tekstit& tahdit, std::optional<Kohdistin> kohdistin,
                      Kappalelaji laji = Kappalelaji::sarvu)
{
    Editori e(kappale(tahdit, laji));
    e.muutaTilaa([&](Muokkaustila& t) {
        t.paneeli = Paneeli::sävelet;
        // With std::nullopt the cursor does not stay empty: the note palette places it itself. A
        // test that needs no cursor at all clears it in a second muutaTilaa call.
        t.kohdistin = kohdistin;
    });
    return e;
}

// The feature level for one test, put back afterwards.
struct Taso {
    // Give the object a name, since a temporary would end the level at once. The destructor
    // removes the setting instead of restoring an earlier value, so a Taso inside another would
    // end the outer one's level too.
    explicit Taso(Ominaisuustaso taso) { Asetus::aseta(ominaisuustasonAvain, raakaArvo(taso)); }
    ~Taso() { Asetus::poista(ominaisuustasonAvain); }
};

// Both indices must be in range, and the result is to be used while k lives and is not changed.
const Sävel* sävel(const Kappale& k, int tahti, int indeksi)
{
    return k.tahdit.at(tahti).tapahtumat.at(indeksi).sävel();
}

} // namespace

TEST(EditoriOhjain, NuottinappaimetKohdistimessa)
{
    // Needed for the row with ⏎: the basic level refuses to split a bar.
    const Taso taso(Ominaisuustaso::kaikki);
    struct Rivi {
        const char* nimi;
        Tekstit ennen;
        std::optional<Kohdistin> kohdistin;
        std::string näppäimet;
        Tekstit jälkeen;
        Kohdistin kohdistinJälkeen;
    };
    // The cursor is {bar, position}, the position being the number of events before it. "8 c 2 d 4
    // e 8 f" adds up to 1/8 + 1/2 + 1/4 + 1/8, exactly one bar, and leaves the cursor at {0, 4}.
    // In ". 2 g" the dot survives the change of duration and gives g2. as the result. Behind a
    // full bar a note goes to the next bar, which is created if the song has none: "d" after c1
    // ends at {1, 1}.
    const Rivi rivit[] = {
        {"kirjain lisää neljäsosan", {"c4 d4"}, Kohdistin{0, 2}, "e", {"c4 d4 e4"}, {0, 3}},
        {"iso kirjain lisää saman sävelen", {"c4"}, Kohdistin{0, 1}, "G", {"c4 g4"}, {0, 2}},
        {"ilman kohdistinta loppuun", {"c4", "d4"}, std::nullopt, "e", {"c4", "d4 e4"}, {1, 2}},
        {"kestot 1 2 4 8", {""}, Kohdistin{0, 0}, "8 c 2 d 4 e 8 f", {"c8 d2 e4 f8"}, {0, 4}},
        {"kokonuotti", {""}, Kohdistin{0, 0}, "1 c", {"c1"}, {0, 1}},
        {"piste", {""}, Kohdistin{0, 0}, ". 2 g", {"g2."}, {0, 1}},
        {"välilyönti lisää tauon", {"c4"}, Kohdistin{0, 1}, "␣", {"c4 r4"}, {0, 2}},
        {"nuolet siirtävät tahtien yli", {"c4", "d4"}, Kohdistin{1, 1}, "← ← ←", {"c4", "d4"}, {0, 0}},
        {"oikea nuoli pysähtyy loppuun", {"c4"}, Kohdistin{0, 0}, "→ → →", {"c4"}, {0, 1}},
        {"kirjain kohdistimen keskelle", {"c4 e4"}, Kohdistin{0, 1}, "d", {"c4 d4 e4"}, {0, 2}},
        {"askelpalautin poistaa edellisen", {"c4 d4 e4"}, Kohdistin{0, 2}, "⌫", {"c4 e4"}, {0, 1}},
        {"poisto poistaa kohdalta", {"c4 d4 e4"}, Kohdistin{0, 1}, "⌦", {"c4 e4"}, {0, 1}},
        {"enter katkaisee tahdin", {"c4 d4 e4"}, Kohdistin{0, 1}, "⏎", {"c4", "d4 e4"}, {1, 0}},
        {"täysi tahti jatkuu seuraavaan", {"c4 d4 e4 f4", ""}, Kohdistin{0, 4}, "g", {"c4 d4 e4 f4", "g4"}, {1, 1}},
        {"täyden viimeisen tahdin jälkeen uusi tahti", {"c1"}, Kohdistin{0, 1}, "d", {"c1", "d4"}, {1, 1}},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        // A new editor for each row, so a duration or a dot chosen in one row does not reach the
        // next.
        Editori e = nuottieditori(r.ennen, r.kohdistin);
        EXPECT_TRUE(e.paina(r.näppäimet));
        EXPECT_EQ(e.tahdit(), r.jälkeen);
        EXPECT_EQ(e.tila().kohdistin, r.kohdistinJälkeen);
    }
}

TEST(EditoriOhjain, SointulehdessaSavelAlkaaAlusta)
{
    // Both bars are full of rests. They do not count as melody, so the cursor goes to the very
    // beginning and not behind the last rest.
    Editori e = nuottieditori({"r4 r4 r4 r4", "r4 r4 r4 r4"}, std::nullopt, Kappalelaji::sointulehti);
    // The note palette without a cursor sets it where the melody continues.
    EXPECT_EQ(e.tila().kohdistin, (Kohdistin{0, 0}));
    e.paina("c");
    // The first note turns the chord sheet into the other kind of song, and it takes the place of
    // a rest: the bar keeps four quarters instead of growing to five.
    EXPECT_EQ(e.kappale().laji, Kappalelaji::sarvu);
    EXPECT_EQ(e.tahdit().front(), "c4 r4 r4 r4");
}

TEST(EditoriOhjain, EtumerkkiKoskeeYhtaSavelta)
{
    Editori e = nuottieditori({""}, Kohdistin{0, 0});
    // An accidental lasts for one note: "+" reaches f but not g. The second "-" cancels the first,
    // so a has none, and the flat for h is used up when h is written, which leaves the setting
    // empty at the end.
    e.paina("+ f g - - a - h");
    const Kappale& k = e.kappale();
    EXPECT_EQ(sävel(k, 0, 0)->etumerkki, Etumerkki::ylennys);
    EXPECT_EQ(sävel(k, 0, 1)->etumerkki, std::nullopt);
    EXPECT_EQ(sävel(k, 0, 2)->etumerkki, std::nullopt); // "-" twice: none
    EXPECT_EQ(sävel(k, 0, 3)->etumerkki, Etumerkki::alennus);
    EXPECT_EQ(e.tila().asetukset.etumerkki, std::nullopt);
}

TEST(EditoriOhjain, OktaavinuoletRajoittuvatViiteenOktaaviin)
{
    Editori e = nuottieditori({""}, Kohdistin{0, 0});
    // Input starts in the one-line octave. One ↑ gives c the two-line octave; of the next three
    // the first reaches the three-line octave and the others do nothing. Six ↓ are more than the
    // way down to the lowest octave needs, so e ends there. Unlike an accidental, the octave stays
    // in force from note to note.
    e.paina("↑ c ↑ ↑ ↑ d ↓ ↓ ↓ ↓ ↓ ↓ e");
    const Kappale& k = e.kappale();
    EXPECT_EQ(sävel(k, 0, 0)->oktaavi, Oktaavi::kaksiviivainen);
    EXPECT_EQ(sävel(k, 0, 1)->oktaavi, Oktaavi::kolmiviivainen);
    EXPECT_EQ(sävel(k, 0, 2)->oktaavi, Oktaavi::iso);
}

TEST(EditoriOhjain, TahdinKatkaisuVainKaikillaOminaisuuksilla)
{
    // No Taso here, so the default level applies. The refused key must leave neither a changed bar
    // nor an undo step.
    Editori e = nuottieditori({"c4 d4"}, Kohdistin{0, 1});
    EXPECT_FALSE(e.paina("⏎")); // the basic level offers no bar splitting
    EXPECT_EQ(e.tahdit(), Tekstit{"c4 d4"});
    EXPECT_EQ(e.dokumentti->historia().count(), 0);
}

TEST(EditoriOhjain, RivinvaihtoJaMerkityksettomatNappaimet)
{
    Editori e = nuottieditori({"c4", "d4", "e4"}, Kohdistin{0, 1});
    EXPECT_TRUE(e.paina("⌃⏎"));
    // The break belongs to the bar the cursor is in, here bar 0.
    EXPECT_EQ(rivinvaihdot(e.kappale()), QList<int>{0});
    // Keys without a meaning must come back as false, so that the platform can still use them. The
    // list has a digit that is no duration and shortcuts whose plain key does mean something.
    for (const char* turha : {"3", "#", "x", "⌃c", "⌥←"}) {
        SCOPED_TRACE(turha);
        EXPECT_FALSE(e.paina(turha));
    }
    EXPECT_TRUE(e.paina("m"));
    EXPECT_EQ(e.tila().paneeli, Paneeli::soinnut);
}

TEST(EditoriOhjain, JokainenMuokkausOnYksiKumousaskel)
{
    const Taso taso(Ominaisuustaso::kaikki);
    Editori e = nuottieditori({"c4 d4"}, Kohdistin{0, 2});
    QUndoStack& historia = e.dokumentti->historia();
    struct Askel {
        const char* näppäimet;
        int askelia; // undo steps after the keys
    };
    // The numbers are totals since the start, not steps per row. A row that repeats the number
    // before it, such as ⌦ with 4, therefore requires that its keys added nothing to the history.
    const Askel askeleet[] = {
        {"e", 1}, {"8 . 2 ↑ + ← →", 1}, // settings and moves change no song
        {"f", 2}, {"␣", 3}, {"⌫", 4}, {"⌦", 4}, // nothing at the end of the bar: no step
        {"← ⏎", 5}, {"⌃⏎", 6},
    };
    for (const Askel& a : askeleet) {
        SCOPED_TRACE(a.näppäimet);
        e.paina(a.näppäimet);
        EXPECT_EQ(historia.count(), a.askelia);
    }
    // Kept before everything is undone, as the result that redoing all the steps has to reach
    // again.
    const Tekstit lopuksi = e.tahdit();
    const Kappale alussa = kappale({"c4 d4"});
    while (historia.canUndo())
        historia.undo();
    EXPECT_EQ(e.kappale(), alussa);
    while (historia.canRedo())
        historia.redo();
    EXPECT_EQ(e.tahdit(), lopuksi);
}

TEST(EditoriOhjain, KumousRajaaKohdistimenLyhyempaanKappaleeseen)
{
    Editori e = nuottieditori({"c4 d4 e4 f4"}, Kohdistin{0, 4});
    // Bar 0 is full, so g creates bar 1 and a follows it there: two steps and the cursor at {1,
    // 2}.
    e.paina("g a");
    EXPECT_EQ(e.tila().kohdistin, (Kohdistin{1, 2}));
    e.dokumentti->historia().undo();
    e.dokumentti->historia().undo();
    EXPECT_EQ(e.tila().kohdistin, (Kohdistin{0, 4})); // bar 1 is gone: the end of the song
    // Selects the last of the four notes, so that the shorter song set below takes away both the
    // selected note and the cursor's position.
    e.muutaTilaa([](Muokkaustila& t) { t.valittu = Sävelvalinta{0, 3}; });
    Kappale lyhyt = e.kappale();
    lyhyt.tahdit[0].tapahtumat.removeLast();
    e.dokumentti->asetaKappale(lyhyt);
    // The two are treated differently. A selection whose note is gone is cleared, not moved to a
    // neighbour, while the cursor is pulled back from 4 to 3, the end of the three notes left.
    EXPECT_FALSE(e.tila().valittu);
    EXPECT_EQ(e.tila().kohdistin, (Kohdistin{0, 3}));
}

TEST(EditoriOhjain, ValittuSavel)
{
    const Taso taso(Ominaisuustaso::kaikki);
    struct Rivi {
        const char* nimi;
        std::string näppäimet;
        Tekstit jälkeen;
        std::optional<Sävelvalinta> valittu;
        std::optional<Kohdistin> kohdistin;
    };
    // Each row starts with d4 selected and the cursor elsewhere, at {1, 1}. Changing the selected
    // note, or moving the selection, leaves the cursor there. Keys that end the selection put the
    // cursor where the note was: {0, 1} after a removal, {0, 2} behind it after Escape, {1, 0}
    // after a split. Three → go from {0, 1} over {0, 2} to {1, 0}, and the last one stays on the
    // final note.
    const Rivi rivit[] = {
        {"kirjain vaihtaa korkeuden", "g", {"c4 g4 e4", "f4"}, Sävelvalinta{0, 1}, Kohdistin{1, 1}},
        {"kesto muuttaa vain syötön", "8", {"c4 d4 e4", "f4"}, Sävelvalinta{0, 1}, Kohdistin{1, 1}},
        {"välilyönti tekee tauon", "␣", {"c4 r4 e4", "f4"}, Sävelvalinta{0, 1}, Kohdistin{1, 1}},
        {"askelpalautin poistaa valitun", "⌫", {"c4 e4", "f4"}, std::nullopt, Kohdistin{0, 1}},
        {"poisto poistaa valitun", "⌦", {"c4 e4", "f4"}, std::nullopt, Kohdistin{0, 1}},
        {"nuoli siirtää valintaa", "→ → →", {"c4 d4 e4", "f4"}, Sävelvalinta{1, 0}, Kohdistin{1, 1}},
        {"enter katkaisee valitun jälkeen", "⏎", {"c4 d4", "e4", "f4"}, std::nullopt, Kohdistin{1, 0}},
        {"escape asettaa kohdistimen valitun jälkeen", "⎋", {"c4 d4 e4", "f4"}, std::nullopt, Kohdistin{0, 2}},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        Editori e = nuottieditori({"c4 d4 e4", "f4"}, Kohdistin{1, 1});
        e.muutaTilaa([](Muokkaustila& t) { t.valittu = Sävelvalinta{0, 1}; });
        EXPECT_TRUE(e.paina(r.näppäimet));
        EXPECT_EQ(e.tahdit(), r.jälkeen);
        EXPECT_EQ(e.tila().valittu, r.valittu);
        EXPECT_EQ(e.tila().kohdistin, r.kohdistin);
        // At most one step, as the duration, arrow and Escape rows change no song and must have
        // none.
        EXPECT_LE(e.dokumentti->historia().count(), 1);
    }
}

TEST(EditoriOhjain, ValitunSavelenOktaaviJaEtumerkki)
{
    Editori e = nuottieditori({"c4 d4"}, std::nullopt);
    e.muutaTilaa([](Muokkaustila& t) { t.valittu = Sävelvalinta{0, 1}; });
    e.paina("↑ +");
    EXPECT_EQ(*sävel(e.kappale(), 0, 1), (Sävel{Sävelnimi::d, Oktaavi::kaksiviivainen, Etumerkki::ylennys}));
    // The octave for further input follows the change made to the selected note.
    EXPECT_EQ(e.tila().asetukset.oktaavi, Oktaavi::kaksiviivainen);
    e.paina("↑ ↑ + ");
    // The three-line octave is the last: the second ↑ does nothing; "+" again removes the sharp.
    EXPECT_EQ(*sävel(e.kappale(), 0, 1), (Sävel{Sävelnimi::d, Oktaavi::kolmiviivainen, std::nullopt}));
    // Two steps from "↑ +" and two from "↑ ↑ +". The ↑ that cannot go higher leaves no step
    // behind.
    EXPECT_EQ(e.dokumentti->historia().count(), 4);
}

TEST(EditoriOhjain, RaitojenVaihtoJaLisaraidanMuokkaus)
{
    Kappale k = kappale({"c4 d4", "e4"});
    EXPECT_TRUE(k.lisääRaita(QStringLiteral("Basso")));
    EXPECT_TRUE(k.lisääRaita(QStringLiteral("Rummut")));
    k.normalisoiRaidat();
    Editori yksi = nuottieditori({"c4"}, std::nullopt);
    EXPECT_FALSE(yksi.paina("⌥↓")); // a single track: left to the platform

    Editori e(k);
    e.muutaTilaa([](Muokkaustila& t) { t.paneeli = Paneeli::sävelet; });
    EXPECT_TRUE(e.paina("⌥↓"));
    EXPECT_EQ(e.tila().raita, 1);
    // Track 2 is the last, so the second of these presses stays there and does not wrap round to
    // the melody. The key is still the editor's.
    EXPECT_TRUE(e.paina("⌥↓ ⌥↓"));
    EXPECT_EQ(e.tila().raita, 2);
    EXPECT_TRUE(e.paina("⌥↑"));
    EXPECT_EQ(e.tila().raita, 1);

    // Read after the track changes, so the one step expected below is the note.
    const int ennen = e.dokumentti->historia().count();
    e.paina("g");
    EXPECT_EQ(e.dokumentti->historia().count(), ennen + 1);
    const Kappale& jälkeen = e.kappale();
    EXPECT_EQ(kuvaus(jälkeen), (Tekstit{"c4 d4", "e4"})); // the melody is untouched
    EXPECT_EQ(kuvaus(jälkeen.vaihdettu(2)), kuvaus(k.vaihdettu(2)));
    // Compares just the beginning of the last bar, so whatever follows the note in it does not
    // matter here.
    EXPECT_EQ(kuvaus(jälkeen.vaihdettu(1)).back().substr(0, 2), "g4");
}

TEST(EditoriOhjain, AvoinTekstikenttaJaRivijakoOhittavatNappaimet)
{
    Editori e = nuottieditori({"c4"}, Kohdistin{0, 1});
    // While the words of a bar are being edited, letters must not become notes: the key is
    // refused.
    e.muutaTilaa([](Muokkaustila& t) { t.sanatMuokattavana = 0; });
    EXPECT_FALSE(e.paina("d"));
    e.muutaTilaa([](Muokkaustila& t) {
        // The words field is closed in the same change, so the second refusal is due to the line
        // division mode alone.
        t.sanatMuokattavana.reset();
        t.rivijakotila = true;
    });
    EXPECT_FALSE(e.paina("d"));
    EXPECT_EQ(e.tahdit(), Tekstit{"c4"});
}

TEST(EditoriOhjain, AaniKuuluuKirjoitetustaSavelesta)
{
    Editori e = nuottieditori({""}, Kohdistin{0, 0});
    QList<Korkeus> kuullut;
    // Collects the pitches the editor asks to have played; the second callback is left empty.
    e.ohjain->asetaÄänet([&](const Korkeus& k, const std::optional<Raitatieto>&) { kuullut.append(k); }, {});
    // Only the written note sounds. "+" and "8" are settings and stay silent, and the pitch heard
    // already carries the sharp.
    e.paina("+ f 8");
    EXPECT_EQ(kuullut, (QList<Korkeus>{{Sävelnimi::f, Oktaavi::yksiviivainen, Etumerkki::ylennys}}));
}

TEST(EditoriOhjain, VaihtoJaNuoletValitsevatTahtia)
{
    Editori e = nuottieditori({"c4", "d4", "e4", "f4"}, Kohdistin{1, 1});
    EXPECT_TRUE(e.paina("⇧→ ⇧→"));
    // The first number is the anchor, the bar of the cursor, and the second is the end that moves.
    // Two presses take it from 1 over 2 to 3.
    EXPECT_EQ(e.tila().tahtialue, Tahtialue(1, 3));
    EXPECT_FALSE(e.tila().kohdistin); // the other selections are cleared
    EXPECT_TRUE(e.paina("⇧→"));
    EXPECT_EQ(e.tila().tahtialue, Tahtialue(1, 3)); // the last bar is the end
    // One press more than the way needs: the moving end goes from 3 over 2 and 1 to 0 and stays
    // there, while the anchor remains 1.
    e.paina("⇧← ⇧← ⇧← ⇧←");
    EXPECT_EQ(e.tila().tahtialue, Tahtialue(1, 0)); // past the anchor: on its other side
    EXPECT_EQ(e.tahdit(), (Tekstit{"c4", "d4", "e4", "f4"}));
    EXPECT_TRUE(e.paina("⎋"));
    EXPECT_FALSE(e.tila().tahtialue);
    EXPECT_TRUE(e.paina("⇧A")); // an ordinary key: a note at the end of the song
    EXPECT_EQ(e.tahdit().back(), "f4 a4");

    Editori tyhjä = nuottieditori({"c4"}, std::nullopt);
    // A call of its own, because switching to the note palette in nuottieditori has already placed
    // a cursor.
    tyhjä.muutaTilaa([](Muokkaustila& t) { t.kohdistin.reset(); });
    EXPECT_TRUE(tyhjä.paina("⇧→")); // no bar selected: nothing, but the key is the editor's
    EXPECT_FALSE(tyhjä.tila().tahtialue);
}

// The guide's first steps on a new song: notes, then chords. The first chord
// goes on the first beat of bar 1, whether the place the new song chose is
// used as it stands or chosen again with → after Escape cleared it.
TEST(EditoriOhjain, OppaanEnsimmainenSointuEnsimmaiselleIskulle)
{
    // The first "m" opens the notes, where four quarters fill bar 0 and g goes on into bar 1. The
    // second "m" returns to the chords, where the capital C is a chord and not a note. Beats count
    // from 0, so the chord sits on beat 0 and Space moves the place to beat 1.
    for (const char* näppäimet : {"m c d e f g m C ␣", "m c d e f g m ⎋ → C ␣"}) {
        SCOPED_TRACE(näppäimet);
        Editori e(uusiSointulehti(QString(), Tahtilaji{4, 4}));
        e.ohjain->näytetty();
        e.paina(näppäimet);
        ASSERT_EQ(e.tahdit().at(0), "c4 d4 e4 f4");
        const QList<Tahdinsointu>& soinnut = e.kappale().tahdit.at(0).soinnut;
        ASSERT_EQ(soinnut.size(), 1);
        EXPECT_DOUBLE_EQ(soinnut.front().isku, 0);
        ASSERT_TRUE(e.tila().valinta);
        EXPECT_EQ(e.tila().valinta->tahti, 0);
        EXPECT_DOUBLE_EQ(e.tila().valinta->sijoitus.isku, 1) << "the place moved on one beat";
    }
}

namespace {

// A clipboard of the test's own.
struct Muistileikepöytä : Tahtileikepöytä {
    // Empty until something is written, which lets a reader tell an unused clipboard from one that
    // holds empty data.
    std::optional<QByteArray> sisältö;
    std::optional<QByteArray> lue() const override { return sisältö; }
    void kirjoita(const QByteArray& tavut) override { sisältö = tavut; }
};

// Where the editor stands: what undo and redo put back.
struct Paikka {
    // Fields left out of a row stay empty and are compared as well: {Kohdistin{0, 1}} also demands
    // that no note and no chord place is selected.
    std::optional<Kohdistin> kohdistin;
    std::optional<Sävelvalinta> valittu;
    std::optional<Paikkavalinta> valinta;
    friend bool operator==(const Paikka&, const Paikka&) = default;
};

Paikka paikka(const Editori& e)
{
    return {e.tila().kohdistin, e.tila().valittu, e.tila().valinta};
}

} // namespace

TEST(EditoriOhjain, KumousJaUudelleenPalauttavatKohdistimen)
{
    const Taso taso(Ominaisuustaso::kaikki);
    // The bar layer's writes go through Muokkaussidos as in the window.
    const auto sidoksella = [](Editori& e, auto&& muokkaus) {
        // The edit works on copies of the song and the state, which are then written in one call.
        // That makes it a single undo step, and the cursor set in the copy becomes the place that
        // belongs to the step.
        Kappale k = e.kappale();
        Muokkaustila t = e.tila();
        muokkaus(k, t);
        Muokkaussidos(*e.dokumentti, *e.ohjain).kirjoita(k, t);
    };
    struct Rivi {
        const char* nimi;
        Tekstit tahdit;
        Paikka alussa;
        std::function<void(Editori&)> muokkaa;
        // An empty Paikka means that the row names no fixed place. The place the edit really left
        // is still recorded, and redo must return to it.
        Paikka jälkeen; // where the edit leaves the editor
    };
    const Paikkavalinta ensimmäinenIsku{.tahti = 0, .sijoitus = {}};
    const Rivi rivit[] = {
        {"sävel", {"c4 d4"}, {Kohdistin{0, 2}}, [](Editori& e) { e.paina("e"); }, {Kohdistin{0, 3}}},
        {"sävel keskelle", {"c4 e4"}, {Kohdistin{0, 1}}, [](Editori& e) { e.paina("d"); }, {Kohdistin{0, 2}}},
        {"tauko", {"c4"}, {Kohdistin{0, 1}}, [](Editori& e) { e.paina("␣"); }, {Kohdistin{0, 2}}},
        {"täysi tahti jatkuu uuteen", {"c1"}, {Kohdistin{0, 1}}, [](Editori& e) { e.paina("d"); }, {Kohdistin{1, 1}}},
        {"askelpalautin", {"c4 d4 e4"}, {Kohdistin{0, 2}}, [](Editori& e) { e.paina("⌫"); }, {Kohdistin{0, 1}}},
        {"poisto", {"c4 d4 e4"}, {Kohdistin{0, 1}}, [](Editori& e) { e.paina("⌦"); }, {Kohdistin{0, 1}}},
        {"tahdin katkaisu", {"c4 d4 e4"}, {Kohdistin{0, 1}}, [](Editori& e) { e.paina("⏎"); }, {Kohdistin{1, 0}}},
        {"rivinvaihto", {"c4", "d4"}, {Kohdistin{0, 1}}, [](Editori& e) { e.paina("⌃⏎"); }, {Kohdistin{0, 1}}},
        {"valitun poisto", {"c4 d4 e4"}, {Kohdistin{0, 3}, Sävelvalinta{0, 1}},
         [](Editori& e) { e.paina("⌫"); }, {Kohdistin{0, 1}}},
        {"valitun korkeus", {"c4 d4 e4"}, {Kohdistin{0, 3}, Sävelvalinta{0, 1}},
         [](Editori& e) { e.paina("g"); }, {Kohdistin{0, 3}, Sävelvalinta{0, 1}}},
        {"sointu", {"c4 d4 e4 f4", "g4"}, {Kohdistin{1, 1}, std::nullopt, ensimmäinenIsku},
         [](Editori& e) {
             // The switch to the chord palette is part of the edit but no song change, so the
             // chord alone makes the one step that is required below.
             e.muutaTilaa([](Muokkaustila& t) { t.paneeli = Paneeli::soinnut; });
             e.paina("C ⏎");
         },
         {}},
        {"sanat", {"c4 d4"}, {Kohdistin{0, 2}},
         [&](Editori& e) {
             // Replaces the whole song and moves the cursor by hand from {0, 2} to {0, 1}, so a
             // place that was merely kept from before the edit would be noticed.
             sidoksella(e, [](Kappale& k, Muokkaustila& t) {
                 k = kappale({"c4:la d4"});
                 t.kohdistin = Kohdistin{0, 1};
             });
         },
         {Kohdistin{0, 1}}},
        {"liitä tahti", {"c4", "d4"}, {Kohdistin{1, 0}},
         [&](Editori& e) {
             Muistileikepöytä leikepöytä;
             sidoksella(e, [&](Kappale& k, Muokkaustila& t) {
                 Tahtikomennot komennot{k, t, leikepöytä};
                 // Copying takes its bars from the selected range, here bar 0 alone. The range is
                 // cleared before pasting, so the copied bar is not still selected when the paste
                 // runs.
                 t.tahtialue = Tahtialue{0, 0};
                 komennot.kopioiTahdit();
                 t.tahtialue.reset();
                 komennot.liitäTahdit(false);
             });
         },
         {}},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        Editori e = nuottieditori(r.tahdit, r.alussa.kohdistin);
        e.muutaTilaa([&](Muokkaustila& t) {
            t.valittu = r.alussa.valittu;
            t.valinta = r.alussa.valinta;
        });
        const Kappale alussa = e.kappale();
        r.muokkaa(e);
        const Kappale muokattu = e.kappale();
        // An edit that changed nothing would make the checks of undo and redo below pass without
        // testing anything.
        ASSERT_NE(muokattu, alussa);
        Paikka jälkeen = paikka(e);
        if (r.jälkeen != Paikka{}) {
            EXPECT_EQ(jälkeen, r.jälkeen);
        }
        QUndoStack& historia = e.dokumentti->historia();
        ASSERT_EQ(historia.count(), 1);
        // Twice, with the event loop between the edit and its undo and without.
        for (int kierros = 0; kierros < 2; ++kierros) {
            // Undo must bring back the place from before the edit together with the song, and redo
            // the place after it. The first round runs straight after the edit; whatever was
            // queued by then is handled at the end of the round, and the second round shows that
            // it disturbs nothing.
            historia.undo();
            EXPECT_EQ(e.kappale(), alussa);
            EXPECT_EQ(paikka(e), r.alussa);
            historia.redo();
            EXPECT_EQ(e.kappale(), muokattu);
            EXPECT_EQ(paikka(e), jälkeen);
            QCoreApplication::processEvents();
        }
    }
}

TEST(EditoriOhjain, KirjoitusJaKumousEivatVaella)
{
    Editori e = nuottieditori({"c4 h4"}, Kohdistin{0, 1});
    QUndoStack& historia = e.dokumentti->historia();
    // Entry i is the cursor after i typed notes. Undoing note i must lead to entry i - 1 and
    // redoing it to entry i.
    const QList<Kohdistin> odotetut = {{0, 1}, {0, 2}, {0, 3}, {0, 4}};
    e.paina("d");
    QCoreApplication::processEvents();
    e.paina("e");
    // Typed in the same turn of the event loop as the note before, yet it must remain a step of
    // its own: the loops below count on three.
    e.paina("f"); // no event loop between these two
    QCoreApplication::processEvents();
    // The user walks off after typing: redo still returns to where the typing ended.
    e.paina("← ←");
    for (int i = 3; i > 0; --i) {
        historia.undo();
        EXPECT_EQ(e.tila().kohdistin, odotetut.at(i - 1)) << i;
    }
    for (int i = 1; i <= 3; ++i) {
        historia.redo();
        EXPECT_EQ(e.tila().kohdistin, odotetut.at(i)) << i;
    }
    // Undoing the last note and typing another puts it in the same place, every time.
    for (int kerta = 0; kerta < 3; ++kerta) {
        // A cursor that came back one position off would put the next g on the other side of a
        // neighbour, and repeating the round would make the error grow. The right result has a
        // single g, between e4 and h4.
        historia.undo();
        e.paina("g");
    }
    EXPECT_EQ(e.tahdit(), (Tekstit{"c4 d4 e4 g4 h4"}));
    EXPECT_EQ(e.tila().kohdistin, (Kohdistin{0, 4}));
}

TEST(EditoriOhjain, KumousPalauttaaMuokatunRaidan)
{
    Kappale k = kappale({"c4 d4"});
    ASSERT_TRUE(k.lisääRaita(QStringLiteral("Basso")));
    k.normalisoiRaidat();
    Editori e(k);
    e.muutaTilaa([](Muokkaustila& t) { t.paneeli = Paneeli::sävelet; });
    // Writes on track 1 and then goes back to the melody, so the undo happens while another track
    // is shown.
    e.paina("⌥↓ c ⌥↑");
    ASSERT_EQ(e.tila().raita, 0);
    e.dokumentti->historia().undo();
    // Undo also switches to the track whose note it takes away, so the user sees the change.
    EXPECT_EQ(e.tila().raita, 1);
    EXPECT_EQ(e.kappale(), k);
}
