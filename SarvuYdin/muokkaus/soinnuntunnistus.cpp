/*
 * Names held notes by reducing them to pitch classes and comparing their steps above each
 * candidate root with a fixed table. tunnista returns the first match; soiSointuna starts from
 * that answer and, for chords of quality muu, goes on to compare whole sets of pitch classes.
 * Octaves and doubled notes drop out in both. The lowest note only decides which root is tried
 * first and which class names a chord that fits no row.
 */
#include "SarvuYdin/muokkaus/soinnuntunnistus.h"

#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sointurakenne.h"

#include <algorithm>

namespace Soinnuntunnistus {

namespace {

Sointu sointu(int luokka, Sointulaatu laatu, const QString& liite)
{
    // Root, accidental and name all come from this one spelling, so they cannot disagree.
    const Poikkeussävel pohja = oletuskirjoitus(luokka);
    Sointu s;
    s.pohjasävel = pohja.sävelnimi;
    s.pohjanEtumerkki = pohja.etumerkki;
    s.laatu = laatu;
    s.nimi = sointunimi(pohja.sävelnimi, pohja.etumerkki, liite);
    return s;
}

} // namespace

const QList<Rakenne>& rakenteet()
{
    using L = Sointulaatu;
    // Rows are compared with sorted steps as whole lists, so each row must be ascending and start
    // with 0. A row matches only when no note is lacking or extra.
    static const QList<Rakenne> taulukko{
        {{0, 4, 7}, L::duuri, QString()},
        {{0, 3, 7}, L::molli, QStringLiteral("m")},
        {{0, 4, 7, 10}, L::seiska, QStringLiteral("7")},
        {{0, 3, 7, 10}, L::molliSeiska, QStringLiteral("m7")},
        {{0, 4, 7, 11}, L::muu, QStringLiteral("maj7")},
        {{0, 5, 7}, L::muu, QStringLiteral("sus4")},
        {{0, 2, 7}, L::muu, QStringLiteral("sus2")},
        {{0, 3, 6}, L::muu, QStringLiteral("dim")},
        {{0, 3, 6, 9}, L::muu, QStringLiteral("dim7")},
        {{0, 4, 8}, L::muu, QStringLiteral("aug")},
        {{0, 4, 7, 9}, L::muu, QStringLiteral("6")},
        {{0, 3, 7, 9}, L::muu, QStringLiteral("m6")},
    };
    return taulukko;
}

std::optional<Sointu> tunnista(const QList<int>& sävelet)
{
    if (sävelet.isEmpty())
        return std::nullopt;
    const int alin = jakojäännös(*std::min_element(sävelet.cbegin(), sävelet.cend()), 12);
    QList<int> luokat;
    for (const int sävel : sävelet)
        luokat.append(jakojäännös(sävel, 12));
    std::sort(luokat.begin(), luokat.end());
    luokat.erase(std::unique(luokat.begin(), luokat.end()), luokat.end());
    // Duplicates are gone by now, so an octave such as 60 and 72 is the single class 0 and gives
    // no chord.
    if (luokat.size() < 2)
        return std::nullopt;

    // The order settles notes that fit two rows. Classes 0, 4, 7 and 9 give a "6" chord on 0 when
    // 0 is lowest, but an "m7" chord on 9 when 9 is lowest.
    QList<int> pohjat{alin};
    for (const int luokka : luokat)
        if (luokka != alin)
            pohjat.append(luokka);

    for (const int pohja : pohjat) {
        QList<int> askeleet;
        for (const int luokka : luokat)
            askeleet.append(jakojäännös(luokka - pohja, 12));
        std::sort(askeleet.begin(), askeleet.end());
        for (const Rakenne& rakenne : rakenteet())
            if (rakenne.askeleet == askeleet)
                return sointu(pohja, rakenne.laatu, rakenne.liite);
    }
    return sointu(alin, Sointulaatu::muu, QStringLiteral("?"));
}

namespace {

// The pitch classes a chord sounds: its root, the notes of its structure
// and its bass; none for a chord without a structure.
std::optional<QList<int>> luokat(const Sointu& s)
{
    const std::optional<Sointurakenne> r = rakenne(s);
    if (!r)
        return std::nullopt;
    QList<int> tulos;
    for (const int puolisävelet : r->puolisävelet())
        tulos.append(jakojäännös(pohjanSävelluokka(s) + puolisävelet, 12));
    // A bass outside the structure becomes one more class that has to be held; one already in it
    // disappears with the duplicates.
    if (s.basso)
        tulos.append(sävelluokka(*s.basso));
    std::sort(tulos.begin(), tulos.end());
    tulos.erase(std::unique(tulos.begin(), tulos.end()), tulos.end());
    return tulos;
}

} // namespace

bool soiSointuna(const QList<int>& sävelet, const Sointu& sointu)
{
    const std::optional<Sointu> tunnistettu = tunnista(sävelet);
    if (!tunnistettu)
        return false;
    // Many rows share the quality muu, maj7 and dim among them, so for muu the name has to match
    // as well.
    if (pohjanSävelluokka(*tunnistettu) == pohjanSävelluokka(sointu) && tunnistettu->laatu == sointu.laatu
        && (sointu.laatu != Sointulaatu::muu || tunnistettu->nimi == sointu.nimi))
        return true;
    if (sointu.laatu != Sointulaatu::muu)
        return false;
    // A chord of another kind (a ninth, a suspended seventh, a half-
    // diminished seventh written Cø7 or Cm7b5) is played when exactly its
    // notes are held, in any octave and order.
    const std::optional<QList<int>> soinnun = luokat(sointu);
    if (!soinnun)
        return false;
    QList<int> soitetut;
    for (const int sävel : sävelet)
        soitetut.append(jakojäännös(sävel, 12));
    std::sort(soitetut.begin(), soitetut.end());
    soitetut.erase(std::unique(soitetut.begin(), soitetut.end()), soitetut.end());
    // Both lists are sorted and free of duplicates, so comparing them compares the sets.
    return soitetut == *soinnun;
}

} // namespace Soinnuntunnistus
