/*
 * Turns one chord span of a bar into strikes, each with its times, the hand or hands that play it
 * and its MIDI notes. Strike times are worked out first; each time then selects a part, and part
 * and stage together select the notes. The notes of both hands are counted from pohjaMidi(), so
 * they move together with the root. The functions share no state.
 */
#include "SarvuYdin/aikajana/saestys.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sointurakenne.h"

#include <cmath>

QString nimi(Säestysrytmi rytmi)
{
    switch (rytmi) {
    case Säestysrytmi::pito: return ydinteksti("Sointu soi vaihtoon asti");
    case Säestysrytmi::tahdinAlku: return ydinteksti("Tahdin alussa");
    case Säestysrytmi::iskut: return ydinteksti("Joka iskulla");
    case Säestysrytmi::kaksiKättä: return ydinteksti("Kaksi kättä (basso ja sointu)");
    case Säestysrytmi::komppi: return ydinteksti("Vuorokäsin (valssikomppi)");
    }
    return {};
}

QString nimi(Säestysvaihe vaihe)
{
    switch (vaihe) {
    case Säestysvaihe::pohjasävel: return ydinteksti("1. Väri (pohjasävel)");
    case Säestysvaihe::terssi: return ydinteksti("2. Väri ja kaveri (+ terssi)");
    case Säestysvaihe::kolmisointu: return ydinteksti("3. Väri ja kaksi kaveria (kolmisointu)");
    }
    return {};
}

std::optional<Säestysvaihe> odotettuVaihe(Säestysosa osa)
{
    if (osa == Säestysosa::basso)
        return Säestysvaihe::pohjasävel;
    return std::nullopt;
}

int pohjaMidi(const Sointu& sointu)
{
    return 48 + puolisävelaskeleet(sointu.pohjasävel) + siirtymä(sointu.pohjanEtumerkki);
}

std::optional<int> bassoMidi(const Sointu& sointu)
{
    if (!sointu.basso)
        return std::nullopt;
    // Semitones from the root down to the bass. C over G gives -7, wrapped to 5, so the bass is 48
    // - 5 = 43; C over C gives 0, taken as 12, so 36.
    const int väli = jakojäännös(pohjanSävelluokka(sointu) - sävelluokka(*sointu.basso), 12);
    return pohjaMidi(sointu) - (väli == 0 ? 12 : väli);
}

int bassokäsi(const Sointu& sointu)
{
    return bassoMidi(sointu).value_or(pohjaMidi(sointu) - 12);
}

QList<int> midit(const Sointu& sointu)
{
    const std::optional<Sointurakenne> r = rakenne(sointu);
    if (!r)
        return {};
    const int pohja = pohjaMidi(sointu);
    QList<int> tulos{pohja};
    for (const Väli& väli : r->kolmisointu)
        tulos.append(pohja + väli.puolisävelet);
    // Added notes follow the triad, which keeps the first triad interval second in the list, where
    // the terssi stage takes it.
    for (const Väli& väli : r->lisät)
        tulos.append(pohja + väli.puolisävelet);
    return tulos;
}

QList<int> midit(const Sointu& sointu, Säestysvaihe vaihe)
{
    // No chord: a rest in the accompaniment at every stage.
    if (onEiSointu(sointu))
        return {};
    switch (vaihe) {
    case Säestysvaihe::pohjasävel: return {pohjaMidi(sointu)};
    case Säestysvaihe::terssi: {
        const QList<int> kaikki = midit(sointu);
        // A suffix without a structure still sounds its root at this stage.
        if (kaikki.isEmpty())
            return {pohjaMidi(sointu)};
        return kaikki.size() < 3 ? kaikki : kaikki.first(2);
    }
    case Säestysvaihe::kolmisointu: {
        QList<int> tulos;
        if (const std::optional<int> basso = bassoMidi(sointu))
            tulos.append(*basso);
        tulos.append(midit(sointu));
        return tulos;
    }
    }
    return {};
}

QList<int> midit(const Sointu& sointu, Säestysosa osa, Säestysvaihe vaihe)
{
    if (onEiSointu(sointu))
        return {};
    switch (osa) {
    case Säestysosa::kokonainen: return midit(sointu, vaihe);
    case Säestysosa::basso: return {bassokäsi(sointu)};
    case Säestysosa::oikea:
    case Säestysosa::molemmat: {
        QList<int> tulos;
        if (osa == Säestysosa::molemmat)
            tulos.append(bassokäsi(sointu));
        // At the full stage midit(sointu, vaihe) would add the slash bass, which is the bass
        // hand's and would sound twice with both hands. C over G gives 43, then 48, 52, 55.
        tulos.append(vaihe == Säestysvaihe::kolmisointu ? midit(sointu) : midit(sointu, vaihe));
        return tulos;
    }
    }
    return {};
}

namespace {

constexpr double toleranssi = 1e-9;

// The beat line that a time (quarter notes from the bar start) falls on,
// counted from the beginning of a full bar; none when it is no integer.
std::optional<long long> iskuindeksi(double aika, const Lyöntiasetukset& a)
{
    const double indeksi = std::floor((a.siirtymä + aika + toleranssi) / a.isku);
    // A zero beat ends up here as infinity or NaN; the bound keeps the cast to an integer defined.
    if (!std::isfinite(indeksi) || std::fabs(indeksi) > 1e15)
        return std::nullopt;
    return static_cast<long long>(indeksi);
}

Säestysosa osa(double aika, const Lyöntiasetukset& a)
{
    switch (a.rytmi) {
    case Säestysrytmi::pito:
    case Säestysrytmi::tahdinAlku:
    case Säestysrytmi::iskut: return Säestysosa::kokonainen;
    case Säestysrytmi::kaksiKättä: return Säestysosa::molemmat;
    case Säestysrytmi::komppi: {
        // Six beats put the bass on 0 and 3, four beats on 0 and 2. A chord entering between beats
        // takes the hand of the beat it falls in.
        const int m = a.iskuja % 3 == 0 ? 3 : 2;
        const std::optional<long long> indeksi = iskuindeksi(aika, a);
        return indeksi && *indeksi % m == 0 ? Säestysosa::basso : Säestysosa::oikea;
    }
    }
    return Säestysosa::kokonainen;
}

} // namespace

QList<Säestyslyönti> lyönnit(const Sointujakso& jakso, const Lyöntiasetukset& a)
{
    QList<double> ajat{jakso.alku};
    const bool iskuittain = a.rytmi == Säestysrytmi::iskut || a.rytmi == Säestysrytmi::komppi;
    if (iskuittain && a.isku > 0) {
        if (const std::optional<long long> k = iskuindeksi(jakso.alku, a)) {
            // Beat lines of a full bar, so that in the pick-up bar they fall
            // where they fall in a full bar. Counted by index, so that a
            // long span never stalls on rounding.
            for (long long i = *k + 1;; ++i) {
                // With 2.5 missing from the pick-up bar and a beat of 1, a span from 0 to 1.5
                // starts in beat 2: index 3 strikes at 0.5, index 4 gives 1.5 and ends the loop.
                const double x = double(i) * a.isku - a.siirtymä;
                // Negated so that a NaN end also stops the loop.
                if (!(x < jakso.loppu - toleranssi))
                    break;
                ajat.append(x);
            }
        }
    }
    QList<Säestyslyönti> tulos;
    tulos.reserve(ajat.size());
    for (qsizetype j = 0; j < ajat.size(); ++j) {
        const double alku = ajat.at(j);
        const double loppu = j + 1 < ajat.size() ? ajat.at(j + 1) : jakso.loppu;
        const Säestysosa o = osa(alku, a);
        tulos.append({alku, loppu, o, midit(jakso.sointu, o, a.vaihe)});
    }
    return tulos;
}
