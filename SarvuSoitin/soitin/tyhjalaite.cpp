#include "SarvuSoitin/soitin/tyhjalaite.h"

#include <condition_variable>
#include <mutex>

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
    if (säie.joinable()) {
        säie.request_stop();
        säie.join();
    }
    kaynnissa = false;
}

void Tyhjälaite::aja(std::stop_token seis)
{
    using Kello = std::chrono::steady_clock;
    const auto puskurinKesto = std::chrono::duration_cast<Kello::duration>(
        std::chrono::duration<double>(puskurinKehyksiä / oletustaajuus));
    std::mutex odotus;
    std::condition_variable_any herätys;
    auto seuraava = Kello::now();
    while (!seis.stop_requested()) {
        täyttäjä(puskuri.data(), puskurinKehyksiä, isäntäaika(), oletustaajuus);
        seuraava += puskurinKesto;
        // After the machine slept, carry on from now instead of catching up.
        if (Kello::now() - seuraava > std::chrono::milliseconds(200))
            seuraava = Kello::now();
        std::unique_lock lukitus(odotus);
        herätys.wait_until(lukitus, seis, seuraava, [] { return false; });
    }
}
