#include "SarvuTuonti/tuonti/xmlpuurajat.h"

#include "SarvuTuonti/tuonti/xmlpuu.h"
#include "SarvuTuonti/tuonti/xmlpuukoodaus.h"

#include <array>
#include <cstring>

namespace XmlPuu {

namespace {

// Bytes of UTF-8: the common case, read directly. Markup characters are
// ASCII, and no other character has an ASCII byte in it.
class Tavut {
public:
    explicit Tavut(QByteArrayView tavut)
        : m_data(reinterpret_cast<const unsigned char*>(tavut.data())), m_pituus(tavut.size())
    {
    }
    qsizetype pituus() const { return m_pituus; }
    char32_t operator[](qsizetype i) const { return m_data[i]; }
    qsizetype seuraava(qsizetype i, char merkki) const
    {
        // An empty array may have no data at all, which memchr must never see.
        if (i >= m_pituus)
            return m_pituus;
        const void* löytö = std::memchr(m_data + i, merkki, size_t(m_pituus - i));
        return löytö ? static_cast<const unsigned char*>(löytö) - m_data : m_pituus;
    }

    // The next '>', '=' or quote from `i`, or pituus().
    qsizetype seuraavaMerkitsevä(qsizetype i) const
    {
        static const std::array<bool, 256> merkitsevät = [] {
            std::array<bool, 256> t{};
            for (const unsigned char c : {'>', '=', '"', '\''})
                t[c] = true;
            return t;
        }();
        while (i < m_pituus && !merkitsevät[m_data[i]])
            ++i;
        return i;
    }

private:
    const unsigned char* m_data;
    qsizetype m_pituus;
};

// UTF-16 units of a document decoded before the scan.
class Yksiköt {
public:
    explicit Yksiköt(QStringView teksti) : m_teksti(teksti) {}
    qsizetype pituus() const { return m_teksti.size(); }
    char32_t operator[](qsizetype i) const { return m_teksti[i].unicode(); }
    qsizetype seuraava(qsizetype i, char merkki) const
    {
        const qsizetype löytö = m_teksti.indexOf(QChar::fromLatin1(merkki), i);
        return löytö < 0 ? pituus() : löytö;
    }
    qsizetype seuraavaMerkitsevä(qsizetype i) const
    {
        for (; i < pituus(); ++i) {
            const char16_t c = m_teksti[i].unicode();
            if (c == u'>' || c == u'=' || c == u'"' || c == u'\'')
                return i;
        }
        return i;
    }

private:
    QStringView m_teksti;
};

template <class Merkit>
bool alkaa(const Merkit& m, qsizetype i, const char* teksti)
{
    for (qsizetype k = 0; teksti[k]; ++k)
        if (i + k >= m.pituus() || m[i + k] != char32_t(teksti[k]))
            return false;
    return true;
}

// The position just after the next `loppu` from `i`, or the end.
template <class Merkit>
qsizetype ohi(const Merkit& m, qsizetype i, const char* loppu)
{
    while ((i = m.seuraava(i, loppu[0])) < m.pituus()) {
        if (alkaa(m, i, loppu))
            return i + qsizetype(std::strlen(loppu));
        ++i;
    }
    return m.pituus();
}

bool onLainaus(char32_t c)
{
    return c == U'"' || c == U'\'';
}

// The declarations met so far, counted over the whole document: a bound
// counted afresh for each document type declaration would let many small
// ones add up to a flood.
struct Määrittelyt {
    int tyyppejä = 0;
    int määrittelyjä = 0;
    int attribuuttimäärittelyjä = 0;
};

// From the '<' of a document type declaration to just after its '>': quoted
// literals, comments and processing instructions of the internal subset are
// skipped whole, so a '>' or a quote inside them does not end it. Returns -1
// when the declaration takes the document beyond its bounds. The reader
// checks each attribute definition against every earlier one, and adds an
// attribute with a default value to every start tag of its element, so a
// few dozen defaults on a common element multiply a large document's
// attributes; no score needs the document type to fill in its attributes.
// So the subset's size, declarations and attribute definitions are held to
// what a score ever declares, a default value is refused, and so is an
// entity declaration, before the reader has expanded anything. The reader
// takes any number of document type declarations, even after the root
// element: a second one is refused.
template <class Merkit>
qsizetype dokumenttityypinOhi(const Merkit& m, qsizetype i, Määrittelyt& määrät)
{
    if (++määrät.tyyppejä > 1)
        return -1;
    int hakasulkeet = 0;
    qsizetype osajoukonAlku = -1;
    bool attribuuttilista = false;
    auto määrittely = [&] { return ++määrät.määrittelyjä <= enimmäismäärittelyt; };
    for (i += 2; i < m.pituus(); ++i) {
        if (osajoukonAlku >= 0 && i - osajoukonAlku > enimmäisosajoukko)
            return -1;
        const char32_t c = m[i];
        if (alkaa(m, i, "<!--")) {
            i = ohi(m, i + 4, "-->") - 1;
        } else if (alkaa(m, i, "<?")) {
            if (osajoukonAlku >= 0 && !määrittely())
                return -1;
            i = ohi(m, i + 2, "?>") - 1;
        } else if (osajoukonAlku >= 0 && alkaa(m, i, "<!")) {
            if (!määrittely() || alkaa(m, i, "<!ENTITY"))
                return -1;
            attribuuttilista = alkaa(m, i, "<!ATTLIST");
            ++i;
        } else if (onLainaus(c)) {
            // In an attribute list a literal is a default value.
            if (attribuuttilista)
                return -1;
            for (++i; i < m.pituus() && m[i] != c; ++i) {
            }
        } else if (c == U'#' && attribuuttilista
                   && (alkaa(m, i, "#REQUIRED") || alkaa(m, i, "#IMPLIED"))) {
            if (++määrät.attribuuttimäärittelyjä > enimmäisattribuuttimäärittelyt)
                return -1;
        } else if (c == U'[') {
            if (hakasulkeet++ == 0 && osajoukonAlku < 0)
                osajoukonAlku = i;
        } else if (c == U']') {
            --hakasulkeet;
        } else if (c == U'>' && hakasulkeet <= 0) {
            return i + 1;
        } else if (c == U'>') {
            attribuuttilista = false;
        }
    }
    return m.pituus();
}

template <class Merkit>
Ylitys merkintöjenYlitys(const Merkit& m)
{
    qsizetype syvyys = 0, elementtejä = 0;
    Määrittelyt määrät;
    qsizetype i = m.seuraava(0, '<');
    while (i < m.pituus()) {
        const char32_t toinen = i + 1 < m.pituus() ? m[i + 1] : 0;
        if (toinen == U'!') {
            if (alkaa(m, i, "<!--"))
                i = ohi(m, i + 4, "-->");
            else if (alkaa(m, i, "<![CDATA["))
                i = ohi(m, i + 9, "]]>");
            else if ((i = dokumenttityypinOhi(m, i, määrät)) < 0)
                return Ylitys::määrittelyt;
        } else if (toinen == U'?') {
            i = ohi(m, i + 2, "?>");
        } else if (toinen == U'/') {
            --syvyys;
            i = m.seuraava(i + 2, '>') + 1;
        } else {
            // A start tag: each '=' outside a quoted value is one attribute.
            if (syvyys >= enimmäissyvyys || ++elementtejä > enimmäiselementit)
                return Ylitys::merkinnät;
            int attribuutteja = 0;
            for (i = m.seuraavaMerkitsevä(i + 1); i < m.pituus(); i = m.seuraavaMerkitsevä(i + 1)) {
                const char32_t c = m[i];
                if (c == U'>')
                    break;
                if (onLainaus(c))
                    i = m.seuraava(i + 1, char(c));
                else if (c == U'=' && ++attribuutteja > enimmäisattribuutit)
                    return Ylitys::merkinnät;
            }
            // An empty element ends with "/>", nothing between the two.
            if (i >= m.pituus() || m[i - 1] != U'/')
                ++syvyys;
            ++i;
        }
        if (i < m.pituus())
            i = m.seuraava(i, '<');
    }
    return Ylitys::ei;
}

} // namespace

Ylitys ylitys(QByteArrayView tavut)
{
    return merkintöjenYlitys(Tavut(tavut));
}

Ylitys ylitys(QStringView teksti)
{
    return merkintöjenYlitys(Yksiköt(teksti));
}

bool rajoissa(const QByteArray& tavut)
{
    try {
        const std::optional<QString> teksti = dekoodattu(tavut);
        return (teksti ? ylitys(QStringView(*teksti)) : ylitys(QByteArrayView(tavut))) == Ylitys::ei;
    } catch (const Virhe&) {
        return false;
    }
}

} // namespace XmlPuu
