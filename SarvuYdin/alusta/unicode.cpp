#include "SarvuYdin/alusta/unicode.h"

#include <QChar>
#include <QHashFunctions>
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

namespace Unicode {

QString koottu(const QString& teksti)
{
    return teksti.normalized(QString::NormalizationForm_C);
}

bool samat(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    return koottu(a) == koottu(b);
}

bool samat(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || samat(*a, *b);
}

bool samat(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!samat(a[i], b[i]))
            return false;
    return true;
}

size_t hash(const QString& teksti, size_t siemen)
{
    return qHash(koottu(teksti), siemen);
}

namespace {

// Grapheme_Cluster_Break values, numbered as in merkkiluokat.inc; a Hangul
// syllable is LV or LVT by its place in the block.
enum Luokka : std::uint8_t { muu, cr, lf, ohjaus, jatke, zwj, alue, etuliite, välimerkki, l, v, t, lv, kuva, lvt };
// Bits of the Indic conjunct rule over the class: a consonant, a virama, and a
// mark that may stand between them.
constexpr std::uint8_t konsonantti = 0x10, liitin = 0x20, liittyvä = 0x40;

struct Luokkaraja {
    char32_t alku;
    std::uint8_t luokka;
};

#include "SarvuYdin/alusta/merkkiluokat.inc"

// The classes of the scalars most text is made of, looked up directly.
constexpr char32_t suoraan = 0x800;
constexpr auto suoratLuokat = [] {
    std::array<std::uint8_t, suoraan> luokat{};
    std::size_t r = 0;
    for (char32_t c = 0; c < suoraan; ++c) {
        while (r + 1 < std::size(luokkarajat) && luokkarajat[r + 1].alku <= c)
            ++r;
        luokat[c] = luokkarajat[r].luokka;
    }
    return luokat;
}();

std::uint8_t luokka(char32_t c)
{
    if (c < suoraan)
        return suoratLuokat[c];
    const auto raja = std::upper_bound(std::begin(luokkarajat), std::end(luokkarajat), c,
                                       [](char32_t c, const Luokkaraja& r) { return c < r.alku; });
    const std::uint8_t tulos = std::prev(raja)->luokka;
    return tulos == lv && (c - 0xAC00) % 28 != 0 ? std::uint8_t(lvt) : tulos;
}

// The scalar at i, surrogate pairs joined; i moves past it.
char32_t luettu(const char16_t* yksiköt, qsizetype koko, qsizetype& i)
{
    const char16_t yksikkö = yksiköt[i++];
    if (QChar::isHighSurrogate(yksikkö) && i < koko && QChar::isLowSurrogate(yksiköt[i]))
        return QChar::surrogateToUcs4(yksikkö, yksiköt[i++]);
    return yksikkö;
}

// What the rules need to remember of the scalars before a position.
struct Tila {
    std::uint8_t edellinen = ohjaus;
    bool kuvaJaJatkeet = false; // an emoji and Extend scalars
    bool kuvaJaLiitos = false;  // the same and a ZWJ
    bool parittomiaAlueita = false; // an odd run of regional indicators
    bool konsonanttiJaMerkit = false; // a conjunct consonant and marks that may follow it
    bool liitetty = false;        // the same with a virama among the marks

    // Whether a character ends before a scalar of the class `nyt`; remembers it.
    bool katkeaa(std::uint8_t nyt)
    {
        const std::uint8_t e = edellinen & 0xF, n = nyt & 0xF;
        bool katko = true;
        if (e == cr && n == lf)
            katko = false;
        else if (e == cr || e == lf || e == ohjaus || n == cr || n == lf || n == ohjaus)
            katko = true;
        else if (e == l && (n == l || n == v || n == lv || n == lvt))
            katko = false;
        else if ((e == lv || e == v) && (n == v || n == t))
            katko = false;
        else if ((e == lvt || e == t) && n == t)
            katko = false;
        else if (n == jatke || n == zwj || n == välimerkki || e == etuliite)
            katko = false;
        else if ((nyt & konsonantti) && liitetty)
            katko = false;
        else if (n == kuva && kuvaJaLiitos)
            katko = false;
        else if (n == alue && parittomiaAlueita)
            katko = false;

        // Regional indicators pair from the start of their run, whatever stands before it.
        parittomiaAlueita = n == alue && !parittomiaAlueita;
        kuvaJaLiitos = n == zwj && kuvaJaJatkeet;
        kuvaJaJatkeet = n == kuva || (n == jatke && kuvaJaJatkeet);
        if (nyt & konsonantti) {
            konsonanttiJaMerkit = true;
            liitetty = false;
        } else if (konsonanttiJaMerkit && (nyt & liittyvä)) {
            liitetty = liitetty || (nyt & liitin);
        } else {
            konsonanttiJaMerkit = liitetty = false;
        }
        edellinen = nyt;
        return katko;
    }
};

// The ends of the text's user-perceived characters, in order: extended
// grapheme clusters, conjuncts of the Indic scripts that write them kept whole.
template <class Raja>
void merkkienRajat(const QString& teksti, Raja raja)
{
    const char16_t* yksiköt = reinterpret_cast<const char16_t*>(teksti.utf16());
    const qsizetype koko = teksti.size();
    Tila tila;
    qsizetype alku = 0;
    for (qsizetype i = 0; i < koko;) {
        const qsizetype kohta = i;
        const std::uint8_t nyt = luokka(luettu(yksiköt, koko, i));
        if (tila.katkeaa(nyt) && kohta > 0) {
            if (!raja(alku, kohta))
                return;
            alku = kohta;
        }
    }
    if (koko > 0)
        raja(alku, koko);
}

} // namespace

QStringList merkit(const QString& teksti)
{
    QStringList tulos;
    merkkienRajat(teksti, [&](qsizetype alku, qsizetype loppu) {
        tulos.append(teksti.mid(alku, loppu - alku));
        return true;
    });
    return tulos;
}

QStringList sanat(const QString& teksti)
{
    QStringList tulos;
    QString sana;
    for (const QString& merkki : merkit(teksti)) {
        if (onTyhjeMerkki(skalaarit(merkki).first())) {
            if (!sana.isEmpty())
                tulos.append(std::exchange(sana, QString()));
        } else {
            sana += merkki;
        }
    }
    if (!sana.isEmpty())
        tulos.append(sana);
    return tulos;
}

int merkkeja(const QString& teksti)
{
    int n = 0;
    merkkienRajat(teksti, [&](qsizetype, qsizetype) {
        ++n;
        return true;
    });
    return n;
}

QString alku(const QString& teksti, int n)
{
    if (n <= 0)
        return {};
    int laskettu = 0;
    qsizetype loppu = teksti.size();
    merkkienRajat(teksti, [&](qsizetype, qsizetype raja) {
        if (++laskettu < n)
            return true;
        loppu = raja;
        return false;
    });
    return teksti.left(loppu);
}

QList<char32_t> skalaarit(const QString& teksti)
{
    // toUcs4() joins surrogate pairs; a lone surrogate becomes U+FFFD.
    const QList<uint> ucs4 = teksti.toUcs4();
    QList<char32_t> tulos;
    tulos.reserve(ucs4.size());
    for (const uint c : ucs4)
        tulos.append(char32_t(c));
    return tulos;
}

QString skalaareista(const QList<char32_t>& skalaarit)
{
    return QString::fromUcs4(skalaarit.constData(), skalaarit.size());
}

bool onTyhjeMerkki(char32_t c)
{
    // The White_Space property of the Unicode Character Database.
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool onKirjain(char32_t c)
{
    return QChar::isLetter(c);
}

bool onMerkki(char32_t c)
{
    return QChar::isMark(c);
}

bool onDesimaalinumero(char32_t c)
{
    return QChar::category(c) == QChar::Number_DecimalDigit;
}

bool onValilyontiRivilla(char32_t c)
{
    return QChar::category(c) == QChar::Separator_Space;
}

bool onOhjausmerkki(char32_t c)
{
    return QChar::category(c) == QChar::Other_Control;
}

QString trimmattu(const QString& teksti)
{
    const QList<char32_t> s = skalaarit(teksti);
    qsizetype alku = 0, loppu = s.size();
    while (alku < loppu && onTyhjeMerkki(s[alku]))
        ++alku;
    while (loppu > alku && onTyhjeMerkki(s[loppu - 1]))
        --loppu;
    return skalaareista(s.mid(alku, loppu - alku));
}

QString trimmattuVälilyönneistä(const QString& teksti)
{
    qsizetype alku = 0, loppu = teksti.size();
    auto tyhjä = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (alku < loppu && tyhjä(teksti[alku]))
        ++alku;
    while (loppu > alku && tyhjä(teksti[loppu - 1]))
        --loppu;
    return teksti.mid(alku, loppu - alku);
}

QString utf8Rajattu(const QString& teksti, int tavuja)
{
    if (teksti.toUtf8().size() <= tavuja)
        return teksti;
    QString tulos;
    int käytetty = 0;
    for (const QString& merkki : merkit(teksti)) {
        const int koko = int(merkki.toUtf8().size());
        if (käytetty + koko > tavuja)
            break;
        tulos += merkki;
        käytetty += koko;
    }
    return tulos;
}

} // namespace Unicode
