#pragma once
// Lyric syllables and their text form: syllables of a word joined with "-",
// words separated by a space ("O-li-pa ker-ran").

#include <QList>
#include <QString>

struct Tavu {
    QString teksti;      // as written, without a hyphen
    bool jatkuu = false; // the word continues in the next syllable

    Tavu() = default;
    Tavu(QString teksti, bool jatkuu) : teksti(std::move(teksti)), jatkuu(jatkuu) {}

    friend bool operator==(const Tavu& a, const Tavu& b);
};

size_t qHash(const Tavu& tavu, size_t siemen = 0);

namespace Tavutus {

// Each syllable but the last followed by "-" or " "; the last one alone.
QString tekstiksi(const QList<Tavu>& tavut);
// The syllables of a text written with hyphens. A word ending in "-"
// continues into the next word (as across a bar line).
QList<Tavu> jaa(const QString& teksti);

// The apostrophe of Finnish spelling (vaa'an) or one of its typographic
// forms, as one character.
bool onHeittomerkki(const QString& merkki);
bool onHeittomerkki(QChar merkki);
// A syllable as shown before the hyphen of a continuing word. Finnish writes
// the hyphen in place of an apostrophe at a syllable break (vaa'an is
// hyphenated vaa-an), so a continuing syllable loses its final apostrophe;
// the syllable itself keeps it, so that the word is stored as typed.
QString viivanEdellä(const QString& teksti, bool jatkuu);

// The NFC text split at characters with the White_Space property, empty pieces
// dropped. Shared with the Finnish hyphenation.
QStringList sanat(const QString& teksti);
// A word split at its hyphens, empty pieces dropped.
QStringList tavutettuna(const QString& sana);

} // namespace Tavutus
