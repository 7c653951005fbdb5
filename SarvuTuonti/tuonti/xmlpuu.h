#pragma once
// The element tree of one XML document, with the name queries the MusicXML
// readers walk it with, and the whole-text number conversions of its texts.
// The tree owns its elements in one store, so neither building nor freeing it
// recurses however deep the document nests; the queries walk iteratively.

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct XmlElementti {
    QString nimi;                                    // as written, prefix included
    QList<std::pair<QString, QString>> attribuutit;  // name and value, as the parser reports them
    QList<const XmlElementti*> lapset;               // child elements in document order
    QString tekstiosat;                              // character data directly inside, untrimmed

    // The value of an attribute; none when the element has none of that name.
    std::optional<QString> attribuutti(QStringView nimi) const;
    // The first direct child of that name.
    const XmlElementti* lapsi(QStringView nimi) const;
    // The first element of that name below this one, depth first in document order.
    const XmlElementti* etsi(QStringView nimi) const;
    // Every element of that name below this one, in document order.
    QList<const XmlElementti*> kaikki(QStringView nimi) const;
    // tekstiosat without white space and line breaks at either end.
    QString teksti() const;
};

namespace XmlPuu {

// Bounds no score comes near: deeper nesting, more elements or more
// attributes on one element (xmlpuurajat.h) are refused like a document that
// is not well formed.
inline constexpr int enimmäissyvyys = 512;
inline constexpr qsizetype enimmäiselementit = 3'000'000;

// Not a well-formed XML document with a root element (or beyond the bounds).
struct Virhe {};

// A parsed document: the root and the store that owns every element.
class Dokumentti {
public:
    const XmlElementti& juuri() const { return *m_juuri; }

private:
    friend Dokumentti jäsennä(const QByteArray& tavut);
    // Elements live in blocks that never move, allocated a few thousand at a time.
    std::vector<std::unique_ptr<XmlElementti[]>> m_lohkot;
    const XmlElementti* m_juuri = nullptr;
};

// Parses the bytes; throws Virhe. External entities are never fetched, and a
// document that declares entities of its own is refused.
Dokumentti jäsennä(const QByteArray& tavut);

// Whole-text conversions: an optional sign and decimal digits within 64 bits;
// a decimal number in C syntax without white space. Infinities, NaN and
// hexadecimal numbers count as not converting.
std::optional<qint64> kokonaisluku(QStringView teksti);
std::optional<double> desimaaliluku(QStringView teksti);

} // namespace XmlPuu
