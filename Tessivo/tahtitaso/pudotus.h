#pragma once
// A drop of text on a bar of the editor page: a dragged note moves to the
// cursor place under the drop on the edited track and stays selected; a
// dragged chord moves to the chord place under the drop; any other text
// that reads as a chord symbol is placed there. The song is changed in
// place and the caller writes it once.

#include "Tessivo/editori/muokkaustila.h"
#include "Tessivo/tahtitaso/kerrosasetukset.h"

#include <QPointF>
#include <QStringList>

class Tahtikerros;

// `pudotus(tekstit, sijainti)` at a scaled point of the bar: whether the drop was taken.
// A note whose source no longer exists, text that is no chord symbol and
// anything from outside that names bars the song cannot have are refused
// and change nothing.
bool pudota(const Tahtikerros& kerros, const QStringList& tekstit, QPointF sijainti, Kappale& kappale,
            Muokkaustila& tila, const Kerrosasetukset& asetukset);
