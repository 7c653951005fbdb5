#pragma once
// A measurer that sets texts as a font engine does: every character on the
// grid of 1/64 points, pairs kerned (a capital before a vowel 1.5 closer, "ff"
// 0.75 wider), and, where asked, a ligature of three letters ("ffi" 2.25
// narrower than its pairs say) that no pairs can tell. Counts the texts
// longer than a pair it is asked to measure.

#include "SarvuYdin/asettelu/tekstimittari.h"

#include <QString>
#include <cmath>

namespace asettelutesti {

class Ruutumittari : public Tekstimittari {
public:
    explicit Ruutumittari(bool ligatuuri = false) : m_ligatuuri(ligatuuri) {}

    double leveys(const QString& teksti, Tekstityyli) const override
    {
        if (teksti.size() > 2)
            ++pitkiä;
        double w = 0;
        for (qsizetype i = 0; i < teksti.size(); ++i) {
            const QChar c = teksti.at(i);
            w += c == u'i' || c == u'l' ? 3.25 : c == u'm' ? 10.5 : c.isUpper() ? 8.125 : 6.5;
            if (i == 0)
                continue;
            if (teksti.at(i - 1).isUpper() && QStringLiteral("aeiouyäö").contains(c))
                w -= 1.5;
            if (teksti.at(i - 1) == u'f' && c == u'f')
                w += 0.75;
            if (m_ligatuuri && i >= 2 && teksti.at(i - 2) == u'f' && teksti.at(i - 1) == u'f' && c == u'i')
                w -= 2.25;
        }
        return w;
    }
    mutable qsizetype pitkiä = 0;

private:
    bool m_ligatuuri;
};

} // namespace asettelutesti
