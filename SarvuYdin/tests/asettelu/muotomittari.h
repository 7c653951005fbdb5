#pragma once
// A measurer that sets texts as a font engine shapes scripts whose letters
// change with their neighbours, so that a longer text may be narrower than
// its start:
// - Arabic letters take their isolated (wide, with a tail), initial, medial
//   or final form from the letters beside them; lam and alef join into one
//   narrow glyph; the short vowels above and below take no room;
// - Devanagari consonants joined by a virama make a conjunct narrower than
//   the two; vowel signs take little room;
// - emoji joined by a zero-width joiner draw as one glyph; a skin tone joins
//   the emoji before it;
// - a surrogate left alone draws as a replacement glyph, wider than a letter;
// - marks take no room; every other character is 6.5 wide, "i" and "l"
//   3.25, with "fi" set as a ligature 1.5 narrower than its letters.

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/asettelu/tekstimittari.h"

#include <QString>

namespace asettelutesti {

class Muotomittari : public Tekstimittari {
public:
    double leveys(const QString& teksti, Tekstityyli) const override
    {
        // Lone surrogates are kept as such: a cut emoji is measured as drawn.
        QList<char32_t> s;
        for (qsizetype i = 0; i < teksti.size(); ++i) {
            const QChar c = teksti.at(i);
            if (c.isHighSurrogate() && i + 1 < teksti.size() && teksti.at(i + 1).isLowSurrogate()) {
                s.append(QChar::surrogateToUcs4(c, teksti.at(i + 1)));
                ++i;
            } else {
                s.append(c.unicode());
            }
        }
        double w = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char32_t c = s.at(i);
            const char32_t ed = i > 0 ? s.at(i - 1) : 0;
            const char32_t seur = i + 1 < s.size() ? s.at(i + 1) : 0;
            if (arabia(c)) {
                if (c == 0x0627 && ed == 0x0644)
                    continue; // the alef of lam-alef: the lam carries the glyph
                if (c == 0x0644 && seur == 0x0627) {
                    w += 4;
                    continue;
                }
                const bool edeltä = liittyyEteenpäin(ed);
                const bool perään = liittyyEteenpäin(c) && arabia(seur);
                w += edeltä ? (perään ? 3 : 6) : (perään ? 3.5 : 10);
            } else if (c >= 0x0915 && c <= 0x0939) {
                w += ed == 0x094D ? 2.5 : 7; // a conjunct's second consonant
            } else if (c >= 0x093E && c <= 0x094C) {
                w += 1.5;
            } else if (c == 0x200D || c == 0x200C || c == 0x094D || (c >= 0x064B && c <= 0x0652)
                       || Unicode::onMerkki(c)) {
                continue;
            } else if (kuva(c) || (c >= 0x1F3FB && c <= 0x1F3FF)) {
                if (ed == 0x200D && i >= 2 && kuva(s.at(i - 2)))
                    continue;
                if (c >= 0x1F3FB && kuva(ed))
                    continue;
                w += 14;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                w += 11;
            } else if (c == u'i' || c == u'l') {
                w += ed == u'f' && c == u'i' ? 3.25 - 1.5 : 3.25;
            } else {
                w += 6.5;
            }
        }
        return w;
    }

private:
    static bool arabia(char32_t c) { return c >= 0x0621 && c <= 0x064A; }
    static bool kuva(char32_t c) { return c >= 0x1F000 && c <= 0x1FAFF && !(c >= 0x1F3FB && c <= 0x1F3FF); }
    // Alef, dal, thal, ra, zain, waw and teh marbuta join only the letter before.
    static bool liittyyEteenpäin(char32_t c)
    {
        return arabia(c) && c != 0x0627 && c != 0x062F && c != 0x0630 && c != 0x0631 && c != 0x0632 && c != 0x0648
            && c != 0x0629 && c != 0x0622 && c != 0x0623 && c != 0x0625 && c != 0x0624 && c != 0x0621;
    }
};

} // namespace asettelutesti
