#include "SarvuYdin/alusta/jsonkirjoitin.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void JsonKirjoitin::lisää(QByteArrayView tavut)
{
    if (m_vainPituus)
        m_pituus += tavut.size();
    else
        m_teksti.append(tavut);
}

void JsonKirjoitin::lisää(char merkki)
{
    if (m_vainPituus)
        ++m_pituus;
    else
        m_teksti.append(merkki);
}

void JsonKirjoitin::sisennä()
{
    if (m_muoto == Muoto::tiivis)
        return;
    const qsizetype välejä = qsizetype(m_tasot.size()) * 2;
    if (m_vainPituus) {
        m_pituus += 1 + välejä;
        return;
    }
    m_teksti.append('\n');
    m_teksti.append(QByteArray(välejä, ' '));
}

void JsonKirjoitin::ennenArvoa()
{
    if (m_avainOdottaa) {
        m_avainOdottaa = false;
        return;
    }
    if (m_tasot.empty())
        return;
    Taso& taso = m_tasot.back();
    if (taso.jäseniä++ > 0)
        lisää(',');
    sisennä();
}

void JsonKirjoitin::avain(QStringView nimi)
{
    Taso& taso = m_tasot.back();
    if (taso.jäseniä++ > 0)
        lisää(',');
    sisennä();
    kirjoitaTeksti(nimi);
    lisää(m_muoto == Muoto::tiivis ? ":" : ": ");
    m_avainOdottaa = true;
}

void JsonKirjoitin::alkaOlio()
{
    ennenArvoa();
    lisää('{');
    m_tasot.push_back({true});
}

void JsonKirjoitin::lopetaOlio()
{
    const bool tyhjä = m_tasot.back().jäseniä == 0;
    m_tasot.pop_back();
    if (!tyhjä)
        sisennä();
    lisää('}');
}

void JsonKirjoitin::alkaLista()
{
    ennenArvoa();
    lisää('[');
    m_tasot.push_back({false});
}

void JsonKirjoitin::lopetaLista()
{
    const bool tyhjä = m_tasot.back().jäseniä == 0;
    m_tasot.pop_back();
    if (!tyhjä)
        sisennä();
    lisää(']');
}

namespace {

// How many UTF-16 units from `i` on are written as they are, in UTF-8: 2 for
// a surrogate pair, 1 for any other unit that needs no escape, 0 for one
// that does.
inline qsizetype sellaisenaan(QStringView arvo, qsizetype i)
{
    const char16_t c = arvo[i].unicode();
    // The common case first: a character below the surrogates that needs no escape.
    if (c >= 0x20 && c < 0xd800 && c != u'"' && c != u'\\')
        return 1;
    if (QChar::isHighSurrogate(c) && i + 1 < arvo.size() && arvo[i + 1].isLowSurrogate())
        return 2;
    // Above the surrogates only U+FEFF needs an escape: Qt's reader takes
    // it written out for a byte order mark and drops it, where an escape
    // reads back as the character. UTF-8 has no form for a lone surrogate:
    // only an escape keeps it.
    return c > 0xdfff && c != 0xfeff ? 1 : 0;
}

// The short escapes of JSON; every other unit that needs one is written \uXXXX.
const char* lyhytPako(char16_t c)
{
    switch (c) {
    case u'"': return "\\\"";
    case u'\\': return "\\\\";
    case u'\n': return "\\n";
    case u'\r': return "\\r";
    case u'\t': return "\\t";
    case u'\b': return "\\b";
    case u'\f': return "\\f";
    default: return nullptr;
    }
}

} // namespace

void JsonKirjoitin::kirjoitaTeksti(QStringView arvo)
{
    if (m_vainPituus) {
        m_pituus += tekstinPituus(arvo);
        return;
    }
    lisää('"');
    // Runs without escapes are encoded whole, so surrogate pairs stay together.
    qsizetype alku = 0;
    for (qsizetype i = 0; i < arvo.size(); ++i) {
        if (const char16_t c = arvo[i].unicode(); c >= 0x20 && c < 0xd800 && c != u'"' && c != u'\\')
            continue;
        if (const qsizetype yksiköitä = sellaisenaan(arvo, i)) {
            i += yksiköitä - 1;
            continue;
        }
        lisää(arvo.mid(alku, i - alku).toUtf8());
        alku = i + 1;
        const char16_t c = arvo[i].unicode();
        if (const char* lyhyt = lyhytPako(c)) {
            lisää(lyhyt);
        } else {
            char pako[8];
            std::snprintf(pako, sizeof pako, "\\u%04x", unsigned(c));
            lisää(pako);
        }
    }
    lisää(arvo.mid(alku).toUtf8());
    lisää('"');
}

qsizetype JsonKirjoitin::tekstinPituus(QStringView arvo)
{
    qsizetype pituus = 2; // the quotes
    const char16_t* const merkit = arvo.utf16();
    const qsizetype koko = arvo.size();
    for (qsizetype i = 0; i < koko; ++i) {
        // A run of characters below the surrogates that need no escape, one to
        // three bytes each by their size: counted without a branch per
        // character, as lyrics mix ASCII letters with others at random.
        for (; i < koko; ++i) {
            const char16_t c = merkit[i];
            if (c < 0x20 || c >= 0xd800 || c == u'"' || c == u'\\')
                break;
            pituus += 1 + qsizetype(c >= 0x80) + qsizetype(c >= 0x800);
        }
        if (i == koko)
            break;
        const char16_t c = merkit[i];
        switch (sellaisenaan(arvo, i)) {
        case 2:
            pituus += 4;
            ++i;
            break;
        case 1:
            pituus += 3; // above the surrogates
            break;
        default:
            pituus += lyhytPako(c) ? 2 : 6;
        }
    }
    return pituus;
}

void JsonKirjoitin::teksti(QStringView arvo)
{
    ennenArvoa();
    kirjoitaTeksti(arvo);
}

void JsonKirjoitin::totuusarvo(bool arvo)
{
    ennenArvoa();
    lisää(arvo ? "true" : "false");
}

void JsonKirjoitin::kokonaisluku(qint64 arvo)
{
    ennenArvoa();
    char puskuri[24];
    const auto [loppu, virhe] = std::to_chars(puskuri, puskuri + sizeof puskuri, arvo);
    (void)virhe;
    lisää(QByteArrayView(puskuri, loppu - puskuri));
}

void JsonKirjoitin::luku(double arvo)
{
    if (!std::isfinite(arvo))
        throw JsonKirjoitusvirhe{QStringLiteral("Luku ei ole äärellinen: %1").arg(arvo)};
    ennenArvoa();
    // The shortest spelling that reads back to the same double.
    char puskuri[32];
    const auto [loppu, virhe] = std::to_chars(puskuri, puskuri + sizeof puskuri, arvo);
    (void)virhe;
    lisää(QByteArrayView(puskuri, loppu - puskuri));
}

void JsonKirjoitin::tyhjä()
{
    ennenArvoa();
    lisää("null");
}

QByteArray JsonKirjoitin::tulos() const
{
    return m_vainPituus ? QByteArray() : m_teksti + '\n';
}
