#pragma once
// Reading and writing the bytes of a document file. Failures are Syötevirhe
// values with a message and a hint for the user.

#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/malli/sarvutiedosto.h"

#include <QByteArray>
#include <QString>

// The largest document file opened; a file past this is refused before it is
// read, so that a hostile or mistaken file cannot hold the window for minutes.
inline constexpr qint64 suurinKappaletiedosto = Sarvutiedosto::enintäänTavuja;

// The contents of a regular file; a folder, a device or a pipe is refused as
// a file that cannot be opened, and so is a file that cannot be read, and one
// larger than suurinKappaletiedosto.
QByteArray lueTiedosto(const QString& polku);

// Why a file at `polku` could not be written, in the user's language.
QString kirjoitusohje(const Ehjäkirjoitus::Virhe& virhe, const QString& polku);

// Writes the whole file through a temporary file in the same folder, which
// replaces the old file only once everything is on the disk: a failed save
// (a full disk too) leaves the old file as it was and no partial file behind.
void kirjoitaTiedosto(const QString& polku, const QByteArray& tavut);

// A key that two paths share exactly when they name the same file: its
// device and inode, so that every way to it (a symbolic or a hard link, a
// path with "..") gives one key; a file not there yet keys by its path.
QString tiedostotunniste(const QString& polku);
