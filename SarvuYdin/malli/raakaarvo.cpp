/*
 * Compares a text read from storage with an enumeration's stored text, taking a cheap path when
 * both are ASCII.
 */
#include "SarvuYdin/malli/raakaarvo.h"

#include "SarvuYdin/alusta/unicode.h"

#include <cstring>

bool raakaTekstitSamat(QStringView luettu, const char* utf8)
{
    const std::size_t pituus = std::strlen(utf8);
    // Most stored texts are ASCII: compare them without building strings.
    bool ascii = true;
    for (std::size_t i = 0; i < pituus; ++i)
        if (static_cast<unsigned char>(utf8[i]) >= 0x80)
            ascii = false;
    if (ascii) {
        bool luettuAscii = true;
        for (const QChar c : luettu)
            if (c.unicode() >= 0x80)
                luettuAscii = false;
        if (luettuAscii)
            return luettu == QLatin1StringView(utf8, qsizetype(pituus));
    }
    // Needed even when only one side is ASCII: the Kelvin sign, for example, is canonically
    // equivalent to K.
    return Unicode::samat(luettu.toString(), QString::fromUtf8(utf8, qsizetype(pituus)));
}
