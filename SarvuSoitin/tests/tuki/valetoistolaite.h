#pragma once
// A playback device of tests: its clock stands still until the test moves
// it, and it remembers what it was asked to play.

#include "SarvuSoitin/soitin/toistolaite.h"
#include "SarvuYdin/aikajana/aikajana.h"

#include <vector>

class Valetoistolaite final : public Toistolaite {
public:
    struct Soitto {
        Aikajana aikajana;
        Toistoäänet äänet;
        double alku = 0;
    };

    double nykyhetki() const override { return nyt; }
    int toistokerta() const override { return kerta; }
    double soita(const Aikajana& aikajana, Toistoäänet äänet) override
    {
        ++kerta;
        soitot.push_back({aikajana, äänet, nyt + viive});
        return nyt + viive;
    }
    void pysäytä() override
    {
        ++kerta;
        ++pysäytyksiä;
    }
    double kello(double isäntäaika) const override { return isäntäaika - isäntäero; }

    // Another playback takes the device over.
    void vieToisaalle() { ++kerta; }

    double nyt = 100;       // the device clock
    double viive = 0.12;    // how far ahead a playback is scheduled
    double isäntäero = 0;   // host time minus device time
    int kerta = 0;
    int pysäytyksiä = 0;
    std::vector<Soitto> soitot;
};
