#pragma once
// The JSON reader of song files. It checks the whole text as strictly as the
// JSON standard asks (no unescaped control characters, no unknown escapes,
// numbers as the standard spells them), keeps a lone UTF-16 surrogate escape
// as it stands, and keeps only the first elements of every list: a thumbnail
// of a huge song costs no more than the part it shows, and the song reader
// stops building a list once it holds more than any song may.

#include <QByteArray>
#include <QJsonValue>
#include <optional>

namespace Alkujson {

struct Rajat {
    qsizetype alkioitaListassa = 2000; // elements kept of each list; the rest is checked and skipped
    int syvyys = 512;                  // nesting deeper than this is refused
};

// The document's value, or nothing when the text is not valid JSON (syntax,
// UTF-8, nesting), its top level is no object or list, or it holds anything
// after the value but white space.
std::optional<QJsonValue> lue(const QByteArray& tavut, const Rajat& rajat = {});

// Whether QJsonDocument may read the text otherwise than lue() does: it
// drops a U+FEFF written out at the start of a string or key, taking it for
// a byte order mark (an escaped one it keeps). Any quote followed by one
// counts, an escaped quote too.
bool qtPudottaaMerkin(const QByteArray& tavut);

// Checks the text as lue() does, building nothing: the number of elements
// of its longest list (0 without any), or nothing when it is not valid JSON.
std::optional<qsizetype> pisinLista(const QByteArray& tavut, int syvyys = Rajat{}.syvyys);

} // namespace Alkujson
