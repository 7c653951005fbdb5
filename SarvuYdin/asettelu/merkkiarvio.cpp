#include "SarvuYdin/asettelu/merkkiarvio.h"

#include "SarvuYdin/alusta/unicode.h"

namespace {

constexpr double kapea = 0.3;
constexpr double leveä = 0.85;
constexpr double tavallinen = 0.55;

double kerroin(char16_t c)
{
    switch (c) {
    case u'i': case u'j': case u'l': case u't': case u'.': case u',': case u';': case u':':
    case u'!': case u'\'': case u'"': case u'|': case u'(': case u')': case u'[': case u']':
        return kapea;
    case u'm': case u'w': case u'M': case u'W':
        return leveä;
    default:
        return tavallinen;
    }
}

// Every narrow and wide character is one UTF-16 unit that stands alone as a
// user-perceived character; anything longer is an ordinary character.
double merkinKerroin(const QString& merkki)
{
    return merkki.size() == 1 ? kerroin(merkki.front().unicode()) : tavallinen;
}

// Below U+0300 (the combining marks) every UTF-16 unit is a character of its
// own, except CR LF, which is one.
bool onYksinkertainen(const QString& teksti)
{
    for (const QChar c : teksti)
        if (c.unicode() >= 0x300 || c == u'\r')
            return false;
    return true;
}

} // namespace

double Merkkiarvio::leveys(const QString& teksti, Tekstityyli tyyli) const
{
    double summa = 0;
    if (onYksinkertainen(teksti)) {
        for (const QChar c : teksti)
            summa += kerroin(c.unicode());
    } else {
        for (const QString& merkki : Unicode::merkit(Unicode::koottu(teksti)))
            summa += merkinKerroin(merkki);
    }
    return tyyli == Tekstityyli::tavu ? summa * Mitat::tavuKoko : summa * Mitat::sointuKoko * 1.08;
}
