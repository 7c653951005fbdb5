#pragma once
// The mute and solo marks of one editor window's tracks. Never saved; the
// window adapts them when the song's track list changes.

#include "SarvuYdin/malli/soitin.h"

#include <QList>
#include <QSet>
#include <optional>
#include <utility>

struct Toistoraidat {
    QSet<int> mykistetyt;    // muted tracks (0 is the melody)
    std::optional<int> yksin; // the track that plays alone

    // `kuuluvat(raitoja)`: the tracks that sound; none when every track sounds.
    // A muted solo track still sounds.
    std::optional<QSet<int>> kuuluvat(int raitoja) const;
    void vaihdaMykistys(int raita);
    void vaihdaYksin(int raita);
    // Two tracks changed places: their marks go with them.
    void vaihda(int a, int b);
    // `mukauta(vanhat, uudet)`: follows a change of the track list. A changed
    // number of tracks clears every mark; two entries that exchanged places
    // take their marks along and are returned; any other change keeps the
    // marks by index.
    std::optional<std::pair<int, int>> mukauta(const std::optional<QList<Raitatieto>>& vanhat,
                                               const std::optional<QList<Raitatieto>>& uudet);

    friend bool operator==(const Toistoraidat&, const Toistoraidat&) = default;
};

size_t qHash(const Toistoraidat& t, size_t siemen = 0);
