#pragma once
// Reading a MusicXML or MIDI file chosen for import: its size is checked
// before anything is read, the read is capped at the import limit, and the
// bytes go through the import entry, which picks the reader by the name.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QString>
#include <variant>

namespace Tiedostotuonti {

// The song of the file, or the error to show: the import entry's own, or
// "Tiedostoa ei voitu lukea." with the system's reason. Never throws. Slow for
// a large file: call it from a worker thread.
std::variant<Kappale, Syötevirhe> tuo(const QString& polku);

// The file-chooser filter of the importable types.
QString suodatin();

} // namespace Tiedostotuonti
