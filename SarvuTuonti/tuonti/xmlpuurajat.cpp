#include "SarvuTuonti/tuonti/xmlpuurajat.h"

#include "SarvuTuonti/tuonti/xmlpuu.h"

#include <array>
#include <cstring>

namespace XmlPuu {

namespace {

// The document's code units: bytes, or UTF-16 or UTF-32 units in their byte
// order. Markup characters are ASCII in every encoding the reader takes, and
// no ASCII-based multibyte encoding uses them inside a character.
struct Koodaus {
    int leveys = 1;
    bool isoPääty = false;
};

Koodaus koodaus(const QByteArray& tavut)
{
    const auto alkaa = [&](std::initializer_list<unsigned char> alku) {
        return tavut.size() >= qsizetype(alku.size()) && std::memcmp(tavut.constData(), alku.begin(), alku.size()) == 0;
    };
    if (alkaa({0x00, 0x00, 0xFE, 0xFF}) || alkaa({0x00, 0x00, 0x00, 0x3C}))
        return {4, true};
    if (alkaa({0xFF, 0xFE, 0x00, 0x00}) || alkaa({0x3C, 0x00, 0x00, 0x00}))
        return {4, false};
    if (alkaa({0xFE, 0xFF}) || alkaa({0x00, 0x3C}))
        return {2, true};
    if (alkaa({0xFF, 0xFE}) || alkaa({0x3C, 0x00}))
        return {2, false};
    return {};
}

// Bytes: the common case, read directly.
class Tavut {
public:
    explicit Tavut(const QByteArray& tavut)
        : m_data(reinterpret_cast<const unsigned char*>(tavut.constData())), m_pituus(tavut.size())
    {
    }
    qsizetype pituus() const { return m_pituus; }
    char32_t operator[](qsizetype i) const { return m_data[i]; }
    qsizetype seuraava(qsizetype i, char merkki) const
    {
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

// Units of two or four bytes.
class Leveät {
public:
    Leveät(const QByteArray& tavut, Koodaus k)
        : m_data(reinterpret_cast<const unsigned char*>(tavut.constData())), m_k(k),
          m_pituus(tavut.size() / k.leveys)
    {
    }
    qsizetype pituus() const { return m_pituus; }
    char32_t operator[](qsizetype i) const
    {
        const unsigned char* p = m_data + i * m_k.leveys;
        char32_t arvo = 0;
        for (int k = 0; k < m_k.leveys; ++k)
            arvo |= char32_t(p[m_k.isoPääty ? k : m_k.leveys - 1 - k]) << (8 * (m_k.leveys - 1 - k));
        return arvo;
    }
    qsizetype seuraava(qsizetype i, char merkki) const
    {
        while (i < m_pituus && (*this)[i] != char32_t(merkki))
            ++i;
        return i;
    }
    qsizetype seuraavaMerkitsevä(qsizetype i) const
    {
        for (; i < m_pituus; ++i) {
            const char32_t c = (*this)[i];
            if (c == U'>' || c == U'=' || c == U'"' || c == U'\'')
                return i;
        }
        return i;
    }

private:
    const unsigned char* m_data;
    Koodaus m_k;
    qsizetype m_pituus;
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

// From the '<' of a document type declaration to just after its '>': quoted
// literals, comments and processing instructions of the internal subset are
// skipped whole, so a '>' or a quote inside them does not end it. Returns -1
// when the internal subset is beyond its bounds. The reader checks each
// attribute definition against every earlier one, and adds an attribute
// with a default value to every start tag of its element, so a few dozen
// defaults on a common element multiply a large document's attributes; no
// score needs the document type to fill in its attributes. So the subset's
// size, declarations and attribute definitions are held to what a score ever
// declares, a default value is refused, and so is an entity declaration,
// before the reader has expanded anything.
template <class Merkit>
qsizetype dokumenttityypinOhi(const Merkit& m, qsizetype i)
{
    int hakasulkeet = 0;
    qsizetype osajoukonAlku = -1;
    int määrittelyjä = 0;
    int attribuuttimäärittelyjä = 0;
    bool attribuuttilista = false;
    auto määrittely = [&] { return ++määrittelyjä <= enimmäismäärittelyt; };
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
            if (++attribuuttimäärittelyjä > enimmäisattribuuttimäärittelyt)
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
bool merkinnätRajoissa(const Merkit& m)
{
    qsizetype syvyys = 0, elementtejä = 0;
    qsizetype i = m.seuraava(0, '<');
    while (i < m.pituus()) {
        const char32_t toinen = i + 1 < m.pituus() ? m[i + 1] : 0;
        if (toinen == U'!') {
            if (alkaa(m, i, "<!--"))
                i = ohi(m, i + 4, "-->");
            else if (alkaa(m, i, "<![CDATA["))
                i = ohi(m, i + 9, "]]>");
            else if ((i = dokumenttityypinOhi(m, i)) < 0)
                return false;
        } else if (toinen == U'?') {
            i = ohi(m, i + 2, "?>");
        } else if (toinen == U'/') {
            --syvyys;
            i = m.seuraava(i + 2, '>') + 1;
        } else {
            // A start tag: each '=' outside a quoted value is one attribute.
            if (syvyys >= enimmäissyvyys || ++elementtejä > enimmäiselementit)
                return false;
            int attribuutteja = 0;
            for (i = m.seuraavaMerkitsevä(i + 1); i < m.pituus(); i = m.seuraavaMerkitsevä(i + 1)) {
                const char32_t c = m[i];
                if (c == U'>')
                    break;
                if (onLainaus(c))
                    i = m.seuraava(i + 1, char(c));
                else if (c == U'=' && ++attribuutteja > enimmäisattribuutit)
                    return false;
            }
            // An empty element ends with "/>", nothing between the two.
            if (i >= m.pituus() || m[i - 1] != U'/')
                ++syvyys;
            ++i;
        }
        if (i < m.pituus())
            i = m.seuraava(i, '<');
    }
    return true;
}

} // namespace

bool rajoissa(const QByteArray& tavut)
{
    const Koodaus k = koodaus(tavut);
    return k.leveys == 1 ? merkinnätRajoissa(Tavut(tavut)) : merkinnätRajoissa(Leveät(tavut, k));
}

} // namespace XmlPuu
