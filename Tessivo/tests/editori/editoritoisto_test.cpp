// Playback in the editor on a playback device whose clock the test moves,
// and the key sounds on the manual audio device.

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuSoitin/soitin/kasilaite.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/editori/editoritoisto.h"
#include "Tessivo/editori/nappainaanet.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "valetoistolaite.h"

#include <QAction>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// Three bars of four quarter notes at 120: each bar lasts two seconds.
class EditoriToistoTesti : public ::testing::Test {
protected:
    // The members are built in declaration order, so the song, page and device exist by the time
    // the playback is bound to them. Keep the playback declared last if members are added here.
    EditoriToistoTesti() : e(laulu()), toisto(new EditoriToisto(*e.dokumentti, *e.ohjain, sivu, laite))
    {
        sivu.resize(800, 400);
        sivu.naytaKappale(e.kappale());
        // With the note panel open and the cursor before the first note of bar 0, a pressed letter
        // is taken as a note. Each test therefore starts at bar 0 unless it moves the cursor or
        // selects something.
        e.muutaTilaa([](Muokkaustila& t) {
            t.paneeli = Paneeli::sävelet;
            t.kohdistin = Kohdistin{0, 0};
        });
    }

    // The counts in the tests come from this song: 4 + 4 + 3 = 11 notes, and 12 quarters of half a
    // second give 6 s. The last note is a half note that sounds from 5 s to 6 s.
    static Kappale laulu()
    {
        Kappale k = kappale({"c4 d4 e4 f4", "g4 a4 g4 f4", "e4 d4 c2"});
        k.tempo = 120;
        return k;
    }

    // One display frame at `t` seconds into the timeline.
    void kuva(double t)
    {
        // Times are relative to the start of the latest playback, so one must have been started
        // before a frame is asked for. The follow step is called directly and the test does not
        // wait for a timer.
        laite.nyt = laite.soitot.back().alku + t;
        toisto->seuraa();
    }

    Editori e;
    Kappalesivu sivu;
    Valetoistolaite laite;
    EditoriToisto* toisto; // a child of the page
};

} // namespace

TEST_F(EditoriToistoTesti, SeuraaTahtejaJaSaveliaJaPysahtyyLoppuun)
{
    QSignalSpy soi(toisto, &EditoriToisto::soiMuuttui);
    toisto->aloitaToisto();
    ASSERT_EQ(laite.soitot.size(), 1u);
    EXPECT_TRUE(toisto->soi());
    EXPECT_DOUBLE_EQ(laite.soitot[0].aikajana.kokonaiskesto, 6);
    EXPECT_EQ(soi.count(), 1);

    // Before the timeline starts no note is marked, although the playback has already been
    // started.
    kuva(-0.05); // the first 0.12 s before the timeline sounds
    EXPECT_FALSE(toisto->soiva());
    // Each row is a time with the bar and note expected there. At 3.7 s, bar 1 has run for 1.7 s,
    // and 1.7 / 0.5 gives index 3; at 5.2 s, bar 2 has run for 1.2 s, which falls in its half note
    // at index 2.
    const struct {
        double t;
        int tahti, indeksi;
    } kuvat[] = {{0.1, 0, 0}, {0.6, 0, 1}, {2.1, 1, 0}, {3.7, 1, 3}, {5.2, 2, 2}};
    for (const auto& k : kuvat) {
        SCOPED_TRACE(k.t);
        kuva(k.t);
        ASSERT_TRUE(toisto->soiva());
        EXPECT_EQ(toisto->soiva()->tahti, k.tahti);
        EXPECT_EQ(toisto->soiva()->indeksi, k.indeksi);
        EXPECT_EQ(sivu.soiva(), (Soivapaikka{k.tahti, k.indeksi})) << "the page highlights the sounding note";
    }
    EXPECT_EQ(laite.pysäytyksiä, 0);

    // Just past the 6 s the frame step itself ends the playback: it clears the highlight and stops
    // the device once.
    kuva(6.01);
    EXPECT_FALSE(toisto->soi());
    EXPECT_FALSE(toisto->soiva());
    EXPECT_FALSE(sivu.soiva());
    EXPECT_EQ(laite.pysäytyksiä, 1);
    // One signal for the start and one for the end; the frames in between send none.
    EXPECT_EQ(soi.count(), 2);
    EXPECT_FALSE(soi.last().at(0).toBool());
}

// The start bar is taken from the chord place first, then the selected note, then the cursor. With
// none of them, or with the cursor after the last note, it is bar 0.
TEST_F(EditoriToistoTesti, AlkutahtiEditorinTilasta)
{
    const struct {
        const char* nimi;
        std::function<void(Muokkaustila&)> tila;
        int alku;
    } rivit[] = {
        {"cursor in bar 1", [](Muokkaustila& t) { t.kohdistin = Kohdistin{1, 2}; }, 1},
        {"cursor at the end of the song", [](Muokkaustila& t) { t.kohdistin = Kohdistin{2, 3}; }, 0},
        {"selected note wins over the cursor",
         [](Muokkaustila& t) {
             // Bar 2 has three notes, so index 3 is the end of the song and would give bar 0 by
             // itself. The expected 1 can therefore only come from the selection.
             t.kohdistin = Kohdistin{2, 3};
             t.valittu = Sävelvalinta{1, 0};
         },
         1},
        {"chord place wins over the note",
         [](Muokkaustila& t) {
             t.valittu = Sävelvalinta{1, 0};
             t.valinta = Paikkavalinta{.tahti = 2};
         },
         2},
        {"nothing chosen", [](Muokkaustila& t) { t.kohdistin.reset(); }, 0},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.nimi);
        // The rows share one editor, so whatever the previous row chose has to be cleared before
        // the next one is applied.
        e.muutaTilaa([](Muokkaustila& t) {
            t.kohdistin = Kohdistin{0, 0};
            t.valittu.reset();
            t.valinta.reset();
        });
        e.muutaTilaa(r.tila);
        EXPECT_EQ(toisto->toistonAlkutahti(), r.alku);
        toisto->aloitaToisto();
        ASSERT_FALSE(laite.soitot.back().aikajana.paikat.isEmpty());
        // The timeline handed to the device must begin in that bar too, not just the answer of the
        // query above.
        EXPECT_EQ(laite.soitot.back().aikajana.paikat.first().tahti, r.alku);
        toisto->pysäytäToisto();
    }
}

TEST_F(EditoriToistoTesti, KappaleenMuutosPysayttaa)
{
    toisto->aloitaToisto();
    kuva(0.1);
    ASSERT_TRUE(toisto->soiva());
    EXPECT_TRUE(e.paina("g")); // a note typed at the cursor
    EXPECT_FALSE(toisto->soi());
    EXPECT_FALSE(toisto->soiva());
    EXPECT_FALSE(sivu.soiva());
    EXPECT_EQ(laite.pysäytyksiä, 1);

    // Undo is a change of the song as well.
    toisto->aloitaToisto();
    // This takes back the typed note. The stop count goes from 1 to 2 because the undo ends the
    // second playback just as typing ended the first.
    e.dokumentti->historia().undo();
    EXPECT_FALSE(toisto->soi());
    EXPECT_EQ(laite.pysäytyksiä, 2);
}

TEST_F(EditoriToistoTesti, ToinenToistoVieLaitteenPysayttamatta)
{
    toisto->aloitaToisto();
    kuva(0.1);
    // The device now belongs to another playback. The editor notices at its next frame and clears
    // its own state, but must not stop the device, as that would silence the other one.
    laite.vieToisaalle();
    kuva(0.2);
    EXPECT_FALSE(toisto->soi());
    EXPECT_FALSE(sivu.soiva());
    EXPECT_EQ(laite.pysäytyksiä, 0) << "the other playback goes on";
    // The frame timer is off: later frames change nothing.
    kuva(0.3);
    EXPECT_EQ(laite.pysäytyksiä, 0);
}

TEST_F(EditoriToistoTesti, SuljettuIkkunaHiljentaaVainOmansa)
{
    toisto->aloitaToisto();
    // Deleting a child object also removes it from its parent, so the page will not delete it a
    // second time.
    delete toisto;
    EXPECT_EQ(laite.pysäytyksiä, 1);

    toisto = new EditoriToisto(*e.dokumentti, *e.ohjain, sivu, laite);
    toisto->aloitaToisto();
    laite.vieToisaalle();
    delete toisto;
    // The fixture member would otherwise keep pointing at the deleted object.
    toisto = nullptr;
    EXPECT_EQ(laite.pysäytyksiä, 1) << "the playback that took over goes on";
}

TEST_F(EditoriToistoTesti, KomentoVaihtaaToistoaJaTekstiaan)
{
    QAction* komento = toistokomento(*toisto, &sivu);
    EXPECT_EQ(komento->objectName(), QStringLiteral("editori.soita"));
    EXPECT_TRUE(komento->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Return)));
    EXPECT_EQ(komento->text(), QStringLiteral("Soita"));
    // The same command starts and stops: the first trigger plays and changes the text to the stop
    // word, the second stops the device and restores it.
    komento->trigger();
    EXPECT_TRUE(toisto->soi());
    EXPECT_EQ(komento->text(), QStringLiteral("Pysäytä"));
    komento->trigger();
    EXPECT_FALSE(toisto->soi());
    EXPECT_EQ(laite.pysäytyksiä, 1);
    EXPECT_EQ(komento->text(), QStringLiteral("Soita"));
}

TEST_F(EditoriToistoTesti, MykistettyMelodiaJaTyhjaKappale)
{
    // Counts the sounds of track 0, the melody, in the timeline most recently given to the device.
    const auto melodianSävelet = [this] {
        return std::count_if(laite.soitot.back().aikajana.sävelet.begin(), laite.soitot.back().aikajana.sävelet.end(),
                             [](const Aikajana::Soiva& s) { return s.raita == 0; });
    };
    toisto->aloitaToisto();
    EXPECT_EQ(melodianSävelet(), 11);
    toisto->pysäytäToisto();
    // The source is set between two playbacks and takes effect at the next start. Track 0 is
    // muted, which removes its sounds but not the places that the highlight follows.
    toisto->asetaRaitalähde([] { return Toistoraidat{.mykistetyt = {0}}; });
    toisto->aloitaToisto();
    EXPECT_EQ(melodianSävelet(), 0) << "the muted melody is not heard";
    EXPECT_EQ(laite.soitot.back().aikajana.paikat.size(), 11) << "its places are still followed";
    toisto->pysäytäToisto();

    // A song without notes has nothing to play: the button keeps offering play.
    e.dokumentti->asetaKappale(Kappale());
    toisto->aloitaToisto();
    EXPECT_FALSE(toisto->soi());
    // Still the two playbacks from above: for an empty song the device is not asked to play at
    // all.
    EXPECT_EQ(laite.soitot.size(), 2u);
}

TEST(Nappainaanet, KirjoitettuSavelKuuluuJaAsetusHiljentaa)
{
    Äänisessio sessio;
    // Both the device and its fallback are manual ones, and the clock stands still at 1000, so the
    // test depends neither on sound hardware nor on real time.
    Äänipalaute ääni({.laite = [] { return std::make_unique<Käsilaite>(); },
                      .varalaite = [] { return std::make_unique<Käsilaite>(); },
                      .nyt = [] { return 1000.0; },
                      .sessio = &sessio,
                      .vahti = false});
    Editori e(kappale({"c4 d4"}));
    // The bar has two notes, so index 2 is the place after them and the typed note is added at the
    // end.
    e.muutaTilaa([](Muokkaustila& t) {
        t.paneeli = Paneeli::sävelet;
        t.kohdistin = Kohdistin{0, 2};
    });
    // A stored value would hide the default that is checked below.
    Asetus::poista(QStringLiteral("äänipalaute"));
    kytkeNäppäinäänet(*e.ohjain, ääni);
    EXPECT_TRUE(ääni.päällä()) << "on by default";
    e.paina("e");
    const auto soivat = ääni.äänet().soivat();
    ASSERT_FALSE(soivat.empty());
    EXPECT_EQ(soivat.back().palaute, 64);

    Asetus::aseta(QStringLiteral("äänipalaute"), false);
    EXPECT_FALSE(ääni.päällä());
    // The sizes are compared because the list need not be empty: the note from the earlier press
    // may still be in it.
    const size_t ennen = ääni.äänet().soivat().size();
    e.paina("f");
    EXPECT_EQ(ääni.äänet().soivat().size(), ennen) << "silent while the setting is off";
    // Removing the setting brings back the default and leaves nothing stored for the tests that
    // follow.
    Asetus::poista(QStringLiteral("äänipalaute"));
    EXPECT_TRUE(ääni.päällä());
}
