/*
 * Joining and splitting syllables is left to Tavutus, while the line splitter works on plain text
 * and needs no song.
 */
#include "SarvuYdin/asettelu/tahdinsanat.h"

#include "SarvuYdin/asettelu/tavutus.h"

#include <algorithm>

QString sanat(const Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti))
        return {};
    QList<Tavu> tavut;
    for (const Tapahtuma& t : kappale.tahdit.at(tahti).tapahtumat)
        if (t.tavu() && !t.tavu()->isEmpty())
            tavut.append(Tavu(*t.tavu(), t.tavuJatkuu()));
    return Tavutus::tekstiksi(tavut);
}

QStringList sanarivit(const QString& teksti)
{
    QStringList rivit;
    QString rivi;
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        const char16_t c = teksti[i].unicode();
        switch (c) {
        case u'\r':
            // Skipping the LF makes the pair end one line: "a", CR, LF, "b" gives two lines, not
            // three.
            if (i + 1 < teksti.size() && teksti[i + 1] == u'\n')
                ++i;
            [[fallthrough]];
        case u'\n': case u'\v': case u'\f': case 0x85: case 0x2028: case 0x2029:
            rivit.append(rivi);
            rivi.clear();
            break;
        default:
            rivi += QChar(c);
        }
    }
    // What follows the last break counts even when empty, so the result has at least one line.
    rivit.append(rivi);
    return rivit;
}

int ylimääräisetTavut(const Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti) || kappale.laji == Kappalelaji::sointulehti)
        return 0;
    qsizetype summa = 0;
    // A syllable that splits into three adds 2; the floor keeps an empty split from lowering the
    // sum.
    for (const Tapahtuma& t : kappale.tahdit.at(tahti).tapahtumat)
        if (t.tavu())
            summa += std::max<qsizetype>(Tavutus::jaa(*t.tavu()).size() - 1, 0);
    return int(summa);
}
