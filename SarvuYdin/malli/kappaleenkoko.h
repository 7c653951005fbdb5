#pragma once
// How much a song holds, measured against the limits that the song file and
// every import keep (Lukurajat): bars, notes and rests over all tracks, the
// longest syllable and the longest list of one kind. A song beyond them is
// neither opened, made by an import nor saved, so that every saved song
// opens again.

#include "SarvuYdin/malli/kappale.h"

#include <QString>

#include <optional>

struct Kappaleenkoko {
    qsizetype tahteja = 0;
    qsizetype tapahtumia = 0; // notes and rests of every track
    qsizetype pisinTavu = 0;  // UTF-16 code units

    // The lists of the song file that no other limit bounds: the chords of
    // a bar, the extra notes of a chord, the extra verses and the remarks.
    enum class Luettelo { soinnut, poikkeussävelet, säkeistöt, epävarmuudet };
    struct PisinLuettelo {
        Luettelo laji = Luettelo::soinnut;
        qsizetype pituus = 0;
        std::optional<qsizetype> tahti; // the bar index of a bar's or a chord's list
    };
    PisinLuettelo pisinLuettelo; // the first of the longest

    static Kappaleenkoko laske(const Kappale& kappale);

    // Within the limits on bars and events.
    bool mahtuu() const;
    // No syllable beyond its limit.
    bool tavutMahtuvat() const;
    // No list longer than the song file reader opens (Lukurajat::alkioitaListassa).
    bool luettelotMahtuvat() const;

    // The hints of the messages about a song beyond the limits.
    static QString rajaohje(); // "Kappaleessa voi olla enintään 10 000 tahtia ja 100 000 säveltä ja taukoa."
    static QString tavuohje(); // "Tavussa voi olla enintään 4 000 merkkiä."
};
