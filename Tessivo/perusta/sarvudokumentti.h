#pragma once
// The document behind every song window: the file root, read from the bytes
// of a song file, written back as the song type, or made new from the saved
// new-song defaults. Uses only its arguments and the settings, so it may run
// on any thread.

#include "SarvuYdin/malli/kappaleoletukset.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "Tessivo/perusta/tiedostotyypit.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct SarvuDokumentti {
    Sarvutiedosto tiedosto;

    // A new untitled chord sheet of four empty
    // bars in the saved time signature, key and tempo.
    static SarvuDokumentti uusi();
    // The document of a file's bytes. The song types and JSON go to the song
    // file reader, MusicXML and MIDI to the import entry, whose Syötevirhe
    // passes on unchanged; other types are refused with a Syötevirhe. `nimi`
    // is the file's name, which an import needs.
    static SarvuDokumentti lue(const QByteArray& tavut, Tiedostotyyppi tyyppi, const QString& nimi);
    // The bytes to save, always of the song type. Throws Syötevirhe when the song cannot be written exactly,
    // or when its file would be larger than a song file that opens.
    QByteArray kirjoita() const;

    // The file types the document reads and the ones it writes.
    static const QList<Tiedostotyyppi>& luettavatTyypit();
    static const QList<Tiedostotyyppi>& kirjoitettavatTyypit();

    friend bool operator==(const SarvuDokumentti&, const SarvuDokumentti&) = default;
};

// The saved new-song defaults, read afresh at every call: a missing or
// unreadable time signature gives 4/4, a key C major, a tempo 100; a tempo is
// held within 40 to 200.
Kappaleoletukset lueOletukset();
// `tallennaOletukset(tahtilaji, sävellaji, tempo)`: stores the three together;
// callers pass a tempo already held within 40 to 200.
void tallennaOletukset(const Tahtilaji& tahtilaji, const Sävellaji& sävellaji, double tempo);
