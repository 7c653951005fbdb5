#include "Tessivo/editori/kappaleenasetustiedot.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/savelkirjaimet.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <cmath>

QString kohotahdinNimi(double pituus, const Tahtilaji& tahtilaji)
{
    const double yksikkö = std::min(4.0 / tahtilaji.nimittäjä, 1.0);
    const double n = pituus / yksikkö;
    const double d = 4 / yksikkö;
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
    return näytä(sävelkirjaimetLokalisaatiolle(Kaannos::kieli()), nimi(sävellaji));
}

QString oletusalaviite(const std::optional<Kappaleoletukset>& tallennetut)
{
    if (!tallennetut)
        return tessivoteksti("Tahtilaji, sävellaji ja tempo tallennetaan uusien kappaleiden pohjaksi.");
    return tessivoteksti("Uudet kappaleet alkavat tahtilajissa %1, sävellajissa %2 ja tempossa %3.",
                         tallennetut->tahtilaji.nimi(), sävellajinNäyttönimi(tallennetut->sävellaji),
                         qint64(std::lround(tallennetut->tempo)));
}
