/*
 * Equality and hashing for the chord value types, so that they can be compared and serve as hash
 * keys. Equal values must give equal hashes, so a field that joins a comparison may join its hash,
 * and a hash must not use a field that the comparison ignores.
 */
#include "SarvuYdin/malli/sointu.h"

#include "SarvuYdin/malli/hajautus.h"

bool operator==(const Sointu& a, const Sointu& b)
{
    // The name goes through Unicode::samat, not QString's own ==.
    return a.pohjasävel == b.pohjasävel && a.pohjanEtumerkki == b.pohjanEtumerkki && a.laatu == b.laatu
        && Unicode::samat(a.nimi, b.nimi) && a.poikkeussävelet == b.poikkeussävelet && a.basso == b.basso;
}

size_t qHash(const Poikkeussävel& p, size_t siemen)
{
    return hajauta(hajauta(siemen, p.sävelnimi), p.etumerkki);
}

size_t qHash(const Sointu& s, size_t siemen)
{
    return hajautaKaikki(siemen, s.pohjasävel, s.pohjanEtumerkki, s.laatu, s.nimi, s.poikkeussävelet, s.basso);
}

size_t qHash(const Tavuankkuri& a, size_t siemen)
{
    return qHashMulti(siemen, a.tapahtuma, a.merkki);
}

size_t qHash(const Tahdinsointu& s, size_t siemen)
{
    return hajautaKaikki(siemen, s.isku, s.sointu, s.tavuankkuri, s.osuus);
}

size_t qHash(const Sointusijoitus& s, size_t siemen)
{
    return hajautaKaikki(siemen, s.isku, s.tavuankkuri, s.osuus);
}
