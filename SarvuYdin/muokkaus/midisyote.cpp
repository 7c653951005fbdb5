/*
 * Turns raw MIDI bytes into key messages, and those into notes or chords. Midisyöte routes each
 * message by mode and key: a note comes out on the press, a chord only when the collector hands
 * over its keys and they are recognised. A release follows the same route as its press only while
 * the mode and split point stay unchanged.
 */
#include "SarvuYdin/muokkaus/midisyote.h"

#include "SarvuYdin/muokkaus/soinnuntunnistus.h"

#include <QHashFunctions>
#include <algorithm>

std::optional<MidiViesti> MidiViesti::tavuista(std::span<const std::uint8_t> tavut)
{
    if (tavut.size() < 3)
        return std::nullopt;
    // The mask drops the channel: 0x93, 60, 0 has the kind 0x90 and, with velocity 0, is a release
    // of key 60.
    const int tila = tavut[0] & 0xF0;
    const int sävel = tavut[1] & 0x7F;
    if (tila == 0x90)
        return tavut[2] != 0 ? alas(sävel) : ylös(sävel);
    if (tila == 0x80)
        return ylös(sävel);
    return std::nullopt;
}

size_t qHash(const MidiViesti& v, size_t siemen)
{
    return qHashMulti(siemen, int(v.suunta), v.sävel);
}

std::optional<QList<int>> Sointukerääjä::käsittele(const MidiViesti& viesti)
{
    if (viesti.suunta == MidiViesti::Suunta::alas) {
        pohjassa.insert(viesti.sävel);
        kerätyt.insert(viesti.sävel);
        return std::nullopt;
    }
    pohjassa.remove(viesti.sävel);
    // A released key stays in kerätyt while another is held, so the keys of a chord need not go up
    // together. A release with nothing collected gives nothing.
    if (!pohjassa.isEmpty() || kerätyt.isEmpty())
        return std::nullopt;
    QList<int> sävelet = kerätyt.values();
    std::sort(sävelet.begin(), sävelet.end());
    kerätyt.clear();
    return sävelet;
}

void Sointukerääjä::nollaa()
{
    pohjassa.clear();
    kerätyt.clear();
}

std::optional<Midisyöte::Tulos> Midisyöte::käsittele(const MidiViesti& viesti)
{
    const bool sointuun =
        tila == Midisyöttötila::soinnut || (tila == Midisyöttötila::jaettu && viesti.sävel < jakopiste);
    if (sointuun) {
        const std::optional<QList<int>> sävelet = kerääjä.käsittele(viesti);
        if (!sävelet)
            return std::nullopt;
        // The collector is already empty here, so keys that form no known chord are dropped.
        if (const std::optional<Sointu> sointu = Soinnuntunnistus::tunnista(*sävelet))
            return Tulos(*sointu);
        return std::nullopt;
    }
    if (viesti.suunta == MidiViesti::Suunta::alas)
        return Tulos(viesti.sävel);
    return std::nullopt;
}
