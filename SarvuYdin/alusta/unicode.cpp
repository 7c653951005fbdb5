#include "SarvuYdin/alusta/unicode.h"

#include <QChar>
#include <QHashFunctions>
#include <QTextBoundaryFinder>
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

bool onIhonsävy(char32_t c)
{
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

bool jatkaa(char32_t c)
{
    // Grapheme_Cluster_Break Extend, ZWJ and SpacingMark: marks, the joiners,
    // emoji skin tones, halfwidth sound marks and tags.
    return QChar::isMark(c) || c == 0x200C || c == 0x200D || onIhonsävy(c)
        || c == 0xFF9E || c == 0xFF9F || (c >= 0xE0020 && c <= 0xE007F);
}

bool katkaisee(char32_t c)
{
    // Control, CR and LF: nothing joins them (the pair CR LF aside).
    const QChar::Category luokka = QChar::category(c);
    return luokka == QChar::Other_Control || luokka == QChar::Separator_Line || luokka == QChar::Separator_Paragraph;
}

bool onKuvamerkki(char32_t c)
{
    // Extended_Pictographic, in the ranges that hold it.
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF)
        || (c >= 0x2B00 && c <= 0x2BFF) || (c >= 0x2190 && c <= 0x21FF) || (c >= 0x25A0 && c <= 0x25FF)
        || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 || c == 0x3030
        || c == 0x303D || c == 0x3297 || c == 0x3299;
}

char32_t skalaari(const QString& teksti, qsizetype i)
{
    const QChar c = teksti.at(i);
    if (c.isHighSurrogate() && i + 1 < teksti.size() && teksti.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, teksti.at(i + 1));
    return c.unicode();
}

// The scalar that ends just before position i, and where it starts.
qsizetype edellisenAlku(const QString& teksti, qsizetype i)
{
    return i >= 2 && teksti.at(i - 1).isLowSurrogate() && teksti.at(i - 2).isHighSurrogate() ? i - 2 : i - 1;
}

// Whether a boundary that Qt's finder reports at i lies inside a cluster. Qt
// 6.4 breaks a surrogate pair after an Indic letter and a joiner, and then
// a mark or an emoji joined on from its cluster: a character cut there draws
// as a replacement mark.
bool keskelläMerkkiä(const QString& teksti, qsizetype i)
{
    // Below U+0300 only an emoji (© and ®) joins the character before it.
    const char16_t yksikkö = teksti.at(i).unicode();
    if (yksikkö < 0x300 && yksikkö != 0xA9 && yksikkö != 0xAE)
        return false;
    if (teksti.at(i).isLowSurrogate() && teksti.at(i - 1).isHighSurrogate())
        return true;
    const qsizetype edellinenAlku = edellisenAlku(teksti, i);
    const char32_t edellinen = skalaari(teksti, edellinenAlku);
    const char32_t c = skalaari(teksti, i);
    if (katkaisee(edellinen) || katkaisee(c))
        return false;
    if (jatkaa(c))
        return true;
    // An emoji joined to an emoji before it, marks between them allowed.
    if (edellinen != 0x200D || !onKuvamerkki(c))
        return false;
    for (qsizetype j = edellinenAlku; j > 0;) {
        j = edellisenAlku(teksti, j);
        const char32_t s = skalaari(teksti, j);
        if (onKuvamerkki(s))
            return true;
        if (!QChar::isMark(s) && !onIhonsävy(s))
            return false;
    }
    return false;
}

// The ends of the text's user-perceived characters, in order.
template <class Raja>
void merkkienRajat(const QString& teksti, Raja raja)
{
    QTextBoundaryFinder etsin(QTextBoundaryFinder::Grapheme, teksti);
    qsizetype edellinen = 0;
    while (true) {
        const qsizetype kohta = etsin.toNextBoundary();
        if (kohta < 0)
            break;
        if (kohta <= edellinen || (kohta < teksti.size() && keskelläMerkkiä(teksti, kohta)))
            continue;
        if (!raja(edellinen, kohta))
            return;
        edellinen = kohta;
    }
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
