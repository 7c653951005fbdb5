#include "merkkiviite.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace merkkiviite {

QList<qsizetype> rajat(const QString& teksti)
{
    // One iterator for the thread: making one loads ICU's rules.
    thread_local const std::unique_ptr<icu::BreakIterator> iteraattori = [] {
        UErrorCode virhe = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> tulos(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), virhe));
        if (U_FAILURE(virhe))
            qFatal("ICU's character break iterator: %s", u_errorName(virhe));
        return tulos;
    }();
    const icu::UnicodeString ucs(reinterpret_cast<const UChar*>(teksti.utf16()), int32_t(teksti.size()));
    iteraattori->setText(ucs);
    QList<qsizetype> tulos;
    for (int32_t kohta = iteraattori->next(); kohta != icu::BreakIterator::DONE; kohta = iteraattori->next())
        tulos.append(kohta);
    return tulos;
}

QStringList merkit(const QString& teksti)
{
    QStringList tulos;
    qsizetype alku = 0;
    for (const qsizetype loppu : rajat(teksti)) {
        tulos.append(teksti.mid(alku, loppu - alku));
        alku = loppu;
    }
    return tulos;
}

const QStringList& palat()
{
    static const QStringList kaikki = [] {
        const char32_t* palat[] = {
            // Latin, composed and decomposed, digits, space, a tab.
            U"a", U"\u00E4", U"e\u0301", U"7", U" ", U"\t",
            // Controls, CR, LF, a line separator, soft hyphen, lone joiners.
            U"\r", U"\n", U"\r\n", U"\u2028", U"\u00AD", U"\u200D", U"\u200C", U"\u0301", U"\uFE0F",
            // Pictographs: emoji, a skin tone alone and on an emoji, ♪, ©, ®, ™, ⌚.
            U"\U0001F44D", U"\U0001F3FD", U"\U0001F44D\U0001F3FD", U"\u266A", U"\u00A9", U"\u00AE", U"\u2122",
            U"\u231A", U"\u2764\uFE0F",
            // Emoji ZWJ sequences, a keycap, a tag sequence.
            U"\U0001F469\u200D\U0001F469\u200D\U0001F467", U"\U0001F3F3\uFE0F\u200D\U0001F308", U"1\uFE0F\u20E3",
            U"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F",
            // Regional indicators: one, a flag, three in a row.
            U"\U0001F1EB", U"\U0001F1EE", U"\U0001F1F8\U0001F1EA", U"\U0001F1F9\U0001F1ED\U0001F1EB",
            // Thai, Lao, Khmer with its coeng, Myanmar, Tibetan.
            U"\u0E44", U"\u0E17\u0E35\u0E48", U"\u0E33", U"\u0EAA", U"\u1780\u17D2\u1798", U"\u1000\u103A",
            U"\u0F40\u0F71",
            // Devanagari, Bengali, Telugu, Tamil: letters, viramas, a conjunct, vowel signs.
            U"\u0915", U"\u094D", U"\u0937", U"\u093F", U"\u0915\u094D\u0937", U"\u0995\u09CD", U"\u0C15",
            U"\u0C4D", U"\u0B95\u0BCD\u0BB7",
            // Hangul jamo L, V, T and syllables LV and LVT.
            U"\u1100", U"\u1161", U"\u11A8", U"\uAC00", U"\uAC01", U"\uD55C",
            // Prepend (Arabic number sign), a spacing mark, Arabic, Hebrew with points, CJK, kana with a mark.
            U"\u0600", U"\u0903", U"\u0628\u064E", U"\u05E9\u05C1", U"\u4E2D", U"\u304B\u3099",
            // Outside the basic plane: a math letter.
            U"\U0001D49C",
        };
        QStringList tulos;
        for (const char32_t* pala : palat)
            tulos.append(QString::fromUcs4(pala));
        return tulos;
    }();
    return kaikki;
}

} // namespace merkkiviite
