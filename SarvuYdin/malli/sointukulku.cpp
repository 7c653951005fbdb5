/*
 * Converts chord progressions between text and bars. Reading splits the text at bar lines, then at
 * white space, parses each piece as a chord and spreads the chords evenly; the first unreadable
 * piece throws, so no partial result is returned. Writing sorts by beat and joins the names, so
 * uneven placement does not survive a round trip.
 */
#include "SarvuYdin/malli/sointukulku.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/lainaus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <algorithm>

namespace {

// Pieces between runs of white space, without empty ones.
QStringList palat(const QString& teksti)
{
    QStringList tulos;
    QList<char32_t> pala;
    auto päätä = [&] {
        if (!pala.isEmpty())
            tulos.append(Unicode::skalaareista(pala));
        pala.clear();
    };
    for (const char32_t c : Unicode::skalaarit(teksti)) {
        if (Unicode::onTyhjeMerkki(c))
            päätä();
        else
            pala.append(c);
    }
    // The last piece has no white space after it, so it is closed here.
    päätä();
    return tulos;
}

} // namespace

namespace Sointukulku {

QList<QList<Tahdinsointu>> jäsennä(const QString& teksti, const Tahtilaji& tahtilaji)
{
    const QString trimmattu = Unicode::trimmattu(teksti);
    if (trimmattu.isEmpty())
        return {};
    QStringList osat = trimmattu.split(u'|');
    // The size test keeps at least one part: "|" alone splits into two empty parts, loses one and
    // gives a single empty bar. Just one part goes at each end, so "|| C" still starts with an
    // empty bar.
    if (osat.size() >= 2 && Unicode::trimmattu(osat.front()).isEmpty())
        osat.removeFirst();
    if (osat.size() >= 2 && Unicode::trimmattu(osat.back()).isEmpty())
        osat.removeLast();

    const double pituus = tahtilaji.kesto();
    QList<QList<Tahdinsointu>> tahdit;
    tahdit.reserve(osat.size());
    for (qsizetype i = 0; i < osat.size(); ++i) {
        QList<Sointu> soinnut;
        for (const QString& pala : palat(osat.at(i))) {
            // Skipped before parsing, so it takes no share of the bar: "C - G" places two chords,
            // at the start and the middle.
            if (pala == tyhjäTahti)
                continue;
            // An unknown suffix still gives a chord.
            const std::optional<Sointu> sointu = sointuMerkistä(pala);
            if (!sointu)
                throw Syötevirhe(
                    ydinteksti("Tahdissa %1 on sointumerkki \"%2\", jota ei tunnistettu.", i + 1,
                               Lainaus::lainattu(pala)),
                    ydinteksti("Kokeile esimerkiksi C, Am tai G7."));
            soinnut.append(*sointu);
        }
        QList<Tahdinsointu> tahti;
        tahti.reserve(soinnut.size());
        const double n = double(soinnut.size());
        // Three chords in a bar of 4 quarter notes start at 0, 4/3 and 8/3. With no chords the
        // loop does not run, so nothing is divided by zero.
        for (qsizetype j = 0; j < soinnut.size(); ++j)
            tahti.append(Tahdinsointu{double(j) * pituus / n, soinnut.at(j), std::nullopt, std::nullopt});
        tahdit.append(tahti);
    }
    return tahdit;
}

} // namespace Sointukulku

QString sointukulkuTekstinä(const Kappale& kappale)
{
    QStringList tahdit;
    tahdit.reserve(kappale.tahdit.size());
    for (const Tahti& tahti : kappale.tahdit) {
        QList<Tahdinsointu> soinnut = tahti.soinnut;
        // Sorts a copy, leaving the song untouched; chords on the same beat keep their stored
        // order.
        std::stable_sort(soinnut.begin(), soinnut.end(),
                         [](const Tahdinsointu& a, const Tahdinsointu& b) { return a.isku < b.isku; });
        QStringList nimet;
        for (const Tahdinsointu& s : soinnut)
            nimet.append(s.sointu.nimi);
        tahdit.append(nimet.join(u' '));
    }
    return tahdit.join(QStringLiteral(" | "));
}
