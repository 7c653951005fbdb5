#pragma once
// The bounds of the XML tree checked on the document's text, before the
// stream reader sees it: the reader compares every attribute of an element
// with every other (quadratic), so a start tag of a hundred thousand
// attributes would keep it busy for many seconds before the first event
// reaches us. One linear pass over the markup counts each start tag's
// attributes, the nesting depth, the elements and the declarations of the
// document type.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace XmlPuu {

// More attributes on one element than any score or container description uses.
inline constexpr int enimmäisattribuutit = 256;

// The internal subset of the document type declaration: scores declare
// nothing there, so a few declarations and attribute definitions and a small
// size are plenty, counted over the whole document. Entity declarations,
// default attribute values and a second document type declaration are
// refused outright.
inline constexpr qsizetype enimmäisosajoukko = 64 * 1024; // code units
inline constexpr int enimmäismäärittelyt = 256;
inline constexpr int enimmäisattribuuttimäärittelyt = 32;

// What takes a document beyond the bounds.
enum class Ylitys {
    ei,          // within every bound
    merkinnät,   // attributes, depth or elements
    määrittelyt, // the document type's declarations
};

// The bounds of a document read as bytes of UTF-8 (or another encoding that
// keeps ASCII's bytes for markup and never uses them inside a character),
// and of a document already decoded. A document that is not well formed
// may pass: the reader refuses it later.
Ylitys ylitys(QByteArrayView tavut);
Ylitys ylitys(QStringView teksti);

// Whether the document, read as the reader reads it (its declared encoding
// included), stays within the bounds.
bool rajoissa(const QByteArray& tavut);

} // namespace XmlPuu
