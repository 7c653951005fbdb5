/*
 * Calls the fill callback from a thread of its own, one buffer per period. A start first joins the
 * earlier thread, so the callback and the buffer are replaced while nothing reads them.
 */
#include "SarvuSoitin/soitin/tyhjalaite.h"

#include "SarvuSoitin/soitin/tahdissa.h"

Tyhjälaite::~Tyhjälaite()
{
    pysäytä();
}

bool Tyhjälaite::käynnistä(Täyttäjä uusi)
{
    pysäytä();
    täyttäjä = std::move(uusi);
    puskuri.assign(puskurinKehyksiä, 0.0f);
    kaynnissa = true;
    säie = std::jthread([this](std::stop_token seis) { aja(seis); });
    return true;
}

void Tyhjälaite::pysäytä()
{
    // An empty thread in its place asks the running one to stop and joins it.
    säie = std::jthread();
    kaynnissa = false;
}

void Tyhjälaite::aja(std::stop_token seis)
{
    // 512 / 44100 s, about 11.6 ms a buffer.
    const auto puskurinKesto = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(puskurinKehyksiä / oletustaajuus));
    ajaTahdissa(seis, puskurinKesto,
                [this] { täyttäjä(puskuri.data(), puskurinKehyksiä, isäntäaika(), oletustaajuus); });
}
