#pragma once
// Checks that every user text a package looks up has an English entry, that
// the English table itself is well formed, and that a Finnish source with
// several meanings is looked up by its meaning.

#include <QString>
#include <QStringList>

// The Finnish texts passed as literals to `funktio` (for example "ydinteksti")
// in the package's sources, and the sources of its English table that have a
// translation. Returns the texts without one.
QStringList kääntämättömätTekstit(const QString& pakettikansio, const QString& funktio);
// The texts are also the calls of `funktio` + "Merkityksessä" (meaning,
// source), whose entries carry the meaning as their disambiguation.

// For Finnish sources known to have several meanings ("Tauko": a rest, and
// the pause of playback): every table entry of such a source that names no
// meaning, and every call that looks one up without a meaning. Empty when
// each use has an entry of its own.
QStringList merkityksettömätKutsut(const QString& pakettikansio, const QString& funktio,
                                  const QStringList& monimerkityksiset);
