// The clock source: the rest of the timeline played on the device, the
// position read off the device's clock.

#include "SarvuSoitin/soitin/etenemislahde.h"
#include "SarvuSoitin/soitin/toistolaite.h"
#include "SarvuYdin/aikajana/aikajana.h"

#include <algorithm>

void Laitteeneteneminen::käynnistä(const Aikajana& osa, Toistoäänet äänet, double kohdasta)
{
    alku = soitin.soita(osa, äänet);
    omaKerta = soitin.toistokerta();
    lähtö = kohdasta;
    pysäytetty.reset();
}

double Laitteeneteneminen::kellonKohta() const
{
    // The maximum holds the position at its start until the scheduled sound begins: with lähtö 4
    // and *alku 10, the clock at 9.9 gives 4 and at 12.5 gives 6.5.
    return lähtö + std::max(0.0, soitin.nykyhetki() - *alku);
}

void Laitteeneteneminen::pysäytä()
{
    if (pysäytetty || !alku)
        return;
    // Frozen before the device stops, since from here on nykyinenKohta() returns this value
    // instead of the clock.
    pysäytetty = nykyinenKohta();
    soitin.pysäytä();
    omaKerta = soitin.toistokerta();
}

bool Laitteeneteneminen::keskeytetty() const
{
    if (!alku || pysäytetty)
        return false;
    return soitin.toistokerta() != omaKerta;
}

void Kelloeteneminen::aloita(const Aikajana& aikajana, bool esisyöttö, Toistoäänet äänet, double kohdasta)
{
    const double esisyötönKesto = esisyöttö ? aikajana.esisyöttö(kohdasta).kesto : 0;
    // The count-in is played before the requested place: from 8 with a count-in of 2, the position
    // starts at 6.
    käynnistä(aikajana.soivaLoppuosa(kohdasta, esisyöttö), äänet, kohdasta - esisyötönKesto);
}

std::optional<double> Kelloeteneminen::nykyinenKohta() const
{
    if (pysäytetty)
        return pysäytetty;
    if (!alku)
        return std::nullopt;
    return kellonKohta();
}
