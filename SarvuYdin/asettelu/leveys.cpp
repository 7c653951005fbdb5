/*
 * Turns measured text widths into the room that syllables, chords and bars need. Syllable widths
 * pass through koossa(), which scales them to the size in force, while chord widths come from the
 * measurer unscaled. The per-bar methods build on tavunLeveys(), and each returns one entry per
 * bar in the song's order, so the results can be indexed alongside kappale.tahdit.
 */
#include "SarvuYdin/asettelu/leveys.h"

#include "SarvuYdin/malli/sointurakenne.h"

#include <algorithm>
#include <cmath>

namespace {

// The widest need per quarter note of a bar's syllables, at least `alaraja`.
double suurinTarve(const Leveys& mitoitus, const Tahti& tahti, double alaraja)
{
    double suurin = alaraja;
    for (const Tapahtuma& t : tahti.tapahtumat) {
        const double tavu = mitoitus.tavunLeveys(t.tavu(), t.tavuJatkuu());
        // A longer note shares its syllable's need over its length: 50 wide on a note of length 2
        // asks for 25 per quarter. Events without a syllable ask for nothing.
        if (tavu > 0)
            suurin = std::max(suurin, tavu / t.leveys());
    }
    // Widths carry rounding noise; a need of exactly 40 must stay 40.
    return std::ceil(suurin - 1e-9);
}

} // namespace

Leveys::Leveys(std::shared_ptr<const Tekstimittari> m, double koko) : mittari(std::move(m)), tavuKoko(koko) {}

Leveys Leveys::koolla(double koko) const
{
    return Leveys(mittari, koko);
}

double Leveys::tekstinLeveys(const QString& teksti) const
{
    return tekstinLeveys(teksti, tavuKoko);
}

double Leveys::tekstinLeveys(const QString& teksti, double koko) const
{
    // The measurer answers at size 13, so a width of 26 becomes 20 at size 10.
    return koossa(mittari->leveys(teksti, Tekstityyli::tavu), koko);
}

double Leveys::tavunLeveys(const std::optional<QString>& tavu, bool jatkuu) const
{
    if (!tavu || tavu->isEmpty())
        return 0;
    return tekstinLeveys(*tavu) + 4 + (jatkuu ? 2 : 0);
}

double Leveys::sointunimenTarve(const QString& nimi) const
{
    return mittari->leveys(nimi, Tekstityyli::sointu) + 8;
}

double Leveys::sointunimenLeveys(const Sointu& sointu) const
{
    // The floor applies after the margin: a name measuring 20 needs 28 and gets 30.
    return std::max(sointunimenTarve(sointu.nimi), Mitat::sointuLaatikkoLeveys);
}

double Leveys::sointuruudunLeveys(const Sointu& sointu) const
{
    return sointunimenLeveys(sointu) + 11.0 * merkittävätPoikkeussävelet(sointu).size();
}

double Leveys::sointulaatikonLeveys(const Sointu& sointu) const
{
    const qsizetype merkkejä = lisäsävelet(sointu).size() + (sointu.basso ? 1 : 0);
    // The bass counts as one more marker: two added notes and a bass add 30 to the cell.
    return sointuruudunLeveys(sointu) + 10.0 * merkkejä;
}

QList<QList<double>> Leveys::tavuleveydet(const Kappale& kappale) const
{
    QList<QList<double>> tulos;
    tulos.reserve(kappale.tahdit.size());
    for (const Tahti& tahti : kappale.tahdit) {
        // Chord sheets too: a word that is wider than its beats widens its
        // slot on fitted lines, or it would run into the next word.
        QList<double> leveydet;
        leveydet.reserve(tahti.tapahtumat.size());
        for (const Tapahtuma& t : tahti.tapahtumat)
            leveydet.append(tavunLeveys(t.tavu(), t.tavuJatkuu()));
        tulos.append(leveydet);
    }
    return tulos;
}

QList<double> Leveys::vähimmäisYksiköt(const Kappale& kappale) const
{
    QList<double> tulos;
    tulos.reserve(kappale.tahdit.size());
    // Chord sheets get the flat minimum of 18 whatever their syllables need.
    for (const Tahti& tahti : kappale.tahdit)
        tulos.append(kappale.laji == Kappalelaji::sointulehti ? pieninYksikkö
                                                                : suurinTarve(*this, tahti, pieninYksikkö));
    return tulos;
}

QList<double> Leveys::ruudukonYksiköt(const Kappale& kappale) const
{
    double yhteinen = Mitat::yksikkö;
    if (kappale.laji != Kappalelaji::sointulehti)
        for (const Tahti& tahti : kappale.tahdit)
            yhteinen = std::max(yhteinen, suurinTarve(*this, tahti, Mitat::yksikkö));
    // The widest need of the whole song sets every bar: if one bar needs 41 and the rest fit in
    // 34, all get 41.
    return QList<double>(kappale.tahdit.size(), yhteinen);
}
