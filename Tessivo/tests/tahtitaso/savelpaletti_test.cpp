/*
 * Tests the note palette's logic mostly as plain functions on a song and an editing state, without
 * a window. A key number first becomes a pitch, or nothing outside the range, and entering that
 * pitch changes the song and the state together. The state decides where input goes: a selected
 * event is replaced or reshaped in place, otherwise the note or rest goes in at the cursor, and
 * with no cursor at a default place. The state's track number picks the event list that is edited.
 */
#include "Tessivo/tahtitaso/savelpaletti.h"

#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/tests/editori/editoritesti.h"

#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

Muokkaustila syöttötila()
{
    Muokkaustila t;
    t.paneeli = Paneeli::sävelet;
    return t;
}

// The reference points into the song's own event list, so it is to be fetched again after each
// entry.
const Sävel& sävelIn(const Kappale& k, int tahti, int indeksi)
{
    const Sävel* s = k.tahdit.at(tahti).tapahtumat.at(indeksi).sävel();
    EXPECT_TRUE(s);
    return *s;
}

} // namespace

TEST(Savelpaletti, NakyvatOktaavitJaNiidenNimi)
{
    struct Tapaus {
        Oktaavi syöttö;
        bool tiivis;
        QList<Oktaavi> odotetut;
        const char* nimi;
    };
    using O = Oktaavi;
    // Two octaves are shown, starting from the entry's own. The highest has none above it, so the
    // pair moves down one and the entry's octave comes second. The narrow form shows the entry's
    // octave alone.
    const Tapaus tapaukset[] = {
        {O::yksiviivainen, false, {O::yksiviivainen, O::kaksiviivainen}, "c1–h1 c2–h2"},
        {O::iso, false, {O::iso, O::pieni}, "C–H c–h"},
        {O::kaksiviivainen, false, {O::kaksiviivainen, O::kolmiviivainen}, "c2–h2 c3–h3"},
        {O::kolmiviivainen, false, {O::kaksiviivainen, O::kolmiviivainen}, "c2–h2 c3–h3"},
        {O::kolmiviivainen, true, {O::kolmiviivainen}, "c3–h3"},
        {O::iso, true, {O::iso}, "C–H"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QList<Oktaavi> oktaavit = näkyvätOktaavit(t.syöttö, t.tiivis);
        EXPECT_EQ(oktaavit, t.odotetut);
        EXPECT_EQ(oktaavialueenNimi(oktaavit, Sävelkirjaimet::suomi), QString::fromUtf8(t.nimi));
    }
    // The seventh note is h with Finnish letters and b with English ones; the octave numbers stay
    // the same.
    EXPECT_EQ(oktaavialueenNimi(näkyvätOktaavit(Oktaavi::yksiviivainen, false), Sävelkirjaimet::englanti),
              QStringLiteral("c1–b1 c2–b2"));
    EXPECT_EQ(oktaavinNimi(Oktaavi::iso, Sävelkirjaimet::englanti), QStringLiteral("C–B"));
}

TEST(Savelpaletti, IlmanKohdistintaSyottoMeneeLoppuunJaKohdistinSeuraa)
{
    Kappale k = kappale({"c4 d4 e4 f4", "g4"});
    Muokkaustila t = syöttötila();
    // With no cursor the rest goes after the last event of the last bar, at index 1, and the
    // cursor is set behind it at 2. The next entry therefore follows on from there and leaves it
    // at 3.
    taukoPainettu(k, t);
    EXPECT_EQ(kuvaus(k), (Tekstit{"c4 d4 e4 f4", "g4 r4"}));
    EXPECT_EQ(t.kohdistin, (Kohdistin{1, 2}));
    syötäSävel(k, t, *paletinKorkeus(k, 64));
    EXPECT_EQ(kuvaus(k), (Tekstit{"c4 d4 e4 f4", "g4 r4 e4"}));
    EXPECT_EQ(t.kohdistin, (Kohdistin{1, 3}));
}

TEST(Savelpaletti, SointulehdessaIlmanKohdistintaSyottoAlkaaAlusta)
{
    const Kappale k = kappale({"r4 r4 r4 r4", "r4 r4 r4 r4"}, Kappalelaji::sointulehti);
    // A chord sheet's bars are already full of rests, so entry starts from the first of them
    // instead of the end. A cursor that is set wins over this default.
    EXPECT_EQ(paletinKohdistin(k, syöttötila()), (Kohdistin{0, 0}));
    Muokkaustila t = syöttötila();
    t.kohdistin = Kohdistin{1, 2};
    EXPECT_EQ(paletinKohdistin(k, t), (Kohdistin{1, 2}));
}

TEST(Savelpaletti, ValittuEtumerkkiTuleeLuonnolliseenKoskettimeenJaPysyy)
{
    Kappale k = kappale({"c4"});
    Muokkaustila t = syöttötila();
    t.asetukset.etumerkki = Etumerkki::ylennys;
    // The pitch is that of the bare key, 60, despite the chosen sharp. The sharp is added only
    // when the note is entered, and it stays chosen for the notes after it.
    const std::optional<Korkeus> korkeus = paletinKorkeus(k, 60);
    ASSERT_TRUE(korkeus);
    EXPECT_EQ(korkeus->midi(), 60); // what sounds
    syötäSävel(k, t, *korkeus);
    const Sävel& s = sävelIn(k, 0, 1);
    EXPECT_EQ(s.sävelnimi, Sävelnimi::c);
    EXPECT_EQ(s.oktaavi, Oktaavi::yksiviivainen);
    EXPECT_EQ(s.etumerkki, Etumerkki::ylennys);
    EXPECT_EQ(t.asetukset.etumerkki, Etumerkki::ylennys);

    // A black key keeps its own spelling in the song's key.
    syötäSävel(k, t, *paletinKorkeus(k, 70));
    const Sävel& b = sävelIn(k, 0, 2);
    EXPECT_EQ(midi(b), 70);
}

TEST(Savelpaletti, AlueenUlkopuolinenKosketinEiTeeMitaan)
{
    // The palette covers 36 to 95, five full octaves of 12 keys, both ends included. Other tests
    // dereference the pitch unchecked because their keys lie in this range.
    const Kappale k = kappale({"c4"});
    EXPECT_FALSE(paletinKorkeus(k, 35));
    EXPECT_FALSE(paletinKorkeus(k, 96));
    EXPECT_TRUE(paletinKorkeus(k, 36));
    EXPECT_TRUE(paletinKorkeus(k, 95));
}

TEST(Savelpaletti, ValittuTapahtumaVaihtuuEikaValintaSiirry)
{
    Kappale k = kappale({"c4 r4 e2"});
    Muokkaustila t = syöttötila();
    t.valittu = Sävelvalinta{0, 1};
    // Set to a place other than the selection, so that the checks below would notice a cursor
    // moved by the replacement.
    t.kohdistin = Kohdistin{0, 3};

    syötäSävel(k, t, *paletinKorkeus(k, 67)); // a rest becomes a note
    EXPECT_EQ(kuvaus(k), (Tekstit{"c4 g4 e2"}));
    EXPECT_EQ(t.valittu, (Sävelvalinta{0, 1}));
    EXPECT_EQ(t.kohdistin, (Kohdistin{0, 3}));

    taukoPainettu(k, t); // and back into a rest of the same length
    EXPECT_EQ(kuvaus(k), (Tekstit{"c4 r4 e2"}));
    // Whole songs are compared here, which would also catch a change that the short text form does
    // not show.
    const Kappale ennen = k;
    taukoPainettu(k, t); // a rest stays as it is
    EXPECT_EQ(k, ennen);
}

TEST(Savelpaletti, ValittuunEtumerkkiEiTule)
{
    Kappale k = kappale({"c4 d4"});
    Muokkaustila t = syöttötila();
    t.valittu = Sävelvalinta{0, 0};
    t.asetukset.etumerkki = Etumerkki::alennus;
    // Replacing a selected note takes the key as it is: the chosen flat, which would mark a newly
    // added note, is left out.
    syötäSävel(k, t, *paletinKorkeus(k, 64));
    EXPECT_EQ(sävelIn(k, 0, 0).etumerkki, std::nullopt);
    EXPECT_EQ(sävelIn(k, 0, 0).sävelnimi, Sävelnimi::e);
}

TEST(Savelpaletti, UusiPituusValittuunVainKunSeEroaa)
{
    Kappale k = kappale({"c2 d4 r4"});
    Muokkaustila t = syöttötila();
    t.valittu = Sävelvalinta{0, 1};
    const Kappale ennen = k;
    // The note is a quarter already, so the song must stay equal in every part.
    pituusMuuttui(k, t, Pituus{Kesto::neljäsosa, false});
    EXPECT_EQ(k, ennen);
    // The note grows from 1 beat to 1.5 and the rest shrinks from 1 to 0.5, so the bar still holds
    // 2 + 1.5 + 0.5 = 4 beats.
    pituusMuuttui(k, t, Pituus{Kesto::neljäsosa, true});
    EXPECT_EQ(kuvaus(k), (Tekstit{"c2 d4. r8"})); // the rest after it gives the time
    pituusMuuttui(k, t, Pituus{Kesto::kahdeksasosa, false});
    // Only the start is compared; how the freed time is filled is left open.
    EXPECT_EQ(kuvaus(k).front().substr(0, 6), "c2 d8 ");

    // No selection, or one that names no event: nothing.
    const Kappale nyt = k;
    t.valittu = Sävelvalinta{0, 9};
    pituusMuuttui(k, t, Pituus{Kesto::koko, false});
    t.valittu = Sävelvalinta{4, 0};
    pituusMuuttui(k, t, Pituus{Kesto::koko, false});
    t.valittu.reset();
    pituusMuuttui(k, t, Pituus{Kesto::koko, false});
    EXPECT_EQ(k, nyt);
}

TEST(Savelpaletti, MuokkausOsuuMuokattavaanRaitaan)
{
    Kappale k = kappale({"c4 d4"});
    k.lisääRaita(QStringLiteral("Basso"));
    // lisäraidat holds one event list for each track after the melody, so track 1 is found at its
    // index 0. Every bar gets its list before the tracks are normalised.
    for (Tahti& tahti : k.tahdit)
        tahti.lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("c2")};
    k.normalisoiRaidat();
    Muokkaustila t = syöttötila();
    t.raita = 1;
    syötäSävel(k, t, *paletinKorkeus(k, 67));
    EXPECT_EQ(kuvaus(k.tahdit.at(0).tapahtumat), "c4 d4");
    EXPECT_EQ(kuvaus(k.tahdit.at(0).lisäraidat->at(0)), "c2 g4");
    // The cursor counts the events of the edited track: c2 and g4 are two, whatever the melody
    // holds.
    EXPECT_EQ(t.kohdistin, (Kohdistin{0, 2}));
}

TEST(Savelpaletti, PisteKaantaaValitunPisteenMuokattavallaRaidalla)
{
    Kappale k = kappale({"c4 d4"});
    k.lisääRaita(QString());
    for (Tahti& tahti : k.tahdit)
        tahti.lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("c2. r4")};
    k.normalisoiRaidat();
    Muokkaustila t = syöttötila();
    // Without a selection only the next notes' dot turns.
    pistePainettu(k, t);
    EXPECT_TRUE(t.asetukset.pisteellinen);
    // With no selection the track's notes stay as they were, though the entry's dot is now on.
    EXPECT_EQ(kuvaus(k.tahdit.at(0).lisäraidat->at(0)), "c2. r4");
    // The selected dotted half of track 1 loses its dot with the entry's dot
    // on, and stays a half.
    t.raita = 1;
    t.valittu = Sävelvalinta{0, 0};
    pistePainettu(k, t);
    EXPECT_FALSE(t.asetukset.pisteellinen);
    // The space after c2 matters: a half that kept its dot would read "c2." and fail.
    EXPECT_EQ(kuvaus(k.tahdit.at(0).lisäraidat->at(0)).substr(0, 3), "c2 ");
    EXPECT_EQ(kuvaus(k.tahdit.at(0).tapahtumat), "c4 d4");
    kestoPainettu(k, t, Kesto::puoli);
    EXPECT_EQ(t.asetukset.kesto, Kesto::puoli);
    EXPECT_EQ(kuvaus(k.tahdit.at(0).lisäraidat->at(0)).substr(0, 3), "c2 ");
}

TEST(Savelpaletti, PisteKaantaaValitunSavelenOmanKeston)
{
    // A duration key with a note selected sets only the next notes' length;
    // the dot that follows dots the note as it is.
    struct Tapaus {
        const char* näppäimet;
        const char* odotettu;
    };
    // The keys leave different lengths in the entry settings, yet each row must end alike. The
    // press looks at the note's own length, an undotted quarter, so it dots that and not the half,
    // eighth or whole just chosen.
    const Tapaus tapaukset[] = {
        {"", "c4. r8"}, {"2", "c4. r8"}, {"8", "c4. r8"}, {"1 .", "c4. r8"},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.näppäimet);
        editoritesti::Editori e(kappale({"c4 r4 e4 f4"}));
        e.muutaTilaa([](Muokkaustila& t) {
            t.paneeli = Paneeli::sävelet;
            t.valittu = Sävelvalinta{0, 0};
        });
        e.paina(tapaus.näppäimet);
        // Song and state are copied, so the dot presses below work on the copies and leave the
        // editor's document alone.
        Kappale k = e.kappale();
        Muokkaustila t = e.tila();
        pistePainettu(k, t);
        // The dot takes half a beat from the quarter rest after the note, which leaves an eighth
        // rest.
        EXPECT_EQ(kuvaus(k.tahdit.at(0).tapahtumat).substr(0, 6), tapaus.odotettu);
        EXPECT_TRUE(t.asetukset.pisteellinen);
        // Once more: the dot comes off and the note is a quarter again.
        pistePainettu(k, t);
        EXPECT_EQ(kuvaus(k.tahdit.at(0).tapahtumat).substr(0, 3), "c4 ");
    }
}

TEST(Savelpaletti, TahdittomaanKappaleeseenTuleeTahti)
{
    Kappale k = kappale({});
    ASSERT_TRUE(k.tahdit.isEmpty());
    Muokkaustila t = syöttötila();
    // With no bar to write in, the entry makes one; the cursor then stands after its first event.
    syötäSävel(k, t, *paletinKorkeus(k, 62));
    ASSERT_EQ(k.tahdit.size(), 1);
    EXPECT_EQ(kuvaus(k).front().substr(0, 2), "d4");
    EXPECT_EQ(t.kohdistin, (Kohdistin{0, 1}));

    Kappale tyhjä = kappale({});
    Muokkaustila t2 = syöttötila();
    t2.valittu = Sävelvalinta{0, 0}; // a stale selection reads nothing outside the song
    // Unlike an entry with no selection, one aimed at a missing event does nothing, so no bar is
    // made either.
    taukoPainettu(tyhjä, t2);
    EXPECT_TRUE(tyhjä.tahdit.isEmpty());
}
