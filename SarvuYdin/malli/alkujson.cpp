#include "SarvuYdin/malli/alkujson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace {

struct Virhe {};

// One pass over the text. With `pidä` false a value is only checked, which
// allocates nothing; that is how the tail of a long list is skipped.
class Jäsennin {
public:
    Jäsennin(const QByteArray& tavut, const Alkujson::Rajat& rajat)
        : p(tavut.constData()), loppu(tavut.constData() + tavut.size()), rajat(rajat)
    {
    }

    // With `pidä` false the document is only checked.
    QJsonValue dokumentti(bool pidä)
    {
        // A byte order mark that an editor put first is passed over, as the
        // standard allows; it is no part of the document.
        if (loppu - p >= 3 && std::equal(p, p + 3, "\xEF\xBB\xBF"))
            p += 3;
        ohitaVäli();
        // A document is an object or a list, as in QJsonDocument.
        if (seuraava() != '{' && seuraava() != '[')
            throw Virhe{};
        QJsonValue arvo = this->arvo(pidä, 0);
        ohitaVäli();
        if (p != loppu)
            throw Virhe{};
        return arvo;
    }

    qsizetype pisinLista() const { return m_pisin; }

private:
    const char* p;
    const char* const loppu;
    const Alkujson::Rajat& rajat;
    qsizetype m_pisin = 0;

    char seuraava() const { return p < loppu ? *p : '\0'; }

    void ohitaVäli()
    {
        while (p < loppu && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }

    void odota(char merkki)
    {
        if (seuraava() != merkki)
            throw Virhe{};
        ++p;
    }

    void sana(const char* odotettu)
    {
        for (; *odotettu; ++odotettu)
            odota(*odotettu);
    }

    QJsonValue arvo(bool pidä, int syvyys)
    {
        switch (seuraava()) {
        case '{':
            return olio(pidä, syvyys + 1);
        case '[':
            return lista(pidä, syvyys + 1);
        case '"':
            return pidä ? QJsonValue(teksti(true)) : (teksti(false), QJsonValue());
        case 't':
            sana("true");
            return QJsonValue(true);
        case 'f':
            sana("false");
            return QJsonValue(false);
        case 'n':
            sana("null");
            return QJsonValue(QJsonValue::Null);
        default:
            return QJsonValue(luku());
        }
    }

    QJsonValue olio(bool pidä, int syvyys)
    {
        if (syvyys > rajat.syvyys)
            throw Virhe{};
        ++p;
        std::vector<std::pair<QString, QJsonValue>> jäsenet;
        if (pidä)
            jäsenet.reserve(8); // the song's objects have a handful of members
        ohitaVäli();
        if (seuraava() == '}') {
            ++p;
            return QJsonObject();
        }
        for (;;) {
            ohitaVäli();
            if (seuraava() != '"')
                throw Virhe{};
            QString avain = teksti(pidä);
            ohitaVäli();
            odota(':');
            ohitaVäli();
            QJsonValue jäsen = arvo(pidä, syvyys);
            if (pidä)
                jäsenet.emplace_back(std::move(avain), std::move(jäsen));
            ohitaVäli();
            if (seuraava() == ',') {
                ++p;
                continue;
            }
            odota('}');
            break;
        }
        if (!pidä)
            return {};
        // Inserted in key order, each insertion lands at the end of the
        // object, so that many keys cost n log n; the last of equal keys wins
        // as in QJsonDocument.
        std::stable_sort(jäsenet.begin(), jäsenet.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QJsonObject tulos;
        for (std::size_t i = 0; i < jäsenet.size(); ++i)
            if (i + 1 == jäsenet.size() || jäsenet[i + 1].first != jäsenet[i].first)
                tulos.insert(jäsenet[i].first, jäsenet[i].second);
        return tulos;
    }

    QJsonValue lista(bool pidä, int syvyys)
    {
        if (syvyys > rajat.syvyys)
            throw Virhe{};
        ++p;
        QJsonArray tulos;
        ohitaVäli();
        if (seuraava() == ']') {
            ++p;
            return tulos;
        }
        for (qsizetype i = 0;; ++i) {
            ohitaVäli();
            const bool pidäTämä = pidä && i < rajat.alkioitaListassa;
            QJsonValue alkio = arvo(pidäTämä, syvyys);
            if (pidäTämä)
                tulos.append(std::move(alkio));
            ohitaVäli();
            if (seuraava() == ',') {
                ++p;
                continue;
            }
            odota(']');
            m_pisin = std::max(m_pisin, i + 1);
            break;
        }
        return tulos;
    }

    // Numbers as the standard spells them: an integer part without leading
    // zeros, then an optional fraction and exponent, each with its digits.
    double luku()
    {
        const char* alku = p;
        if (seuraava() == '-')
            ++p;
        bool numeroita = false;
        if (seuraava() == '0') {
            ++p;
            numeroita = true;
        } else if (seuraava() >= '1' && seuraava() <= '9') {
            numerot();
            numeroita = true;
        }
        if (!numeroita)
            throw Virhe{};
        if (seuraava() == '.') {
            ++p;
            if (!numerot())
                throw Virhe{};
        }
        if (seuraava() == 'e' || seuraava() == 'E') {
            ++p;
            if (seuraava() == '+' || seuraava() == '-')
                ++p;
            if (!numerot())
                throw Virhe{};
        }
        double tulos = 0;
        const auto [kohta, tila] = std::from_chars(alku, p, tulos);
        // A number beyond a double is refused, as QJsonDocument does.
        if (tila != std::errc() || kohta != p)
            throw Virhe{};
        return tulos;
    }

    bool numerot()
    {
        const char* alku = p;
        while (p < loppu && *p >= '0' && *p <= '9')
            ++p;
        return p != alku;
    }
    int heksa()
    {
        int arvo = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = seuraava();
            ++p;
            if (c >= '0' && c <= '9')
                arvo = arvo * 16 + (c - '0');
            else if (c >= 'a' && c <= 'f')
                arvo = arvo * 16 + (c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                arvo = arvo * 16 + (c - 'A' + 10);
            else
                throw Virhe{};
        }
        return arvo;
    }

    // One UTF-8 sequence starting at `p`, checked as strictly as the
    // standard asks (no overlong forms, no surrogates, nothing past U+10FFFF).
    char32_t utf8()
    {
        const auto tavu = [this](int i) { return p + i < loppu ? static_cast<unsigned char>(p[i]) : 0u; };
        const unsigned b0 = tavu(0);
        int pituus = 0;
        char32_t merkki = 0;
        char32_t pienin = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            pituus = 2;
            merkki = b0 & 0x1F;
            pienin = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            pituus = 3;
            merkki = b0 & 0x0F;
            pienin = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            pituus = 4;
            merkki = b0 & 0x07;
            pienin = 0x10000;
        } else {
            throw Virhe{};
        }
        for (int i = 1; i < pituus; ++i) {
            const unsigned b = tavu(i);
            if ((b & 0xC0) != 0x80)
                throw Virhe{};
            merkki = (merkki << 6) | (b & 0x3F);
        }
        if (merkki < pienin || merkki > 0x10FFFF || (merkki >= 0xD800 && merkki <= 0xDFFF))
            throw Virhe{};
        p += pituus;
        return merkki;
    }

    QString teksti(bool pidä)
    {
        ++p; // the opening quote
        // Most texts (every key) are plain ASCII without escapes: made at once.
        for (const char* q = p; q < loppu; ++q) {
            const unsigned char c = static_cast<unsigned char>(*q);
            if (c == '"') {
                QString tulos = pidä ? QString::fromLatin1(p, q - p) : QString();
                p = q + 1;
                return tulos;
            }
            if (c < 0x20 || c >= 0x80 || c == '\\')
                break;
        }
        QString tulos;
        for (;;) {
            if (p >= loppu)
                throw Virhe{};
            // A control character (NUL too) must be escaped: one that stands
            // as it is would be written back escaped, changing the file.
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"') {
                ++p;
                return tulos;
            }
            if (c < 0x20)
                throw Virhe{};
            if (c == '\\') {
                ++p;
                const char e = seuraava();
                ++p;
                char16_t merkki = 0;
                switch (e) {
                case '"': merkki = u'"'; break;
                case '\\': merkki = u'\\'; break;
                case '/': merkki = u'/'; break;
                case 'b': merkki = u'\b'; break;
                case 'f': merkki = u'\f'; break;
                case 'n': merkki = u'\n'; break;
                case 'r': merkki = u'\r'; break;
                case 't': merkki = u'\t'; break;
                // A lone surrogate is kept as it is: the writer escapes it
                // again, so that the text comes back unchanged.
                case 'u': merkki = char16_t(heksa()); break;
                default: throw Virhe{};
                }
                if (pidä)
                    tulos.append(QChar(merkki));
            } else if (c < 0x80) {
                // A run of plain ASCII is copied at once.
                const char* alku = p;
                while (p < loppu && static_cast<unsigned char>(*p) < 0x80 && static_cast<unsigned char>(*p) >= 0x20
                       && *p != '"' && *p != '\\')
                    ++p;
                if (pidä)
                    tulos.append(QLatin1StringView(alku, p - alku));
            } else {
                const char32_t merkki = utf8();
                // QString::fromUcs4() would take a U+FEFF for a byte order
                // mark and drop it.
                if (pidä)
                    tulos.append(QChar::fromUcs4(merkki));
            }
        }
    }
};

} // namespace

namespace Alkujson {

std::optional<QJsonValue> lue(const QByteArray& tavut, const Rajat& rajat)
{
    try {
        return Jäsennin(tavut, rajat).dokumentti(true);
    } catch (const Virhe&) {
        return std::nullopt;
    }
}

bool qtPudottaaMerkin(const QByteArray& tavut)
{
    return tavut.contains("\"\xEF\xBB\xBF");
}

std::optional<qsizetype> pisinLista(const QByteArray& tavut, int syvyys)
{
    const Rajat rajat{.alkioitaListassa = 0, .syvyys = syvyys};
    try {
        Jäsennin jäsennin(tavut, rajat);
        jäsennin.dokumentti(false);
        return jäsennin.pisinLista();
    } catch (const Virhe&) {
        return std::nullopt;
    }
}

} // namespace Alkujson
