/*
 * Runs the track actions on small songs and checks what each leaves in the song, the edit state,
 * the mute and solo marks and the undo history. Raidat holds one editor with its marks, and
 * toiminnot() makes a new Raitatoiminnot for every call, so whatever lasts from one action to the
 * next lives in the document, the edit state or Raitatila. Track 0 is the melody and extra tracks
 * count from 1. Undo and redo go straight to the document's history, so the edited track and the
 * marks have to follow the song by themselves.
 */
#include "Tessivo/tests/editori/editoritesti.h"

#include "SarvuYdin/malli/lukurajat.h"
#include "Tessivo/editori/raitatila.h"
#include "Tessivo/editori/raitatoiminnot.h"
#include "kieli.h"

#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// A song with a melody and extra tracks, one bar each, written in the bar
// notation: {"c4", "e4"} is a melody c4 and one extra track e4. Every extra
// track is named and has no instrument unless the test sets one.
Kappale raidallinen(const std::vector<std::string>& raidat, const QStringList& nimet = {})
{
    // The first string is the melody and must exist, since front() is called without a check.
    Kappale k = kappale({raidat.front()});
    for (std::size_t i = 1; i < raidat.size(); ++i) {
        // Extra track i takes name i - 1, and tracks beyond the given names get the default for
        // their index. With the names {"Basso"} and two extra tracks, track 1 is "Basso" and track
        // 2 is "Raita 3".
        const int r = *k.lisääRaita(i - 1 < std::size_t(nimet.size()) ? nimet.at(int(i) - 1)
                                                                        : Kappale::oletusRaidanNimi(int(i)));
        k.tahdit[0].asetaTapahtumat(tapahtumat(raidat.at(i)), r);
    }
    return k;
}

// An editor window's track side: the document, its editor, the marks, and
// the actions over them.
struct Raidat {
    // Must stay before raitatila, which is built from this editor's document and controller.
    Editori e;
    Raitatila raitatila;

    explicit Raidat(const Kappale& k) : e(k), raitatila(*e.dokumentti, *e.ohjain) {}

    Raitatoiminnot toiminnot() { return Raitatoiminnot(*e.dokumentti, *e.ohjain, raitatila); }
    const Kappale& kappale() const { return e.kappale(); }
    const Muokkaustila& tila() const { return e.tila(); }
    const Toistoraidat& merkit() const { return raitatila.toistoraidat(); }
    // The track's events in the first bar as bar notation, so tests can recognise a track by its
    // music after its index has changed.
    std::string raita(int r) const { return kuvaus(kappale().tahdit.at(0).tapahtumatRaidalla(r)); }
    int askeleita() { return e.dokumentti->historia().count(); }
    void kumoa() { e.dokumentti->historia().undo(); }
};

} // namespace

TEST(Raitatoiminnot, LisaaRaitaYksiraitaiseen)
{
    Kappale k = kappale({"c4 d4", "e4"});
    // The instrument is set on the song itself, as the song has no track list yet. Adding a track
    // has to move it into the melody's entry and clear it here.
    k.soitin = raakaArvo(Soitin::kitara);
    Raidat r(k);
    r.e.muutaTilaa([](Muokkaustila& t) {
        t.paneeli = Paneeli::soinnut;
        t.valittu = Sävelvalinta{0, 1};
    });
    // A mute asked for while the melody is the only track leaves no mark once the second track is
    // there, as the check on merkit() shows.
    r.toiminnot().vaihdaMykistys(0);
    r.toiminnot().lisääRaita();

    ASSERT_EQ(r.kappale().raitoja(), 2);
    // Both names are stored as the file's every reader shows them.
    EXPECT_EQ(r.kappale().raitatieto(0), (Raitatieto{QStringLiteral("Melodia"), QStringLiteral("kitara"), {}}));
    EXPECT_EQ(r.kappale().raitatieto(1), (Raitatieto{QStringLiteral("Raita 2"), {}, {}}));
    EXPECT_FALSE(r.kappale().soitin.has_value());
    // Every bar, not just the first, gets one empty event list for the new track, so the bars and
    // the track list stay in step.
    for (const Tahti& t : r.kappale().tahdit)
        EXPECT_EQ(t.lisäraidat, (QList<QList<Tapahtuma>>{{}}));
    EXPECT_EQ(r.tila().raita, 1);
    EXPECT_EQ(r.tila().kohdistin, (Kohdistin{0, 0}));
    EXPECT_EQ(r.tila().paneeli, Paneeli::sävelet);
    EXPECT_FALSE(r.tila().valittu.has_value());
    EXPECT_EQ(r.merkit(), Toistoraidat{});
    // The new names, the moved instrument and the bars' new lists together make one undo step.
    EXPECT_EQ(r.askeleita(), 1);
}

TEST(Raitatoiminnot, UusiRaitaNimetaanPaikastaan)
{
    Raidat r(raidallinen({"c4", "e4"}, {QStringLiteral("Basso")}));
    r.toiminnot().lisääRaita();
    EXPECT_EQ(r.kappale().raidanNimi(1), QStringLiteral("Basso"));
    // The default name comes from the track's place, third in the song, and not from how many
    // default names are in use, which would give "Raita 2".
    EXPECT_EQ(r.kappale().raidanNimi(2), QStringLiteral("Raita 3"));
    EXPECT_EQ(r.tila().raita, 2);
}

TEST(Raitatoiminnot, RumpukomppiKolmeRaitaa)
{
    Raidat r(kappale({"c4 d4 e4 f4", ""}));
    r.toiminnot().lisääRumpukomppi();
    ASSERT_EQ(r.kappale().raitoja(), 4);
    const QStringList nimet{QStringLiteral("Hi-hat"), QStringLiteral("Virveli"), QStringLiteral("Bassorumpu")};
    // Name i - 1 belongs to track i, because the melody holds index 0.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.kappale().raidanNimi(i), nimet.at(i - 1));
        EXPECT_EQ(r.kappale().raidanSoitin(i), Soitin::rummut);
        EXPECT_FALSE(r.kappale().tahdit.at(0).tapahtumatRaidalla(i).isEmpty());
    }
    // Editing moves to the first of the three new tracks, not the last.
    EXPECT_EQ(r.tila().raita, 1);
    EXPECT_EQ(r.tila().kohdistin, (Kohdistin{0, 0}));
    EXPECT_EQ(r.askeleita(), 1);
}

TEST(Raitatoiminnot, HylattyLisaysJattaaMuokkauksenPaikalleen)
{
    // A song a few events short of what a song file may hold: the groove's
    // events would take it past, and the document refuses the whole edit.
    Kappale k = kappale({"c4 d4 e4 f4"});
    // Four notes and limit - 6 rests make limit - 2 events. The groove puts at least one event in
    // each of three tracks, so it goes over the limit by one or more.
    k.tahdit[0].tapahtumat.append(QList<Tapahtuma>(Lukurajat::tapahtumia - 6, tapahtumat("r8").front()));
    Raidat r(k);
    r.e.muutaTilaa([](Muokkaustila& t) { t.kohdistin = Kohdistin{0, 3}; });
    // The cursor was set away from the start of the bar, so a refused edit that still reset it to
    // {0, 0} would be noticed.
    const Muokkaustila ennen = r.tila();
    r.toiminnot().lisääRumpukomppi();
    EXPECT_EQ(r.kappale().raitoja(), 1);
    EXPECT_EQ(r.askeleita(), 0);
    EXPECT_EQ(r.tila().kohdistin, ennen.kohdistin);
    EXPECT_EQ(r.tila().raita, 0);
}

TEST(Raitatoiminnot, SointulehteenEiRaitoja)
{
    Raidat r(kappale({"r4 r4 r4 r4"}, Kappalelaji::sointulehti));
    r.toiminnot().lisääRaita();
    r.toiminnot().lisääRumpukomppi();
    // The refused calls must not leave even an empty track list behind, since its presence alone
    // marks a song as one with tracks.
    EXPECT_FALSE(r.kappale().raidat.has_value());
    EXPECT_EQ(r.askeleita(), 0);
    EXPECT_FALSE(r.toiminnot().voiLisätäRaitoja(1));
}

TEST(Raitatoiminnot, RaitojaEnintaanTiedostonRajaan)
{
    // A song file with more tracks cannot be opened again: the last place is
    // the last one offered, and a groove needs three.
    Kappale k = kappale({"c4"});
    // Stops one short of the limit, leaving a single free place.
    while (k.raitoja() < Lukurajat::raitoja - 1)
        k.lisääRaita(QStringLiteral("x"));
    Raidat r(k);
    EXPECT_FALSE(r.toiminnot().voiLisätäRaitoja(3));
    // The groove is added whole or not at all: with one place left, not even its first track goes
    // in.
    r.toiminnot().lisääRumpukomppi();
    EXPECT_EQ(r.kappale().raitoja(), Lukurajat::raitoja - 1);
    r.toiminnot().lisääRaita();
    EXPECT_EQ(r.kappale().raitoja(), Lukurajat::raitoja);
    // The song is now full, so this call does nothing and the count stays at the limit.
    r.toiminnot().lisääRaita();
    EXPECT_EQ(r.kappale().raitoja(), Lukurajat::raitoja);
}

TEST(Raitatoiminnot, ValitseSovittaaKohdistimen)
{
    Raidat r(raidallinen({"c4 d4 e4", "g4"}));
    r.e.muutaTilaa([](Muokkaustila& t) {
        t.paneeli = Paneeli::soinnut;
        t.kohdistin = Kohdistin{0, 3};
        t.valittu = Sävelvalinta{0, 2};
    });
    // Position 3 is after the last of the melody's three notes. Track 1 has only one event, so the
    // cursor is brought back to {0, 1}, right after it. The panel changes and the selection goes,
    // as it pointed at a note of the other track.
    r.toiminnot().valitse(1);
    EXPECT_EQ(r.tila().raita, 1);
    EXPECT_EQ(r.tila().kohdistin, (Kohdistin{0, 1}));
    EXPECT_EQ(r.tila().paneeli, Paneeli::sävelet);
    EXPECT_FALSE(r.tila().valittu.has_value());

    // The edited track again, or one past the end: nothing.
    r.e.muutaTilaa([](Muokkaustila& t) { t.valittu = Sävelvalinta{0, 0}; });
    // A selection was set again just above, so choosing the current track anew must not go through
    // the clearing that a real change of track does.
    r.toiminnot().valitse(1);
    r.toiminnot().valitse(2);
    EXPECT_EQ(r.tila().raita, 1);
    EXPECT_TRUE(r.tila().valittu.has_value());

    // With no cursor to fit, the change of track places one after the last note: three notes in
    // the melody give {0, 3}.
    r.e.muutaTilaa([](Muokkaustila& t) { t.kohdistin.reset(); });
    r.toiminnot().valitse(0);
    EXPECT_EQ(r.tila().kohdistin, (Kohdistin{0, 3}));
}

TEST(Raitatoiminnot, SiirtoPitaaMuokkauksenJaMerkitMusiikilla)
{
    struct Rivi {
        const char* nimi;
        int muokattu;
        int siirrettävä;
        int suunta;
        int muokattuJälkeen;
    };
    // Every row swaps tracks 1 and 2, so the checks of music and marks below hold for all of them.
    // Only the edited track differs: if track 1 is edited and track 2 moves up, editing goes on in
    // track 2.
    const Rivi rivit[] = {
        {"muokattu raita ylös", 2, 2, -1, 1},
        {"muokattu raita alas", 1, 1, 1, 2},
        {"toinen nousee muokatun paikalle", 1, 2, -1, 2},
        {"muut eivät liiku", 0, 2, -1, 0},
    };
    for (const bool samannimiset : {false, true}) {
        for (const Rivi& rivi : rivit) {
            SCOPED_TRACE(std::string(rivi.nimi) + (samannimiset ? ", samannimiset" : ""));
            // Tracks of the same name, instrument and volume can be told apart
            // only by their music.
            const QStringList nimet = samannimiset ? QStringList{QStringLiteral("Ääni"), QStringLiteral("Ääni")}
                                                   : QStringList{QStringLiteral("Yksi"), QStringLiteral("Kaksi")};
            Raidat r(raidallinen({"c4", "e4", "g4 a4"}, nimet));
            r.e.muutaTilaa([&](Muokkaustila& t) { t.raita = rivi.muokattu; t.kohdistin = Kohdistin{0, 1}; });
            // Taken before the move, to prove afterwards that the edited index still points at the
            // same music.
            const std::string musiikki = r.raita(rivi.muokattu);
            // The marks sit on different tracks, mute on 2 and solo on 1, so the swap must give
            // mute on 1 and solo on 2.
            r.toiminnot().vaihdaMykistys(2);
            r.toiminnot().vaihdaYksin(1);

            r.toiminnot().siirrä(rivi.siirrettävä, rivi.suunta);
            EXPECT_EQ(r.raita(1), "g4 a4");
            EXPECT_EQ(r.raita(2), "e4");
            EXPECT_EQ(r.tila().raita, rivi.muokattuJälkeen);
            EXPECT_EQ(r.raita(r.tila().raita), musiikki);
            EXPECT_EQ(r.merkit().mykistetyt, QSet<int>{1});
            EXPECT_EQ(r.merkit().yksin, 2);
            // Only the move counts as a step; setting the marks does not enter the undo history.
            EXPECT_EQ(r.askeleita(), 1);
        }
    }
}

TEST(Raitatoiminnot, SiirtoEiKosketaMelodiaa)
{
    Raidat r(raidallinen({"c4", "e4", "g4"}));
    const Kappale ennen = r.kappale();
    // In turn: the melody moved down, track 1 moved up into the melody's place, the last track
    // moved past the end, and a track that does not exist. Each must leave the whole song equal to
    // what it was.
    for (const auto& [raita, suunta] : {std::pair{0, 1}, std::pair{1, -1}, std::pair{2, 1}, std::pair{5, -1}}) {
        SCOPED_TRACE(raita);
        r.toiminnot().siirrä(raita, suunta);
        EXPECT_EQ(r.kappale(), ennen);
    }
    EXPECT_EQ(r.askeleita(), 0);
}

TEST(Raitatoiminnot, KumottuSiirtoPalauttaaMuokkauksen)
{
    for (const bool samannimiset : {false, true}) {
        SCOPED_TRACE(samannimiset ? "samannimiset" : "eri nimet");
        const QStringList nimet = samannimiset ? QStringList{QStringLiteral("Ääni"), QStringLiteral("Ääni")}
                                               : QStringList{QStringLiteral("Yksi"), QStringLiteral("Kaksi")};
        Raidat r(raidallinen({"c4", "e4", "g4"}, nimet));
        r.e.muutaTilaa([](Muokkaustila& t) { t.raita = 2; });
        r.toiminnot().vaihdaMykistys(2);
        r.toiminnot().siirrä(2, -1);
        EXPECT_EQ(r.tila().raita, 1);
        // This undo does not pass through Raitatoiminnot, so the edited track and the mark can
        // only return by following the document's change. With tracks of the same name this has to
        // work as well.
        r.kumoa();
        EXPECT_EQ(r.tila().raita, 2);
        EXPECT_EQ(r.raita(2), "g4");
        EXPECT_EQ(r.merkit().mykistetyt, QSet<int>{2});
        r.e.dokumentti->historia().redo();
        EXPECT_EQ(r.tila().raita, 1);
        EXPECT_EQ(r.merkit().mykistetyt, QSet<int>{1});
    }
}

// Two tracks just added, one muted and moved: the mark goes with it, and
// back with it when the move is undone and forth again on redo.
TEST(Raitatoiminnot, UusienRaitojenSiirtoPitaaMerkinRaidallaan)
{
    Raidat r(kappale({"c4 d4"}));
    r.toiminnot().lisääRaita();
    r.toiminnot().lisääRaita();
    ASSERT_EQ(r.kappale().raitoja(), 3);
    // Both new tracks are empty, so only their entries, "Raita 2" and "Raita 3", tell them apart.
    // If the entries were equal, the move below would not change the song.
    ASSERT_NE(r.kappale().raitatieto(1), r.kappale().raitatieto(2)) << "two new tracks are two entries";
    r.toiminnot().vaihdaMykistys(1);
    // Counted after the two additions, so that the check below sees the move alone.
    const int askeleet = r.askeleita();
    r.toiminnot().siirrä(1, 1);
    EXPECT_EQ(r.askeleita(), askeleet + 1);
    EXPECT_EQ(r.kappale().raidanNimi(2), QStringLiteral("Raita 2"));
    EXPECT_EQ(r.merkit().mykistetyt, QSet<int>{2});
    r.kumoa();
    EXPECT_EQ(r.kappale().raidanNimi(1), QStringLiteral("Raita 2"));
    EXPECT_EQ(r.merkit().mykistetyt, QSet<int>{1});
    r.e.dokumentti->historia().redo();
    EXPECT_EQ(r.merkit().mykistetyt, QSet<int>{2});

    // Two tracks alike in name and music: moving one changes nothing in the
    // song, and its mark stays where the song shows it.
    Raidat samat(raidallinen({"c4", "", ""}, {QStringLiteral("Ääni"), QStringLiteral("Ääni")}));
    samat.toiminnot().vaihdaMykistys(1);
    samat.e.muutaTilaa([](Muokkaustila& t) { t.raita = 1; });
    samat.toiminnot().siirrä(1, 1);
    // A swap of equal tracks gives an equal song, so no undo step is made.
    EXPECT_EQ(samat.askeleita(), 0);
    EXPECT_EQ(samat.merkit().mykistetyt, QSet<int>{1});
    EXPECT_EQ(samat.tila().raita, 1);
}

TEST(Raitatoiminnot, TavallinenMuokkausEiVaihdaRaitaa)
{
    // Notes typed into one of two look-alike tracks change one track only.
    Raidat r(raidallinen({"c4", "e4", "e4"}, {QStringLiteral("Ääni"), QStringLiteral("Ääni")}));
    r.e.muutaTilaa([](Muokkaustila& t) {
        t.raita = 2;
        t.paneeli = Paneeli::sävelet;
        t.kohdistin = Kohdistin{0, 1};
    });
    r.toiminnot().vaihdaMykistys(2);
    // The cursor stands after e4, so the new note follows it. From here the two tracks differ, and
    // that difference must not be taken for a swap of tracks: the edited track and the mark stay
    // at 2.
    r.e.paina("g");
    EXPECT_EQ(r.raita(2), "e4 g4");
    EXPECT_EQ(r.tila().raita, 2);
    EXPECT_EQ(r.merkit().mykistetyt, QSet<int>{2});
}

TEST(Raitatoiminnot, PoistoKysyyVainSavelista)
{
    Raidat r(raidallinen({"c4", "r4 r4", "e4", ""}));
    // The melody cannot be deleted, so the request is dropped without a question.
    r.toiminnot().pyydäPoisto(0);
    EXPECT_EQ(r.kappale().raitoja(), 4);
    // Only rests, or nothing: deleted at once.
    r.toiminnot().pyydäPoisto(3);
    // The last track went first so that index 1 still means the track of rests here. After both
    // deletions the e4 track has moved from 2 to 1.
    r.toiminnot().pyydäPoisto(1);
    ASSERT_EQ(r.kappale().raitoja(), 2);
    EXPECT_EQ(r.raita(1), "e4");
    EXPECT_FALSE(r.tila().raitapyyntö.has_value());
    // A note: the question first, nothing deleted.
    r.toiminnot().pyydäPoisto(1);
    // The open question is kept in the edit state with its kind and track, and cancelling it
    // clears only that.
    EXPECT_EQ(r.tila().raitapyyntö, (Raitapyyntö{Raitapyyntö::Laji::poista, 1}));
    EXPECT_EQ(r.kappale().raitoja(), 2);
    r.toiminnot().peruPyyntö();
    EXPECT_FALSE(r.tila().raitapyyntö.has_value());
    EXPECT_EQ(r.kappale().raitoja(), 2);
}

TEST(Raitatoiminnot, PoistoSiirtaaMuokkauksen)
{
    struct Rivi {
        const char* nimi;
        int muokattu;
        int poistettava;
        int muokattuJälkeen;
    };
    // Deleting the edited track 2 moves editing to the track above. Deleting track 1 while 2 is
    // edited shifts the index to 1 with the same music. Deleting a track below the edited one
    // changes no index.
    const Rivi rivit[] = {
        {"muokattu poistetaan: ylempi", 2, 2, 1},
        {"ylempi poistetaan: sama musiikki", 2, 1, 1},
        {"alempi poistetaan", 1, 2, 1},
    };
    for (const Rivi& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        Raidat r(raidallinen({"c4", "e4", "g4 a4"}));
        r.e.muutaTilaa([&](Muokkaustila& t) {
            t.raita = rivi.muokattu;
            t.valittu = Sävelvalinta{0, 0};
        });
        // Deletes at once although the track has notes; the question belongs to pyydäPoisto.
        r.toiminnot().poista(rivi.poistettava);
        EXPECT_EQ(r.tila().raita, rivi.muokattuJälkeen);
        // The selection goes in every row, even when the edited track itself was not the one
        // deleted.
        EXPECT_FALSE(r.tila().valittu.has_value());
    }
}

TEST(Raitatoiminnot, AinoanLisaraidanPoistoPalauttaaYksiraitaisen)
{
    Raidat r(raidallinen({"c4 d4 e4", "g4"}));
    // Set while the song has a track list. When the last extra track goes, the list goes with it,
    // and this instrument has to come back as the song's own.
    r.toiminnot().asetaSoitin(0, Soitin::basso);
    r.e.muutaTilaa([](Muokkaustila& t) {
        t.raita = 1;
        t.kohdistin = Kohdistin{0, 1};
        t.valittu = Sävelvalinta{0, 0};
    });
    r.toiminnot().vaihdaMykistys(1);
    r.toiminnot().poista(1);
    EXPECT_FALSE(r.kappale().raidat.has_value());
    EXPECT_EQ(r.kappale().soitin, QStringLiteral("basso"));
    EXPECT_EQ(r.tila().raita, 0);
    EXPECT_FALSE(r.tila().valittu.has_value());
    // Position 1 also exists among the melody's three notes, so the cursor needs no fitting.
    EXPECT_EQ(r.tila().kohdistin, (Kohdistin{0, 1}));
    EXPECT_EQ(r.merkit(), Toistoraidat{});
}

TEST(Raitatoiminnot, Nimeaminen)
{
    struct Rivi {
        const char* nimi;
        QString kirjoitettu;
        QString tallennettu;
    };
    const Rivi rivit[] = {
        {"välilyönnit pois reunoilta", QStringLiteral("  Basso \n"), QStringLiteral("Basso")},
        {"pelkät välilyönnit pitävät vanhan", QStringLiteral("   "), QStringLiteral("Raita 2")},
    };
    for (const Rivi& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        Raidat r(raidallinen({"c4", "e4"}));
        r.toiminnot().pyydäNimeäminen(1);
        EXPECT_EQ(r.tila().raitapyyntö, (Raitapyyntö{Raitapyyntö::Laji::nimeä, 1}));
        // nimeä takes only the text; which track it names comes from the pending request, so
        // pyydäNimeäminen has to be called first. The request is closed even when the text is
        // blank and the old name stays.
        r.toiminnot().nimeä(rivi.kirjoitettu);
        EXPECT_EQ(r.kappale().raidanNimi(1), rivi.tallennettu);
        EXPECT_FALSE(r.tila().raitapyyntö.has_value());
    }
}

TEST(Raitatoiminnot, OletusnimiSellaanaanEiTallennuNimeksi)
{
    Kappale k = kappale({"c4"});
    // An empty stored name makes raidanNimi return the default. Accepting that default unchanged
    // must leave the stored name empty and add no undo step.
    k.lisääRaita(QString());
    Raidat r(k);
    r.toiminnot().pyydäNimeäminen(1);
    r.toiminnot().nimeä(r.kappale().raidanNimi(1));
    EXPECT_EQ(r.kappale().raitatieto(1)->nimi, QString());
    EXPECT_EQ(r.askeleita(), 0);
    EXPECT_FALSE(r.tila().raitapyyntö.has_value());
}

TEST(Raitatoiminnot, SoitinJaVoimakkuus)
{
    Raidat r(raidallinen({"c4", "e4"}));
    r.toiminnot().vaihdaYksin(1);
    r.toiminnot().asetaSoitin(1, Soitin::rummut);
    r.toiminnot().asetaVoimakkuus(1, 0.5);
    EXPECT_EQ(r.kappale().raitatieto(1)->soitin, QStringLiteral("rummut"));
    EXPECT_EQ(r.kappale().raitatieto(1)->voimakkuus, 0.5);
    r.toiminnot().asetaVoimakkuus(1, 1.0);
    // Full volume is stored as no value at all, the same as a track whose volume was never set.
    EXPECT_FALSE(r.kappale().raitatieto(1)->voimakkuus.has_value());
    // The steps are the instrument, the volume 0.5 and the volume 1.0. The solo mark is not one.
    EXPECT_EQ(r.askeleita(), 3);
    // A changed entry keeps the marks.
    EXPECT_EQ(r.merkit().yksin, 1);
}

TEST(Raitatoiminnot, YksinOnVainYksi)
{
    Raidat r(raidallinen({"c4", "e4", "g4"}));
    r.toiminnot().vaihdaYksin(1);
    // A second solo replaces the first, and asking for the same track again takes it off.
    r.toiminnot().vaihdaYksin(2);
    EXPECT_EQ(r.merkit().yksin, 2);
    r.toiminnot().vaihdaYksin(2);
    EXPECT_FALSE(r.merkit().yksin.has_value());
    // Muted and solo at once: it still plays.
    r.toiminnot().vaihdaMykistys(1);
    r.toiminnot().vaihdaYksin(1);
    // Solo wins over mute: of the three tracks only track 1 is heard, while 0 and 2 are silent
    // though neither is muted.
    EXPECT_EQ(r.merkit().kuuluvat(3), (QSet<int>{1}));
}
