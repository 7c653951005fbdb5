#pragma once
// Finnish hyphenation: lyric text typed without hyphens split into one
// syllable per note. The syllable rules apply to each part of a compound word
// (the parts found by the Finnish dictionary) and to each side of an
// apostrophe; words the dictionary does not know are one part.

#include "SarvuYdin/asettelu/tavutus.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace Suomentavutus {

// a e i o u y ä ö å.
const QSet<QString>& vokaalit();
// Vowel pairs that stay in one syllable anywhere in a word.
const QSet<QString>& diftongit();
// Vowel pairs that stay together only in the first syllable of a word or of a
// compound's part: ie uo yö.
const QSet<QString>& ensitavunDiftongit();
// Whether one lower-case, composed character is a vowel: one of vokaalit(),
// or a, e, i, o, u, y with accents (é, ü, ô) as in names and loanwords.
bool onVokaali(const QString& merkki);

// The syllables of a lyric text. A word with a hyphen is split at its
// hyphens only; a trailing hyphen does not carry the word on.
QList<Tavu> tavuta(const QString& teksti);
// The syllables of one word, without hyphens, with the word's own capitals;
// joined they give the word back unchanged (an apostrophe ends the syllable
// before it: vaa'-an).
QStringList tavutaSana(const QString& sana);

} // namespace Suomentavutus
