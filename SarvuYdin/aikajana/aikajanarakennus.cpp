// Building the timeline: the bars in playing order from the start bar, every
// event of every track on a clock in seconds, the bar starts, the melody's
// places, the chord changes and the accompaniment strikes of each chord span.

#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/muokkaus/kertaukset.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double paikkatoleranssi = 1e-6;
constexpr double aikatoleranssi = 1e-9;

// The bar's chords in beat order (equal beats in stored order), without
// beats that are not numbers.
QList<Tahdinsointu> järjestetytSoinnut(const QList<Tahdinsointu>& soinnut)
{
    QList<Tahdinsointu> tulos;
    tulos.reserve(soinnut.size());
    for (const Tahdinsointu& s : soinnut)
        if (std::isfinite(s.isku))
            tulos.append(s);
    std::stable_sort(tulos.begin(), tulos.end(),
                     [](const Tahdinsointu& a, const Tahdinsointu& b) { return a.isku < b.isku; });
    return tulos;
}

} // namespace

Aikajana::Aikajana(const Kappale& kappale) : Aikajana(kappale, Asetukset{})
{
}

Aikajana::Aikajana(const Kappale& kappale, const Asetukset& asetukset)
{
    m_tempo = Tempo::rajattu(asetukset.tempo.value_or(kappale.tempo.value_or(Tempo::oletus)));
    const double q = 60 / m_tempo;
    m_tahtilaji = kappale.tahtilaji;
    const double isku = m_tahtilaji.isku();
    const double täysi = m_tahtilaji.kesto();
    const int iskuja = m_tahtilaji.iskuja();
    m_iskunKesto = isku * q;
    m_esisyötönKesto = täysi * q;

    const double kohotahti = kappale.kohotahti;
    const bool onKohotahti = kohotahti > paikkatoleranssi;
    if (onKohotahti && !kappale.tahdit.isEmpty() && asetukset.alkaen == 0)
        m_kohotahti = Kohotahti{0, (täysi - kohotahti) * q};

    const QList<int> järjestys = soittojärjestys(kappale, asetukset.alkaen);
    if (järjestys.isEmpty())
        return;

    const auto soi = [&](int raita) { return !asetukset.raidat || asetukset.raidat->contains(raita); };
    const int raitoja = kappale.raidat && kappale.raidat->size() >= 2 ? int(kappale.raidat->size()) : 1;
    struct Raitaääni {
        Soitin soitin;
        double voimakkuus;
    };
    QList<Raitaääni> äänet;
    for (int k = 0; k < raitoja; ++k)
        äänet.append({kappale.raidanSoitin(k), kappale.raidanVoimakkuus(k)});

    // Room for every list up front: one pass of counting is far cheaper
    // than growing lists of thousands of records.
    qsizetype tapahtumia = 0, nuotteja = 0, sointuja = 0;
    for (const int b : järjestys) {
        const Tahti& tahti = kappale.tahdit.at(b);
        tapahtumia += tahti.tapahtumat.size();
        nuotteja += tahti.tapahtumat.size();
        if (tahti.lisäraidat)
            for (const QList<Tapahtuma>& raita : *tahti.lisäraidat)
                nuotteja += raita.size();
        sointuja += tahti.soinnut.size() + 1;
    }
    paikat.reserve(tapahtumia);
    sävelet.reserve(nuotteja);
    sointuvaihdot.reserve(sointuja);
    const qsizetype lyöntejä = järjestys.size() * (std::min(iskuja, 16) + 1) + sointuja;
    säestysiskut.reserve(lyöntejä);
    soinnut.reserve(lyöntejä);
    m_alutJärjestyksessä.reserve(järjestys.size());

    double T = 0;
    std::optional<Sointu> voimassa;
    QList<Sointujakso> jaksot;
    for (const int b : järjestys) {
        const Tahti& tahti = kappale.tahdit.at(b);
        if (!m_tahtienAlut.contains(b))
            m_tahtienAlut.insert(b, T);
        m_alutJärjestyksessä.append({b, T});

        // The melody gives the places, notes and rests alike.
        double t = T;
        for (int i = 0; i < tahti.tapahtumat.size(); ++i) {
            const Tapahtuma& e = tahti.tapahtumat.at(i);
            const double d = e.leveys() * q;
            paikat.append({b, i, t, d});
            if (const Sävel* s = e.sävel(); s && soi(0))
                sävelet.append({midi(*s), t, d, 0, äänet.at(0).soitin, äänet.at(0).voimakkuus});
            t += d;
        }
        for (int k = 1; k < raitoja; ++k) {
            if (!soi(k) || !tahti.lisäraidat || k - 1 >= tahti.lisäraidat->size())
                continue;
            t = T;
            for (const Tapahtuma& e : tahti.lisäraidat->at(k - 1)) {
                const double d = e.leveys() * q;
                if (const Sävel* s = e.sävel())
                    sävelet.append({midi(*s), t, d, k, äänet.at(k).soitin, äänet.at(k).voimakkuus});
                t += d;
            }
        }

        const bool kohotahdissa = onKohotahti && b == 0;
        const double L = std::max(kohotahdissa ? kohotahti : täysi, tahti.pituus());

        // Chord changes: of chords on one beat only the last sounds, and a
        // chord at or after the bar's end is dropped.
        jaksot.clear();
        const QList<Tahdinsointu> tahdinSoinnut = järjestetytSoinnut(tahti.soinnut);
        for (qsizetype i = 0; i < tahdinSoinnut.size(); ++i) {
            const Tahdinsointu& s = tahdinSoinnut.at(i);
            const double loppu = i + 1 < tahdinSoinnut.size() ? tahdinSoinnut.at(i + 1).isku : L;
            if (!(loppu - s.isku > 0))
                continue;
            sointuvaihdot.append({s.sointu, b, T + s.isku * q, (loppu - s.isku) * q});
            jaksot.append({s.sointu, s.isku, loppu});
        }
        // The chord in force sounds on into a bar that does not begin with a chord.
        if (asetukset.säestysrytmi != Säestysrytmi::pito && voimassa
            && (jaksot.isEmpty() || jaksot.first().alku > aikatoleranssi))
            jaksot.prepend({*voimassa, 0, jaksot.isEmpty() ? L : jaksot.first().alku});
        if (!jaksot.isEmpty())
            voimassa = jaksot.last().sointu;

        const Lyöntiasetukset lyöntiasetukset{.siirtymä = kohotahdissa ? täysi - kohotahti : 0,
                                              .isku = isku,
                                              .iskuja = iskuja,
                                              .rytmi = asetukset.säestysrytmi,
                                              .vaihe = asetukset.säestysvaihe};
        for (const Sointujakso& jakso : jaksot) {
            // No chord is a rest in the accompaniment: nothing to strike, and nothing to wait for in practice.
            if (onEiSointu(jakso.sointu))
                continue;
            for (const Säestyslyönti& lyönti : lyönnit(jakso, lyöntiasetukset)) {
                const double alku = T + lyönti.alku * q;
                const double kesto = (lyönti.loppu - lyönti.alku) * q;
                säestysiskut.append({jakso.sointu, lyönti.osa, alku, kesto});
                if (!lyönti.midit.isEmpty())
                    soinnut.append({lyönti.midit, alku, kesto});
            }
        }
        T += L * q;
    }
    kokonaiskesto = T;
    std::stable_sort(sävelet.begin(), sävelet.end(), [](const Soiva& a, const Soiva& b) { return a.alku < b.alku; });
}
