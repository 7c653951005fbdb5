// Reading and writing the presentation's settings.

#include "Tessivo/esitys/esitysasetukset.h"

#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/raakaarvo.h"

namespace Esitysasetukset {

// Both sources go through the same limits, so an extreme tempo stored in the song is held back
// just like one from the settings.
double alkutempo(const Kappale& kappale)
{
    if (kappale.tempo)
        return Tempo::rajattu(*kappale.tempo);
    return Tempo::rajattu(Asetus::luku(tempoAvain, Tempo::oletus));
}

bool esisyöttö()
{
    return Asetus::totuusarvo(esisyöttöAvain, true);
}

Säestysvaihe säestysvaihe()
{
    // The stored text is turned back into the enumeration by raakaArvosta, the counterpart of
    // raakaArvo used when saving.
    return Asetus::valinta(vaiheAvain, Säestysvaihe::kolmisointu,
                           [](const QString& t) { return raakaArvosta<Säestysvaihe>(t); });
}

Säestysrytmi säestysrytmi()
{
    return Asetus::valinta(rytmiAvain, Säestysrytmi::pito,
                           [](const QString& t) { return raakaArvosta<Säestysrytmi>(t); });
}

int jakopiste()
{
    const qint64 arvo = Asetus::kokonaisluku(jakopisteAvain, 60);
    // The range is tested in 64 bits before narrowing; 4294967356 cast first would wrap to 60 and
    // pass as valid.
    return arvo >= 0 && arvo <= 127 ? int(arvo) : 60;
}

std::optional<int> tahtejaRivilla()
{
    const qint64 arvo = Asetus::kokonaisluku(tahtejaRivillaAvain, 4);
    if (arvo < 2)
        return std::nullopt;
    // At most 64 bars go on a row: a stored 4 stays 4, 200 becomes 64 and 1 has already returned
    // none.
    return int(std::min<qint64>(arvo, 64));
}

bool tasaisetRivit()
{
    return Asetus::totuusarvo(tasaisetRivitAvain, true);
}

void tallennaEsisyöttö(bool arvo)
{
    Asetus::aseta(esisyöttöAvain, arvo);
}

void tallennaVaihe(Säestysvaihe vaihe)
{
    Asetus::aseta(vaiheAvain, raakaArvo(vaihe));
}

void tallennaRytmi(Säestysrytmi rytmi)
{
    Asetus::aseta(rytmiAvain, raakaArvo(rytmi));
}

} // namespace Esitysasetukset
