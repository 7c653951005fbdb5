#pragma once
// The one door through which a file in a foreign format becomes a song: the
// size limit, the default title from the file name and the reader chosen by
// the name's ending (MusicXML, compressed MusicXML, MIDI).

#include "SarvuYdin/malli/kappale.h"

#include <QByteArray>
#include <QString>

namespace Tuonti {

// `yläraja`: the largest file accepted, in bytes (10 MiB).
inline constexpr qint64 yläraja = 10 * 1024 * 1024;

// `tuo(…, nimi)`: the song of a file's bytes; `nimi` is its name or path.
// Throws Syötevirhe; reads nothing from the file system.
Kappale tuo(const QByteArray& tavut, const QString& nimi);

// Throws Syötevirhe for a song an import made beyond what the song file
// reader opens: more bars or events than Lukurajat allows, a syllable too
// long, a list longer than the reader takes (the chords of a bar, the extra
// notes of a chord, the verses, the remarks), or a song file too large. Every import passes its song through this,
// whatever reader made it, since such a song would be too long to work with
// and could not be opened again once saved.
void tarkistaTulos(const Kappale& kappale);

// Throws the error of tarkistaTulos() for a song of `tahteja` bars when
// that is more than a song may have: a reader that knows the count early
// refuses the song before making its bars.
void tarkistaTahtimäärä(qsizetype tahteja);

// Counts the notes and rests a reader makes while it makes them: a file of a
// few kilobytes can ask for millions of rests, and is refused, with the error
// of tarkistaTulos(), before they fill memory.
class Tapahtumalaskuri {
public:
    // `määrä` events made (fewer when negative) while bar `tahti` was read;
    // throws Syötevirhe once more than a song may hold have been made.
    void lisää(qsizetype määrä, qsizetype tahti);
    qsizetype määrä() const { return m_määrä; }

private:
    qsizetype m_määrä = 0;
};

// Throws the size error for a file above the limit. Callers that read a file
// check its size with this first, so a huge file is refused unread.
void tarkistaKoko(qint64 tavuja);
// Throws the error for a compressed file whose score unpacks to more than
// the same limit, before it is unpacked.
void tarkistaPurettuKoko(qint64 tavuja);

// `perusnimi(…)`: the last path component without its extension; the text
// itself when that is empty.
QString perusnimi(const QString& nimi);
// The title made from a file name: "minun_kappale--uusi.mid" gives "Minun kappale uusi".
QString oletusnimi(const QString& nimi);

} // namespace Tuonti
