/*
 * Copies the configured signal buffer by buffer to the receiver, shifted by the delay, and then
 * has the output render as many frames. syötä() and the thread of aja() both go through toimita(),
 * which advances the one frame counter that places a buffer in the signal. A start stops the
 * previous run before it replaces the callbacks.
 */
#include "SarvuSoitin/soitin/valesyote.h"

#include <algorithm>
#include "SarvuSoitin/soitin/tahdissa.h"

#include <chrono>
#include <cmath>

Valesyöte::Valesyöte(Asetukset uudet) : asetukset(std::move(uudet))
{
    const double kehyksiä = asetukset.viive * asetukset.näytetaajuus;
    // Whole frames of delay: 0.01 s at 44100 Hz gives 441. A NaN, infinite, negative or huge
    // product becomes 0, because llround() has no defined result outside its range.
    viiveKehyksiä = std::isfinite(kehyksiä) && kehyksiä > 0 && kehyksiä < 1e9 ? std::llround(kehyksiä) : 0;
    const size_t kanavia = static_cast<size_t>(std::max(asetukset.kanavia, 1));
    puskuri.assign(puskurinKehyksiä * kanavia, 0.0f);
    lähtöpuskuri.assign(puskurinKehyksiä, 0.0f);
}

Valesyöte::~Valesyöte()
{
    pysäytä();
}

QString Valesyöte::kuvaus() const
{
    return QStringLiteral("valesyöte, %1 Hz, %2 kanavaa").arg(asetukset.näytetaajuus).arg(asetukset.kanavia);
}

bool Valesyöte::käynnistä(Vastaanottaja uusi, Äänilaite::Täyttäjä uusiLähtö, Muutos uusiMuutos)
{
    pysäytä();
    if (!asetukset.käynnistyy || !muoto().kelpaa())
        return false;
    vastaanottaja = std::move(uusi);
    // An output that does not open leaves the input recording without it.
    lähtö = asetukset.lähtöAukeaa ? std::move(uusiLähtö) : nullptr;
    // Set before `auki`, since ilmoita() calls it only once `auki` is true.
    kanava->muutos = std::move(uusiMuutos);
    kaynnissa = true;
    kanava->auki = true;
    if (asetukset.reaaliaikainen)
        säie = std::jthread([this](std::stop_token seis) { aja(seis); });
    return true;
}

void Valesyöte::pysäytä()
{
    // An empty thread in its place asks the running one to stop and joins it.
    säie = std::jthread();
    kaynnissa = false;
    kanava->auki = false;
}

// `kehyksiä` must not exceed puskurinKehyksiä, the size both buffers have, and the channel count
// must be above 0, which käynnistä() has checked.
void Valesyöte::toimita(int kehyksiä)
{
    const size_t kanavia = static_cast<size_t>(asetukset.kanavia);
    const auto pituus = static_cast<std::int64_t>(asetukset.signaali.size() / kanavia);
    for (int i = 0; i < kehyksiä; ++i) {
        // With a delay of 441 the first 441 frames have a negative source and stay silent; frame
        // 441 reads signal frame 0.
        std::int64_t lähde = seuraava + i - viiveKehyksiä;
        if (asetukset.toistuu && pituus > 0 && lähde >= 0)
            lähde %= pituus;
        for (size_t k = 0; k < kanavia; ++k)
            puskuri[static_cast<size_t>(i) * kanavia + k] =
                lähde >= 0 && lähde < pituus ? asetukset.signaali[static_cast<size_t>(lähde) * kanavia + k] : 0.0f;
    }
    // Not reset by a start, so a restarted stream goes on in the signal where it stopped.
    seuraava += kehyksiä;
    vastaanottaja(puskuri.data(), kehyksiä, asetukset.kanavia);
    if (lähtö)
        lähtö(lähtöpuskuri.data(), kehyksiä, isäntäaika(), asetukset.näytetaajuus);
}

void Valesyöte::syötä(std::int64_t kehyksiä)
{
    if (!kaynnissa || !asetukset.toimittaa)
        return;
    while (kehyksiä > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(kehyksiä, puskurinKehyksiä));
        toimita(n);
        // Only this path collects output; the thread of aja() renders without keeping it.
        if (lähtö) {
            const std::lock_guard lukko(kuultuLukko);
            kuultuNäytteet.insert(kuultuNäytteet.end(), lähtöpuskuri.begin(), lähtöpuskuri.begin() + n);
        }
        kehyksiä -= n;
    }
}

std::vector<float> Valesyöte::kuultu() const
{
    const std::lock_guard lukko(kuultuLukko);
    return kuultuNäytteet;
}

void Valesyöte::aja(std::stop_token seis)
{
    const auto puskurinKesto = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(puskurinKehyksiä / asetukset.näytetaajuus));
    ajaTahdissa(seis, puskurinKesto, [this] {
        if (asetukset.toimittaa)
            toimita(puskurinKehyksiä);
    });
}
