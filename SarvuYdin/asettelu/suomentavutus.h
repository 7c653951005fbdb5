#pragma once
// Rule-based Finnish hyphenation: lyric text typed without hyphens split into
// one syllable per note.

#include "SarvuYdin/asettelu/tavutus.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace Suomentavutus {

// a e i o u y ä ö å; every other character, é and ü included, is a non-vowel.
const QSet<QString>& vokaalit();
// Vowel pairs that stay in one syllable anywhere in a word.
const QSet<QString>& diftongit();
// Vowel pairs that stay together only in a word's first syllable: ie uo yö.
const QSet<QString>& ensitavunDiftongit();

// The syllables of a lyric text. A word with a hyphen is split at its
// hyphens only; a trailing hyphen does not carry the word on.
QList<Tavu> tavuta(const QString& teksti);
// The syllables of one word, without hyphens, with the word's own capitals.
QStringList tavutaSana(const QString& sana);

} // namespace Suomentavutus
