// Renders compared with stored reference images, so that a change in how the
// notation looks is noticed. The fonts are the library's own, so the images
// are the same on every machine; a small share of pixels may differ (edges).
// After an intended change: TESSIVO_PAIVITA_VERTAILU=1 writes new references.

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuPiirto/piirto/nuottityyli.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(Vertailukuvat, EsimerkkisivuMolemmissaTyyleissa)
{
    TyhjatAsetukset asetukset;
    const Kappale k = piirtotesti::esimerkki();
    for (const Nuottityyli tyyli : {Nuottityyli::laatikot, Nuottityyli::vapaa}) {
        asetukset.varasto().aseta(nuottityylinAvain, raakaArvo(tyyli));
        // The third bar plays.
        const Nuottisivu sivu(k, {.näkymä = Näkymä::melodia, .leveys = 408, .mittakaava = 0.6, .soivaTahti = 3,
                                  .tahtejaRivilla = 4, .tasaisetRivit = true});
        const QImage kuva = piirtotesti::kuva(sivu.koko(), [&](QPainter& p) { sivu.piirrä(p); });
        const QString viesti = piirtotesti::vertaa(kuva, QStringLiteral("esimerkki-") + raakaArvo(tyyli));
        EXPECT_TRUE(viesti.isEmpty()) << viesti.toStdString();
    }
}
