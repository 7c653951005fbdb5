#pragma once
// What one word of lyrics tells about their language beyond the dictionary:
// spoken-style Finnish forms (mä, sä, oon, mennää), common English and Swedish
// words, and whether the word's letters could be Finnish at all. The words
// given are lower-case.

#include <QString>
#include <QStringList>

namespace Suomenpiirteet {

// A common spoken-style form that the dictionary does not know (mä, sä, mun,
// oon, mut, ku, tuu, ollu).
bool onPuhekieltä(const QString& sana);
// A common English or Swedish word (the, you, jag, och), or an English
// contraction (don't, I'm).
bool onVierasta(const QString& sana);
// A word that is common both in Finnish and in English or Swedish (on, me,
// en, se, ja): it says little either way.
bool onMonikielinen(const QString& sana);
// Whether the letters could make a Finnish word: Finnish letters only, vowel
// harmony, at most one consonant at the start, a Finnish ending, no foreign
// letter pairs.
bool näyttääSuomelta(const QString& sana);
// Standard spellings that a spoken-style form may stand for: a dropped final
// consonant (mennää → mennään, ollu → ollut), a shortened ending (meil →
// meillä, kaks → kaksi) or a vowel pair spoken long (haluut → haluat).
QStringList kirjakielenMuodot(const QString& sana);

} // namespace Suomenpiirteet
