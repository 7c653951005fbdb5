#pragma once
// A bar: the melody, the chords, the line break, repeat and ending marks, and
// the events of the extra tracks (list k-1 for track k).

#include "SarvuYdin/malli/sointu.h"
#include "SarvuYdin/malli/tapahtuma.h"

#include <QList>
#include <optional>

struct Tahti {
    QList<Tapahtuma> tapahtumat;        // the melody, in time order
    QList<Tahdinsointu> soinnut;
    std::optional<bool> rivinvaihto;    // true ends the line after this bar
    std::optional<bool> kertausAlkaa;
    std::optional<int> kertausLoppuu;   // on the last bar of a repeat: the passes
    std::optional<int> maali;           // the ending this bar belongs to
    std::optional<QList<QList<Tapahtuma>>> lisäraidat;

    // The melody's length in quarter notes (extra tracks not counted).
    double kesto() const;
    // The longest of the melody and every extra event list.
    double pituus() const;
    // No melody events, no chords, and every extra event list empty.
    bool onTyhjä() const;

    // `tapahtumatRaidalla(raita)`: the events of track k (0 is the melody); an empty
    // list when the bar has no list for the track.
    QList<Tapahtuma> tapahtumatRaidalla(int raita) const;
    // Replaces the events of track k, creating empty lists up to it.
    void asetaTapahtumat(const QList<Tapahtuma>& tapahtumat, int raita);

    friend bool operator==(const Tahti&, const Tahti&) = default;
};

// The summed length of an event list in quarter notes.
double tapahtumienKesto(const QList<Tapahtuma>& tapahtumat);

size_t qHash(const Tahti& tahti, size_t siemen = 0);
