#include "SarvuYdin/muokkaus/muokkausrajat.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lukurajat.h"

#include <QLocale>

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

} // namespace

namespace Muokkausrajat {

std::optional<Syötevirhe> tarkista(const Kappale& ennen, const Kappale& jälkeen)
{
    const Kappaleenkoko uusi = kirjoitettavaKoko(jälkeen);
    if (uusi.mahtuu() && uusi.tavutMahtuvat())
        return std::nullopt;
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
    return std::nullopt;
}

} // namespace Muokkausrajat
