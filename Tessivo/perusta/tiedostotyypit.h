#pragma once
// The kinds of file a song document comes from, told by the file's name as
// the desktop's type database knows it, and the name filters of the file
// dialogs. Songs are always saved as the song type, with its ending.

#include <QString>

enum class Tiedostotyyppi {
    sarvukappale,    // *.sarvut.json, the type songs are saved in
    sarvut,          // *.sarvut, read only
    json,            // any other JSON file; read as a song
    musicXML,        // imports
    pakattuMusicXML,
    midi,
    muu,
};

namespace Tiedostotyypit {

// The desktop's names of the two song types (shared-mime-info).
inline const QString sarvukappaleMime = QStringLiteral("application/vnd.orvastiworks.sarvumarks+json");
inline const QString sarvutMime = QStringLiteral("application/vnd.orvastiworks.sarvut+json");

Tiedostotyyppi tyyppi(const QString& tiedostonimi);
// The types that the song file reader reads.
bool onKappaletyyppi(Tiedostotyyppi tyyppi);
// MusicXML, compressed MusicXML and MIDI: read through the import entry.
bool onTuontityyppi(Tiedostotyyppi tyyppi);

// Name filters of the Open and Save dialogs, in the user's language.
QString avaussuodatin();
QString tallennussuodatin();

// The path with the song ending: "laulu" and "laulu.json" become
// "laulu.sarvut.json"; a path that has the ending stays as it is.
QString kappaleenPolku(const QString& polku);

} // namespace Tiedostotyypit
