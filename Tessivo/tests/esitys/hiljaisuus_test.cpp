// The presentation over a sound output without a sound card: the card fails
// to open, the null device keeps the clock running, and the window says why
// it is silent until the card plays.

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuSoitin/soitin/kasilaite.h"
#include "SarvuSoitin/soitin/tyhjalaite.h"
#include "Tessivo/perusta/hiljaisuusrivi.h"
#include "esitystesti.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace esitystesti;

TEST(EsityksenHiljaisuus, EsitysKertooTyhjastaLaitteestaKunnesKorttiSoi)
{
    bool korttiAvautuu = false;
    std::atomic<double> nyt = 500; // also read on the null device's thread
    Äänisessio sessio;
    Äänipalaute palaute({.laite = [&] { return std::make_unique<Käsilaite>(Käsilaite::Asetukset{.avautuu = korttiAvautuu}); },
                         .varalaite = [] { return std::make_unique<Tyhjälaite>(); },
                         .nyt = [&] { return nyt.load(); },
                         .sessio = &sessio,
                         .vahti = false});
    ValeKosketin kosketin;
    ValeEsikuuntelu esikuuntelu;
    ValeHereilläpito hereillä;
    EsitysNakyma ikkuna(EsitysPyyntö::uusi(laulu(4), 0), {.soitin = &palaute,
                                                         .kosketin = &kosketin,
                                                         .käynnistäMidi = [] {},
                                                         .esikuuntelu = &esikuuntelu,
                                                         .hereillä = &hereillä,
                                                         .kello = [] { return 0.0; }});
    ikkuna.setAttribute(Qt::WA_DeleteOnClose, false);
    ikkuna.show();
    auto* rivi = ikkuna.findChild<Hiljaisuusrivi*>();
    ASSERT_TRUE(rivi);
    EXPECT_FALSE(rivi->isVisible()) << "nothing is known before the first sound";

    ikkuna.ohjain().soita();
    ASSERT_TRUE(palaute.varalaitteella());
    EXPECT_TRUE(rivi->isVisible());
    // The strip takes its own room above the presentation.
    const QWidget* alue = ikkuna.findChild<QWidget*>(QStringLiteral("esitys.alue"));
    ASSERT_TRUE(alue);
    EXPECT_LE(rivi->geometry().bottom(), alue->geometry().top());

    // The desktop gets a device; the watchdog's next try takes it into use.
    korttiAvautuu = true;
    nyt = nyt + 31;
    palaute.vahdi();
    EXPECT_FALSE(palaute.varalaitteella());
    EXPECT_FALSE(rivi->isVisible());
}

// A presentation on some other output than the sound output (a test's fake)
// has no strip to show.
TEST(EsityksenHiljaisuus, MuuSoitinEiNaytaRivia)
{
    Esitys esitys(laulu(2));
    EXPECT_FALSE(esitys.ikkuna->findChild<Hiljaisuusrivi*>());
}
