/*
 * Turns song values into the wording the inspector shows, and decides when the song kind is fixed.
 * The functions keep no state, and the footer names its key through the same function as the
 * picker, so the two read alike.
 */
#include "Tessivo/editori/kappaleenasetustiedot.h"

#include "SarvuYdin/malli/savelkirjaimet.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <cmath>

QString kohotahdinNimi(double pituus, const Tahtilaji& tahtilaji)
{
    // In the time signature's own unit where it counts the length whole,
    // else in eighths or sixteenths: a 3/8 pick-up in 4/4 is 3/8, not 2/4,
    // and an imported dotted eighth is 3/16.
    double yksikkö = std::min(4.0 / tahtilaji.nimittäjä, 1.0);
    // Reads the unit by reference, so each round of the loop below tests the unit as narrowed so
    // far. A length of 1.5 quarters in 4/4 fails at 1, passes at 0.5 and stops there: 1.5 / 0.5
    // over 4 / 0.5 gives 3/8.
    auto kokonaisia = [&] {
        const double m = pituus / yksikkö;
        return std::fabs(m - std::round(m)) <= 1e-6;
    };
    for (const double hienompi : {0.5, 0.25})
        if (!kokonaisia() && yksikkö > hienompi)
            yksikkö = hienompi;
    const double n = pituus / yksikkö;
    const double d = 4 / yksikkö;
    // Rounding a value that does not fit the integer type has no defined result, so such lengths
    // become a question mark first.
    if (!std::isfinite(n) || !std::isfinite(d) || std::fabs(n) > 1e9 || std::fabs(d) > 1e9)
        return QStringLiteral("?");
    return QStringLiteral("%1/%2").arg(std::llround(n)).arg(std::llround(d));
}

bool lajiLukittu(const Kappale& kappale)
{
    return kappale.laji == Kappalelaji::sarvu && !voiMuuttaaSointulehdeksi(kappale);
}

QString sävellajinNäyttönimi(const Sävellaji& sävellaji)
{
    return näytä(sovelluksenSävelkirjaimet(), nimi(sävellaji));
}

QString oletusalaviite(const std::optional<Kappaleoletukset>& tallennetut)
{
    if (!tallennetut)
        return tessivoteksti("Tahtilaji, sävellaji ja tempo tallennetaan uusien kappaleiden pohjaksi.");
    return tessivoteksti("Uudet kappaleet alkavat tahtilajissa %1, sävellajissa %2 ja tempossa %3.",
                         tallennetut->tahtilaji.nimi(), sävellajinNäyttönimi(tallennetut->sävellaji),
                         qint64(std::lround(tallennetut->tempo)));
}
