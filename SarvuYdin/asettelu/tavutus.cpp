/*
 * Converts between lyric text and syllables that know whether their word goes on. Reading splits
 * the text into words at white space, then each word at its hyphens; writing puts the hyphens and
 * spaces back between syllables.
 */
#include "SarvuYdin/asettelu/tavutus.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/hajautus.h"

bool operator==(const Tavu& a, const Tavu& b)
{
    return a.jatkuu == b.jatkuu && Unicode::samat(a.teksti, b.teksti);
}

size_t qHash(const Tavu& tavu, size_t siemen)
{
    return hajauta(hajauta(siemen, tavu.teksti), tavu.jatkuu);
}

namespace Tavutus {

QString tekstiksi(const QList<Tavu>& tavut)
{
    QString tulos;
    for (qsizetype i = 0; i < tavut.size(); ++i) {
        tulos += tavut[i].teksti;
        // The last syllable's flag leaves no trace in the text, so jaa() reads that syllable back
        // as ending its word.
        if (i + 1 < tavut.size())
            tulos += tavut[i].jatkuu ? u'-' : u' ';
    }
    return tulos;
}

bool onHeittomerkki(const QString& merkki)
{
    // The size test comes first because front() needs a non-empty string.
    return merkki.size() == 1 && onHeittomerkki(merkki.front());
}

bool onHeittomerkki(QChar merkki)
{
    return merkki == u'\'' || merkki == u'\u2019' || merkki == u'\u02BC';
}

QString viivanEdellä(const QString& teksti, bool jatkuu)
{
    // A lone apostrophe is kept, so the syllable never becomes empty; "vaa'" gives "vaa".
    if (jatkuu && teksti.size() > 1 && onHeittomerkki(teksti.back()))
        return teksti.chopped(1);
    return teksti;
}

QStringList sanat(const QString& teksti)
{
    // A user-perceived character is white space when its first scalar is (a
    // mark on a space goes with the space). White space lies in the BMP, so
    // the first UTF-16 unit tells.
    QStringList tulos;
    QString sana;
    for (const QString& merkki : Unicode::merkit(Unicode::koottu(teksti))) {
        if (Unicode::onTyhjeMerkki(merkki.at(0).unicode())) {
            if (!sana.isEmpty())
                tulos.append(sana);
            sana.clear();
        } else {
            sana += merkki;
        }
    }
    if (!sana.isEmpty())
        tulos.append(sana);
    return tulos;
}

QStringList tavutettuna(const QString& sana)
{
    return sana.split(u'-', Qt::SkipEmptyParts);
}

QList<Tavu> jaa(const QString& teksti)
{
    QList<Tavu> tulos;
    for (const QString& sana : sanat(teksti)) {
        // Asked of the whole word, since the split drops the empty piece after a final hyphen:
        // "ker-ran-" gives "ker" and "ran", both continuing, and "-" alone gives nothing.
        const bool katkaistu = sana.endsWith(u'-');
        const QStringList osat = tavutettuna(sana);
        for (qsizetype i = 0; i < osat.size(); ++i)
            tulos.append(Tavu(osat[i], i + 1 < osat.size() || katkaistu));
    }
    return tulos;
}

} // namespace Tavutus
