#pragma once
// A chord progression as one line of text: "|" separates bars, white space
// the chords of a bar, and "-" marks a bar without a chord, as in
// "C Am | F G7 | - | C".

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QString>

namespace Sointukulku {

// The mark of a bar without a chord; skipped wherever it stands.
inline const QString tyhjäTahti = QStringLiteral("-");

// The bars of a progression, each chord placed evenly over its bar (j × L ÷ n
// for chord j of n in a bar of L quarter notes). Empty text gives no bars; a
// leading and a trailing "|" are dropped. Throws Syötevirhe naming the bar
// and the piece when a piece does not start with a chord letter.
QList<QList<Tahdinsointu>> jäsennä(const QString& teksti, const Tahtilaji& tahtilaji);

} // namespace Sointukulku

// `Kappale.sointukulkuTekstinä`: the song's chords by beat, bars joined by
// " | "; a bar without chords is an empty piece. Beats are not written.
QString sointukulkuTekstinä(const Kappale& kappale);
