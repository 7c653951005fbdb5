#include "SarvuPiirto/piirto/tulostesivutus.h"

#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/asettelu/sivutus.h"

#include <algorithm>

namespace Tuloste {

namespace {

constexpr double s = A4::mittakaava;

// The height of the verses' column with the room above it, in points.
double säkeistöjenKorkeus(const QList<Tekstilohko>& lohkot)
{
    if (lohkot.isEmpty())
        return 0;
    double h = 18 + 12.0 * double(lohkot.size() - 1);
    for (const Tekstilohko& l : lohkot)
        h += l.korkeus();
    return h;
}

// Puts the verses on the last page when they fit there; verses longer than
// the room of a page run on over as many pages as they need, whole verses
// kept together where they fit on a page of their own.
void sijoitaSäkeistöt(QList<Tulostesivu>& sivut, const QList<Tekstilohko>& lohkot, const Tulostesivu& tyhjä)
{
    if (lohkot.isEmpty())
        return;
    constexpr double tila = nuottitila;
    Tulostesivu* sivu = &sivut.last();
    double käytetty = sivunKorkeus(*sivu, lohkot);
    const auto uusiSivu = [&] {
        sivut.append(tyhjä);
        sivu = &sivut.last();
        käytetty = 0;
    };
    const auto tarvittava = [&](double korkeus) { return (sivu->säkeistöt.isEmpty() ? 18.0 : 12.0) + korkeus; };
    if (käytetty + säkeistöjenKorkeus(lohkot) <= tila) {
        for (int i = 0; i < lohkot.size(); ++i)
            sivu->säkeistöt.append({i, 0, lohkot.at(i).rivejä()});
        return;
    }
    for (int i = 0; i < lohkot.size(); ++i) {
        const Tekstilohko& l = lohkot.at(i);
        if (käytetty + tarvittava(l.korkeus()) > tila && käytetty > 0 && 18 + l.korkeus() <= tila)
            uusiSivu();
        if (käytetty + tarvittava(l.korkeus()) <= tila) {
            käytetty += tarvittava(l.korkeus());
            sivu->säkeistöt.append({i, 0, l.rivejä()});
            continue;
        }
        // Longer than a page: as many lines as fit, then on.
        const auto välit = l.rivivälit();
        int rivi = 0;
        while (rivi < välit.size()) {
            int loppu = rivi;
            while (loppu < välit.size()
                   && käytetty + tarvittava(välit.at(loppu).second - välit.at(rivi).first) <= tila)
                ++loppu;
            if (loppu == rivi) {
                if (käytetty > 0) {
                    uusiSivu();
                    continue;
                }
                loppu = rivi + 1; // a line taller than a page still goes somewhere
            }
            käytetty += tarvittava(välit.at(loppu - 1).second - välit.at(rivi).first);
            sivu->säkeistöt.append({i, rivi, int(loppu)});
            rivi = loppu;
            if (rivi < välit.size())
                uusiSivu();
        }
    }
}

} // namespace

QList<Tulostesivu> osanSivut(const Kappale& kappale, const std::optional<QString>& nimi, Näkymä näkymä,
                             std::optional<int> tahtejaRivilla, bool tasaisetRivit, const QList<Tekstilohko>& lohkot)
{
    // On paper a bar where the printed tracks rest under chords is no fault:
    // the editor's warning of its length stays on screen.
    const Sivuasettelu asettelu(kappale, Mitat::sivuLeveys, näkymä, leveysFontilla(),
                                {.tahtejaRivilla = tahtejaRivilla,
                                 .tasaisetRivit = tasaisetRivit,
                                 .merkitseNuotittomat = false});
    QList<double> korkeudet;
    korkeudet.reserve(asettelu.rivit.size());
    for (const Riviasettelu& r : asettelu.rivit)
        korkeudet.append((r.tahdit.isEmpty() ? 0.0 : r.tahdit.first().korkeus) + Mitat::riviväli);
    // The title block as measured; the verses are placed below by their
    // measured heights, not here.
    const double otsikko = tulosteenOtsikkolohko(kappale, nimi).korkeus();
    const QList<Rivialue> alueet = Sivutus::jaa(korkeudet, nuottitila / s, otsikko / s, 0);

    QList<Tulostesivu> sivut;
    for (const Rivialue& alue : alueet) {
        Tulostesivu sivu{kappale, asettelu.osa(alue), sivut.isEmpty(), {}, 0, 0, nimi, s};
        // A line taller than the page is printed smaller rather than into the footer.
        const double tilaa = nuottitila - (sivu.ensimmäinen ? otsikko : 0);
        if (sivu.asettelu.korkeus * s > tilaa && sivu.asettelu.korkeus > 0)
            sivu.nuottienMittakaava = tilaa / sivu.asettelu.korkeus;
        // So is a bar wider than the page (a syllable kept whole on one line
        // in fitted lines), rather than past the paper's edge.
        if (const double ulottuma = sivu.asettelu.ulottuma(); ulottuma > Mitat::sivuLeveys)
            sivu.nuottienMittakaava = std::min(sivu.nuottienMittakaava, s * Mitat::sivuLeveys / ulottuma);
        sivut.append(std::move(sivu));
    }
    const Tulostesivu tyhjä{kappale, asettelu.osa({int(asettelu.rivit.size()), int(asettelu.rivit.size())}), false,
                            {}, 0, 0, nimi, s};
    sijoitaSäkeistöt(sivut, lohkot, tyhjä);
    for (int k = 0; k < sivut.size(); ++k)
        sivut[k].sivunumero = k + 1;
    return sivut;
}

} // namespace Tuloste
