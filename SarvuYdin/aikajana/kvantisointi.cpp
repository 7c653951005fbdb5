// A take from the MIDI keyboard as bars: the melody presses made one voice,
// rounded to the grid (and in the clear mode tidied to the beat), written
// with the bar writer, and the left hand's chords attached.

#include "SarvuYdin/aikajana/rytmikvantisointi.h"
#include "SarvuYdin/aikajana/tahtikirjoitin.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double toleranssi = 1e-6;

// A melody press on its way to becoming a note, with start and end in the take's own time, where 0
// is the start of the first bar.
struct Ajastettu {
    double alku = 0;
    double loppu = 0;
    Korkeus korkeus;
};

// A note's start and end rounded to the grid, each note at least one step
// long, one step after the one before and not overlapping it.
QList<Ajastettu> ruudukkoon(const QList<Ajastettu>& sävelet, double g)
{
    // With g = 0.5, notes at 0.1–0.2 and 0.2–0.9 both round to start 0. The first is stretched to
    // 0–0.5, and the second is pushed to 0.5 and ends at 1.
    QList<Ajastettu> tulos;
    tulos.reserve(sävelet.size());
    for (const Ajastettu& a : sävelet) {
        double s = std::round(a.alku / g) * g;
        if (!tulos.isEmpty())
            s = std::max(s, tulos.last().alku + g);
        double e = std::round(a.loppu / g) * g;
        e = std::max(e, s + g);
        // The new start lies at least one step after the previous start, so this cut never leaves
        // the earlier note shorter than a step.
        if (!tulos.isEmpty())
            tulos.last().loppu = std::min(tulos.last().loppu, s);
        tulos.append({s, e, a.korkeus});
    }
    return tulos;
}

} // namespace

Rytmikvantisointi::Kvantisoitu Rytmikvantisointi::nauhoite(const QList<Painallus>& painallukset,
                                                           const Nauhoiteasetukset& asetukset)
{
    Kvantisoitu tulos;
    // The grid step is the smallest of these lengths, so an empty list would leave nothing to
    // dereference below.
    if (asetukset.kestot.isEmpty())
        return tulos;
    QList<double> pituudet;
    for (const Pituus& p : asetukset.kestot)
        pituudet.append(p.leveys());
    const double g = *std::min_element(pituudet.cbegin(), pituudet.cend());
    const Tahtilaji& tahtilaji = asetukset.tahtilaji;
    const double b = tahtilaji.kesto();
    const double isku = tahtilaji.isku();

    QList<Painallus> melodia;
    QList<Painallus> vasen;
    for (const Painallus& p : painallukset) {
        if (!std::isfinite(p.alku) || !std::isfinite(p.loppu)) {
            lisääHuomautus(tulos.huomautukset, Huomautus::eiLuku);
            continue;
        }
        // A key exactly at the split point belongs to the melody, and without a split point every
        // key does.
        if (asetukset.jakopiste && p.midi < *asetukset.jakopiste)
            vasen.append(p);
        else
            melodia.append(p);
    }
    // The grouping and the rounding below compare a note only with the one kept last, so they rely
    // on rising starts.
    std::stable_sort(melodia.begin(), melodia.end(), [](const auto& x, const auto& y) { return x.alku < y.alku; });

    QList<Ajastettu> sävelet;
    for (const Painallus& p : melodia) {
        if (!Sävelala::sisältää(p.midi)) {
            lisääHuomautus(tulos.huomautukset, Huomautus::alanUlkopuolella);
            continue;
        }
        const std::optional<Korkeus> korkeus =
            Korkeus::midistä(p.midi, kirjoitusasuMidille(asetukset.sävellaji, p.midi));
        if (!korkeus)
            continue;
        // A press starting up to one grid step before the first bar belongs to it.
        if (p.alku < -g - toleranssi) {
            lisääHuomautus(tulos.huomautukset, Huomautus::esisyötönAikana);
            continue;
        }
        // An early press is moved to 0, and one already released by then gets length zero, which
        // the rounding later widens to one step.
        const double alku = p.alku > 0 ? p.alku : 0;
        sävelet.append({alku, std::max(p.loppu, alku), *korkeus});
    }

    // One voice: of presses played together the highest stays.
    QList<Ajastettu> yksiääninen;
    for (const Ajastettu& a : sävelet) {
        // The window is measured from the note kept, so a higher note that replaces it also moves
        // the window. With a window of 0.1 and presses at 0, 0.08 and 0.16, the third joins the
        // group only if the second was the higher.
        if (!yksiääninen.isEmpty() && a.alku - yksiääninen.last().alku < asetukset.samanaikaisuus) {
            lisääHuomautus(tulos.huomautukset, Huomautus::yhtäAikaa);
            if (a.korkeus.midi() > yksiääninen.last().korkeus.midi())
                yksiääninen.last() = a;
            continue;
        }
        yksiääninen.append(a);
    }
    for (qsizetype i = 0; i + 1 < yksiääninen.size(); ++i)
        yksiääninen[i].loppu = std::min(yksiääninen[i].loppu, yksiääninen[i + 1].alku);

    QList<Ajastettu> pyöristetyt = ruudukkoon(yksiääninen, g);
    if (asetukset.tila == Pyöristys::selkeä && !pyöristetyt.isEmpty()) {
        // Only gaps shorter than a beat are closed. With a beat of 1, a gap of 0.5 is filled by
        // the earlier note and a gap of 1 stays a rest.
        for (qsizetype i = 0; i + 1 < pyöristetyt.size(); ++i) {
            const double rako = pyöristetyt[i + 1].alku - pyöristetyt[i].loppu;
            if (rako > toleranssi && rako < isku - toleranssi)
                pyöristetyt[i].loppu = pyöristetyt[i + 1].alku;
        }
        Ajastettu& viimeinen = pyöristetyt.last();
        // The last note has no follower to reach for, so its end goes up to the next beat: 2.5
        // becomes 3. The tolerance keeps an end already at 2 from becoming 3.
        viimeinen.loppu = std::ceil((viimeinen.loppu - toleranssi) / isku) * isku;
    }

    for (const Ajastettu& a : pyöristetyt) {
        // The tolerances point inwards, so in a bar of 4 a note at 3–4 stays within its bar while
        // 3–5 counts as crossing.
        if (std::floor((a.alku + toleranssi) / b) != std::floor((a.loppu - toleranssi) / b)) {
            lisääHuomautus(tulos.huomautukset, Huomautus::tahdinYli);
            continue;
        }
        const double pituus = a.loppu - a.alku;
        if (std::none_of(pituudet.cbegin(), pituudet.cend(),
                         [&](double p) { return std::fabs(p - pituus) < toleranssi; }))
            lisääHuomautus(tulos.huomautukset, Huomautus::eiYhtenäSymbolina);
    }

    Tahtikirjoitin kirjoitin(tahtilaji, asetukset.kestot);
    double aika = 0;
    for (const Ajastettu& a : pyöristetyt) {
        // The writer takes lengths, not positions, so each gap must be written as a rest to keep
        // later notes in place.
        if (a.alku - aika >= g - toleranssi)
            kirjoitin.kirjoita(std::nullopt, a.alku - aika);
        kirjoitin.kirjoita(a.korkeus, a.loppu - a.alku);
        aika = a.loppu;
    }
    kirjoitin.viimeistele();
    tulos.tahdit = kirjoitin.tahdit();
    lisääHuomautukset(tulos.huomautukset, kirjoitin.huomautukset());

    if (vasen.isEmpty())
        return tulos;
    const Soinnut vasemmat = soinnut(vasen, tahtilaji, g);
    for (const char* teksti : vasemmat.huomautukset)
        lisääHuomautus(tulos.huomautukset, teksti);
    // The last key below exists only in a map that is not empty.
    if (vasemmat.tahdeittain.isEmpty())
        return tulos;
    // Rest bars up to the last chord.
    const int viimeinen = vasemmat.tahdeittain.lastKey();
    if (viimeinen >= tulos.tahdit.size()) {
        Tahtikirjoitin tauot(tahtilaji, asetukset.kestot);
        // With two melody bars and the last chord in bar index 4, three bars of rest are added, so
        // that list index and bar number still agree.
        tauot.kirjoita(std::nullopt, double(viimeinen + 1 - tulos.tahdit.size()) * b);
        tauot.viimeistele();
        tulos.tahdit.append(tauot.tahdit());
        lisääHuomautukset(tulos.huomautukset, tauot.huomautukset());
    }
    for (auto i = vasemmat.tahdeittain.cbegin(); i != vasemmat.tahdeittain.cend(); ++i)
        if (i.key() >= 0 && i.key() < tulos.tahdit.size())
            tulos.tahdit[i.key()].soinnut = i.value();
    return tulos;
}
