#pragma once
// Writing a whole file so that it lands whole or not at all: every file the
// programs write (a song, a recovery copy, a PDF, a thumbnail, the settings)
// goes through kirjoita(). QSaveFile is not enough: opened buffered, its
// commit() renames the temporary file over the old one although the last
// flush failed (a full disk), and leaves a cut or empty file in its place.

#include <QByteArray>
#include <QString>
#include <optional>

namespace Ehjäkirjoitus {

struct Tapa {
    // A symbolic link at the path: write the file it leads to (a song kept
    // behind a link), or replace the link itself with the file (a path that
    // someone else may have put a link at).
    bool seuraaLinkkiä = true;
    // The file's mode bits; none keeps those of the file it replaces, and a
    // new file gets 0666 less the umask, as any program's new file does.
    std::optional<unsigned> oikeudet;
};

// What went wrong, told apart for the user's message.
enum class Syy {
    eiOikeutta,     // no right to write in the folder or the file
    eiKansiota,     // the folder is missing (or a file stands in its place)
    täynnä,         // no room left on the disk, or the user's quota
    liianSuuri,     // past the file size limit of the process (ulimit -f) or of the file system
    merkkiEiKäy,    // the file system cannot store a character of the name (FAT, exFAT, NTFS)
    vainLuku,       // a read-only file system
    kansioPaikalla, // a folder stands at the file's name
    muu,
};

struct Virhe {
    int numero = 0;      // errno of the call that failed
    QString järjestelmältä; // the system's words for it, for the log
    // The file that was to be replaced, with links followed: its folder is
    // where the new file was to go. Empty where the caller made the value.
    QString tiedosto;
    // The file itself refused the write (the user made it read-only), not
    // its folder.
    bool tiedostoEstää = false;
    // A character of the file name that the folder's file system refused,
    // found by trying it there; empty when none was to blame.
    QString merkki;
    Syy syy() const;
};

// Writes `tavut` to a fresh file beside the target, checks every write,
// syncs it to the disk and only then renames it over the target; on any
// failure the temporary file goes and the target stays as it was. The file
// is unnamed until it is whole (O_TMPFILE) where the file system allows it,
// so a writer killed meanwhile leaves nothing; elsewhere it has a hidden name
// of this target's, and what a killed writer left there is cleared by the
// next save of the same target. A file system that keeps no modes (FAT) gets
// the file without them. Safe to call from any thread.
std::optional<Virhe> kirjoita(const QString& polku, const QByteArray& tavut, const Tapa& tapa = {});

// For a program's start, before it writes anything: a write past the file
// size limit (ulimit -f) fails with EFBIG, told as that limit, instead of
// ending the program with SIGXFSZ.
void valmistaProsessi();

// The user's hint for a write past a file size limit (`Syy::liianSuuri`):
// not a full disk, which it is easily taken for.
QString kokorajanOhje();

} // namespace Ehjäkirjoitus
