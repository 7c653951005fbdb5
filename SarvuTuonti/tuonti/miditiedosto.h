#pragma once
// Standard MIDI Files: the reader that turns a file's bytes into plain
// records (per track its notes, drum hits, first name and program, whether it
// has lyrics; for the file the ticks per quarter note and the first tempo,
// time and key signature), and the conversion of a file into a song.

#include "SarvuYdin/malli/kappale.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace MidiTiedosto {

struct Nuotti {
    int midi = 0;      // 0 to 127
    qint64 tikit = 0;  // start from the start of the track
    qint64 kesto = 0;  // length in ticks, 0 or more

    friend bool operator==(const Nuotti&, const Nuotti&) = default;
};

struct Tahtilajimerkki {
    int osoittaja = 0;
    int nimittäjä = 0; // 2 to the power of the exponent; 0 for an exponent of 64 or more
    friend bool operator==(const Tahtilajimerkki&, const Tahtilajimerkki&) = default;
};

struct Sävellajimerkki {
    int kvintit = 0;
    bool molli = false;
    friend bool operator==(const Sävellajimerkki&, const Sävellajimerkki&) = default;
};

// A mark with the tick it stands at, counted from the start of its track.
template <class Merkki> struct Kohdallaan {
    qint64 tikit = 0;
    Merkki merkki;
    friend bool operator==(const Kohdallaan&, const Kohdallaan&) = default;
};

struct Raita {
    std::optional<QString> nimi;
    QList<Nuotti> nuotit;         // every channel but 10, in the order they ended
    std::optional<int> ohjelma;   // the first program change off channel 10
    bool sanoja = false;          // a lyric event was met
    QList<Nuotti> rummut;         // channel 10, in the order they ended
    // The track's own key signatures in reading order: the song's key comes
    // from the melody's track when it has one.
    QList<Kohdallaan<Sävellajimerkki>> sävellajit;

    friend bool operator==(const Raita&, const Raita&) = default;
};

struct Tiedosto {
    int ppq = 480;
    QList<Raita> raidat;
    std::optional<Tahtilajimerkki> tahtilaji;
    std::optional<Sävellajimerkki> sävellaji;
    std::optional<int> tempo; // microseconds per quarter note
    // Every time and key signature of the file, in reading order: the
    // conversion finds the pick-up bar and the changes later in the song.
    QList<Kohdallaan<Tahtilajimerkki>> tahtilajit;
    QList<Kohdallaan<Sävellajimerkki>> sävellajit;
    // Every tempo of the file, so that its changes can be named.
    QList<Kohdallaan<int>> tempot;

    friend bool operator==(const Tiedosto&, const Tiedosto&) = default;
};

// `lue(…)`: none when the bytes are no readable MIDI file.
std::optional<Tiedosto> lue(const QByteArray& tavut);

// `kappale(…, nimi)`: the song of a MIDI file; `nimi` is the default title.
// Throws Syötevirhe.
Kappale kappale(const QByteArray& tavut, const QString& nimi);

// The longest song a conversion builds, in bars; notes beyond are dropped
// with a remark, so a small file with huge delta times stays small.
inline constexpr int enimmäistahdit = 2000;

} // namespace MidiTiedosto
