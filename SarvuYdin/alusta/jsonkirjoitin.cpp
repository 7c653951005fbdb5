#include "SarvuYdin/alusta/jsonkirjoitin.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void JsonKirjoitin::sisennä()
{
    if (m_muoto == Muoto::tiivis)
        return;
    m_teksti.append('\n');
    m_teksti.append(QByteArray(int(m_tasot.size()) * 2, ' '));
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
        m_teksti.append(',');
    sisennä();
}

void JsonKirjoitin::avain(QStringView nimi)
{
    Taso& taso = m_tasot.back();
    if (taso.jäseniä++ > 0)
        m_teksti.append(',');
    sisennä();
    kirjoitaTeksti(nimi);
    m_teksti.append(m_muoto == Muoto::tiivis ? ":" : ": ");
    m_avainOdottaa = true;
}

void JsonKirjoitin::alkaOlio()
{
    ennenArvoa();
    m_teksti.append('{');
    m_tasot.push_back({true});
}

void JsonKirjoitin::lopetaOlio()
{
    const bool tyhjä = m_tasot.back().jäseniä == 0;
    m_tasot.pop_back();
    if (!tyhjä)
        sisennä();
    m_teksti.append('}');
}

void JsonKirjoitin::alkaLista()
{
    ennenArvoa();
    m_teksti.append('[');
    m_tasot.push_back({false});
}

void JsonKirjoitin::lopetaLista()
{
    const bool tyhjä = m_tasot.back().jäseniä == 0;
    m_tasot.pop_back();
    if (!tyhjä)
        sisennä();
    m_teksti.append(']');
}

void JsonKirjoitin::kirjoitaTeksti(QStringView arvo)
{
    m_teksti.append('"');
    // Runs without escapes are encoded whole, so surrogate pairs stay together.
    qsizetype alku = 0;
    for (qsizetype i = 0; i < arvo.size(); ++i) {
        const QChar c = arvo[i];
        // The common case first: a character below the surrogates that needs no escape.
        if (c.unicode() >= 0x20 && c.unicode() < 0xd800 && c != u'"' && c != u'\\')
            continue;
        if (c.isHighSurrogate() && i + 1 < arvo.size() && arvo[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // Above the surrogates only U+FEFF needs an escape: Qt's reader takes
        // it written out for a byte order mark and drops it, where an escape
        // reads back as the character. UTF-8 has no form for a lone
        // surrogate: only an escape keeps it.
        if (c.unicode() > 0xdfff && c.unicode() != 0xfeff)
            continue;
        m_teksti.append(arvo.mid(alku, i - alku).toUtf8());
        alku = i + 1;
        switch (c.unicode()) {
        case u'"': m_teksti.append("\\\""); break;
        case u'\\': m_teksti.append("\\\\"); break;
        case u'\n': m_teksti.append("\\n"); break;
        case u'\r': m_teksti.append("\\r"); break;
        case u'\t': m_teksti.append("\\t"); break;
        case u'\b': m_teksti.append("\\b"); break;
        case u'\f': m_teksti.append("\\f"); break;
        default: {
            char pako[8];
            std::snprintf(pako, sizeof pako, "\\u%04x", unsigned(c.unicode()));
            m_teksti.append(pako);
        }
        }
    }
    m_teksti.append(arvo.mid(alku).toUtf8());
    m_teksti.append('"');
}

void JsonKirjoitin::teksti(QStringView arvo)
{
    ennenArvoa();
    kirjoitaTeksti(arvo);
}

void JsonKirjoitin::totuusarvo(bool arvo)
{
    ennenArvoa();
    m_teksti.append(arvo ? "true" : "false");
}

void JsonKirjoitin::kokonaisluku(qint64 arvo)
{
    ennenArvoa();
    m_teksti.append(QByteArray::number(arvo));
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
    m_teksti.append(puskuri, int(loppu - puskuri));
}

void JsonKirjoitin::tyhjä()
{
    ennenArvoa();
    m_teksti.append("null");
}

QByteArray JsonKirjoitin::tulos() const
{
    return m_teksti + '\n';
}
