// The bar commands on a song and an editor state, with a clipboard of the
// test's own: which bars they act on, where paste inserts, paste over,
// cut, duplicate, the range by keyboard and shift-tap, and a clipboard
// that holds foreign, broken or unencodable data.

#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/tahtitaso/tahtikomennot.h"
#include "Tessivo/tahtitaso/tahtileikepoyta.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace muokkaustesti;

// A clipboard held in memory. An empty sisältö stands for a clipboard with nothing to paste, and
// kirjoituksia lets a test tell a command that wrote nothing from one that wrote the same bytes
// again.
struct Valeleikepöytä : Tahtileikepöytä {
    std::optional<QByteArray> sisältö;
    int kirjoituksia = 0;
    std::optional<QByteArray> lue() const override { return sisältö; }
    void kirjoita(const QByteArray& tavut) override
    {
        sisältö = tavut;
        ++kirjoituksia;
    }
};

// A song of bars told apart (bar i holds i + 1 eighth notes), a state and a clipboard.
struct Komennot : testing::Test {
    Kappale kappale = numeroidut(5);
    Muokkaustila tila;
    Valeleikepöytä leikepöytä;
    // Built from the three members above, so it has to be declared after them. The tests assign
    // new values to kappale and tila in place, and the commands act on those new values.
    Tahtikomennot komennot{kappale, tila, leikepöytä};

    // Puts bars with the given numbers on the clipboard. Bar t is the last one of a song of t + 1
    // bars: 7 builds eight bars and takes the one numbered 7. The bytes are set directly, so
    // kirjoituksia does not count them.
    void leikepöydälle(const QList<int>& tahdit)
    {
        Tahtileike leike;
        for (int t : tahdit)
            leike.tahdit.append(numeroidut(t + 1).tahdit.last());
        leikepöytä.sisältö = leike.json();
    }
};

TEST_F(Komennot, ValitutTahdet)
{
    struct Tapaus {
        const char* nimi;
        std::function<void(Muokkaustila&)> aseta;
        std::optional<Tahtiväli> odotettu;
    };
    // The cases fix an order: the bar range first, then the chord place, the selected note and
    // last the cursor. With five bars, a range from 2 to 9 is cut to 2–4, and one dragged
    // backwards from 3 to 1 gives 1–3.
    const std::vector<Tapaus> tapaukset = {
        {"ei mitään", [](Muokkaustila&) {}, std::nullopt},
        {"alue, pää tahtien takana", [](Muokkaustila& t) { t.tahtialue = Tahtialue(2, 9); }, Tahtiväli{2, 4}},
        {"alue takaperin", [](Muokkaustila& t) { t.tahtialue = Tahtialue(3, 1); }, Tahtiväli{1, 3}},
        {"alueen ankkuri tahtien takana: kohdistin",
         [](Muokkaustila& t) {
             // Only the far end of a range is cut to the song. An anchor at 7, past the last bar
             // 4, drops the whole range, and the cursor's bar 2 is used.
             t.tahtialue = Tahtialue(7, 1);
             t.kohdistin = Kohdistin{2, 0};
         },
         Tahtiväli{2, 2}},
        {"sointupaikka ennen valittua säveltä",
         [](Muokkaustila& t) {
             t.valinta = Paikkavalinta{.tahti = 1, .sijoitus = {}};
             t.valittu = Sävelvalinta{3, 0};
         },
         Tahtiväli{1, 1}},
        {"sointupaikka kappaleen ulkopuolella ei anna mitään",
         [](Muokkaustila& t) {
             // A chord place outside the song still wins over the selected note, so the answer is
             // no bars and not bar 3.
             t.valinta = Paikkavalinta{.tahti = 8, .sijoitus = {}};
             t.valittu = Sävelvalinta{3, 0};
         },
         std::nullopt},
        {"valittu sävel ennen kohdistinta",
         [](Muokkaustila& t) {
             t.valittu = Sävelvalinta{3, 0};
             t.kohdistin = Kohdistin{0, 0};
         },
         Tahtiväli{3, 3}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        tila = Muokkaustila();
        t.aseta(tila);
        EXPECT_EQ(komennot.valitutTahdet(), t.odotettu);
    }
}

TEST_F(Komennot, LiittämiskohtaJaLiitetytValitaan)
{
    struct Tapaus {
        const char* nimi;
        std::function<void(Muokkaustila&)> aseta;
        int kohta;
    };
    const std::vector<Tapaus> tapaukset = {
        {"kohdistin tahdin alussa: ennen tahtia", [](Muokkaustila& t) { t.kohdistin = Kohdistin{3, 0}; }, 3},
        {"kohdistin tahdin keskellä: tahdin jälkeen", [](Muokkaustila& t) { t.kohdistin = Kohdistin{3, 2}; }, 4},
        {"valittu sävel: tahdin jälkeen", [](Muokkaustila& t) { t.valittu = Sävelvalinta{3, 1}; }, 4},
        {"sointupaikka: tahdin jälkeen", [](Muokkaustila& t) { t.valinta = Paikkavalinta{.tahti = 1, .sijoitus = {}}; }, 2},
        {"alue: sen jälkeen", [](Muokkaustila& t) { t.tahtialue = Tahtialue(3, 1); }, 4},
        {"ei mitään: loppuun", [](Muokkaustila&) {}, 5},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        kappale = numeroidut(5);
        tila = Muokkaustila();
        t.aseta(tila);
        // Set so that the check below that pasting closes the lyrics field has something to clear.
        tila.sanatMuokattavana = 0;
        EXPECT_EQ(komennot.liittämiskohta(), t.kohta);
        leikepöydälle({7, 8});
        komennot.liitäTahdit(false);
        QList<int> odotettu = {0, 1, 2, 3, 4};
        // Both inserts use the same index, so 8 goes in first and 7 then lands ahead of it. For
        // place 3 this expects 0, 1, 2, 7, 8, 3, 4.
        odotettu.insert(t.kohta, 8);
        odotettu.insert(t.kohta, 7);
        EXPECT_EQ(numerot(kappale), odotettu);
        EXPECT_EQ(tila.tahtialue, Tahtialue(t.kohta, t.kohta + 1));
        EXPECT_FALSE(tila.kohdistin);
        EXPECT_FALSE(tila.valittu);
        EXPECT_FALSE(tila.valinta);
        EXPECT_FALSE(tila.sanatMuokattavana);
    }
}

TEST_F(Komennot, LiitäKorvatenKirjoittaaLeikkeenVerranJaJatkaaLoppuun)
{
    leikepöydälle({7, 8, 9, 10});
    // The backward range covers bars 2 and 3, but the clip has four bars and its length decides.
    // Bars 2, 3 and 4 are overwritten, the fourth pasted bar extends the song to six, and the new
    // range is 2–5.
    tila.tahtialue = Tahtialue(3, 2);
    komennot.liitäTahdit(true);
    EXPECT_EQ(numerot(kappale), (QList<int>{0, 1, 7, 8, 9, 10}));
    EXPECT_EQ(tila.tahtialue, Tahtialue(2, 5));

    kappale = numeroidut(2);
    tila = Muokkaustila();
    leikepöydälle({7});
    // With nothing selected there is no bar to replace, so the pasted bar goes after the last one.
    komennot.liitäTahdit(true);
    EXPECT_EQ(numerot(kappale), (QList<int>{0, 1, 7}));
}

TEST_F(Komennot, VierasRikkinäinenTaiTyhjäLeikepöytäEiMuutaMitään)
{
    const std::vector<std::pair<const char*, std::optional<QByteArray>>> sisällöt = {
        {"tyhjä", std::nullopt},
        {"ei JSONia", QByteArray("tahdit")},
        {"lista", QByteArray("[1, 2]")},
        {"ei tahteja", QByteArray(R"({"tahdit": []})")},
        {"tahti väärää tyyppiä", QByteArray(R"({"tahdit": [3]})")},
        {"tuntematon tapahtuma",
         QByteArray(R"({"tahdit": [{"tapahtumat": [{"tyyppi": "rumpu", "kesto": "neljäsosa"}], "soinnut": []}]})")},
        {"katkennut", QByteArray(R"({"tahdit": [{"tapahtumat": [)")},
    };
    // Gives paste a valid place, so an unchanged song comes from the clipboard's content and not
    // from a missing target. The cursor must also survive, since a successful paste clears it.
    tila.kohdistin = Kohdistin{1, 0};
    for (const auto& [nimi, sisältö] : sisällöt) {
        SCOPED_TRACE(nimi);
        leikepöytä.sisältö = sisältö;
        for (const bool korvaten : {false, true}) {
            komennot.liitäTahdit(korvaten);
            EXPECT_EQ(kappale, numeroidut(5));
            EXPECT_EQ(tila.kohdistin, (Kohdistin{1, 0}));
            EXPECT_FALSE(tila.tahtialue);
        }
    }
}

TEST_F(Komennot, KopioiEiMuutaKappalettaEikäValintaa)
{
    tila.tahtialue = Tahtialue(1, 2);
    // The cursor stands outside the range, which shows that the range decides what is copied and
    // that copying leaves both as they were.
    tila.kohdistin = Kohdistin{4, 0};
    EXPECT_EQ(komennot.kopioiTahdit(), Kopiointitulos::kopioitu);
    ASSERT_TRUE(leikepöytä.sisältö);
    const std::optional<Tahtileike> leike = Tahtileike::lue(*leikepöytä.sisältö);
    ASSERT_TRUE(leike);
    EXPECT_EQ(leike->tahdit.size(), 2);
    EXPECT_EQ(leike->tahdit.at(0), kappale.tahdit.at(1));
    EXPECT_EQ(kappale, numeroidut(5));
    EXPECT_EQ(tila.tahtialue, Tahtialue(1, 2));
    EXPECT_EQ(tila.kohdistin, (Kohdistin{4, 0}));

    tila = Muokkaustila();
    EXPECT_EQ(komennot.kopioiTahdit(), Kopiointitulos::eiTahtia);
    // Still one write, from the first copy: with no bar to copy the old clipboard content is left
    // alone.
    EXPECT_EQ(leikepöytä.kirjoituksia, 1);
}

TEST_F(Komennot, LeikkausJaKohdistin)
{
    // The last two bars of five: the cursor at the start of the new last bar.
    tila.tahtialue = Tahtialue(4, 3);
    // The chord place lies in a bar about to be cut, so it must be cleared along with the range.
    tila.valinta = Paikkavalinta{.tahti = 3, .sijoitus = {}};
    EXPECT_EQ(komennot.leikkaaTahdit(), Kopiointitulos::kopioitu);
    EXPECT_EQ(numerot(kappale), (QList<int>{0, 1, 2}));
    // Bars 3 and 4 are gone, so the cursor cannot stand where the cut began and moves back to bar
    // 2, now the last.
    EXPECT_EQ(tila.kohdistin, (Kohdistin{2, 0}));
    EXPECT_FALSE(tila.tahtialue);
    EXPECT_FALSE(tila.valinta);
    // Pasted back, the bars come as they were.
    tila = Muokkaustila();
    // The state is empty, so paste appends at the end, which is where the cut bars came from.
    komennot.liitäTahdit(false);
    EXPECT_EQ(numerot(kappale), (QList<int>{0, 1, 2, 3, 4}));

    // Every bar: one empty bar stays, the cursor at its start.
    tila = Muokkaustila();
    tila.tahtialue = Tahtialue(0, 4);
    komennot.leikkaaTahdit();
    ASSERT_EQ(kappale.tahdit.size(), 1);
    EXPECT_TRUE(kappale.tahdit.at(0).tapahtumat.isEmpty());
    EXPECT_EQ(tila.kohdistin, (Kohdistin{0, 0}));
}

TEST_F(Komennot, LeikkausJotaEiVoiKoodataEiPoistaMitään)
{
    // A real the song file cannot hold (here a chord's share that is not a number).
    const Tahdinsointu rikki = vapaa(0, QStringLiteral("C"), std::numeric_limits<double>::quiet_NaN());
    kappale.tahdit[2].soinnut.append(rikki);
    const Kappale ennen = kappale;
    leikepöytä.sisältö = QByteArray("vanha");
    tila.tahtialue = Tahtialue(1, 2);
    tila.kohdistin = Kohdistin{0, 0};
    // Cutting must encode the bars before it removes them or writes to the clipboard. In the other
    // order a failure here would lose bars 1 and 2 or the old clipboard content.
    EXPECT_EQ(komennot.leikkaaTahdit(), Kopiointitulos::epäonnistui);
    EXPECT_EQ(komennot.kopioiTahdit(), Kopiointitulos::epäonnistui);
    // Size and bar numbers are compared instead of whole songs, because NaN is not equal to itself
    // and a comparison that reached the share would fail even on an untouched song.
    EXPECT_EQ(kappale.tahdit.size(), ennen.tahdit.size());
    EXPECT_EQ(numerot(kappale), numerot(ennen));
    EXPECT_EQ(leikepöytä.sisältö, QByteArray("vanha"));
    EXPECT_EQ(tila.tahtialue, Tahtialue(1, 2));
    EXPECT_EQ(tila.kohdistin, (Kohdistin{0, 0}));
}

TEST_F(Komennot, MonistaValitseeKopion)
{
    tila.tahtialue = Tahtialue(1, 2);
    tila.kohdistin = Kohdistin{0, 0};
    komennot.monistaTahdit();
    EXPECT_EQ(numerot(kappale), (QList<int>{0, 1, 2, 1, 2, 3, 4}));
    // The copies of bars 1 and 2 are inserted right after the originals, at 3 and 4, and the
    // selection moves to them.
    EXPECT_EQ(tila.tahtialue, Tahtialue(3, 4));
    EXPECT_FALSE(tila.kohdistin);

    tila = Muokkaustila();
    const Kappale ennen = kappale;
    // Without a selection there is nothing to duplicate, and the song must stay equal to its
    // earlier state.
    komennot.monistaTahdit();
    EXPECT_EQ(kappale, ennen);
}

TEST_F(Komennot, AlueenLaajennusJaValintaTähän)
{
    tila.valittu = Sävelvalinta{0, 0};
    // The selected note's bar becomes the anchor of a new range. The moving end stops at the
    // song's edges: −1 from bar 0 stays at 0, and +9 below stops at bar 4.
    komennot.laajennaTahtivalintaa(-1);
    EXPECT_EQ(tila.tahtialue, Tahtialue(0, 0));
    EXPECT_FALSE(tila.valittu);
    komennot.laajennaTahtivalintaa(9);
    EXPECT_EQ(tila.tahtialue, Tahtialue(0, 4));

    // In a backward range the anchor 4 stays put and the other end moves: 2 − 1 gives 1, then 1 −
    // 3 is held at 0.
    tila.tahtialue = Tahtialue(4, 2);
    komennot.laajennaTahtivalintaa(-1);
    EXPECT_EQ(tila.tahtialue, Tahtialue(4, 1));
    komennot.laajennaTahtivalintaa(-3);
    EXPECT_EQ(tila.tahtialue, Tahtialue(4, 0));

    // Shift-taps: anchored at the cursor's bar, then the anchor kept.
    kappale = numeroidut(8);
    tila = Muokkaustila();
    tila.kohdistin = Kohdistin{2, 1};
    komennot.valitseTahdetTähän(6);
    EXPECT_EQ(tila.tahtialue, Tahtialue(2, 6));
    EXPECT_FALSE(tila.kohdistin);
    komennot.valitseTahdetTähän(0);
    EXPECT_EQ(tila.tahtialue, Tahtialue(2, 0));
    tila = Muokkaustila();
    // With no cursor, selection or range to anchor to, the tapped bar is both ends of the range.
    komennot.valitseTahdetTähän(5);
    EXPECT_EQ(tila.tahtialue, Tahtialue(5, 5));
}

TEST_F(Komennot, NuotitTekevätSointulehdestäSarvukappaleen)
{
    kappale = numeroidut(2, Kappalelaji::sointulehti);
    Kappale lähde = numeroidut(3);
    tila.tahtialue = Tahtialue(2, 2);
    // A second set of commands on the source song shares the state and the clipboard with the
    // first, which is how a bar gets from one song to the other.
    Tahtikomennot toinen{lähde, tila, leikepöytä};
    toinen.kopioiTahdit();
    // The range belonged to the source song. Clearing it makes paste append to the two-bar chord
    // sheet, and the pasted notes change the song's kind.
    tila = Muokkaustila();
    komennot.liitäTahdit(false);
    EXPECT_EQ(kappale.laji, Kappalelaji::sarvu);
    EXPECT_EQ(numerot(kappale), (QList<int>{0, 1, 2}));
}

} // namespace
