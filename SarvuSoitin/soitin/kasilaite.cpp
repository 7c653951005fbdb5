/*
 * Hands the stored fill callback a fresh buffer on the caller's thread, as long as the device was
 * started and has since been neither stopped nor broken.
 */
#include "SarvuSoitin/soitin/kasilaite.h"

#include <algorithm>

bool Käsilaite::käynnistä(Täyttäjä uusi)
{
    if (!asetukset.avautuu)
        return false;
    täyttäjä = std::move(uusi);
    kaynnissa = true;
    return true;
}

void Käsilaite::pysäytä()
{
    kaynnissa = false;
    täyttäjä = nullptr;
}

std::vector<float> Käsilaite::renderöi(int kehyksiä, std::optional<double> isäntäaika)
{
    if (!kaynnissa || !täyttäjä)
        return {};
    // Any sample the callback leaves unwritten stays 1.
    std::vector<float> näytteet(static_cast<size_t>(std::max(kehyksiä, 0)), 1.0f);
    täyttäjä(näytteet.data(), kehyksiä, isäntäaika, asetukset.näytetaajuus);
    return näytteet;
}
