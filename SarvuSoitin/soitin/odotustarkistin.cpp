// The practice checker: which held notes count, and whether they pass the gate.

#include "SarvuSoitin/soitin/odotustarkistin.h"
#include "SarvuYdin/muokkaus/soinnuntunnistus.h"

#include <algorithm>

namespace {

// Notes an octave apart share a class: 61 and 73 both give 1.
int sävelluokka(int midi) { return jakojäännös(midi, 12); }

std::set<int> luokat(const QList<int>& midit)
{
    std::set<int> tulos;
    for (int m : midit)
        tulos.insert(sävelluokka(m));
    return tulos;
}

} // namespace

bool Odotustarkistin::sävelOsuu(int midi, const Korkeus& korkeus) const
{
    const int p = korkeus.midi();
    // The octave matters only at the strict level and with an input that reports octaves reliably;
    // otherwise the same note in another octave passes.
    if (m_asetukset.taso == Vaatimustaso::tarkka && m_asetukset.ominaisuudet.oktaaviLuotettava)
        return midi == p;
    return sävelluokka(midi) == sävelluokka(p);
}

bool Odotustarkistin::soinnunSävel(int midi, const Sointu& sointu) const
{
    // Judged against the full triad whatever the accompaniment phase, so a chord note the phase
    // does not ask for is not counted as wrong.
    const QList<int> kaikki = midit(sointu, Säestysvaihe::kolmisointu);
    // A chord without notes of its own accepts every note.
    if (kaikki.isEmpty())
        return true;
    return std::any_of(kaikki.begin(), kaikki.end(), [&](int m) { return sävelluokka(m) == sävelluokka(midi); });
}

bool Odotustarkistin::sointuOsuu(const std::set<int>& soitetut, const Sointu& sointu, Säestysvaihe vaihe) const
{
    if (soitetut.empty())
        return false;
    const int pohja = sävelluokka(pohjaMidi(sointu));
    // At the easy level the class of pohjaMidi() is enough, whatever else is played with it.
    if (m_asetukset.taso == Vaatimustaso::helppo
        && std::any_of(soitetut.begin(), soitetut.end(), [&](int m) { return sävelluokka(m) == pohja; }))
        return true;
    if (vaihe == Säestysvaihe::kolmisointu)
        return Soinnuntunnistus::soiSointuna(QList<int>(soitetut.begin(), soitetut.end()), sointu);
    std::set<int> soitetutLuokat;
    for (int m : soitetut)
        soitetutLuokat.insert(sävelluokka(m));
    // Outside the triad phase the classes must match exactly: octave doublings collapse into one,
    // but an extra class fails.
    return soitetutLuokat == luokat(midit(sointu, vaihe));
}

std::optional<Odotustarkistin::Arvio> Odotustarkistin::arvioi(const std::map<int, double>& soivat,
                                                              const Portti& portti, double aika)
{
    std::set<int> kuuluvat;
    for (const auto& [midi, voima] : soivat)
        if (voima >= m_asetukset.ominaisuudet.kynnys - 1e-9)
            kuuluvat.insert(midi);

    // Releasing a key drops its first time, so a new press must be held for the whole stability
    // time again.
    std::erase_if(ensinKuultu, [&](const auto& pari) { return !kuuluvat.contains(pari.first); });
    for (int m : kuuluvat)
        ensinKuultu.try_emplace(m, aika);
    // A released note is forgotten, so that pressing it again counts anew.
    std::erase_if(arvioidut, [&](int m) { return !kuuluvat.contains(m); });
    // A key held over from before nollaa() becomes usable again once it is released.
    std::erase_if(käytetyt, [&](int m) { return !kuuluvat.contains(m); });

    std::set<int> uudet;
    epävakaita = false;
    for (int m : kuuluvat) {
        // With a stability time of 0.05, a key first heard at 1.00 is still unstable at 1.03 and
        // counts from 1.05.
        if (aika - ensinKuultu[m] < m_asetukset.ominaisuudet.vakausaika - 1e-9)
            epävakaita = true;
        else if (!käytetyt.contains(m))
            uudet.insert(m);
    }

    // A gate that asks for both melody and chord splits the keys even without the setting. With
    // the split at 60, key 60 belongs to the melody and 59 to the chord.
    const bool jaetaan = m_asetukset.jaettu || (portti.sävel && portti.sointu);
    std::set<int> melodiaan;
    std::set<int> sointuun;
    for (int m : uudet) {
        if (portti.sävel && (!jaetaan || m >= m_asetukset.jakopiste))
            melodiaan.insert(m);
        if (portti.sointu && (!jaetaan || m < m_asetukset.jakopiste))
            sointuun.insert(m);
    }
    // Accepted chord notes stay collected after release, until nollaa(), so a chord may be played
    // one note at a time.
    if (portti.sointu)
        for (int m : sointuun)
            if (soinnunSävel(m, *portti.sointu))
                kertyneet.insert(m);

    if (portti.sävel
        && std::any_of(melodiaan.begin(), melodiaan.end(), [&](int m) { return sävelOsuu(m, *portti.sävel); }))
        melodiaOk = true;
    if (portti.sointu) {
        std::set<int> soitetut = sointuun;
        soitetut.insert(kertyneet.begin(), kertyneet.end());
        if (sointuOsuu(soitetut, *portti.sointu, portti.vaihe.value_or(m_asetukset.vaihe)))
            sointuOk = true;
    }
    // Melody and chord are remembered separately, so they may be met in different calls. A gate
    // that asks for neither passes at once.
    if ((!portti.sävel || melodiaOk) && (!portti.sointu || sointuOk))
        return Arvio::oikein;

    bool vääriäLöytyi = false;
    for (int m : uudet) {
        // Each held key is judged once, so a wrong key kept down over many calls adds one error.
        if (!arvioidut.insert(m).second)
            continue;
        bool väärä = false;
        if (melodiaan.contains(m) && portti.sävel)
            väärä = !sävelOsuu(m, *portti.sävel);
        else if (sointuun.contains(m) && portti.sointu)
            väärä = !soinnunSävel(m, *portti.sointu);
        if (väärä) {
            ++väärät;
            vääriäLöytyi = true;
        }
    }
    if (vääriäLöytyi)
        return Arvio::väärin;
    return std::nullopt;
}

void Odotustarkistin::nollaa()
{
    väärät = 0;
    melodiaOk = false;
    sointuOk = false;
    kertyneet.clear();
    epävakaita = false;
    // Keys still down are marked as used, so a note held from one gate cannot satisfy the next
    // until it is pressed again.
    for (const auto& pari : ensinKuultu)
        käytetyt.insert(pari.first);
    arvioidut.clear();
}
