#pragma once
// Unicode helpers of the model: texts compare by canonical equivalence,
// positions count user-perceived characters (grapheme clusters), and character
// properties are tested on scalars, never on UTF-16 units.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Unicode {

// Canonical composition (NFC).
QString koottu(const QString& teksti);

// Canonical equivalence: equal once both are composed.
bool samat(const QString& a, const QString& b);
bool samat(const std::optional<QString>& a, const std::optional<QString>& b);
bool samat(const QStringList& a, const QStringList& b);

// A hash that agrees with samat().
size_t hash(const QString& teksti, size_t siemen = 0);

// User-perceived characters: extended grapheme clusters by the rules of
// Unicode 15.0 (the tables in merkkiluokat.inc), the consonant conjuncts of
// Devanagari, Bengali, Gujarati, Oriya, Telugu and Malayalam kept whole.
QStringList merkit(const QString& teksti);
int merkkeja(const QString& teksti);
// The first n user-perceived characters.
QString alku(const QString& teksti, int n);
// The words of a text: runs of user-perceived characters between those that
// begin with a White_Space scalar (a mark on a space stays with the space).
QStringList sanat(const QString& teksti);

// Unicode scalars of a text (surrogate pairs joined).
QList<char32_t> skalaarit(const QString& teksti);
QString skalaareista(const QList<char32_t>& skalaarit);

// The White_Space property.
bool onTyhjeMerkki(char32_t c);
// General category groups.
bool onKirjain(char32_t c);        // L*
bool onMerkki(char32_t c);         // M*
bool onDesimaalinumero(char32_t c); // Nd
bool onValilyontiRivilla(char32_t c); // Zs
bool onOhjausmerkki(char32_t c);   // Cc

// Removes characters with the White_Space property from both ends.
QString trimmattu(const QString& teksti);
// Removes only spaces and tabs from both ends (line breaks stay).
QString trimmattuVälilyönneistä(const QString& teksti);

// Cuts a text to at most `tavuja` bytes of UTF-8 without breaking a
// user-perceived character.
QString utf8Rajattu(const QString& teksti, int tavuja);

} // namespace Unicode
