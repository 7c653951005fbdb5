#include "SarvuYdin/muokkaus/muokkausrajat.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/tiedostonkoko.h"

#include <QLocale>

#include <cmath>

namespace {

// Measured as the song file is written: with the tracks normalised, which
// only ever drops events. The song as it stands is measured first, so a song
// within the limits (every edit but the refused ones) is walked once.
Kappaleenkoko kirjoitettavaKoko(const Kappale& kappale)
{
    const Kappaleenkoko koko = Kappaleenkoko::laske(kappale);
    if (koko.mahtuu() && koko.tavutMahtuvat())
        return koko;
    Kappale normalisoitu = kappale;
    normalisoitu.normalisoiRaidat();
    return Kappaleenkoko::laske(normalisoitu);
}

// A measure beyond its limit that the edit made larger.
bool kasvoiYli(qsizetype ennen, qsizetype jälkeen, qsizetype raja)
{
    return jälkeen > raja && jälkeen > ennen;
}

// The file of `jälkeen` beyond the size a song file may have, and larger
// than that of `ennen`: the bound settles every song far from the limit,
// and only one that may be near it is written out and measured.
std::optional<qint64> liianSuuriTiedosto(const Kappale& ennen, const Kappale& jälkeen,
                                         const std::optional<QString>& sanateksti)
{
    if (Tiedostonkoko::enintään(jälkeen, sanateksti) <= Sarvutiedosto::enintäänTavuja)
        return std::nullopt;
    const std::optional<qint64> uusi = Tiedostonkoko::tarkka(jälkeen, sanateksti);
    if (!uusi || *uusi <= Sarvutiedosto::enintäänTavuja)
        return std::nullopt;
    const std::optional<qint64> vanha = Tiedostonkoko::tarkka(ennen, sanateksti);
    if (vanha && *uusi <= *vanha)
        return std::nullopt;
    return uusi;
}

} // namespace

namespace Muokkausrajat {

std::optional<Syötevirhe> tarkista(const Kappale& ennen, const Kappale& jälkeen, const std::optional<QString>& sanateksti)
{
    const Kappaleenkoko uusi = kirjoitettavaKoko(jälkeen);
    if (!uusi.mahtuu() || !uusi.tavutMahtuvat()) {
        const Kappaleenkoko vanha = kirjoitettavaKoko(ennen);
        if (kasvoiYli(vanha.tahteja, uusi.tahteja, Lukurajat::tahteja)
            || kasvoiYli(vanha.tapahtumia, uusi.tapahtumia, Lukurajat::tapahtumia))
            return Syötevirhe(ydinteksti("Muutosta ei tehty, koska kappaleessa olisi sen jälkeen %1 tahtia ja %2 säveltä ja taukoa.",
                                         QLocale().toString(uusi.tahteja), QLocale().toString(uusi.tapahtumia)),
                              Kappaleenkoko::rajaohje());
        if (kasvoiYli(vanha.pisinTavu, uusi.pisinTavu, Lukurajat::tavunMerkkejä))
            return Syötevirhe(ydinteksti("Muutosta ei tehty, koska kappaleessa olisi sen jälkeen %1 merkin tavu.",
                                         QLocale().toString(uusi.pisinTavu)),
                              Kappaleenkoko::tavuohje());
        // Smaller than before: the song cannot be saved either way, and this
        // edit brings it closer.
        return std::nullopt;
    }
    // Rounded up: a file a few bytes over the limit is not "32.0 MB".
    if (const std::optional<qint64> tavuja = liianSuuriTiedosto(ennen, jälkeen, sanateksti))
        return Syötevirhe(ydinteksti("Muutosta ei tehty, koska kappaleesta tulisi sen jälkeen liian suuri tiedosto (%1 Mt).",
                                     QLocale().toString(std::ceil(double(*tavuja) / (1024 * 1024) * 10) / 10, 'f', 1)),
                          Sarvutiedosto::kokoraja());
    return std::nullopt;
}

} // namespace Muokkausrajat
