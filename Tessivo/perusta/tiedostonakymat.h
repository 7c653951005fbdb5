#pragma once
// The zoom and the view of each song file as its window last showed them,
// kept in the settings for the files opened most recently, so that a song
// opens again as it was left. The newest file comes first; the oldest drop
// out beyond enimmäismäärä.

#include "SarvuYdin/asettelu/mitat.h"

#include <QString>
#include <optional>

namespace Tiedostonakymat {

inline const QString avain = QStringLiteral("tiedostot.nakymat");
inline constexpr int enimmäismäärä = 200;

struct Tila {
    double zoomaus = 0; // the stored zoom: 0 fits the width, else 0.6 … 2.5
    Näkymä näkymä = Näkymä::melodia;
    friend bool operator==(const Tila&, const Tila&) = default;
};

// The state kept for the file; none when it has none, or when what is kept
// is unreadable (a zoom out of its limits, an unknown view).
std::optional<Tila> lue(const QString& polku);
// Keeps the state and moves the file to the front.
void tallenna(const QString& polku, const Tila& tila);

} // namespace Tiedostonakymat
