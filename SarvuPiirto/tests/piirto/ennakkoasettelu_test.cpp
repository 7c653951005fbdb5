// A page whose notation was laid out beforehand on a worker thread is the
// page made at once on the main thread: the same layout, size and pixels.
// A layout whose flag is set gives no page.

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QPainter>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace piirtotesti;

// Each case is laid out twice, once on a worker thread and once directly, and the two pages are
// compared from the layout down to the pixels.
TEST(Ennakkoasettelu, TyosaikeessaTehtySivuOnSamaKuinSuoraan)
{
    TyhjatAsetukset asetukset;
    Kappale pitkä = esimerkki();
    // Six times the example's bars in all, to give the later cases a longer song to break into
    // lines.
    for (int i = 0; i < 5; ++i)
        pitkä.tahdit += esimerkki().tahdit;
    struct Tapaus {
        const char* nimi;
        Kappale kappale;
        Sivuvalinnat valinnat;
    };
    // The cases vary what the layout depends on: view, width, scale, fixed bars per line, header
    // fields and a limited visible height.
    const Tapaus tapaukset[] = {
        {"melodia", esimerkki(), {.näkymä = Näkymä::melodia, .leveys = 680}},
        {"soinnut suurempana", pitkä, {.näkymä = Näkymä::soinnut, .leveys = 900, .mittakaava = 1.5}},
        {"sovitetut rivit, otsikkokentät", pitkä,
         {.leveys = 760, .tahtejaRivilla = 3, .tasaisetRivit = false, .otsikkokentät = true}},
        {"yläosa", pitkä, {.leveys = 272, .näkyväKorkeus = 300}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        std::optional<Ennakkoasettelu> ennakko;
        const std::atomic_bool peruttu{false};
        // The lambda writes to a local by reference, so the result may be read only after wait()
        // has returned.
        std::unique_ptr<QThread> säie(
            QThread::create([&] { ennakko = Ennakkoasettelu::tee(t.kappale, t.valinnat, peruttu); }));
        säie->start();
        ASSERT_TRUE(säie->wait());
        ASSERT_TRUE(ennakko.has_value());

        const Nuottisivu suoraan(t.kappale, t.valinnat);
        // The prepared layout is moved into the page, so the check that it exists has to come
        // before this line.
        const Nuottisivu valmis(std::move(*ennakko));
        EXPECT_TRUE(valmis.valinnat() == t.valinnat);
        EXPECT_EQ(valmis.kappale, t.kappale);
        EXPECT_EQ(valmis.asettelu().rivit, suoraan.asettelu().rivit);
        EXPECT_EQ(valmis.koko(), suoraan.koko());
        EXPECT_EQ(valmis.nuottienY(), suoraan.nuottienY());
        const auto piirrä = [](const Nuottisivu& sivu) {
            return kuva(sivu.koko(), [&](QPainter& p) { sivu.piirrä(p); });
        };
        EXPECT_EQ(piirrä(valmis), piirrä(suoraan));
    }
}

TEST(Ennakkoasettelu, PerututtuAsetteluEiAnnaSivua)
{
    TyhjatAsetukset asetukset;
    // The flag is set before the call, so the outcome does not depend on timing and no thread is
    // needed.
    const std::atomic_bool peruttu{true};
    EXPECT_FALSE(Ennakkoasettelu::tee(esimerkki(), {}, peruttu).has_value());
}
