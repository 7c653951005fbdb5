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

QStringList merkit(const QString& teksti)
{
    QStringList tulos;
    QTextBoundaryFinder etsin(QTextBoundaryFinder::Grapheme, teksti);
    qsizetype alku = 0;
    while (true) {
        const qsizetype raja = etsin.toNextBoundary();
        if (raja < 0)
            break;
        if (raja > alku)
            tulos.append(teksti.mid(alku, raja - alku));
        alku = raja;
    }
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
    QTextBoundaryFinder etsin(QTextBoundaryFinder::Grapheme, teksti);
    qsizetype edellinen = 0;
    while (true) {
        const qsizetype raja = etsin.toNextBoundary();
        if (raja < 0)
            break;
        if (raja > edellinen)
            ++n;
        edellinen = raja;
    }
    return n;
}

QString alku(const QString& teksti, int n)
{
    if (n <= 0)
        return {};
    QTextBoundaryFinder etsin(QTextBoundaryFinder::Grapheme, teksti);
    int laskettu = 0;
    qsizetype edellinen = 0;
    while (laskettu < n) {
        const qsizetype raja = etsin.toNextBoundary();
        if (raja < 0)
            return teksti;
        if (raja > edellinen)
            ++laskettu;
        edellinen = raja;
    }
    return teksti.left(edellinen);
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
