// Recording from the MIDI keyboard: the record command's settings and what
// it hands over, the overlay's status and preview over a recorder on a
// device whose clock the test moves, and the editor window's MIDI menu and
// record command on a machine without a MIDI sequencer.

#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuSoitin/soitin/midikosketin.h"
#include "SarvuSoitin/soitin/nauhoitusmalli.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/perusta/esisyotto.h"
#include "Tessivo/midi/nauhoitusesikatselu.h"
#include "Tessivo/midi/nauhoituskerros.h"
#include "Tessivo/midi/nauhoituspainike.h"
#include "Tessivo/midi/nauhoitusvalinnat.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "kieli.h"
#include "valemidiyhteys.h"
#include "valetoistolaite.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace muokkaustesti;

// The song's own tempo wins over the saved one, and the saved one over 100. The three checks add
// one source at a time: nothing set gives 100, the setting gives 120, and the song's 92 then beats
// the setting.
TEST(Nauhoitusvalinnat, AvaustempoJaAskeleet)
{
    TyhjatAsetukset asetukset;
    Kappale k;
    EXPECT_EQ(Nauhoitusvalinnat::avaustempo(k), 100);
    Asetus::aseta(QStringLiteral("tempo"), 120.0);
    EXPECT_EQ(Nauhoitusvalinnat::avaustempo(k), 120);
    k.tempo = 92;
    EXPECT_EQ(Nauhoitusvalinnat::avaustempo(k), 92);

    // Steps of five held within 40 to 200: 198 + 5 = 203 becomes 200, 42 - 5 = 37 becomes 40, and
    // 250 comes back into range even when stepped up. A tempo that is not a number steps from 100,
    // so up gives 105.
    const struct {
        double tempo;
        int suunta;
        double tulos;
    } askeleet[] = {{92, 1, 97}, {92, -1, 87}, {198, 1, 200}, {42, -1, 40}, {250, 1, 200}, {NAN, 1, 105}};
    for (const auto& a : askeleet) {
        SCOPED_TRACE(a.tempo);
        EXPECT_EQ(Nauhoitusvalinnat::askella(a.tempo, a.suunta), a.tulos);
    }
    // The fraction is cut off, not rounded: 97.6 shows as 97. A tempo that is not finite shows a
    // dash instead of a number.
    EXPECT_EQ(Nauhoitusvalinnat::tempoteksti(97.6), QStringLiteral("97"));
    EXPECT_EQ(Nauhoitusvalinnat::tempoteksti(INFINITY), QStringLiteral("–"));
}

TEST(Nauhoitusvalinnat, AsetuksetKappaleestaJaValinnoista)
{
    TyhjatAsetukset asetukset;
    Kappale k;
    k.tahtilaji = {3, 4};
    k.sävellaji = Sävellaji{Sävelnimi::g, std::nullopt, Sävellaji::Laatu::duuri};
    // A tempo above the range is held to 200 here too, so a caller may pass an unchecked number.
    // The other values come from the empty settings and so show the defaults.
    Nauhoitusohjain::Asetukset a = Nauhoitusvalinnat::asetukset(k, 250);
    EXPECT_EQ(a.tempo, 200);
    EXPECT_EQ(a.tahtilaji, k.tahtilaji);
    EXPECT_EQ(a.sävellaji, k.sävellaji);
    EXPECT_TRUE(a.esisyöttö);
    EXPECT_TRUE(a.metronomi);
    EXPECT_EQ(a.pyöristys, Rytmikvantisointi::Pyöristys::selkeä);
    EXPECT_FALSE(a.jakopiste);

    // The setters write to the settings, and asetukset() reads them again at the next call;
    // nothing is passed between the two by hand.
    Nauhoitusvalinnat::asetaEsisyöttö(false);
    Nauhoitusvalinnat::asetaPyöristys(Rytmikvantisointi::Pyöristys::tarkka);
    EXPECT_EQ(Asetus::teksti(QStringLiteral("nauhoitus.pyoristys")), QStringLiteral("tarkka"));
    // Not a number cannot be held to a range by comparing, so it falls back to 100 instead of
    // ending at 40 or 200.
    a = Nauhoitusvalinnat::asetukset(k, NAN);
    EXPECT_EQ(a.tempo, 100);
    EXPECT_FALSE(a.esisyöttö);
    EXPECT_EQ(a.pyöristys, Rytmikvantisointi::Pyöristys::tarkka);
    Asetus::aseta(QStringLiteral("nauhoitus.pyoristys"), QStringLiteral("sumea"));
    EXPECT_EQ(Nauhoitusvalinnat::pyöristys(), Rytmikvantisointi::Pyöristys::selkeä) << "an unknown value falls back";
}

namespace {

// The record command in a window, with its callbacks bound to fields the test can change. The
// callbacks capture this, so the struct must stay where it was built.
struct Painike {
    Painike()
        : painike([this] { return kappale; }, [this] { return jaettu; },
                  [this](const Nauhoitusohjain::Asetukset& a) { aloitukset.push_back(a); }, &ikkuna)
    {
        ikkuna.resize(400, 300);
    }

    // Looks in the popover open at the moment, by type and object name. The result is null when
    // the popover is closed or has no such part, so a caller that dereferences it must have the
    // popover open.
    template <class T>
    T* osa(const char* nimi) const
    {
        return painike.popover() ? painike.popover()->findChild<T*>(QString::fromUtf8(nimi)) : nullptr;
    }

    TyhjatAsetukset asetukset;
    QWidget ikkuna;
    Kappale kappale;
    // Read through a callback, so a change made by the test shows the next time the popover opens.
    bool jaettu = false;
    std::vector<Nauhoitusohjain::Asetukset> aloitukset;
    // Declared last: it is built after the fields its callbacks read, and destroyed before the
    // window it was given.
    Nauhoituspainike painike;
};

} // namespace

TEST(Nauhoituspainike, KomentoJaPopover)
{
    Painike p;
    QAction* komento = p.painike.komento();
    EXPECT_EQ(komento->objectName(), QStringLiteral("nauhoitus.avaa"));
    EXPECT_EQ(komento->text(), QStringLiteral("Nauhoita"));
    EXPECT_EQ(komento->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    // The text is compared up to the bracket, which leaves the tempo after it free.
    EXPECT_TRUE(komento->toolTip().startsWith(QStringLiteral("Nauhoita melodia MIDI-koskettimelta tempossa (")));

    // Set after the button was built, so the 120 below shows that the tempo is read at opening and
    // not at construction.
    Asetus::aseta(QStringLiteral("tempo"), 120.0);
    komento->trigger();
    ASSERT_TRUE(p.painike.popover());
    EXPECT_GE(p.painike.popover()->minimumWidth(), 320);
    EXPECT_EQ(p.osa<QLabel>("nauhoitus.tempo")->text(), QStringLiteral("120"));
    EXPECT_FALSE(p.osa<QLabel>("nauhoitus.jaettu")) << "the split note only in split mode";

    // Switches and rounding write the lasting choices at once.
    p.osa<QCheckBox>("nauhoitus.metronomi")->setChecked(false);
    // Relies on the order of the choices: index 1 is the one saved as "tarkka".
    p.osa<QComboBox>("nauhoitus.pyoristys")->setCurrentIndex(1);
    // The fallback is true, so a false result can come only from a written value.
    EXPECT_FALSE(Asetus::totuusarvo(QStringLiteral("nauhoitus.metronomi"), true));
    EXPECT_EQ(Asetus::teksti(QStringLiteral("nauhoitus.pyoristys")), QStringLiteral("tarkka"));

    // Closed without starting; the song's own tempo shows at the next opening.
    p.painike.popover()->close();
    p.kappale.tempo = 92;
    p.jaettu = true;
    // The song's 92 now beats the saved 120, while the metronome and rounding come back from the
    // settings written above.
    p.painike.avaa();
    EXPECT_EQ(p.osa<QLabel>("nauhoitus.tempo")->text(), QStringLiteral("92"));
    EXPECT_FALSE(p.osa<QCheckBox>("nauhoitus.metronomi")->isChecked());
    EXPECT_EQ(p.osa<QComboBox>("nauhoitus.pyoristys")->currentIndex(), 1);
    EXPECT_TRUE(p.osa<QLabel>("nauhoitus.jaettu"));
    // A step changes the tempo of the coming take alone: 92 + 5 = 97 is handed over at the start,
    // and the song keeps 92.
    p.osa<QToolButton>("nauhoitus.tempo.ylos")->click();
    EXPECT_EQ(p.osa<QLabel>("nauhoitus.tempo")->text(), QStringLiteral("97"));
    EXPECT_TRUE(p.aloitukset.empty());

    p.osa<QPushButton>("nauhoitus.aloita")->click();
    // Lets queued events run before the start and the closed popover are checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(p.aloitukset.size(), 1u);
    EXPECT_EQ(p.aloitukset[0].tempo, 97);
    EXPECT_FALSE(p.aloitukset[0].metronomi);
    EXPECT_FALSE(p.aloitukset[0].jakopiste) << "the editor fills in the split point";
    EXPECT_FALSE(p.painike.popover()) << "the popover closes first";
    EXPECT_EQ(p.kappale.tempo, 92) << "the song's tempo is not changed";
}

TEST(Nauhoitusesikatselu, TilatekstiJaEsikatselu)
{
    using T = Nauhoitusohjain::Tila;
    // The bar index counts from zero, so 6 reads as bar 7. With no bar yet the text says bar 1,
    // and outside recording the index is ignored, as with the finished take below.
    EXPECT_EQ(Nauhoitusesikatselu::tilateksti(T::nauhoittaa, 6), QStringLiteral("Nauhoitetaan · tahti 7"));
    EXPECT_EQ(Nauhoitusesikatselu::tilateksti(T::nauhoittaa, std::nullopt), QStringLiteral("Nauhoitetaan · tahti 1"));
    EXPECT_EQ(Nauhoitusesikatselu::tilateksti(T::esisyöttö, std::nullopt), QStringLiteral("Esisyöttö"));
    EXPECT_EQ(Nauhoitusesikatselu::tilateksti(T::valmis, 3), QStringLiteral("Nauhoitus"));

    QList<Tahti> tahdit;
    for (const char* t : {"c1", "d1", "e1", "f1", "g1", "a1"})
        tahdit.append(tahti(t));
    // Of the six one-note bars the last four are kept, so c1 and d1 drop out. The time signature
    // is the one passed in.
    const Kappale k = Nauhoitusesikatselu::kappale(tahdit, {3, 4});
    EXPECT_EQ(kuvaus(k), (Tekstit{"e1", "f1", "g1", "a1"}));
    EXPECT_EQ(k.laji, Kappalelaji::sarvu);
    EXPECT_FALSE(k.tempo);
    EXPECT_EQ(k.tahtilaji, (Tahtilaji{3, 4}));

    // A chord in the second bar, no longer shown, still brings the chord lane in split mode.
    tahdit[1].soinnut.append(Tahdinsointu{.isku = 0, .sointu = Sointu{}, .tavuankkuri = {}, .osuus = {}});
    // Takes the full list of bars, not the four shown; otherwise the chord lane would vanish once
    // its chord scrolled out. Without a split point the chord makes no difference.
    EXPECT_EQ(Nauhoitusesikatselu::näkymä(tahdit, std::nullopt), Näkymä::nuotit);
    EXPECT_EQ(Nauhoitusesikatselu::näkymä(tahdit, 60), Näkymä::melodia);
    EXPECT_EQ(Nauhoitusesikatselu::korkeus(Näkymä::melodia), 94);
    EXPECT_EQ(Nauhoitusesikatselu::korkeus(Näkymä::nuotit), 70);
    EXPECT_EQ(Nauhoitusesikatselu::mittakaava(340), 0.5);
    // Growing in step with the width from 0.5 at 340 would give about 5.9 here, so the scale has
    // an upper limit of 1.4.
    EXPECT_EQ(Nauhoitusesikatselu::mittakaava(4000), 1.4);
}

namespace {

// A take running at 120 on a device whose clock the test moves, with the
// overlay over it, as the editor window shows it.
struct Kaynnissa {
    // Members are built in the order they are declared, so the device and the keyboard exist
    // before the recorder that uses them, and the recorder before its model. The take starts in
    // the body, when the model is already in place.
    explicit Kaynnissa(bool esisyöttö)
        : ohjain(laite, &kosketin, {.tempo = 120, .esisyöttö = esisyöttö, .metronomi = false}), malli(ohjain)
    {
        ohjain.aloita();
    }
    TyhjatAsetukset asetukset;
    Valetoistolaite laite;
    Midikosketin kosketin{std::make_unique<ValeMidiyhteys>(std::make_shared<ValeMidiyhteys::Tila>())};
    Nauhoitusohjain ohjain;
    NauhoitusMalli malli;
};

} // namespace

TEST(Nauhoituskerros, SeuraaNauhoitustaJaPysayttaa)
{
    Kaynnissa k(true);
    Valetoistolaite& laite = k.laite;
    Nauhoitusohjain& ohjain = k.ohjain;
    Nauhoituskerros kerros(k.malli, {4, 4});
    kerros.resize(800, 200);
    // Looks the label up at each call, so it gives the text of that moment.
    const auto tila = [&] { return kerros.findChild<QLabel*>(QStringLiteral("nauhoitus.tila"))->text(); };
    // The take was started before the overlay was made, so the overlay has to pick up the state
    // already in force, without an update.
    EXPECT_EQ(tila(), QStringLiteral("Esisyöttö"));
    EXPECT_EQ(kerros.esikatselu()->height(), 70);
    EXPECT_FALSE(kerros.esikatselu()->nuotit());

    // The seventh bar of the take, whatever the start bar in the song; a key
    // held from the start keeps the take going.
    k.kosketin.välitä(MidiViesti::alas(60), ohjain.nauhoite()->alku());
    // At 120 a beat lasts 0.5 s and a bar of four 2.0 s. Six bars and half a second is 12.5 s,
    // inside the bar with index 6.
    laite.nyt = ohjain.nauhoite()->alku() + 6 * 2.0 + 0.5;
    // Moving the clock does nothing by itself; the recorder reads it on this call, and the label
    // follows.
    ohjain.päivitä();
    EXPECT_EQ(tila(), QStringLiteral("Nauhoitetaan · tahti 7"));
    kerros.grab(); // paints with the preview

    kerros.findChild<QPushButton*>(QStringLiteral("nauhoitus.pysäytä"))->click();
    // Checked without running the event loop: the click stops the take at once.
    EXPECT_EQ(ohjain.tila(), Nauhoitusohjain::Tila::valmis);
    EXPECT_EQ(tila(), QStringLiteral("Nauhoitus"));
    EXPECT_EQ(kerros.findChild<QPushButton*>(QStringLiteral("nauhoitus.pysäytä"))->shortcut(),
              QKeySequence(Qt::Key_Escape));
}

// The count-in over the preview is the presentation's count-in view: the
// number the recorder counts, sized for 200 × 120, the 1 in the accent
// colour, the others dark on the light preview, and read aloud.
TEST(Nauhoituskerros, EsisyottoOnEsityksenLaskuri)
{
    Kaynnissa k(true);
    Valetoistolaite& laite = k.laite;
    Nauhoitusohjain& ohjain = k.ohjain;
    Nauhoituskerros kerros(k.malli, {4, 4});
    kerros.resize(800, 200);
    kerros.show(); // laid out, so the number stands over the preview
    Esisyotto* laskuri = kerros.laskuri();
    ASSERT_NE(laskuri, nullptr);
    EXPECT_EQ(laskuri->size(), QSize(200, 120));
    EXPECT_EQ(laskuri->fontti().pixelSize(), 60);
    // Two pixels of slack, since the centres of rectangles are rounded to whole pixels.
    EXPECT_LE((laskuri->geometry().center() - kerros.esikatselu()->geometry().center()).manhattanLength(), 2);

    // Counts accent and dark pixels in the number's area. Grabbing from the overlay takes in the
    // preview behind the number as well. The limits on blue, above 150 and below 40, keep a pixel
    // from counting as both.
    const auto värit = [&] {
        const QImage kuva = kerros.grab(laskuri->geometry()).toImage();
        int sinisiä = 0, tummia = 0;
        for (int y = 0; y < kuva.height(); ++y)
            for (int x = 0; x < kuva.width(); ++x) {
                const QColor c = kuva.pixelColor(x, y);
                sinisiä += c.blue() > 150 && c.red() < 60;
                tummia += c.red() < 40 && c.green() < 40 && c.blue() < 40;
            }
        return std::pair{sinisiä, tummia};
    };
    const double alku = ohjain.nauhoite()->alku();
    QList<int> nähdyt;
    for (int isku = 0; isku < 4; ++isku) {
        // The count-in is four beats of 0.5 s, so it begins 2.0 s before the start. The extra 0.1
        // s lands inside the beat, not on its edge: the first is read at 1.9 s before the start,
        // the last at 0.4 s.
        laite.nyt = alku - 2.0 + 0.5 * isku + 0.1;
        ohjain.päivitä();
        SCOPED_TRACE(isku);
        ASSERT_TRUE(ohjain.laskuri());
        EXPECT_EQ(laskuri->numero(), ohjain.laskuri());
        EXPECT_TRUE(laskuri->isVisibleTo(&kerros));
        EXPECT_EQ(laskuri->accessibleName(), QStringLiteral("Esisyöttö %1").arg(*ohjain.laskuri()));
        nähdyt.append(*ohjain.laskuri());
        // Waits for the change of number to end, since a half-drawn one would spoil the pixel
        // counts. The minute is an upper limit; the wait ends as soon as the number is still.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !laskuri->vaihtuu(); }, 60000));
        const auto [sinisiä, tummia] = värit();
        if (*ohjain.laskuri() == 1) {
            EXPECT_GT(sinisiä, 50);
            EXPECT_EQ(tummia, 0);
        } else {
            EXPECT_EQ(sinisiä, 0);
            EXPECT_GT(tummia, 50) << "dark on the light preview, whatever the desktop's colours";
        }
    }
    // Without this a count that never reached 1 would pass, with the accent colour never checked.
    EXPECT_TRUE(nähdyt.contains(1));
    {
        Kielivalinta kieli(QStringLiteral("en"));
        // Cleared first, so that 3 is a new number whatever was shown last and its name is made
        // again in English.
        laskuri->asetaNumero(std::nullopt);
        laskuri->asetaNumero(3);
        EXPECT_EQ(laskuri->accessibleName(), QStringLiteral("Count-in 3"));
    }
    // Recording: the number goes.
    laite.nyt = alku + 0.1;
    ohjain.päivitä();
    EXPECT_FALSE(ohjain.laskuri());
    EXPECT_FALSE(laskuri->isVisibleTo(&kerros));
}

TEST(Nauhoituskerros, EsikatseluNayttaaViimeisetNeljaTahtia)
{
    // No count-in, so the take records from its start.
    Kaynnissa k(false);
    Valetoistolaite& laite = k.laite;
    Midikosketin& kosketin = k.kosketin;
    Nauhoitusohjain& ohjain = k.ohjain;
    NauhoitusEsikatselu esikatselu(k.malli, {4, 4});
    esikatselu.resize(340, 70);
    // A whole note in each of six bars of two seconds.
    const double alku = ohjain.nauhoite()->alku();
    for (int tahti = 0; tahti < 6; ++tahti) {
        // Bar 2, for example, has key 62 down at 4.0 s and up at 5.95 s, just short of the next
        // bar line at 6.0 s.
        kosketin.välitä(MidiViesti::alas(60 + tahti), alku + 2.0 * tahti);
        kosketin.välitä(MidiViesti::ylös(60 + tahti), alku + 2.0 * tahti + 1.95);
    }
    // Six bars of 2.0 s, so the clock stands at the end of the last one.
    laite.nyt = alku + 12.0;
    ohjain.päivitä();
    // The recorder keeps all six bars; the cut to four is made in the preview.
    ASSERT_GE(ohjain.keskeneräiset().size(), 6);
    ASSERT_TRUE(esikatselu.nuotit());
    // Summed over the rows, so the check holds however the bars are divided among them.
    int tahteja = 0;
    for (const Riviasettelu& rivi : esikatselu.nuotit()->asettelu.rivit)
        tahteja += int(rivi.tahdit.size());
    EXPECT_EQ(tahteja, 4);
    EXPECT_EQ(esikatselu.nuotit()->mittakaava, 0.5);
    EXPECT_EQ(esikatselu.height(), 70);
    esikatselu.grab();
}

TEST(MidiIkkunassa, IlmanSekvensseriaValikkoIlmanLaitteitaEikaNauhoitusta)
{
    // Declared before the application, so the settings outlast it.
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_TRUE(ikkuna);
    QMenu* midi = ikkuna->findChild<QMenu*>(QStringLiteral("editori.midi"));
    ASSERT_TRUE(midi);
    EXPECT_EQ(midi->menuAction()->toolTip(), QStringLiteral("MIDI-kosketin: ei laitetta"));
    EXPECT_FALSE(midi->findChild<QAction*>(QStringLiteral("midi.laite")));
    // The menu stands before the Help menu.
    const QList<QAction*> valikot = ikkuna->menuBar()->actions();
    ASSERT_GE(valikot.size(), 2);
    // Second from the end, which is why at least two menus are required first.
    EXPECT_EQ(valikot[valikot.size() - 2], midi->menuAction());
    QAction* nauhoita = ikkuna->findChild<QAction*>(QStringLiteral("nauhoitus.avaa"));
    ASSERT_TRUE(nauhoita);
    // The command still exists and can be found; it is hidden, not left out.
    EXPECT_FALSE(nauhoita->isVisible()) << "no keyboard, no recording";
    ikkuna->suljeKysymättä();
}
