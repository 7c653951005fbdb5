/*
 * Compares, hashes and derives values from a song without changing it. Equality and the hash go
 * through the same thirteen fields, so a new field must be added to both. The credit line and the
 * copy without words are built from the song's own fields.
 */
#include "SarvuYdin/malli/kappale.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/hajautus.h"

bool operator==(const Kappale& a, const Kappale& b)
{
    // An absent optional differs from a present one, so a song without a tempo is unequal to one
    // that stores the default tempo.
    return a.laji == b.laji && Unicode::samat(a.nimi, b.nimi) && Unicode::samat(a.tekijä, b.tekijä)
        && Unicode::samat(a.sanoittaja, b.sanoittaja) && a.sävellaji == b.sävellaji
        && a.tahtilaji == b.tahtilaji && a.tempo == b.tempo && a.kohotahti == b.kohotahti
        && a.tahdit == b.tahdit && Unicode::samat(a.lisäsäkeistöt, b.lisäsäkeistöt)
        && a.epävarmuudet == b.epävarmuudet && a.raidat == b.raidat && Unicode::samat(a.soitin, b.soitin);
}

size_t qHash(const Kappale& k, size_t siemen)
{
    return hajautaKaikki(siemen, k.laji, k.nimi, k.tekijä, k.sanoittaja, k.sävellaji, k.tahtilaji, k.tempo,
                         k.kohotahti, k.tahdit, k.lisäsäkeistöt, k.epävarmuudet, k.raidat, k.soitin);
}

std::optional<QString> Kappale::tekijärivi() const
{
    const QString säveltäjä = Unicode::trimmattuVälilyönneistä(tekijä.value_or(QString()));
    const QString sanat = Unicode::trimmattuVälilyönneistä(sanoittaja.value_or(QString()));
    if (!säveltäjä.isEmpty()) {
        // One person credited for both roles appears once, without a prefix.
        if (sanat.isEmpty() || Unicode::samat(sanat, säveltäjä))
            return säveltäjä;
        return ydinteksti("Säv. %1 · San. %2", säveltäjä, sanat);
    }
    if (!sanat.isEmpty())
        return ydinteksti("San. %1", sanat);
    return std::nullopt;
}

Kappale Kappale::ilmanSanoja() const
{
    Kappale kopio = *this;
    // The non-const loops detach the implicitly shared lists, so the original song keeps its
    // syllables.
    for (Tahti& tahti : kopio.tahdit)
        for (Tapahtuma& tapahtuma : tahti.tapahtumat)
            tapahtuma.asetaTavu(std::nullopt, false);
    kopio.lisäsäkeistöt.clear();
    return kopio;
}

QString näytettäväOtsikko(const QString& nimi)
{
    return nimi.isEmpty() ? ydinteksti("Nimetön kappale") : nimi;
}
