#pragma once
// The texts that a drag of a note or a chord carries on the editor page, and
// their parsers. A note is named by bar and event index ("sarvut-sävel:5:2"),
// a chord by bar and beat, with its written name for the reader only
// ("sarvut-siirto:0:2.5:Am7"). Drops can come from any program, so the
// parsers read strictly: anything else, oversized text or a beat beyond the
// song file's limits gives none.

#include <QString>
#include <cstdint>
#include <optional>

// A dragged note or rest: its bar and its index on the edited track.
struct Raahattusävel {
    std::int64_t tahti = 0;
    std::int64_t indeksi = 0;
    friend bool operator==(const Raahattusävel&, const Raahattusävel&) = default;
};

// A dragged chord: its bar and the beat of its place in quarter notes.
struct Raahattusointu {
    std::int64_t tahti = 0;
    double isku = 0;
    friend bool operator==(const Raahattusointu&, const Raahattusointu&) = default;
};

QString sävelenRaahausteksti(std::int64_t tahti, std::int64_t indeksi);
QString soinnunRaahausteksti(std::int64_t tahti, double isku, const QString& teksti);

std::optional<Raahattusävel> sävelRaahaustekstistä(const QString& teksti);
std::optional<Raahattusointu> sointuRaahaustekstistä(const QString& teksti);

// A beat in its shortest text that reads back to the same value, always
// with a fraction part for whole numbers ("1.0", "2.5").
QString iskuTekstinä(double isku);
