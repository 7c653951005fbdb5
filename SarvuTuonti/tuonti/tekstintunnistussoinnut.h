#pragma once
// Chord rows of a photographed chord sheet read a second time. The first
// reading, made for lyrics, bends chord symbols towards words ("G7" becomes
// "67", "C Am" becomes "Cam", "| C" becomes "IC") and, in a dim photo,
// drops their marks ("E7" read "EI") or mixes up their letters (E for F).
// Each word of a row that looks like chords is first read again on its own
// (sointusanat.h) and taken apart by the chord grammar; if that leaves words
// that are no chords, or a chord's box is wider than its text (E7 read as
// E), the row is cut out of the image, levelled, enlarged, thresholded and
// read again as one line of chord-symbol characters and bar lines without
// word lists. The row is replaced only by a reading of chord symbols and bar
// lines alone, the one with most chords.

#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"

#include <QImage>
#include <QList>
#include <QString>

namespace Tekstintunnistus {

// A page with at most this many chords has each word of its chord rows read
// again on its own (sointusanat.h); one with more only its doubtful words.
inline constexpr int enintäänSanoittainLuettaviaSointuja = 64;

// The characters of chord symbols and bar lines that the second reading may see.
QString sointumerkistö();

// A token that a chord symbol or a bar line may have been misread as: short,
// of chord characters, look-alikes of "|" and lower-case letters, with a
// capital chord letter, a digit or a bar line in it.
bool onSointumainen(const QString& sana);

// A row most of whose words look like chords, at most one looks like no
// chord at all, and some are no chord symbol.
bool kaipaaUudelleenlukua(const QList<Sana>& rivi);

// How wide chord symbols stand on a page against their text, to tell a
// chord whose box is clearly wider than its text: the reading has dropped a
// mark of it, such as the 7 of E7.
struct Sointuleveys {
    double sivusuhde = 1;  // the image's width ÷ height, for boxes are fractions of each
    double tavallinen = 0; // the page's usual suhde(); 0 when the page has too few chords to tell

    // A chord's box width in heights of the box, against the width its
    // characters usually take; 0 for a word that is no chord symbol.
    double suhde(const Sana& sana) const;
    // Whether a chord stands clearly wider than the page's chords usually do.
    bool leveämpi(const Sana& sana) const;
    // The usual width of the chord symbols among the words of a page.
    static Sointuleveys sivulta(const QList<Sana>& sanat, double sivusuhde);
};

// How many words are chord symbols (look-alike characters replaced).
int sointuja(const QList<Sana>& rivi);

// Whether a word is a bar line or what the engine reads one as ("1", "i", "l").
bool onTahtiviivanNäköinen(const QString& sana);

// Words with bar lines split off ("|C", "C|F"), a lone look-alike of a bar
// line ("1", "i", "I", "l") made one; each piece takes its share of the box.
QList<Sana> erotaTahtiviivat(const QList<Sana>& sanat);

// A row's first reading merged with its second: each word that is no chord
// symbol or bar line replaced by the words of the second reading over it
// when those all are; a chord whose box is wider than its text replaced by
// the same chord read longer over it (E read as E7, never another chord, nor
// a mark the second reading made up over a chord that fits its box); and the
// second reading's chords that stand over no word of the first added.
QList<Sana> yhdistäLuvut(const QList<Sana>& ensimmäinen, const QList<Sana>& toinen, const Sointuleveys& leveys);

// The words of the image with the rows that need it read again, each
// replaced when a reading of it is chord symbols and bar lines alone.
// `pohja` gives the cancellation and the deadline. Throws what
// Tekstinluku::lue throws.
QList<Sana> tarkennaSointurivit(const QImage& kuva, const QList<Sana>& sanat, const Tekstinluku::Asetukset& pohja);

} // namespace Tekstintunnistus
