/*
 * Builds the spoken name and value of one bar. The value names just the first mark that applies,
 * tried in the order range, event, chord place, cursor, and is empty for a bar without marks.
 */
#include "Tessivo/tahtitaso/tahtipuhe.h"

#include "SarvuPiirto/piirto/saavutettavuus.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/tahtitaso/tahtikerros.h"

#include <QLocale>

QString tahdinPuheNimi(const Tahtiasettelu& tahti, const Kappale& kappale, const QStringList& raitojenNimet)
{
    return tahdinKuvaus(tahti, raitojenNimet, kappale.tahdinNimi(tahti.indeksi));
}

QString tahdinPuheArvo(const Tahtikerros& kerros, const Muokkaustila& tila)
{
    const int tahti = kerros.indeksi();
    const QLocale paikallinen;
    if (kerros.onValitullaAlueella(tila))
        return tessivoteksti("Tahti valittu");
    if (tila.valittu && tila.valittu->tahti == tahti)
        return tessivoteksti("Valittu sävel %1", paikallinen.toString(tila.valittu->indeksi + 1));
    // Beats count from 0 inside and from 1 in speech: 1.5 is spoken as 2.5, with the locale's
    // decimal sign.
    if (tila.valinta && tila.valinta->tahti == tahti)
        return tessivoteksti("Valittu isku %1", paikallinen.toString(tila.valinta->sijoitus.isku + 1, 'g', 6));
    if (kerros.kohdistimenX(tila))
        return tessivoteksti("Kohdistin kohdassa %1", paikallinen.toString(tila.kohdistin->kohta + 1));
    return {};
}
