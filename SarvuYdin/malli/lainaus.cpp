#include "SarvuYdin/malli/lainaus.h"

#include "SarvuYdin/alusta/unicode.h"

namespace Lainaus {

QString lainattu(const QString& teksti)
{
    // Characters are counted on a bounded head only, so that a megabyte
    // costs no more than a word; a character of more code units than this
    // allows (a pile of combining marks) is cut with the rest.
    constexpr qsizetype pää = qsizetype(enintäänMerkkejä) * 8;
    QString tulos = Unicode::alku(teksti.left(pää), enintäänMerkkejä);
    if (!tulos.isEmpty() && tulos.back().isHighSurrogate())
        tulos.chop(1);
    const bool katkaistu = tulos.size() < teksti.size();
    for (QChar& c : tulos)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    if (katkaistu)
        tulos += u'…';
    return tulos;
}

} // namespace Lainaus
