/*
 * Picks numbered verses out of the recognised words of a page. erota() first collects the words
 * that look like headings, with their row and left edge, then walks down from each and keeps the
 * words whose left edge lies in its column. The vertical coordinate grows upwards, and gaps and
 * margins are measured in row heights.
 */
#include "SarvuTuonti/tuonti/sakeistot.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace Säkeistöt {

namespace {

struct Alku {
    int numero = 0;
    qsizetype rivi = 0;
    double vasen = 0;
};

// The numbers and the one character after them that open the heading row's first word.
QString ilmanOtsikkoa(const QString& sana)
{
    qsizetype i = 0;
    while (i < sana.size() && sana[i].isDigit())
        ++i;
    // "2.Kun" becomes "Kun", and "2." becomes empty, which the caller then drops.
    return sana.mid(std::min(i + 1, sana.size()));
}

} // namespace

std::optional<int> numero(const QString& teksti)
{
    static const QRegularExpression otsikko(QStringLiteral(R"(^(\d{1,2})\.)"));
    const QRegularExpressionMatch osuma = otsikko.match(teksti);
    if (!osuma.hasMatch())
        return std::nullopt;
    bool kelpaa = false;
    const int luku = osuma.captured(1).toInt(&kelpaa);
    return kelpaa ? std::optional(luku) : std::nullopt;
}

QList<Säkeistö> erota(const QList<Tekstintunnistus::Sana>& sanat)
{
    const QList<Tekstintunnistus::Rivi> rivit = Tekstintunnistus::rivit(sanat);
    QList<Alku> alut;
    for (qsizetype r = 0; r < rivit.size(); ++r) {
        const QList<Tekstintunnistus::Sana>& rivinSanat = rivit[r].sanat;
        for (qsizetype i = 0; i < rivinSanat.size(); ++i) {
            const Tekstintunnistus::Sana& sana = rivinSanat[i];
            const std::optional<int> n = numero(sana.teksti);
            if (!n || *n < 2 || *n > 30)
                continue;
            // Inside a row a number needs a gap before it wider than one and a half of its height,
            // as between columns.
            if (i > 0 && !(sana.vasen - rivinSanat[i - 1].oikea > 1.5 * sana.korkeus))
                continue;
            alut.append({*n, r, sana.vasen});
        }
    }

    QList<Säkeistö> tulos;
    for (const Alku& alku : alut) {
        const double h = rivit[alku.rivi].korkeus;
        // With headings at 0.1 and 0.5 and a row height of 0.02, the first column runs from 0.08
        // to 0.48.
        const double vasenRaja = alku.vasen - h;
        double oikeaRaja = 2 - h;
        for (const Alku& muu : alut)
            if (muu.rivi == alku.rivi && muu.vasen > alku.vasen)
                oikeaRaja = std::min(oikeaRaja, muu.vasen - h);
        auto sarakkeessa = [&](double vasen) { return vasenRaja <= vasen && vasen < oikeaRaja; };

        QStringList säkeet;
        for (qsizetype r = alku.rivi; r < rivit.size(); ++r) {
            const Tekstintunnistus::Rivi& rivi = rivit[r];
            if (r > alku.rivi) {
                if (rivit[r - 1].keskiY - rivi.keskiY > 2.2 * rivi.korkeus)
                    break;
                // Only a heading in this column ends the verse; one in a neighbouring column does
                // not.
                const bool toinenAlku = std::any_of(alut.cbegin(), alut.cend(), [&](const Alku& muu) {
                    return muu.rivi == r && sarakkeessa(muu.vasen);
                });
                if (toinenAlku)
                    break;
            }
            QStringList rivinSanat;
            for (const Tekstintunnistus::Sana& sana : rivi.sanat)
                if (sarakkeessa(sana.vasen))
                    rivinSanat.append(sana.teksti);
            // The heading row may hold nothing but its number; trimmed() later removes the empty
            // line. A later row without words in the column ends the verse.
            if (r == alku.rivi) {
                if (!rivinSanat.isEmpty()) {
                    rivinSanat.first() = ilmanOtsikkoa(rivinSanat.first());
                    if (rivinSanat.first().isEmpty())
                        rivinSanat.removeFirst();
                }
            } else if (rivinSanat.isEmpty()) {
                break;
            }
            säkeet.append(rivinSanat.join(u' '));
        }
        const QString teksti = säkeet.join(u'\n').trimmed();
        if (!teksti.isEmpty())
            tulos.append({alku.numero, teksti});
    }
    // Verses with the same number keep the order in which their headings were found.
    std::stable_sort(tulos.begin(), tulos.end(), [](const Säkeistö& a, const Säkeistö& b) { return a.numero < b.numero; });
    return tulos;
}

} // namespace Säkeistöt
