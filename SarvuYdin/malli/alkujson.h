#pragma once
// A JSON reader for previews: it checks the whole text as strictly as
// QJsonDocument does, but keeps only the first elements of every list, so
// that a thumbnail of a huge song costs no more than the part it shows.

#include <QByteArray>
#include <QJsonValue>
#include <optional>

namespace Alkujson {

struct Rajat {
    qsizetype alkioitaListassa = 2000; // elements kept of each list; the rest is checked and skipped
    int syvyys = 512;                  // nesting deeper than this is refused
};

// The document's value, or nothing when the text is not valid JSON (syntax,
// UTF-8, nesting) or holds anything after the value but white space.
std::optional<QJsonValue> lue(const QByteArray& tavut, const Rajat& rajat = {});

} // namespace Alkujson
