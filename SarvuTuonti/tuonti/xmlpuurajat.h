#pragma once
// The bounds of the XML tree checked on the raw bytes, before the stream
// reader sees them: the reader compares every attribute of an element with
// every other (quadratic), so a start tag of a hundred thousand attributes
// would keep it busy for many seconds before the first event reaches us.
// One linear pass over the markup counts each start tag's attributes, the
// nesting depth and the elements.

#include <QByteArray>

namespace XmlPuu {

// More attributes on one element than any score or container description uses.
inline constexpr int enimmäisattribuutit = 256;

// The internal subset of a document type declaration: scores declare nothing
// there, so a few declarations and attribute definitions and a small size
// are plenty. Entity declarations and default attribute values are refused
// outright.
inline constexpr qsizetype enimmäisosajoukko = 64 * 1024; // code units
inline constexpr int enimmäismäärittelyt = 256;
inline constexpr int enimmäisattribuuttimäärittelyt = 32;

// Whether the document stays within the attribute, depth, element and
// internal-subset bounds.
// Reads the markup of UTF-8, other ASCII-based encodings, UTF-16 and UTF-32
// (by its byte order mark or its first '<'). A document that is not well
// formed may pass: the reader refuses it later.
bool rajoissa(const QByteArray& tavut);

} // namespace XmlPuu
