/*
 * Measures a song in one pass and compares the totals with the reading limits. laske fills the
 * counts, the three checks read them, and the two hint texts quote the same limits to the user.
 * Each check covers its own part, so a caller needs all three to know that a song fits.
 */
#include "SarvuYdin/malli/kappaleenkoko.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/lukurajat.h"

#include <QLocale>

#include <algorithm>

Kappaleenkoko Kappaleenkoko::laske(const Kappale& kappale)
{
    Kappaleenkoko koko;
    koko.tahteja = kappale.tahdit.size();
    // Shared by the melody and the extra tracks, so both count toward one event total and one
    // longest syllable.
    const auto lisää = [&koko](const QList<Tapahtuma>& tapahtumat) {
        koko.tapahtumia += tapahtumat.size();
        for (const Tapahtuma& t : tapahtumat)
            if (t.tavu())
                koko.pisinTavu = std::max(koko.pisinTavu, t.tavu()->size());
    };
    const auto luettelo = [&koko](Luettelo laji, qsizetype pituus, std::optional<qsizetype> tahti = std::nullopt) {
        // The strict comparison keeps the first of equally long lists: with 5 chords in bar index
        // 0 and in bar index 3, index 0 stays.
        if (pituus > koko.pisinLuettelo.pituus)
            koko.pisinLuettelo = {laji, pituus, tahti};
    };
    for (qsizetype i = 0; i < kappale.tahdit.size(); ++i) {
        const Tahti& tahti = kappale.tahdit[i];
        lisää(tahti.tapahtumat);
        if (tahti.lisäraidat)
            for (const QList<Tapahtuma>& raita : *tahti.lisäraidat)
                lisää(raita);
        luettelo(Luettelo::soinnut, tahti.soinnut.size(), i);
        for (const Tahdinsointu& s : tahti.soinnut)
            luettelo(Luettelo::poikkeussävelet, s.sointu.poikkeussävelet.size(), i);
    }
    luettelo(Luettelo::säkeistöt, kappale.lisäsäkeistöt.size());
    luettelo(Luettelo::epävarmuudet, kappale.epävarmuudet.size());
    return koko;
}

bool Kappaleenkoko::mahtuu() const
{
    // The limits are inclusive, so a song exactly at a limit still fits.
    return tahteja <= Lukurajat::tahteja && tapahtumia <= Lukurajat::tapahtumia;
}

bool Kappaleenkoko::tavutMahtuvat() const
{
    return pisinTavu <= Lukurajat::tavunMerkkejä;
}

bool Kappaleenkoko::luettelotMahtuvat() const
{
    return pisinLuettelo.pituus <= Lukurajat::alkioitaListassa;
}

QString Kappaleenkoko::rajaohje()
{
    return ydinteksti("Kappaleessa voi olla enintään %1 tahtia ja %2 säveltä ja taukoa.",
                      QLocale().toString(Lukurajat::tahteja), QLocale().toString(Lukurajat::tapahtumia));
}

QString Kappaleenkoko::tavuohje()
{
    return ydinteksti("Tavussa voi olla enintään %1 merkkiä.", QLocale().toString(Lukurajat::tavunMerkkejä));
}
