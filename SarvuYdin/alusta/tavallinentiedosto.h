#pragma once
// Opening a file chosen from outside for reading only when it is a regular
// file. A FIFO, a device or a socket given where a file was expected would
// block the read until some other program writes (or never end), tying up
// the thread that reads: the type is checked on the opened file itself, and
// the open does not wait for a FIFO's writer.

#include <QFile>
#include <QString>

namespace Tavallinentiedosto {

enum class Tila {
    avattu,
    eiTavallinen, // a folder, a FIFO, a device, a socket
    virhe,        // missing, no permission…
};

struct Avaus {
    Tila tila = Tila::virhe;
    QString syy; // the system's words for a virhe
};

// Opens `polku` (after links) read-only into `tiedosto` when it is a regular file.
Avaus avaa(QFile& tiedosto, const QString& polku);

// Whether `polku` (after links) is a regular file now.
bool onTavallinen(const QString& polku);

} // namespace Tavallinentiedosto
