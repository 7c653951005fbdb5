/*
 * Checks two messages of the editor: the banner that tells of a change of the song's kind, and the
 * hint for first use. Each is tested first without a window, the banner as an object that is
 * handed the time and the hint as a function of song, palette and state. Then each is looked up in
 * a new window, where changes to the song, an undo or a key press must show or hide it. No test
 * waits for real time, since the banner takes its time from the caller or from a clock that the
 * test sets.
 */
#include "Tessivo/editori/ensikayttovihje.h"
#include "Tessivo/editori/lajinvaihto.h"

#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/editori/editoritesti.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace editoritesti;
using namespace std::chrono_literals;

namespace {

// The tests only add to this point, so its own value does not matter.
const Lajinvaihtoilmoitus::Aika hetki0{};

} // namespace

TEST(Lajinvaihtoilmoitus, NakyyNeljaSekuntiaViimeisestaMuutoksesta)
{
    // The kind given here is the one that later kinds are compared with, so setting it again is no
    // change.
    Lajinvaihtoilmoitus i(Kappalelaji::sointulehti);
    EXPECT_FALSE(i.asetaLaji(Kappalelaji::sointulehti, hetki0)); // no change, no banner
    EXPECT_FALSE(i.näkyvä());
    EXPECT_TRUE(i.asetaLaji(Kappalelaji::sarvu, hetki0));
    EXPECT_EQ(i.näkyvä(), Kappalelaji::sarvu);
    i.aikaKului(hetki0 + 3s);
    EXPECT_EQ(i.näkyvä(), Kappalelaji::sarvu);
    // A second change 3 s later shows its kind until 4 s after it; the first timer does nothing.
    EXPECT_TRUE(i.asetaLaji(Kappalelaji::sointulehti, hetki0 + 3s));
    i.aikaKului(hetki0 + 4s);
    EXPECT_EQ(i.näkyvä(), Kappalelaji::sointulehti);
    // The change at 3 s runs out at 3 + 4 = 7 s. One millisecond earlier the banner still shows,
    // and at exactly 7 s it is gone.
    i.aikaKului(hetki0 + 6999ms);
    EXPECT_EQ(i.näkyvä(), Kappalelaji::sointulehti);
    i.aikaKului(hetki0 + 7s);
    EXPECT_FALSE(i.näkyvä());
    // With nothing shown there is no time of hiding left either.
    EXPECT_FALSE(i.piilotus());
}

TEST(Lajinvaihtoilmoitus, Tekstit)
{
    EXPECT_EQ(Lajinvaihtoilmoitus::otsikko(Kappalelaji::sointulehti), QStringLiteral("Kappale on nyt sointulehti"));
    // Only the change to sarvu has a second line, the one that says what Undo brings back.
    EXPECT_EQ(Lajinvaihtoilmoitus::alarivi(Kappalelaji::sointulehti), std::nullopt);
    EXPECT_EQ(Lajinvaihtoilmoitus::otsikko(Kappalelaji::sarvu), QStringLiteral("Kappale on nyt sarvu"));
    EXPECT_EQ(Lajinvaihtoilmoitus::alarivi(Kappalelaji::sarvu), QStringLiteral("Kumoa palauttaa sointulehden."));
}

TEST(Lajinvaihtoilmoitus, IkkunaNayttaaMuutoksenJaKumouksen)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    ikkuna->show();
    auto* kupla = ikkuna->findChild<Lajinvaihtokupla*>(QStringLiteral("editori.lajinvaihto"));
    ASSERT_NE(kupla, nullptr);
    Lajinvaihtoilmoitus::Aika nyt = hetki0;
    // The clock reads nyt by reference, so each addition to nyt below moves the banner's time.
    kupla->asetaKello([&nyt] { return nyt; });
    // Opening a song never shows it.
    EXPECT_TRUE(kupla->isHidden());
    // Clicks on the banner go through to what lies under it.
    EXPECT_TRUE(kupla->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The kind is changed in a copy that is then set as a whole, and the single undo further down
    // takes it back.
    Kappale k = ikkuna->dokumentti().kappale();
    ASSERT_EQ(k.laji, Kappalelaji::sointulehti);
    muutaSarvuksi(k);
    ikkuna->dokumentti().asetaKappale(k);
    EXPECT_FALSE(kupla->isHidden());
    // The heading and the second line are joined by a space into one name for screen readers.
    EXPECT_EQ(kupla->accessibleName(), QStringLiteral("Kappale on nyt sarvu Kumoa palauttaa sointulehden."));
    // The undo at 2 s is a change of its own and starts a new four seconds: the banner still shows
    // at 5 s and is gone at 6 s.
    nyt += 2s;
    ikkuna->dokumentti().historia().undo();
    EXPECT_EQ(kupla->ilmoitus().näkyvä(), Kappalelaji::sointulehti);
    EXPECT_EQ(kupla->accessibleName(), QStringLiteral("Kappale on nyt sointulehti"));
    nyt += 3s;
    // The test's clock moves without any real time passing, so the check is called directly
    // instead of waiting for a timer.
    kupla->tarkista();
    EXPECT_EQ(kupla->ilmoitus().näkyvä(), Kappalelaji::sointulehti);
    nyt += 1s;
    kupla->tarkista();
    EXPECT_FALSE(kupla->ilmoitus().näkyvä());
    ikkuna->close(); // the pending timer goes with the window
}

TEST(Ensikayttovihje, Valinta)
{
    const char* tyhjälle =
        "Kirjoita sanat napsauttamalla tahtia. Lisää soinnut napsauttamalla paikkaa sanojen alla ja sitten sointua.";
    const char* paikalle = "Valitse ensin paikka nuoteista tai raahaa sointu paikalleen";
    const Kappale tyhjä = uusiSointulehti(QString(), {4, 4});
    // One event with a word is enough for the sheet to count as begun.
    Kappale sanoilla = tyhjä;
    sanoilla.tahdit[0].tapahtumat[0] = tapahtuma(QStringLiteral("r4:La"));
    const Kappale sarvu = kappale({"c4"});
    Muokkaustila ilman;
    Muokkaustila paikka;
    // An empty sijoitus is still a chosen place; it is the presence of valinta that counts.
    paikka.valinta = Paikkavalinta{.tahti = 0, .sijoitus = {}};
    // Songs and states are held by reference, so they are declared before the table. A vihje of
    // nullptr means that no hint is expected.
    struct Rivi {
        const char* nimi;
        const Kappale& kappale;
        bool päällä;
        const Muokkaustila& tila;
        const char* vihje;
    };
    // An empty sheet keeps the first hint even when a place is chosen. Once there are words or
    // notes, the hint asks for a place and disappears when one is chosen. With päällä false there
    // is no hint.
    const Rivi rivit[] = {
        {"tyhjä sointulehti", tyhjä, true, ilman, tyhjälle},
        {"tyhjä sointulehti, paikka valittu", tyhjä, true, paikka, tyhjälle},
        {"sävelpaletti", tyhjä, false, ilman, nullptr},
        {"sanoja, ei paikkaa", sanoilla, true, ilman, paikalle},
        {"sanoja, paikka", sanoilla, true, paikka, nullptr},
        {"sarvu, ei paikkaa", sarvu, true, ilman, paikalle},
        {"sarvu, paikka", sarvu, true, paikka, nullptr},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        const std::optional<const char*> vihje = ensikäyttövihje(r.kappale, r.päällä, r.tila);
        // Both sides become strings so that the texts are compared and not the pointers, and so
        // that a missing hint equals nullptr.
        EXPECT_EQ(vihje ? QString::fromUtf8(*vihje) : QString(), r.vihje ? QString::fromUtf8(r.vihje) : QString());
    }
}

TEST(Ensikayttovihje, IkkunanAlapaneelissa)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    auto* vihje = ikkuna->findChild<Ensikayttovihje*>(QStringLiteral("editori.vihje"));
    ASSERT_NE(vihje, nullptr);
    // A new chord sheet opens in the chord palette with its hint.
    EXPECT_FALSE(vihje->isHidden());
    EXPECT_TRUE(vihje->text().startsWith(QStringLiteral("Kirjoita sanat")));
    QTest::keyClick(ikkuna->sivu(), Qt::Key_M); // the note palette has none
    EXPECT_TRUE(vihje->isHidden());
}
