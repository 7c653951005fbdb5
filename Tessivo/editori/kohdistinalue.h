#pragma once
// Where the editor's marks lie on the laid-out notation (unscaled layout
// points): the entry cursor between two events of the edited track, the
// selected event, and the chord place over its bar.

#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "Tessivo/editori/muokkaustila.h"

#include <QRectF>
#include <optional>

struct Kohdistinalue {
    enum class Laji { kohdistin, valittu, sointupaikka };
    Laji laji = Laji::kohdistin;
    QRectF alue;
};

// The mark the state shows on this layout: the selected event, else the
// cursor with the note palette, else the chord place with the chord palette.
// None when the state shows none or its bar is not laid out.
std::optional<Kohdistinalue> kohdistinalue(const Sivuasettelu& asettelu, const Muokkaustila& tila);
