// The clock source: the rest of the timeline played on the device, the
// position read off the device's clock.

#include "SarvuSoitin/soitin/etenemislahde.h"
#include "SarvuSoitin/soitin/toistolaite.h"
#include "SarvuYdin/aikajana/aikajana.h"

#include <algorithm>

void Kelloeteneminen::aloita(const Aikajana& aikajana, bool esisyöttö, Toistoäänet äänet, double kohdasta)
{
    const Aikajana osa = aikajana.soivaLoppuosa(kohdasta, esisyöttö);
    alku = soitin.soita(osa, äänet);
    omaKerta = soitin.toistokerta();
    const double esisyötönKesto = esisyöttö ? aikajana.esisyöttö(kohdasta).kesto : 0;
    lähtö = kohdasta - esisyötönKesto;
    pysäytetty.reset();
}

double Kelloeteneminen::kellonKohta() const
{
    // Before the scheduled start the position waits at `lähtö`.
    return lähtö + std::max(0.0, soitin.nykyhetki() - *alku);
}

std::optional<double> Kelloeteneminen::nykyinenKohta() const
{
    if (pysäytetty)
        return pysäytetty;
    if (!alku)
        return std::nullopt;
    return kellonKohta();
}

void Kelloeteneminen::pysäytä()
{
    if (pysäytetty || !alku)
        return;
    pysäytetty = kellonKohta();
    soitin.pysäytä();
    omaKerta = soitin.toistokerta();
}

bool Kelloeteneminen::keskeytetty() const
{
    if (!alku || pysäytetty)
        return false;
    return soitin.toistokerta() != omaKerta;
}
