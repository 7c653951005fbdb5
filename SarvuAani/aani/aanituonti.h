#pragma once
// From an analysis to a chord sheet: the bars written as an editable
// chord-progression text, four bars a line, and the (possibly edited) text
// read back by the core into a chord-sheet song with its remarks.

#include "SarvuAani/aani/sointuanalyysi.h"
#include "SarvuAani/aani/tahtijako.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QList>
#include <QString>
#include <optional>
#include <span>
#include <utility>

namespace Aanituonti {

// The text of the analysis' chords in the time signature after a pick-up of
// `kohotahti` beats, and the numbers (from 1) of its uncertain bars.
std::pair<QString, QList<int>> sointukulku(const Sointuanalyysi& analyysi, const Tahtilaji& tahtilaji,
                                           int kohotahti);

// "C | F G | - | G7\nAm": bars joined by " | ", four to a line.
QString teksti(std::span<const Tahtisoinnut> tahdit, bool alennuksin);

// A chord sheet of the text's bars, a line break after each non-empty line,
// with the remark that the chords were recognised from audio, one naming the
// uncertain bars, and one naming where a damaged file broke off (`katkesi`,
// seconds). Throws Syötevirhe: the core's for a line that does not parse, or
// "Sointuja ei löytynyt." when no line gives a bar.
Kappale kappale(const QString& teksti, const Tahtilaji& tahtilaji, const QString& nimi, const Sävellaji& sävellaji,
                const QList<int>& epävarmat, std::optional<double> katkesi = std::nullopt);

// The remark on a file that broke off at `sekuntia`.
Epävarmuus katkeamishuomautus(double sekuntia);

} // namespace Aanituonti
