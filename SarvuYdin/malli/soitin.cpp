/*
 * Maps instruments to display names and General MIDI programs and back, and interprets a track
 * entry's stored fields. A track keeps its instrument and volume as they were written;
 * soitinlaji() and äänenvoimakkuus() turn them into usable values at each call. Text or numbers
 * they cannot use therefore survive in the entry while playback code gets a default.
 */
#include "SarvuYdin/malli/soitin.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/hajautus.h"

#include <algorithm>
#include <cmath>

QString nimi(Soitin soitin)
{
    switch (soitin) {
    case Soitin::piano: return ydinteksti("Piano");
    case Soitin::kitara: return ydinteksti("Kitara");
    case Soitin::basso: return ydinteksti("Basso");
    case Soitin::nokkahuilu: return ydinteksti("Nokkahuilu");
    case Soitin::kellopeli: return ydinteksti("Kellopeli");
    case Soitin::rummut: return ydinteksti("Rummut");
    }
    return {};
}

int gmOhjelma(Soitin soitin)
{
    switch (soitin) {
    case Soitin::piano: return 0;
    case Soitin::kitara: return 24;
    case Soitin::basso: return 32;
    case Soitin::nokkahuilu: return 74;
    case Soitin::kellopeli: return 9;
    case Soitin::rummut: return 0;
    }
    return 0;
}

// Each melodic instrument's own program falls in its own group, so gmOhjelma() and this function
// round-trip for them: the recorder's 74 lies in 72 to 79. Drums share program 0 with the piano
// and come back as piano.
std::optional<Soitin> soitinGmOhjelmasta(int ohjelma)
{
    if (ohjelma >= 0 && ohjelma <= 7)
        return Soitin::piano;
    if (ohjelma >= 8 && ohjelma <= 15)
        return Soitin::kellopeli;
    if (ohjelma >= 24 && ohjelma <= 31)
        return Soitin::kitara;
    if (ohjelma >= 32 && ohjelma <= 39)
        return Soitin::basso;
    if (ohjelma >= 72 && ohjelma <= 79)
        return Soitin::nokkahuilu;
    return std::nullopt;
}

const QList<Soitin>& melodiansoittimet()
{
    static const QList<Soitin> lista{Soitin::piano, Soitin::kitara, Soitin::basso, Soitin::nokkahuilu,
                                     Soitin::kellopeli};
    return lista;
}

Soitin Raitatieto::soitinlaji() const
{
    if (soitin)
        if (const auto laji = raakaArvosta<Soitin>(*soitin))
            return *laji;
    return Soitin::piano;
}

double Raitatieto::äänenvoimakkuus() const
{
    // NaN needs its own test, because std::clamp would pass it through unchanged.
    if (!voimakkuus || std::isnan(*voimakkuus))
        return 1;
    return std::clamp(*voimakkuus, 0.0, 1.0);
}

// The volume is compared as stored, so an absent one differs from an explicit 1 although both play
// alike.
bool operator==(const Raitatieto& a, const Raitatieto& b)
{
    return Unicode::samat(a.nimi, b.nimi) && Unicode::samat(a.soitin, b.soitin) && a.voimakkuus == b.voimakkuus;
}

size_t qHash(const Raitatieto& r, size_t siemen)
{
    return hajautaKaikki(siemen, r.nimi, r.soitin, r.voimakkuus);
}
