// MIDI notes and chords in the editor, sent from a fake MIDI source through
// the shared keyboard's own path to the main thread.

#include "SarvuSoitin/soitin/midikosketin.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/editori/editorimidi.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "valemidiyhteys.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// Joins a fake connection, a real keyboard object and an editor, and writes down the sounds asked
// for instead of playing them. A test opens a song with avaa(), plays keys with soita() and then
// reads the editor and the lists.
class EditoriMidiTesti : public ::testing::Test {
protected:
    // Fresh settings for each test, so a MIDI mode chosen in one does not reach the next.
    EditoriMidiTesti() { Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>()); }

    // An editor on the song, receiving the fake keyboard, its sounds written down.
    void avaa(const Kappale& kappale)
    {
        // The steps build on each other: the MIDI part needs the shown editor's document and
        // controller, and the sounds are set before the keyboard is connected, so the first key is
        // already recorded.
        e = std::make_unique<Editori>(kappale);
        e->ohjain->näytetty();
        midi = std::make_unique<EditoriMidi>(*e->dokumentti, *e->ohjain);
        midi->asetaÄänet({.soita = [this](int m, const std::optional<Raitatieto>&) { kuullut.push_back(m); },
                          .päästä = [this](int m) { päästetyt.push_back(m); },
                          .soitaSointu = [this](const Sointu& s) { soinnut.append(s.nimi); }});
        midi->vastaanota(kosketin);
    }

    // Keys as "+60 +64 -60": down or up, sent from the source's own thread.
    void soita(const std::string& näppäimet)
    {
        for (const QString& sana : QString::fromStdString(näppäimet).split(u' ', Qt::SkipEmptyParts)) {
            // The sign is cut off and the rest is the note number: "+60" gives the bytes 0x90, 60,
            // 100 and "-60" gives 0x80, 60, 100. These are note on and note off on the first
            // channel.
            const auto sävel = std::uint8_t(sana.mid(1).toInt());
            yhteys->lähetä({std::uint8_t(sana.startsWith(u'+') ? 0x90 : 0x80), sävel, 100}, 0);
        }
        // Delivers what waits for the main thread, so a test can check the result as soon as
        // soita() returns.
        QCoreApplication::processEvents();
    }

    // The test keeps this state to send keys through, while the keyboard owns the connection made
    // from it. It must stay above the keyboard, whose initialiser uses it.
    std::shared_ptr<ValeMidiyhteys::Tila> yhteys = std::make_shared<ValeMidiyhteys::Tila>();
    Midikosketin kosketin{std::make_unique<ValeMidiyhteys>(yhteys)};
    std::unique_ptr<Editori> e;
    // Declared after the keyboard and the editor, so it is destroyed before them and can still let
    // go of both.
    std::unique_ptr<EditoriMidi> midi;
    std::vector<int> kuullut, päästetyt;
    QStringList soinnut;
};

} // namespace

TEST_F(EditoriMidiTesti, SavelTuleeKohdistimeenJaSoiPohjassa)
{
    avaa(kappale({"c4 d4"}));
    e->muutaTilaa([](Muokkaustila& t) { t.paneeli = Paneeli::soinnut; });
    soita("+60");
    // The bar holds two notes and the cursor stands after them, so key 60 becomes the third note,
    // at index 2.
    EXPECT_EQ(e->tahdit(), Tekstit{"c4 d4 c4"});
    EXPECT_EQ(e->kappale().tahdit[0].tapahtumat[2].sävel()->oktaavi, Oktaavi::yksiviivainen);
    // The test began in the chord palette; entering a note changes it to the notes.
    EXPECT_EQ(e->tila().paneeli, Paneeli::sävelet);
    EXPECT_EQ(e->tila().kohdistin, (Kohdistin{0, 3}));
    EXPECT_EQ(kuullut, std::vector<int>{60});
    EXPECT_TRUE(päästetyt.empty()) << "the note sounds while the key is held";
    soita("+66 -60 -66"); // a second key while the first is held: f sharp in C major
    EXPECT_EQ(e->tahdit(), Tekstit{"c4 d4 c4 f4"});
    // Key 66 is written as f with a sharp. The bar's text shows just "f4", so the accidental is
    // checked separately.
    EXPECT_EQ(e->kappale().tahdit[0].tapahtumat[3].sävel()->etumerkki, Etumerkki::ylennys);
    EXPECT_EQ(päästetyt, (std::vector<int>{60, 66}));
    EXPECT_EQ(e->dokumentti->historia().count(), 2);

    // Outside the notes the notation writes: nothing changes, nothing sounds.
    kuullut.clear();
    soita("+30 -30 +100 -100");
    EXPECT_EQ(e->tahdit(), Tekstit{"c4 d4 c4 f4"});
    EXPECT_TRUE(kuullut.empty());
}

TEST_F(EditoriMidiTesti, ValittuSavelSaaKorkeudenJaValintaPysyy)
{
    avaa(kappale({"c4 d4 e4", "f4"}));
    // The selected note is d4 in bar 0 and the cursor is in another bar, so the result shows which
    // of them the key acts on.
    e->muutaTilaa([](Muokkaustila& t) {
        t.valittu = Sävelvalinta{0, 1};
        t.kohdistin = Kohdistin{1, 1};
    });
    soita("+67 -67");
    // Key 67 turns d4 into g4 in place: the pitch changes, the length stays, and bar 1 gets no new
    // note.
    EXPECT_EQ(e->tahdit(), (Tekstit{"c4 g4 e4", "f4"}));
    EXPECT_EQ(e->tila().valittu, (Sävelvalinta{0, 1}));
    EXPECT_EQ(e->tila().kohdistin, (Kohdistin{1, 1}));
    EXPECT_EQ(kuullut, std::vector<int>{67});
}

TEST_F(EditoriMidiTesti, SointutilaSijoittaaSoinnunJaSiirtaaPaikkaa)
{
    Asetus::aseta(QStringLiteral("midi.tila"), QStringLiteral("soinnut"));
    avaa(kappale({"c4 d4 e4 f4", "g1"}));
    EXPECT_EQ(e->tila().midisyöte.tila, Midisyöttötila::soinnut);
    // The keys go down and come up in two calls, so the state while the chord is held can be
    // checked between them.
    soita("+60 +64 +67");
    EXPECT_TRUE(kuullut.empty()) << "held chord keys do not sound alone";
    soita("-60 -64 -67");
    // Keys 60, 64 and 67 are c, e and g, placed as the chord C. The chord sounds once as a whole,
    // in place of its separate notes.
    EXPECT_EQ(nimet(e->kappale().tahdit[0].soinnut), Tekstit{"C"});
    EXPECT_EQ(soinnut, QStringList{QStringLiteral("C")});
    EXPECT_EQ(e->tila().paneeli, Paneeli::soinnut);
    ASSERT_TRUE(e->tila().valinta);
    EXPECT_GT(e->tila().valinta->sijoitus.isku, 0.0) << "the chord place moves on";
    // The chord keys leave the melody as it was.
    EXPECT_EQ(e->tahdit(), (Tekstit{"c4 d4 e4 f4", "g1"}));
}

TEST_F(EditoriMidiTesti, JaetussaTilassaVasenKasiSoinnutOikeaMelodia)
{
    Asetus::aseta(QStringLiteral("midi.tila"), QStringLiteral("jaettu"));
    avaa(kappale({"c4 d4 e4 f4", "g4"}));
    // The left hand's first key goes down with the cursor after g in bar 1;
    // the right hand then enters two notes before the chord is let go.
    soita("+48 +52 +72 -72 +74 -74 +55 -48 -52 -55");
    // The low keys 48, 52 and 55 make up the chord, and the high keys 72 and 74 go into the melody
    // as c4 and d4, though they come in the middle of the chord.
    EXPECT_EQ(e->tahdit(), (Tekstit{"c4 d4 e4 f4", "g4 c4 d4"}));
    ASSERT_EQ(e->kappale().tahdit[1].soinnut.size(), 1);
    EXPECT_EQ(nimet(e->kappale().tahdit[1].soinnut), Tekstit{"C"});
    // The place is fixed when key 48 goes down, one beat into the bar after g4. Taken when the
    // chord is let go, it would be beat 3.
    EXPECT_DOUBLE_EQ(e->kappale().tahdit[1].soinnut[0].isku, 1.0) << "where the melody stood at the first key";
    EXPECT_EQ(e->tila().paneeli, Paneeli::sävelet);
    EXPECT_EQ(e->tila().kohdistin, (Kohdistin{1, 3}));
    // The remembered place is dropped once the chord is set, so the next chord starts from its own
    // first key.
    EXPECT_FALSE(midi->soinnunPaikka());
}

TEST_F(EditoriMidiTesti, JaetussaTilassaTaydenViimeisenTahdinJalkeenUusiTahti)
{
    Asetus::aseta(QStringLiteral("midi.tila"), QStringLiteral("jaettu"));
    avaa(kappale({"c4 d4 e4 f4"}));
    soita("+50 +53 +57 -50 -53 -57");
    // The only bar is full, so the chord needs a new one after it. The bar and the chord share one
    // undo step, and undoing leaves no empty bar behind.
    ASSERT_EQ(e->kappale().tahdit.size(), 2);
    EXPECT_EQ(nimet(e->kappale().tahdit[1].soinnut), Tekstit{"Dm"});
    EXPECT_EQ(e->dokumentti->historia().count(), 1);
}

TEST_F(EditoriMidiTesti, TilanVaihtoUnohtaaPohjassaOlevatJakopisteEi)
{
    Asetus::aseta(QStringLiteral("midi.tila"), QStringLiteral("soinnut"));
    avaa(kappale({"c4"}));
    soita("+60 +64");
    // The split point changes while two keys are down, and the editor takes it from the settings
    // without being reopened.
    Asetus::aseta(QStringLiteral("midi.jakopiste"), 67);
    EXPECT_EQ(e->tila().midisyöte.jakopiste, 67);
    EXPECT_TRUE(e->tila().midisyöte.sointuKesken()) << "a new split point keeps the held keys";
    Asetus::aseta(QStringLiteral("midi.tila"), QStringLiteral("jaettu"));
    EXPECT_EQ(e->tila().midisyöte.tila, Midisyöttötila::jaettu);
    EXPECT_FALSE(e->tila().midisyöte.sointuKesken()) << "another mode forgets them";
    // These releases belong to keys pressed in the earlier mode, and they must not place a chord
    // from what was held then.
    soita("-60 -64");
    EXPECT_TRUE(e->kappale().tahdit[0].soinnut.isEmpty());
}

TEST_F(EditoriMidiTesti, SanakenttaAukiVainPaastaa)
{
    avaa(kappale({"c4"}));
    // An open words field keeps MIDI notes out of the song.
    e->muutaTilaa([](Muokkaustila& t) { t.sanatMuokattavana = 0; });
    soita("+62 -62");
    EXPECT_EQ(e->tahdit(), Tekstit{"c4"});
    EXPECT_TRUE(kuullut.empty());
    // Releases still get through, so a note that began before the field was opened can end.
    EXPECT_EQ(päästetyt, std::vector<int>{62});
}

TEST_F(EditoriMidiTesti, ViimeksiNaytettyVastaanottaaJaSuljettuIrrottaa)
{
    avaa(kappale({"c4"}));
    Editori toinen(kappale({"e4"}));
    toinen.ohjain->näytetty();
    auto toisenMidi = std::make_unique<EditoriMidi>(*toinen.dokumentti, *toinen.ohjain);
    // Connecting the second editor replaces the first as the keyboard's receiver; the first one
    // still exists but gets no keys.
    toisenMidi->vastaanota(kosketin);
    soita("+62 -62");
    EXPECT_EQ(toinen.tahdit(), Tekstit{"e4 d4"});
    EXPECT_EQ(e->tahdit(), Tekstit{"c4"});
    toisenMidi.reset();
    EXPECT_FALSE(kosketin.vastaanottaja) << "a closed window leaves no receiver";
    // The keyboard does not return to the earlier editor by itself when the receiver closes; it
    // has to be connected again.
    midi->vastaanota(kosketin);
    soita("+64 -64");
    EXPECT_EQ(e->tahdit(), Tekstit{"c4 e4"});
    // A closing window that is not the receiver leaves the receiver alone.
    Editori kolmas(kappale({"c4"}));
    { const EditoriMidi kolmannenMidi(*kolmas.dokumentti, *kolmas.ohjain); }
    // The third editor's MIDI part was built and destroyed without being connected, so its end
    // must not clear the first editor's place.
    EXPECT_TRUE(kosketin.vastaanottaja);
}
