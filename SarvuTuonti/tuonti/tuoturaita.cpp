/*
 * Fits rests and drum strokes to the lengths that notation has, and attaches imported tracks to a
 * song. tauot() fills a stretch with rests, and rumputahti() uses it for the gaps around its
 * strokes. lisääTuoturaidat() then writes the track list and the extra tracks of each bar. Those
 * two run in the same order, which is what ties a bar's events to their track.
 */
#include "SarvuTuonti/tuonti/tuoturaita.h"

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/aikajana/rummut.h"
#include "SarvuYdin/malli/lukurajat.h"

#include <algorithm>
#include <cmath>

namespace {

// The longest usable length not longer than a length (plus a tolerance).
std::optional<Pituus> pisinEnintään(double pituus, double toleranssi)
{
    const QList<Pituus>& kaikki = Pituus::kaikki();
    // Walks the list from its end and takes the first length that fits, which is the longest only
    // as long as Pituus::kaikki() runs from short to long.
    for (auto p = kaikki.crbegin(); p != kaikki.crend(); ++p)
        if (p->leveys() <= pituus + toleranssi)
            return *p;
    return std::nullopt;
}

} // namespace

// An instrument given outright wins over the program number, and a blank name gives way to the
// default one. The piano is stored as no instrument.
Raitatieto Tuoturaita::raitatieto(const std::optional<QString>& nimi, std::optional<int> ohjelma,
                                  std::optional<Soitin> soitin, const QString& oletusnimi)
{
    const QString siistitty = nimi ? nimi->trimmed() : QString();
    std::optional<Soitin> valittu = soitin;
    if (!valittu && ohjelma)
        valittu = soitinGmOhjelmasta(*ohjelma);
    std::optional<QString> tallennettu;
    if (valittu && *valittu != Soitin::piano)
        tallennettu = raakaArvo(*valittu);
    return Raitatieto{siistitty.isEmpty() ? oletusnimi : siistitty, tallennettu, std::nullopt};
}

QList<Tapahtuma> Tuoturaita::tauot(double pituus)
{
    QList<Tapahtuma> tulos;
    // A length that is not finite gives no rests; neither does zero or a negative one, since no
    // usable length fits in it.
    if (!std::isfinite(pituus))
        return tulos;
    double jäljellä = std::min(pituus, enimmäispituus);
    // Takes the longest rest that fits, again and again: with lengths 4, 2 and 1 to choose from, 7
    // becomes 4, 2, 1. The tolerance keeps rounding left by the subtractions from costing a rest,
    // and a remainder shorter than the shortest length is dropped.
    while (const std::optional<Pituus> p = pisinEnintään(jäljellä, 1e-9)) {
        tulos.append(Tauko{p->kesto, p->pisteellinen, std::nullopt, false});
        jäljellä -= p->leveys();
    }
    return tulos;
}

QList<Tapahtuma> Tuoturaita::rumputahti(const QSet<double>& lyönnit, Rumpu rumpu, double pituus, double isku)
{
    if (!std::isfinite(pituus))
        return {};
    pituus = std::min(pituus, enimmäispituus);
    QList<double> paikat;
    // A stroke on the end of the bar has no room left and is dropped, as is one before the start.
    // The set has no order, so the positions are sorted before the gaps between them are measured.
    for (const double p : lyönnit)
        if (p >= 0 && p < pituus - 1e-9)
            paikat.append(p);
    std::sort(paikat.begin(), paikat.end());
    if (paikat.isEmpty())
        return tauot(pituus);
    QList<Tapahtuma> tulos = tauot(paikat.first());
    const Korkeus korkeus = rumpu.korkeus();
    for (qsizetype i = 0; i < paikat.size(); ++i) {
        // The room of a stroke runs to the next one, or to the end of the bar for the last. With
        // strokes at 0 and 1, length 4 and isku 0.5, the rooms are 1 and 3: each note takes 0.5 if
        // that is a usable length, and rests fill 0.5 and 2.5.
        const double tila = (i + 1 < paikat.size() ? paikat.at(i + 1) : pituus) - paikat.at(i);
        const std::optional<Pituus> p = pisinEnintään(std::min(isku, tila), 1e-9);
        if (!p)
            continue;
        tulos.append(Sävel{korkeus.sävelnimi, korkeus.oktaavi, std::nullopt, p->kesto, p->pisteellinen,
                           std::nullopt, false});
        tulos.append(tauot(tila - p->leveys()));
    }
    return tulos;
}

void lisääTuoturaidat(Kappale& kappale, const QList<Tuoturaita>& raidat,
                      const std::optional<QString>& melodianNimi, std::optional<int> melodianOhjelma)
{
    if (kappale.laji != Kappalelaji::sarvu)
        return;
    // Without extra tracks only the melody's instrument is settled and its name is not used. It is
    // kept on the song itself, or on the first track when a track list exists; no program, or one
    // that means the piano, clears an earlier instrument.
    if (raidat.isEmpty()) {
        const std::optional<Soitin> soitin = melodianOhjelma ? soitinGmOhjelmasta(*melodianOhjelma) : std::nullopt;
        // The piano is the default and is stored as no instrument.
        if (soitin && *soitin != Soitin::piano)
            kappale.asetaSoitin(0, *soitin);
        else if (!kappale.raidat)
            kappale.soitin.reset();
        else if (!kappale.raidat->isEmpty())
            (*kappale.raidat)[0].soitin.reset();
        return;
    }
    // A song holds at most this many tracks, the melody included; more would
    // make a song that its own file could not hold.
    const qsizetype mahtuu = Lukurajat::raitoja - 1;
    if (raidat.size() > mahtuu) {
        lisääEpävarmuus(kappale.epävarmuudet,
                        tuontiteksti("Tiedostossa oli enemmän raitoja kuin kappaleeseen mahtuu. Vain %1 ensimmäistä tuotiin.",
                                     Lukurajat::raitoja));
        // The shortened list has exactly as many tracks as fit, so this calls itself only once and
        // the remark is added once.
        lisääTuoturaidat(kappale, raidat.mid(0, mahtuu), melodianNimi, melodianOhjelma);
        return;
    }
    qsizetype pisin = 0;
    for (const Tuoturaita& r : raidat)
        pisin = std::max(pisin, r.tahdit.size());
    // Empty bars are added until the longest track fits; a song longer than its tracks is never
    // cut.
    while (kappale.tahdit.size() < pisin)
        kappale.tahdit.append(Tahti{});
    // The melody is entry 0, so raidat[k] becomes entry k + 1 here but stays at index k in each
    // bar's lisäraidat.
    QList<Raitatieto> lista{Tuoturaita::raitatieto(melodianNimi, melodianOhjelma, std::nullopt,
                                                   Kappale::oletusRaidanNimi(0))};
    for (qsizetype k = 0; k < raidat.size(); ++k) {
        const Tuoturaita& r = raidat.at(k);
        lista.append(Tuoturaita::raitatieto(r.nimi, r.ohjelma, r.soitin, Kappale::oletusRaidanNimi(int(k + 1))));
    }
    kappale.raidat = lista;
    for (qsizetype i = 0; i < kappale.tahdit.size(); ++i) {
        QList<QList<Tapahtuma>> listat;
        listat.reserve(raidat.size());
        for (const Tuoturaita& r : raidat) {
            // Works on a copy, so the caller's tracks keep their syllables. A track that has ended
            // gives an empty list, which keeps the later tracks at their own index.
            QList<Tapahtuma> tapahtumat = i < r.tahdit.size() ? r.tahdit.at(i).tapahtumat : QList<Tapahtuma>{};
            for (Tapahtuma& t : tapahtumat)
                if (Sävel* s = t.sävel()) {
                    s->tavu.reset();
                    s->tavuJatkuu = false;
                }
            listat.append(tapahtumat);
        }
        kappale.tahdit[i].lisäraidat = listat;
    }
    // Comes last, when the track list and the lists of every bar agree in number.
    kappale.normalisoiRaidat();
}
