/*
 * Checks the clipboard for bars and the edits on ranges of bars. Bars go from kopioi, through JSON
 * and back by lue when they pass the system clipboard, into liitä, which inserts them, or
 * liitäKorvaten, which writes over existing bars. Copying and reading both strip repeat marks and
 * the last bar's line break, so that a paste brings no stray ones. Ranges include both ends and
 * are cut to the song, and the pasting calls return the range the new bars ended up in.
 */
#include "SarvuYdin/muokkaus/tahtileike.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

// Builds the clipboard directly instead of through kopioi, so a test can leave a line break on its
// last bar.
Tahtileike leike(const Tekstit& tahdit)
{
    Tahtileike l;
    for (const std::string& t : tahdit)
        l.tahdit.append(tahti(t));
    return l;
}

} // namespace

TEST(Tahtileike, Kopioi)
{
    Kappale k = numeroidut(5);
    k.tahdit[3].kertausAlkaa = true;
    k.tahdit[3].rivinvaihto = true;
    k.tahdit[4].kertausLoppuu = 2;
    k.tahdit[4].maali = 1;
    k.tahdit[4].rivinvaihto = true;
    // Bars 3 and 4 of the song are bars 1 and 2 of the copy, which is where their marks and breaks
    // are looked for.
    const Tahtileike l = kopioi(k, {2, 4});
    ASSERT_EQ(l.tahdit.size(), 3);
    for (const Tahti& t : l.tahdit) {
        EXPECT_FALSE(t.kertausAlkaa);
        EXPECT_FALSE(t.kertausLoppuu);
        EXPECT_FALSE(t.maali);
    }
    // A line break inside the copy stays; the last bar's goes.
    EXPECT_EQ(l.tahdit[1].rivinvaihto, true);
    EXPECT_FALSE(l.tahdit[2].rivinvaihto);
    EXPECT_EQ(l.tahdit[0].tapahtumat, k.tahdit[2].tapahtumat);

    // A range reaching over the ends is cut to the five bars. One wholly past the end still gives
    // one bar, and only a song without bars gives an empty copy.
    EXPECT_EQ(kopioi(k, {-3, 99}).tahdit.size(), 5);
    EXPECT_EQ(kopioi(k, {7, 9}).tahdit.size(), 1);
    EXPECT_TRUE(kopioi(Kappale{}, {0, 3}).tahdit.isEmpty());
}

TEST(Tahtileike, Liita)
{
    struct Tapaus {
        const char* nimi;
        int ennen;
        QList<int> numerot;
        Tahtiväli väli;
        double kohotahti;
    };
    // An index past the end pastes at the end and a negative one at the start, so 9 acts as 3 and
    // -4 as 0. The pasted bars show as -1.
    const Tapaus tapaukset[] = {
        // Before bar 0 the old first bar is no longer a pick-up.
        {"alkuun", 0, {-1, -1, 0, 1, 2}, {0, 1}, 0},
        {"keskelle", 2, {0, 1, -1, -1, 2}, {2, 3}, 1},
        {"loppuun", 3, {0, 1, 2, -1, -1}, {3, 4}, 1},
        {"ohi", 9, {0, 1, 2, -1, -1}, {3, 4}, 1},
        {"negatiivinen", -4, {-1, -1, 0, 1, 2}, {0, 1}, 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = numeroidut(3);
        k.kohotahti = 1;
        Tahtileike l = leike({"r4", "r2"});
        // In the rows loppuun and ohi this bar becomes the song's last, and its break has to go.
        l.tahdit[1].rivinvaihto = true;
        EXPECT_EQ(liitä(k, l, t.ennen), t.väli);
        EXPECT_EQ(numerot(k), t.numerot);
        EXPECT_EQ(k.kohotahti, t.kohotahti);
        EXPECT_FALSE(k.tahdit.last().rivinvaihto);
    }
}

TEST(Tahtileike, LiitaLajiJaRaidat)
{
    // Rests keep a chord sheet; a note, also in an extra track, makes it a sarvu song.
    Kappale lehti = numeroidut(2, Kappalelaji::sointulehti);
    liitä(lehti, leike({"r4 r4 r4 r4"}), 1);
    EXPECT_EQ(lehti.laji, Kappalelaji::sointulehti);
    // The main events are only a rest. The note in the extra list alone changes the kind, even
    // though the list itself is dropped.
    Tahtileike raidalla = leike({"r1"});
    raidalla.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("g4")};
    liitä(lehti, raidalla, 0);
    EXPECT_EQ(lehti.laji, Kappalelaji::sarvu);
    // The chord sheet has no tracks: pasted lists go.
    EXPECT_FALSE(lehti.tahdit[0].lisäraidat);

    // The pasted bars get exactly the song's extra lists.
    Kappale k = numeroidut(2);
    k.lisääRaita(QStringLiteral("Basso"));
    k.lisääRaita(QStringLiteral("Rummut"));
    Tahtileike l = leike({"c4", "d4"});
    // Three lists meet a song with two extra tracks, so the third is cut. The second pasted bar
    // has none and gets two empty ones.
    l.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("g4"), tapahtumat("a4"), tapahtumat("h4")};
    liitä(k, l, 1);
    EXPECT_EQ(k.tahdit[1].lisäraidat, (QList<QList<Tapahtuma>>{tapahtumat("g4"), tapahtumat("a4")}));
    EXPECT_EQ(k.tahdit[2].lisäraidat, (QList<QList<Tapahtuma>>{{}, {}}));

    // An empty clipboard changes nothing.
    const Kappale ennen = k;
    EXPECT_EQ(liitä(k, Tahtileike{}, 0), std::nullopt);
    EXPECT_EQ(liitäKorvaten(k, Tahtileike{}, 0), std::nullopt);
    EXPECT_EQ(k, ennen);
}

TEST(Tahtileike, LiitaKorvaten)
{
    Kappale k = numeroidut(10);
    k.tahdit[8].rivinvaihto = true;
    k.tahdit[8].kertausAlkaa = true;
    k.tahdit[9].kertausLoppuu = 2;
    k.tahdit[9].soinnut = {vapaa(0, QStringLiteral("C"))};
    Tahtileike l = leike({"r4", "r2", "r1"});
    l.tahdit[0].soinnut = {vapaa(1, QStringLiteral("G"))};
    l.tahdit[1].rivinvaihto = true;
    l.tahdit[2].rivinvaihto = true;
    // Of three bars pasted at 8 into a song of ten, two overwrite bars 8 and 9 and the third is
    // appended as bar 10.
    EXPECT_EQ(liitäKorvaten(k, l, 8), (Tahtiväli{8, 10}));
    ASSERT_EQ(k.tahdit.size(), 11);
    EXPECT_EQ(loppu(kuvaus(k), 8), (Tekstit{"r4", "r2", "r1"}));
    // Overwritten bars keep their own line breaks and marks, and take the chords.
    EXPECT_EQ(k.tahdit[8].rivinvaihto, true);
    EXPECT_EQ(k.tahdit[8].kertausAlkaa, true);
    // The break on the clipboard's middle bar is not taken over, since bar 9 already existed and
    // had none.
    EXPECT_FALSE(k.tahdit[9].rivinvaihto);
    EXPECT_EQ(k.tahdit[9].kertausLoppuu, 2);
    EXPECT_EQ(nimet(k.tahdit[8].soinnut), Tekstit{"G"});
    // The bar pasted here has no chords, and the old C goes all the same.
    EXPECT_TRUE(k.tahdit[9].soinnut.isEmpty());
    EXPECT_FALSE(k.tahdit.last().rivinvaihto);

    // Only as many bars as the clipboard holds are written.
    Kappale toinen = numeroidut(8);
    EXPECT_EQ(liitäKorvaten(toinen, leike({"r4", "r4"}), 3), (Tahtiväli{3, 4}));
    EXPECT_EQ(numerot(toinen), (QList<int>{0, 1, 2, -1, -1, 5, 6, 7}));
}

TEST(Tahtileike, MonistaJaPoista)
{
    Kappale k = numeroidut(4);
    // The copies go right after the range and the result is their place. {5, 40} is cut to the
    // last bar, 5, whose copy becomes bar 6.
    EXPECT_EQ(monista(k, {1, 2}), (Tahtiväli{3, 4}));
    EXPECT_EQ(numerot(k), (QList<int>{0, 1, 2, 1, 2, 3}));
    EXPECT_EQ(monista(k, {5, 40}), (Tahtiväli{6, 6}));
    EXPECT_EQ(numerot(k), (QList<int>{0, 1, 2, 1, 2, 3, 3}));

    struct Tapaus {
        const char* nimi;
        Tahtiväli väli;
        QList<int> numerot;
        QList<int> rivinvaihdot;
    };
    // Deleting bars 1–3 moves the break from 3 to 0, the nearest bar left before the range.
    // Deleting from 4 on makes bar 3 the last, so its break goes. Deleting everything leaves one
    // new bar, shown as -1.
    const Tapaus tapaukset[] = {
        // A line that ended at a deleted bar ends at the bar before it.
        {"rivin päättävä", {3, 3}, {0, 1, 2, 4, 5}, {2}},
        {"väli", {1, 3}, {0, 4, 5}, {0}},
        {"loppu", {4, 9}, {0, 1, 2, 3}, {}},
        {"kaikki", {-2, 9}, {-1}, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k2 = numeroidut(6);
        k2.kohotahti = 0.5;
        k2.tahdit[3].rivinvaihto = true;
        poistaTahdit(k2, t.väli);
        EXPECT_EQ(numerot(k2), t.numerot);
        EXPECT_EQ(rivinvaihdot(k2), t.rivinvaihdot);
        // The pick-up ends as soon as bar 0 is in the range, also when the range starts below 0.
        EXPECT_EQ(k2.kohotahti, t.väli.alku <= 0 ? 0 : 0.5);
    }

    // Repeat marks go to the neighbours.
    Kappale kertaus = numeroidut(5);
    kertaus.tahdit[1].kertausAlkaa = true;
    kertaus.tahdit[3].kertausLoppuu = 3;
    // The start moves on to old bar 2, now at index 1, while the end slides from 3 to 2. Deleting
    // index 2 then moves the end back to 1, so one bar holds both marks.
    poistaTahdit(kertaus, {1, 1});
    poistaTahdit(kertaus, {2, 2});
    EXPECT_EQ(kertaus.tahdit[0].kertausAlkaa, std::nullopt);
    EXPECT_EQ(kertaus.tahdit[1].kertausAlkaa, true);
    EXPECT_EQ(kertaus.tahdit[1].kertausLoppuu, 3);

    // A chord sheet keeps one bar of rests; a sarvu song one empty bar.
    Kappale lehti = numeroidut(3, Kappalelaji::sointulehti);
    lehti.tahdit[0].soinnut = {vapaa(0, QStringLiteral("C"))};
    poistaTahdit(lehti, {0, 2});
    EXPECT_EQ(kuvaus(lehti), Tekstit{"r4 r4 r4 r4"});
    EXPECT_TRUE(lehti.tahdit[0].soinnut.isEmpty());
    Kappale sarvu = numeroidut(3);
    sarvu.lisääRaita(QStringLiteral("Basso"));
    poistaTahdit(sarvu, {0, 2});
    EXPECT_EQ(kuvaus(sarvu), Tekstit{""});
    EXPECT_EQ(sarvu.tahdit[0].lisäraidat, QList<QList<Tapahtuma>>{{}});
}

TEST(Tahtileike, Tahtialue)
{
    // The first number is the end that stays put and the second the one that moves; alue puts them
    // in order.
    const Tahtialue a(5, 2);
    EXPECT_EQ(a.alue(), (Tahtiväli{2, 5}));
    EXPECT_EQ(Tahtialue(Tahtiväli{1, 3}), Tahtialue(1, 3));
    // The arguments are the step and the song's bar count: 2 + 3 gives 5, the last of six bars.
    // Longer steps stop at 5 or 0, and with no bars the moving end falls to 0.
    EXPECT_EQ(a.laajennettu(3, 6), Tahtialue(5, 5));
    EXPECT_EQ(a.laajennettu(10, 6), Tahtialue(5, 5));
    EXPECT_EQ(a.laajennettu(-10, 6), Tahtialue(5, 0));
    EXPECT_EQ(a.laajennettu(1, 0), Tahtialue(5, 0));
    // Five bars are 0–4, so the fixed end 5 is outside and nothing remains of the selection,
    // although 2 is inside. If only the moving end is outside, it is cut back, as 8 to 4.
    EXPECT_EQ(a.rajattu(5), std::nullopt);
    EXPECT_EQ(Tahtialue(2, 8).rajattu(5), Tahtialue(2, 4));
    EXPECT_EQ(Tahtialue(2, 3).rajattu(5), Tahtialue(2, 3));
}

TEST(Tahtileike, KuormaMenoPaluu)
{
    // The break sits on the middle bar because kopioi would drop it from the last. The slashes,
    // the non-ASCII letters, the tie and the share must all come back unchanged.
    Kappale k = numeroidut(3);
    k.tahdit[1].soinnut = {sidottu(0.5, QStringLiteral("F#m7/C#"), 1, 2), vapaa(2, QStringLiteral("G"), 0.4)};
    k.tahdit[1].tapahtumat[0].asetaTavu(QStringLiteral("ää/ni"), true);
    k.tahdit[1].rivinvaihto = true;
    const Tahtileike l = kopioi(k, {0, 2});
    const std::optional<Tahtileike> luettu = Tahtileike::lue(l.json());
    ASSERT_TRUE(luettu);
    EXPECT_EQ(*luettu, l);
    EXPECT_EQ(Tahtileike::tyyppi(), QStringLiteral("com.orvastiworks.sarvumarks.bars"));
}

TEST(Tahtileike, VierasKuorma)
{
    // This bar is valid, so the payload that holds it under "muuta" is refused for the key alone.
    const QByteArray tahti =
        R"({"tapahtumat":[{"tyyppi":"tauko","kesto":"neljäsosa","pisteellinen":false,"tavu":null,"tavuJatkuu":false}],"soinnut":[]})";
    // A list without bars is refused too, and so is a bar that lacks "soinnut", even though an
    // empty list there is accepted.
    const QList<QByteArray> hylätyt{
        "",
        "ei jsonia",
        "[]",
        R"({"tahdit": []})",
        R"({"muuta": [)" + tahti + "]}",
        R"({"tahdit": {}})",
        R"({"tahdit": [1]})",
        // The song file's own refusals: an unknown event, a wrong value, a length past the limits.
        R"({"tahdit": [{"tapahtumat":[{"tyyppi":"trilli","kesto":"neljäsosa","pisteellinen":false}],"soinnut":[]}]})",
        R"({"tahdit": [{"tapahtumat":[{"tyyppi":"tauko","kesto":"puolitoista","pisteellinen":false}],"soinnut":[]}]})",
        R"({"tahdit": [{"tapahtumat":[],"soinnut":[{"isku":1e9,"sointu":{"pohjasävel":"c","pohjanEtumerkki":null,"laatu":"duuri","nimi":"C","poikkeussävelet":[]}}]}]})",
        R"({"tahdit": [{"tapahtumat":[]}]})",
    };
    for (const QByteArray& kuorma : hylätyt) {
        SCOPED_TRACE(kuorma.toStdString());
        EXPECT_FALSE(Tahtileike::lue(kuorma));
    }

    // Within the limits the same bars read.
    EXPECT_TRUE(Tahtileike::lue(
        R"({"tahdit": [{"tapahtumat":[],"soinnut":[{"isku":1,"sointu":{"pohjasävel":"c","pohjanEtumerkki":null,"laatu":"duuri","nimi":"C","poikkeussävelet":[]}}]}]})"));

    // More extra tracks than any song may have; one fewer is fine.
    QByteArray raidat = R"({"tahdit": [{"tapahtumat":[],"soinnut":[],"lisäraidat":[[])";
    // The text already opens one list and the loop adds 62, which makes 63 extra tracks; the next
    // line but one adds the 64th.
    for (int i = 1; i < 63; ++i)
        raidat += ",[]";
    EXPECT_TRUE(Tahtileike::lue(raidat + "]}]}"));
    EXPECT_FALSE(Tahtileike::lue(raidat + ",[]]}]}"));

    // A foreign payload that reads is stripped of its repeat marks and last line break.
    const QByteArray merkitty = R"({"tahdit": [{"tapahtumat":[],"soinnut":[],"kertausAlkaa":true,"maali":7,)"
                                R"("rivinvaihto":true,"kertausLoppuu":40}]})";
    const std::optional<Tahtileike> l = Tahtileike::lue(merkitty);
    ASSERT_TRUE(l);
    // Equality with a default bar shows that maali is gone as well, and that the only bar counts
    // as the last for the line break.
    EXPECT_EQ(l->tahdit, QList<Tahti>{Tahti{}});
}
