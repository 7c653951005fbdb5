#include "SarvuTuonti/tuonti/xmlpuurajat.h"

#include "SarvuTuonti/tuonti/xmlpuu.h"

#include <cstring>

namespace XmlPuu {

namespace {

// The document's code units: bytes, or UTF-16 or UTF-32 units in their byte
// order. Markup characters are ASCII in every encoding the reader takes, and
// no ASCII-based multibyte encoding uses them inside a character.
class Merkit {
public:
    explicit Merkit(const QByteArray& tavut) : m_data(reinterpret_cast<const unsigned char*>(tavut.constData()))
    {
        const auto alkaa = [&](std::initializer_list<unsigned char> alku) {
            if (tavut.size() < qsizetype(alku.size()))
                return false;
            return std::memcmp(m_data, alku.begin(), alku.size()) == 0;
        };
        if (alkaa({0x00, 0x00, 0xFE, 0xFF}) || alkaa({0x00, 0x00, 0x00, 0x3C}))
            m_leveys = 4, m_isoPääty = true;
        else if (alkaa({0xFF, 0xFE, 0x00, 0x00}) || alkaa({0x3C, 0x00, 0x00, 0x00}))
            m_leveys = 4;
        else if (alkaa({0xFE, 0xFF}) || alkaa({0x00, 0x3C}))
            m_leveys = 2, m_isoPääty = true;
        else if (alkaa({0xFF, 0xFE}) || alkaa({0x3C, 0x00}))
            m_leveys = 2;
        m_pituus = tavut.size() / m_leveys;
    }

    qsizetype pituus() const { return m_pituus; }

    char32_t operator[](qsizetype i) const
    {
        const unsigned char* p = m_data + i * m_leveys;
        char32_t arvo = 0;
        for (int k = 0; k < m_leveys; ++k)
            arvo |= char32_t(p[m_isoPääty ? k : m_leveys - 1 - k]) << (8 * (m_leveys - 1 - k));
        return arvo;
    }

    // The next '<' from `i`, or pituus().
    qsizetype seuraavaAvaus(qsizetype i) const
    {
        if (m_leveys == 1) {
            const void* löytö = std::memchr(m_data + i, '<', size_t(m_pituus - i));
            return löytö ? static_cast<const unsigned char*>(löytö) - m_data : m_pituus;
        }
        while (i < m_pituus && (*this)[i] != U'<')
            ++i;
        return i;
    }

    bool alkaa(qsizetype i, const char* teksti) const
    {
        for (qsizetype k = 0; teksti[k]; ++k)
            if (i + k >= m_pituus || (*this)[i + k] != char32_t(teksti[k]))
                return false;
        return true;
    }

    // The position just after the next `loppu` from `i`, or pituus().
    qsizetype ohi(qsizetype i, const char* loppu) const
    {
        for (; i < m_pituus; ++i)
            if (alkaa(i, loppu))
                return i + qsizetype(std::strlen(loppu));
        return m_pituus;
    }

private:
    const unsigned char* m_data;
    int m_leveys = 1;
    bool m_isoPääty = false;
    qsizetype m_pituus = 0;
};

bool onLainaus(char32_t c)
{
    return c == U'"' || c == U'\'';
}

// From the '<' of a document type declaration to just after its '>': quoted
// literals, comments and processing instructions of the internal subset are
// skipped whole, so a '>' or a quote inside them does not end it.
qsizetype dokumenttityypinOhi(const Merkit& m, qsizetype i)
{
    int hakasulkeet = 0;
    for (i += 2; i < m.pituus(); ++i) {
        const char32_t c = m[i];
        if (m.alkaa(i, "<!--")) {
            i = m.ohi(i + 4, "-->") - 1;
        } else if (m.alkaa(i, "<?")) {
            i = m.ohi(i + 2, "?>") - 1;
        } else if (onLainaus(c)) {
            for (++i; i < m.pituus() && m[i] != c; ++i) {
            }
        } else if (c == U'[') {
            ++hakasulkeet;
        } else if (c == U']') {
            --hakasulkeet;
        } else if (c == U'>' && hakasulkeet <= 0) {
            return i + 1;
        }
    }
    return m.pituus();
}

} // namespace

bool rajoissa(const QByteArray& tavut)
{
    const Merkit m(tavut);
    qsizetype syvyys = 0, elementtejä = 0;
    qsizetype i = m.seuraavaAvaus(0);
    while (i < m.pituus()) {
        if (m.alkaa(i, "<!--")) {
            i = m.ohi(i + 4, "-->");
        } else if (m.alkaa(i, "<![CDATA[")) {
            i = m.ohi(i + 9, "]]>");
        } else if (m.alkaa(i, "<!")) {
            i = dokumenttityypinOhi(m, i);
        } else if (m.alkaa(i, "<?")) {
            i = m.ohi(i + 2, "?>");
        } else if (m.alkaa(i, "</")) {
            --syvyys;
            i = m.ohi(i + 2, ">");
        } else {
            // A start tag: each '=' outside a quoted value is one attribute.
            if (syvyys >= enimmäissyvyys || ++elementtejä > enimmäiselementit)
                return false;
            int attribuutteja = 0;
            char32_t lainaus = 0, edellinen = 0;
            for (++i; i < m.pituus(); ++i) {
                const char32_t c = m[i];
                if (lainaus) {
                    if (c == lainaus)
                        lainaus = 0;
                    continue;
                }
                if (c == U'>')
                    break;
                if (onLainaus(c))
                    lainaus = c;
                else if (c == U'=' && ++attribuutteja > enimmäisattribuutit)
                    return false;
                if (c != U' ' && c != U'\t' && c != U'\n' && c != U'\r')
                    edellinen = c;
            }
            if (edellinen != U'/')
                ++syvyys;
            ++i;
        }
        if (i < m.pituus())
            i = m.seuraavaAvaus(i);
    }
    return true;
}

} // namespace XmlPuu
