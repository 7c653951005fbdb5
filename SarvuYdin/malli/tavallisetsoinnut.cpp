/*
 * Turns a key into chords by walking a fixed table of degrees for its quality, so order and number
 * of chords come from the table alone.
 */
#include "SarvuYdin/malli/tavallisetsoinnut.h"

#include "SarvuYdin/malli/sointumerkki.h"

const QList<Aste>& asteet(Sävellaji::Laatu laatu)
{
    // Each pair counts letter steps, then semitones, above the root: {4, 7} from C is G, listed
    // once plain and once with "7".
    static const QList<Aste> duuri{
        {{0, 0}, QString()}, {{1, 2}, QStringLiteral("m")}, {{2, 4}, QStringLiteral("m")},
        {{3, 5}, QString()}, {{4, 7}, QString()},           {{4, 7}, QStringLiteral("7")},
        {{5, 9}, QStringLiteral("m")}};
    static const QList<Aste> molli{
        {{0, 0}, QStringLiteral("m")}, {{3, 5}, QStringLiteral("m")}, {{4, 7}, QStringLiteral("m")},
        {{4, 7}, QString()},           {{4, 7}, QStringLiteral("7")}, {{2, 3}, QString()},
        {{5, 8}, QString()},           {{6, 10}, QString()}};
    return laatu == Sävellaji::Laatu::duuri ? duuri : molli;
}

QList<Sointu> tavallisetSoinnut(const Sävellaji& sävellaji)
{
    const int pohja = sävelluokka(Poikkeussävel{sävellaji.perussävel, sävellaji.etumerkki});
    QList<Sointu> soinnut;
    for (const Aste& aste : asteet(sävellaji.laatu)) {
        // The letter steps fix the spelling: {3, 5} above F gives Bb, not A♯.
        const Poikkeussävel juuri = välinSävel(sävellaji.perussävel, pohja, aste.väli);
        soinnut.append(sointuOsista(juuri.sävelnimi, juuri.etumerkki, aste.liite));
    }
    return soinnut;
}
