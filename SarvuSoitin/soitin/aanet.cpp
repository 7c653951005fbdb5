#include "SarvuSoitin/soitin/aanet.h"

#include "SarvuSoitin/soitin/lyhytlukko.h"
#include "SarvuSoitin/soitin/aanirenderointi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace {
// A voice whose envelope has fallen below this is finished.
constexpr double hiljaisuus = 0.001;
} // namespace

struct Äänet::Lukittu {
    Lyhytlukko lukko;
    Kellotila kellot;
    // The pending list is read from `odottavienAlku` on, so that the audio
    // thread takes voices from its front without moving the rest.
    std::vector<Ääni> odottavat;
    size_t odottavienAlku = 0;
    std::array<Ääni, enintäänSoivia> soivat{};
    int soivia = 0;
    Renderöintitila renderöinti;

    size_t odottaviaJäljellä() const { return odottavat.size() - odottavienAlku; }

    // Removes the first n sounding voices, keeping the order of the rest.
    void poistaVanhimmat(int n)
    {
        n = std::min(n, soivia);
        if (n <= 0)
            return;
        std::move(soivat.begin() + n, soivat.begin() + soivia, soivat.begin());
        soivia -= n;
    }
};

Äänet::Äänet() : lukko(std::make_unique<Lukittu>()) {}
Äänet::~Äänet() = default;

void Äänet::täytä(float* ulos, int kehyksiä, std::optional<double> isäntäaika, double näytetaajuus)
{
    std::lock_guard lukitus(lukko->lukko);
    Lukittu& tila = *lukko;
    kehyksiä = std::max(kehyksiä, 0);
    // A device that names no usable rate renders silence and leaves the clock alone.
    if (!(näytetaajuus > 0) || !std::isfinite(näytetaajuus)) {
        std::fill(ulos, ulos + kehyksiä, 0.0f);
        return;
    }
    const double kehysaika = 1 / näytetaajuus;
    tila.kellot.puskurinAlku = tila.kellot.kello;
    tila.kellot.isäntäaika = isäntäaika;
    tila.kellot.puskurinKesto = kehyksiä * kehysaika;
    const double loppu = tila.kellot.kello + kehyksiä * kehysaika;

    // Due voices join the sounding ones; only the newest 48 are kept.
    size_t erääntyneet = tila.odottavienAlku;
    while (erääntyneet < tila.odottavat.size() && loppu > tila.odottavat[erääntyneet].alku)
        ++erääntyneet;
    size_t uusia = erääntyneet - tila.odottavienAlku;
    if (uusia > size_t(enintäänSoivia)) {
        tila.odottavienAlku += uusia - enintäänSoivia;
        uusia = enintäänSoivia;
    }
    tila.poistaVanhimmat(tila.soivia + int(uusia) - enintäänSoivia);
    for (size_t i = tila.odottavienAlku; i < erääntyneet; ++i)
        tila.soivat[size_t(tila.soivia++)] = tila.odottavat[i];
    tila.odottavienAlku = erääntyneet;
    if (tila.odottavienAlku == tila.odottavat.size()) {
        tila.odottavat.clear(); // keeps the capacity: no release of memory here
        tila.odottavienAlku = 0;
    }

    renderöiPuskuri(tila.renderöinti, {tila.soivat.data(), size_t(tila.soivia)}, ulos, kehyksiä,
                    tila.kellot.puskurinAlku, näytetaajuus);
    tila.kellot.kello = loppu;

    // Finished voices leave; the rest keep their order.
    int jäljellä = 0;
    for (int i = 0; i < tila.soivia; ++i) {
        const Ääni& ääni = tila.soivat[size_t(i)];
        const double w = loppu - ääni.alku;
        if (w > ääni.väri.nousu && verhokäyrä(ääni, w) < hiljaisuus)
            continue;
        if (jäljellä != i)
            tila.soivat[size_t(jäljellä)] = ääni;
        ++jäljellä;
    }
    tila.soivia = jäljellä;
}

namespace {
void päästäÄäni(Äänet::Ääni& ääni, double kello)
{
    const double kulunut = std::max(kello - ääni.alku, 0.0);
    ääni.kesto = ääni.kesto ? std::min(*ääni.kesto, kulunut) : kulunut;
}
} // namespace

void Äänet::pysäytä()
{
    std::vector<Ääni> pudotetut;
    {
        std::lock_guard lukitus(lukko->lukko);
        pudotetut.swap(lukko->odottavat); // freed after the lock is let go
        lukko->odottavienAlku = 0;
        for (int i = 0; i < lukko->soivia; ++i)
            päästäÄäni(lukko->soivat[size_t(i)], lukko->kellot.kello);
    }
}

void Äänet::päästä(int sävel, bool kaikki)
{
    std::lock_guard lukitus(lukko->lukko);
    for (int i = 0; i < lukko->soivia; ++i) {
        Ääni& ääni = lukko->soivat[size_t(i)];
        if (ääni.palaute && (kaikki || *ääni.palaute == sävel))
            päästäÄäni(ääni, lukko->kellot.kello);
    }
}

double Äänet::kello() const
{
    std::lock_guard lukitus(lukko->lukko);
    return lukko->kellot.kello;
}

namespace {
double arvio(const Äänet::Kellotila& k, double nyt)
{
    if (!k.isäntäaika)
        return k.kello;
    const double raja = 2 * k.puskurinKesto;
    const double ero = nyt - *k.isäntäaika;
    // A host time that is not a number says nothing: the buffer's start holds.
    return k.puskurinAlku + (std::isnan(ero) ? 0 : std::clamp(ero, -raja, raja));
}
} // namespace

double Äänet::kello(double isäntäaika, double nyt) const
{
    const double ero = nyt - isäntäaika;
    return arvioituKello(nyt) - (ero > 0 ? ero : 0);
}

double Äänet::arvioituKello(double nyt) const
{
    std::lock_guard lukitus(lukko->lukko);
    return arvio(lukko->kellot, nyt);
}

Äänet::Kellotila Äänet::kellotila() const
{
    std::lock_guard lukitus(lukko->lukko);
    return lukko->kellot;
}

double Äänet::lisääSoiviin(Ääni ääni)
{
    std::lock_guard lukitus(lukko->lukko);
    ääni.alku = lukko->kellot.kello;
    if (lukko->soivia == enintäänSoivia)
        lukko->poistaVanhimmat(1); // the oldest would be cut at the next buffer anyway
    lukko->soivat[size_t(lukko->soivia++)] = ääni;
    return ääni.alku;
}

void Äänet::ajoita(std::vector<Ääni> äänet)
{
    const auto alunMukaan = [](const Ääni& a, const Ääni& b) { return a.alku < b.alku; };
    std::stable_sort(äänet.begin(), äänet.end(), alunMukaan);
    {
        std::lock_guard lukitus(lukko->lukko);
        if (lukko->odottaviaJäljellä() == 0) {
            lukko->odottavat.swap(äänet);
            lukko->odottavienAlku = 0;
            return; // the old, empty list is freed outside the lock
        }
    }
    // Voices are still pending: take the list out, merge outside the lock (the
    // earlier ones first among equal starts) and put the whole list back.
    // Until then the audio thread sees nothing pending, so a voice due in
    // between enters one buffer late.
    std::vector<Ääni> vanhat;
    size_t käytetyt = 0;
    {
        std::lock_guard lukitus(lukko->lukko);
        vanhat.swap(lukko->odottavat);
        käytetyt = lukko->odottavienAlku;
        lukko->odottavienAlku = 0;
    }
    vanhat.erase(vanhat.begin(), vanhat.begin() + std::ptrdiff_t(käytetyt));
    std::vector<Ääni> yhdistetyt;
    yhdistetyt.reserve(vanhat.size() + äänet.size());
    std::merge(vanhat.begin(), vanhat.end(), äänet.begin(), äänet.end(), std::back_inserter(yhdistetyt), alunMukaan);
    std::lock_guard lukitus(lukko->lukko);
    lukko->odottavat.swap(yhdistetyt);
}

std::vector<Äänet::Ääni> Äänet::soivat() const
{
    std::lock_guard lukitus(lukko->lukko);
    return {lukko->soivat.begin(), lukko->soivat.begin() + lukko->soivia};
}

std::vector<Äänet::Ääni> Äänet::odottavat() const
{
    std::lock_guard lukitus(lukko->lukko);
    return {lukko->odottavat.begin() + std::ptrdiff_t(lukko->odottavienAlku), lukko->odottavat.end()};
}
