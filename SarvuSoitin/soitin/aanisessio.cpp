/*
 * Keeps one set of current audio needs for the process and derives the category from it after each
 * change: recording outranks playback, and an empty set changes nothing.
 */
#include "SarvuSoitin/soitin/aanisessio.h"

Äänisessio& Äänisessio::jaettu()
{
    static Äänisessio rekisteri;
    return rekisteri;
}

void Äänisessio::lisää(Äänitarve tarve)
{
    tarpeetNyt.insert(tarve);
    päivitä();
}

void Äänisessio::poista(Äänitarve tarve)
{
    if (tarpeetNyt.erase(tarve) > 0)
        päivitä();
}

void Äänisessio::päivitä()
{
    Kategoria haluttu;
    if (tarpeetNyt.contains(Äänitarve::tallennus))
        haluttu = Kategoria::toistoJaTallennus;
    else if (tarpeetNyt.contains(Äänitarve::toisto))
        haluttu = Kategoria::toisto;
    else
        return;
    // Repeating a need that is already in force is not counted, but after asetaAktiivinen(false)
    // the same category counts as a new activation.
    if (voimassaOleva == haluttu && onAktiivinen)
        return;
    voimassaOleva = haluttu;
    onAktiivinen = true;
    ++aktivointimäärä;
}
