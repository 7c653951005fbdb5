#pragma once
// The element tree of one XML document, with the name queries the MusicXML
// readers walk it with, and the whole-text number conversions of its texts.
// The tree owns its elements in one store, so neither building nor freeing it
// recurses however deep the document nests; the queries walk iteratively.
// Names, child lists and elements live in the document's own stores, a few
// large blocks rather than an allocation per element, so that a document of
// millions of elements reads in a fraction of the time.

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct XmlElementti;
class QXmlStreamReader;

// The child elements of an element in document order: a view into the
// document's store, iterated like a list.
class XmlLapset {
public:
    XmlLapset() = default;
    XmlLapset(const XmlElementti* const* alku, qsizetype koko) : m_alku(alku), m_koko(koko) {}

    const XmlElementti* const* begin() const { return m_alku; }
    const XmlElementti* const* end() const { return m_alku + m_koko; }
    qsizetype size() const { return m_koko; }
    bool isEmpty() const { return m_koko == 0; }
    const XmlElementti* at(qsizetype i) const { return m_alku[i]; }
    const XmlElementti* first() const { return m_alku[0]; }

private:
    const XmlElementti* const* m_alku = nullptr;
    qsizetype m_koko = 0;
};

struct XmlElementti {
    const QString& nimi;                             // as written, prefix included; one shared text per name
    QList<std::pair<QString, QString>> attribuutit;  // name and value, as the parser reports them
    XmlLapset lapset;                                // child elements in document order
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

// Not a well-formed XML document with a root element, or beyond the bounds.
struct Virhe {
    enum class Syy {
        kelvoton,    // not well formed, or beyond the bounds of its markup
        määrittelyt, // its document type declares what no score needs (xmlpuurajat.h)
        merkistö,    // its declared encoding cannot be decoded
    };
    Syy syy = Syy::kelvoton;
    QString merkistö; // the encoding's name, with Syy::merkistö
};

class Varasto;

// A parsed document: the root and the store that owns every element, name
// and child list.
class Dokumentti {
public:
    Dokumentti();
    ~Dokumentti();
    Dokumentti(Dokumentti&&) noexcept;
    Dokumentti& operator=(Dokumentti&&) noexcept;

    const XmlElementti& juuri() const { return *m_juuri; }

private:
    // Builds the tree from the reader's events; false when the document is not well formed.
    friend bool rakenna(QXmlStreamReader& lukija, Dokumentti& dokumentti);
    std::unique_ptr<Varasto> m_varasto;
    const XmlElementti* m_juuri = nullptr;
};

// How the bytes given to jäsennä() are encoded.
enum class Koodaus {
    ilmoitettu, // as the document says: UTF-8 unless its byte order mark or declaration says otherwise
    utf8,       // UTF-8 of a text decoded already (a service's answer), whatever its declaration names
};

// Parses the bytes; throws Virhe. External entities are never fetched, and a
// document that declares entities of its own is refused.
Dokumentti jäsennä(const QByteArray& tavut, Koodaus koodaus = Koodaus::ilmoitettu);

// Whole-text conversions: an optional sign and decimal digits within 64 bits;
// a decimal number in C syntax without white space. Infinities, NaN and
// hexadecimal numbers count as not converting.
std::optional<qint64> kokonaisluku(QStringView teksti);
std::optional<double> desimaaliluku(QStringView teksti);

} // namespace XmlPuu
