#pragma once
// The encoding of an XML document, settled before its markup is counted:
// the reader follows the encoding that the declaration names, so a document
// whose markup only shows once decoded (EBCDIC, UTF-7) would pass a count
// of its bytes unseen. Everything but UTF-8 is decoded here, counted as the
// text it is and handed to the reader as that text.

#include <QByteArray>
#include <QString>
#include <optional>

namespace XmlPuu {

// None when the bytes are UTF-8 (without a declaration of another encoding)
// and are read as they are; else the document's text: UTF-16 and UTF-32 by
// their byte order mark or first '<', whatever they declare, and any other
// declared encoding that the platform decodes, the declaration itself read
// as UTF-8. Throws Virhe for a declaration that is not well formed, an
// encoding that cannot be decoded (naming it) and bytes that are not of
// their encoding.
std::optional<QString> dekoodattu(const QByteArray& tavut);

} // namespace XmlPuu
