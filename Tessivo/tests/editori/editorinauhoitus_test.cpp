// Recording from the MIDI keyboard in the editor, on a playback device whose
// clock the test moves and a keyboard fed by the test: the start bar, the
// take written into its track as one undo step, the keys the take holds, and
// a take whose track went away while it ran.

#include "SarvuSoitin/soitin/midikosketin.h"
#include "Tessivo/editori/editorinauhoitus.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "valemidiyhteys.h"
#include "valetoistolaite.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// At 120 a 4/4 bar lasts two seconds; no count-in, no clicks.
const Nauhoitusohjain::Asetukset asetukset{.tempo = 120, .esisyöttö = false, .metronomi = false};

// The song has bars 0 to 2, so a take that starts at bar 3 lies past its end and has to append.
// The members are built in the order they are declared, not in the order of the initialiser list.
class NauhoitusTesti : public ::testing::Test {
protected:
    explicit NauhoitusTesti(const Kappale& laulu = kappale({"c4 d4 e4 f4", "g4 a4 g4 f4", "e4 d4 c2"}))
        : e(laulu), kosketin(std::make_unique<ValeMidiyhteys>(std::make_shared<ValeMidiyhteys::Tila>())),
          nauhoitus(*e.dokumentti, *e.ohjain, laite, &kosketin)
    {
        // Runs before any test sets a cursor or a track, so what a test sets through muutaTilaa
        // comes last.
        e.ohjain->näytetty();
    }

    // Keys "60:0-1 62:1-2": note, from and to in seconds of the take.
    void soita(const std::string& sävelet)
    {
        // Needs a running take: the start is read from the take itself, and the seconds in the
        // string are counted from it on the device clock.
        const double alku = nauhoitus.ohjain()->nauhoite()->alku();
        QList<std::pair<double, MidiViesti>> viestit;
        for (const QString& sana : QString::fromStdString(sävelet).split(u' ', Qt::SkipEmptyParts)) {
            // Splitting at both signs turns "67:0-1" into 67, 0 and 1, so neither the note nor a
            // time can be negative.
            const QStringList osat = sana.split(QRegularExpression(QStringLiteral("[:-]")));
            const int sävel = osat.at(0).toInt();
            viestit.append({osat.at(1).toDouble(), MidiViesti::alas(sävel)});
            viestit.append({osat.at(2).toDouble(), MidiViesti::ylös(sävel)});
        }
        // The order of equal times matters. In "67:0-1 65:1-2" the release of 67 and the press of
        // 65 both fall at 1; the release was appended first, and a stable sort keeps it first.
        std::stable_sort(viestit.begin(), viestit.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [t, viesti] : viestit) {
            // The clock moves before the message goes in, so the device time and the time of the
            // message agree when päivitä runs. After the last event the clock stays there, which
            // is the moment the take ends at if the test stops it next.
            laite.nyt = alku + t;
            kosketin.välitä(viesti, alku + t);
            nauhoitus.päivitä();
        }
    }

    // kuvaus shows the bars of the first track, so the wanted track is swapped into that place
    // before it is read.
    Tekstit raidanTahdit(int raita) const { return kuvaus(e.kappale().vaihdettu(raita)); }

    // nauhoitus stands last because it is constructed from the other three: they exist before it
    // and outlive it.
    Editori e;
    Valetoistolaite laite;
    Midikosketin kosketin;
    EditoriNauhoitus nauhoitus;
};

} // namespace

TEST_F(NauhoitusTesti, Alkutahti)
{
    // The three bars hold 4, 4 and 3 events. Kohdistin{1, 4} is therefore behind bar 1 and the
    // take begins at bar 2, while {2, 3} is behind the whole song and gives 3, a bar that does not
    // exist yet. A chord place wins over the cursor; a selected note changes nothing.
    const struct {
        const char* nimi;
        std::optional<Kohdistin> kohdistin;
        std::optional<int> paikka;
        std::optional<Sävelvalinta> valittu;
        int alkutahti;
    } tapaukset[] = {
        {"after the last event of bar 1", Kohdistin{1, 4}, {}, {}, 2},
        {"at the first position of bar 1", Kohdistin{1, 0}, {}, {}, 1},
        {"inside bar 1", Kohdistin{1, 2}, {}, {}, 1},
        {"after the song's last event: appended", Kohdistin{2, 3}, {}, {}, 3},
        {"the chord place before the cursor", Kohdistin{0, 1}, 2, {}, 2},
        {"a selected note does not count", Kohdistin{0, 1}, {}, Sävelvalinta{2, 0}, 0},
        {"nothing", {}, {}, {}, 0},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // One editor serves all rows, so each row sets all three fields, the empty ones too.
        // Otherwise the chord place of one row would decide the next.
        e.muutaTilaa([&](Muokkaustila& tila) {
            tila.kohdistin = t.kohdistin;
            tila.valinta = t.paikka ? std::optional(Paikkavalinta{.tahti = *t.paikka, .sijoitus = {}}) : std::nullopt;
            tila.valittu = t.valittu;
        });
        EXPECT_EQ(nauhoitus.nauhoituksenAlkutahti(), t.alkutahti);
    }
}

TEST_F(NauhoitusTesti, OttoKirjoitetaanRaidalleYhtenaAskeleena)
{
    bool pysäytetty = false;
    int fokusoitu = 0;
    std::vector<int> kuullut;
    // päästä stays empty, so kuullut collects presses alone: four numbers for the eight messages
    // that soita sends below.
    nauhoitus.asetaYhteydet({.soita = [&](int m, const std::optional<Raitatieto>&) { kuullut.push_back(m); },
                             .päästä = {},
                             .pysäytäToisto = [&] { pysäytetty = true; },
                             .fokusoiSivu = [&] { ++fokusoitu; }});
    // The chord place is cleared because it would go before the cursor, which is to put the start
    // at bar 1.
    e.muutaTilaa([](Muokkaustila& t) {
        t.kohdistin = Kohdistin{1, 0};
        t.valinta = std::nullopt;
    });
    // Connected before the start, so the count of 2 further down is one signal for the start and
    // one for the end.
    QSignalSpy käynnissä(&nauhoitus, &EditoriNauhoitus::nauhoittaaMuuttui);
    nauhoitus.aloitaNauhoitus(asetukset);
    ASSERT_TRUE(nauhoitus.nauhoittaa());
    EXPECT_TRUE(pysäytetty) << "playback stops when a take begins";
    EXPECT_FALSE(nauhoitus.ohjain()->asetukset().jakopiste) << "no chords outside the split mode";
    EXPECT_EQ(kosketin.lainoja(), 1);

    // Keys go to the take: a typed note enters nothing.
    EXPECT_TRUE(e.paina("c"));
    // A quarter lasts half a second at 120, so one second is a half note and two seconds a whole
    // note. The six seconds fill three bars: g2 f2 replaces bar 1, e1 replaces bar 2 and d1
    // becomes a new bar 3. The cursor ends behind the single note of that bar, at {3, 1}.
    soita("67:0-1 65:1-2 64:2-4 62:4-6");
    EXPECT_EQ(kuullut, (std::vector<int>{67, 65, 64, 62}));
    // Read while the take still runs, so the difference of one below is the writing of the take
    // and nothing before it.
    const int askeleita = e.dokumentti->historia().count();
    EXPECT_TRUE(e.paina("␣")) << "Space ends the take";
    EXPECT_FALSE(nauhoitus.nauhoittaa());
    EXPECT_EQ(kosketin.lainoja(), 0);
    EXPECT_EQ(käynnissä.count(), 2);
    EXPECT_EQ(e.tahdit(), (Tekstit{"c4 d4 e4 f4", "g2 f2", "e1", "d1"}));
    EXPECT_EQ(e.dokumentti->historia().count(), askeleita + 1);
    EXPECT_EQ(e.tila().kohdistin, (Kohdistin{3, 1}));
    EXPECT_FALSE(e.tila().valinta);
    EXPECT_FALSE(e.tila().valittu);
    EXPECT_EQ(fokusoitu, 1);
    // Keys are the editor's again.
    e.paina("c");
    EXPECT_EQ(e.dokumentti->historia().count(), askeleita + 2);
}

TEST_F(NauhoitusTesti, JaetussaTilassaJakopisteMukaan)
{
    // The shared asetukset carry no split point, so the 55 expected below can come only from the
    // MIDI mode in the editor's state.
    e.muutaTilaa([](Muokkaustila& t) { t.midisyöte = Midisyöte(Midisyöttötila::jaettu, 55); });
    nauhoitus.aloitaNauhoitus(asetukset);
    EXPECT_EQ(nauhoitus.ohjain()->asetukset().jakopiste, 55);
    // Escape ends a take as Space does. No key was played and the clock did not move, so there is
    // no bar to write and no undo step.
    EXPECT_TRUE(e.paina("⎋"));
    EXPECT_FALSE(nauhoitus.nauhoittaa());
    EXPECT_EQ(e.dokumentti->historia().count(), 0) << "a take without bars leaves the song";
}

namespace {

// A song with a bass track (1) and a third track (2).
Kappale raidallinen()
{
    // Two bars, so a take of one bar leaves the second bar of its track empty: hence the "" in the
    // expected lists.
    Kappale k = kappale({"c4 d4 e4 f4", "g1"});
    k.lisääRaita(QStringLiteral("Basso"));
    k.lisääRaita(QStringLiteral("Rummut"));
    return k;
}

// Starts each test on track 1 with the cursor at the first position of bar 0, so takes are written
// from bar 0.
class RaitaNauhoitusTesti : public NauhoitusTesti {
protected:
    RaitaNauhoitusTesti() : NauhoitusTesti(raidallinen())
    {
        e.muutaTilaa([](Muokkaustila& t) {
            t.raita = 1;
            t.kohdistin = Kohdistin{0, 0};
        });
    }
    void poistaRaita(int raita)
    {
        // Changes a copy and hands it to the document, so a running take learns of the removal
        // through the document, as it would of any other edit.
        Kappale k = e.kappale();
        k.poistaRaita(raita);
        e.dokumentti->asetaKappale(k);
    }
};

} // namespace

TEST_F(RaitaNauhoitusTesti, RaidanVaihtoKesken)
{
    nauhoitus.aloitaNauhoitus(asetukset);
    // The visible track changes after the start. The take keeps the track it began with, and track
    // 0 must stay as it was.
    e.muutaTilaa([](Muokkaustila& t) { t.raita = 0; });
    soita("60:0-2");
    nauhoitus.lopetaNauhoitus();
    EXPECT_EQ(raidanTahdit(1), (Tekstit{"c1", ""})) << "the take goes to the track it was recorded on";
    EXPECT_EQ(raidanTahdit(0), (Tekstit{"c4 d4 e4 f4", "g1"}));
}

TEST_F(RaitaNauhoitusTesti, EdellinenRaitaPoistettiinKesken)
{
    e.muutaTilaa([](Muokkaustila& t) { t.raita = 2; });
    nauhoitus.aloitaNauhoitus(asetukset);
    // Removing track 1 moves the recorded track from 2 to 1, and raita() has to follow at once,
    // while the take still runs.
    poistaRaita(1);
    EXPECT_EQ(nauhoitus.raita(), 1);
    soita("62:0-2");
    nauhoitus.lopetaNauhoitus();
    // The count and the name show that index 1 is now the recorded track, so the bars read from it
    // below are the right ones.
    ASSERT_EQ(e.kappale().raitoja(), 2);
    EXPECT_EQ(e.kappale().raidanNimi(1), QStringLiteral("Rummut"));
    EXPECT_EQ(raidanTahdit(1), (Tekstit{"d1", ""}));
    EXPECT_EQ(raidanTahdit(0), (Tekstit{"c4 d4 e4 f4", "g1"}));
}

TEST_F(RaitaNauhoitusTesti, NauhoitettuRaitaPoistettiinKesken)
{
    QSignalSpy ilmoitukset(&nauhoitus, &EditoriNauhoitus::ilmoitus);
    nauhoitus.aloitaNauhoitus(asetukset);
    poistaRaita(1);
    // The take runs on without a track: keys are still played into it, and it is dropped when it
    // is stopped.
    EXPECT_FALSE(nauhoitus.raita());
    soita("60:0-2 62:2-4");
    // Copied after the removal, so the comparison covers what stopping does and not the removal
    // itself.
    const Kappale ennen = e.kappale();
    nauhoitus.lopetaNauhoitus();
    EXPECT_EQ(e.kappale(), ennen) << "the take is not written over another track";
    ASSERT_EQ(ilmoitukset.count(), 1);
    EXPECT_EQ(ilmoitukset.at(0).at(0).toString(), QStringLiteral("Nauhoitusta ei kirjoitettu"));
    // Undoing the removal does not bring a dropped take back either.
    EXPECT_FALSE(nauhoitus.nauhoittaa());
}

TEST(SeurattuRaita, RaitalistanMuutokset)
{
    const Kappale kolme = raidallinen();
    // Each row changes its own copy of the three tracks, so indices in the table refer to melody
    // 0, Basso 1 and Rummut 2 before the change.
    const auto muutettu = [&](auto muutos) {
        Kappale k = kolme;
        muutos(k);
        return k;
    };
    const struct {
        const char* nimi;
        Kappale jälkeen;
        int raita;
        std::optional<int> tulos;
    } tapaukset[] = {
        {"unchanged", kolme, 2, 2},
        {"renamed", muutettu([](Kappale& k) { k.nimeäRaita(2, QStringLiteral("Lyömäsoittimet")); }), 2, 2},
        {"moved up", muutettu([](Kappale& k) { k.siirräRaitaa(2, -1); }), 2, 1},
        {"neighbour moved down over it", muutettu([](Kappale& k) { k.siirräRaitaa(1, 1); }), 2, 1},
        {"a track before it removed", muutettu([](Kappale& k) { k.poistaRaita(1); }), 2, 1},
        {"a track after it removed", muutettu([](Kappale& k) { k.poistaRaita(2); }), 1, 1},
        {"itself removed", muutettu([](Kappale& k) { k.poistaRaita(1); }), 1, std::nullopt},
        {"a track added", muutettu([](Kappale& k) { k.lisääRaita(QStringLiteral("Uusi")); }), 2, 2},
        {"two removed at once", muutettu([](Kappale& k) {
             // The higher index goes first; removing 1 first would turn track 2 into 1. With two
             // tracks gone in one change even track 0, which is still there, is not followed.
             k.poistaRaita(2);
             k.poistaRaita(1);
         }),
         0, std::nullopt},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(seurattuRaita(kolme, t.jälkeen, t.raita), t.tulos);
    }
    // Of two identical tracks, which one went cannot be told.
    Kappale kaksoset = kappale({"c4"});
    kaksoset.lisääRaita(QStringLiteral("Raita"));
    kaksoset.lisääRaita(QStringLiteral("Raita"));
    Kappale yksi = kaksoset;
    // Track 1 did in fact stay, but the remaining track matches both old ones equally, so the
    // answer is empty rather than a guess.
    yksi.poistaRaita(2);
    EXPECT_EQ(seurattuRaita(kaksoset, yksi, 1), std::nullopt);
}

TEST_F(NauhoitusTesti, PoistuvaNauhoitusEiKirjoita)
{
    // On the heap, so the test chooses the moment it is destroyed while the document, the
    // controller and the keyboard live on.
    auto oma = std::make_unique<EditoriNauhoitus>(*e.dokumentti, *e.ohjain, laite, &kosketin);
    oma->aloitaNauhoitus(asetukset);
    laite.nyt += 0.5;
    // The key is pressed and not released, so the take is destroyed in the middle of a note,
    // without lopetaNauhoitus.
    kosketin.välitä(MidiViesti::alas(60), laite.nyt);
    oma.reset();
    // Destruction must give back both the MIDI keyboard and the typed keys, and must leave no undo
    // step.
    EXPECT_EQ(kosketin.lainoja(), 0);
    EXPECT_EQ(e.dokumentti->historia().count(), 0);
    EXPECT_TRUE(e.paina("c")) << "the editor takes keys again";
    EXPECT_EQ(e.dokumentti->historia().count(), 1);
}
