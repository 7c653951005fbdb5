/*
 * Lets callers treat a note and a rest alike: the accessors visit the variant with generic
 * lambdas, which compile because both structs name their common fields the same. Comparison and
 * hashing list the fields by hand, so a field added to a struct must also go into its operator==
 * and qHash().
 */
#include "SarvuYdin/malli/tapahtuma.h"

#include "SarvuYdin/malli/hajautus.h"

bool operator==(const Sävel& a, const Sävel& b)
{
    return a.sävelnimi == b.sävelnimi && a.oktaavi == b.oktaavi && a.etumerkki == b.etumerkki
        && a.kesto == b.kesto && a.pisteellinen == b.pisteellinen && Unicode::samat(a.tavu, b.tavu)
        && a.tavuJatkuu == b.tavuJatkuu;
}

bool operator==(const Tauko& a, const Tauko& b)
{
    return a.kesto == b.kesto && a.pisteellinen == b.pisteellinen && Unicode::samat(a.tavu, b.tavu)
        && a.tavuJatkuu == b.tavuJatkuu;
}

Kesto Tapahtuma::kesto() const
{
    return std::visit([](const auto& t) { return t.kesto; }, arvo);
}

bool Tapahtuma::pisteellinen() const
{
    return std::visit([](const auto& t) { return t.pisteellinen; }, arvo);
}

const std::optional<QString>& Tapahtuma::tavu() const
{
    // The spelled-out return type keeps this a reference into arvo; plain auto would copy the
    // syllable and leave the caller a dangling reference.
    return std::visit([](const auto& t) -> const std::optional<QString>& { return t.tavu; }, arvo);
}

bool Tapahtuma::tavuJatkuu() const
{
    return std::visit([](const auto& t) { return t.tavuJatkuu; }, arvo);
}

void Tapahtuma::asetaKesto(Kesto kesto, bool pisteellinen)
{
    std::visit([&](auto& t) {
        t.kesto = kesto;
        t.pisteellinen = pisteellinen;
    }, arvo);
}

void Tapahtuma::asetaTavu(std::optional<QString> tavu, bool jatkuu)
{
    std::visit([&](auto& t) {
        t.tavu = std::move(tavu);
        t.tavuJatkuu = jatkuu;
    }, arvo);
}

size_t qHash(const Sävel& s, size_t siemen)
{
    return hajautaKaikki(siemen, s.sävelnimi, s.oktaavi, s.etumerkki, s.kesto, s.pisteellinen, s.tavu, s.tavuJatkuu);
}

size_t qHash(const Tauko& t, size_t siemen)
{
    return hajautaKaikki(siemen, t.kesto, t.pisteellinen, t.tavu, t.tavuJatkuu);
}

size_t qHash(const Tapahtuma& t, size_t siemen)
{
    // The index, 0 for a note and 1 for a rest, separates the two kinds even when their shared
    // fields agree.
    siemen = qHashMulti(siemen, int(t.arvo.index()));
    return std::visit([&](const auto& arvo) { return qHash(arvo, siemen); }, t.arvo);
}
