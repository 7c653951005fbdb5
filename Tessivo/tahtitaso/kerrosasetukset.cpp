/*
 * Reads the bar layer's three settings from the store and decides which chord placement mode
 * applies to a given song.
 */
#include "Tessivo/tahtitaso/kerrosasetukset.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/raakaarvo.h"

Kerrosasetukset Kerrosasetukset::tallennetut()
{
    return {.taso = tallennettuOminaisuustaso(),
            .sijoittelutapa = Asetus::valinta(QStringLiteral("soinnut.sijoittelu"), Sijoittelutapa::iskulle,
                                              raakaArvosta<Sijoittelutapa>),
            .ruudukko = Asetus::valinta(QStringLiteral("soinnut.ruudukko"), Iskuruudukko::neljäsosa,
                                        raakaArvosta<Iskuruudukko>)};
}

Sijoittelutapa Kerrosasetukset::voimassaOlevaTapa(const Kappale& kappale) const
{
    // The stored mode is left as it is, so it applies again as soon as the level shows chord
    // placement.
    return näkyvissä(Lisäominaisuus::sointujenSijoittelu, taso, &kappale) ? sijoittelutapa : Sijoittelutapa::iskulle;
}
