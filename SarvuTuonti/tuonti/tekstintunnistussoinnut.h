#pragma once
// Chord rows of a photographed chord sheet read a second time. The first
// reading, made for lyrics, bends chord symbols towards words ("G7" becomes
// "67", "C Am" becomes "Cam", "| C" becomes "IC"). A row that looks like
// chords but holds such tokens is first taken apart by the chord grammar;
// if that leaves words that are no chords, the row is cut out of the image,
// levelled, enlarged, thresholded and read again as one line of chord-symbol
// characters and bar lines without word lists. The row is replaced only by
// a reading of chord symbols and bar lines alone, the one with most chords.

#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"

#include <QImage>
#include <QList>
#include <QString>

namespace Tekstintunnistus {

// The characters of chord symbols and bar lines that the second reading may see.
QString sointumerkistö();

// A token that a chord symbol or a bar line may have been misread as: short,
// of chord characters, look-alikes of "|" and lower-case letters, with a
// capital chord letter, a digit or a bar line in it.
bool onSointumainen(const QString& sana);

// A row most of whose words look like chords, at most one looks like no
// chord at all, and some are no chord symbol.
bool kaipaaUudelleenlukua(const QList<Sana>& rivi);

// How many words are chord symbols (look-alike characters replaced).
int sointuja(const QList<Sana>& rivi);

// Words with bar lines split off ("|C", "C|F"), a lone look-alike of a bar
// line ("1", "i", "I", "l") made one; each piece takes its share of the box.
QList<Sana> erotaTahtiviivat(const QList<Sana>& sanat);

// The words of the image with the rows that need it read again, each
// replaced when a reading of it is chord symbols and bar lines alone.
// `pohja` gives the cancellation and the deadline. Throws what
// Tekstinluku::lue throws.
QList<Sana> tarkennaSointurivit(const QImage& kuva, const QList<Sana>& sanat, const Tekstinluku::Asetukset& pohja);

} // namespace Tekstintunnistus
