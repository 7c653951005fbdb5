/*
 * Builds a 16-bit mono WAV file in memory, a 44-byte header and then the samples, and writes it in
 * one go.
 */
#include "wavtiedosto.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
void lisää(QByteArray& tavut, uint32_t arvo, int leveys)
{
    // Lowest byte first, as RIFF needs: 44100 in 4 bytes gives 44 AC 00 00.
    for (int i = 0; i < leveys; ++i)
        tavut.append(char((arvo >> (8 * i)) & 0xFF));
}
} // namespace

bool kirjoitaWav(const QString& polku, std::span<const float> näytteet, int näytetaajuus)
{
    const uint32_t dataa = uint32_t(näytteet.size() * 2);
    QByteArray tavut;
    tavut.reserve(int(44 + dataa));
    tavut.append("RIFF");
    lisää(tavut, 36 + dataa, 4);
    tavut.append("WAVEfmt ");
    lisää(tavut, 16, 4);
    lisää(tavut, 1, 2); // PCM
    lisää(tavut, 1, 2); // mono
    lisää(tavut, uint32_t(näytetaajuus), 4);
    lisää(tavut, uint32_t(näytetaajuus * 2), 4);
    lisää(tavut, 2, 2);
    lisää(tavut, 16, 2);
    tavut.append("data");
    lisää(tavut, dataa, 4);
    for (const float näyte : näytteet) {
        // Clamping first keeps the value within ±32767, so it fits int16_t.
        const long arvo = std::lround(std::clamp(double(näyte), -1.0, 1.0) * 32767);
        lisää(tavut, uint32_t(uint16_t(int16_t(arvo))), 2);
    }
    QSaveFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::WriteOnly) || tiedosto.write(tavut) != tavut.size())
        return false;
    // The target is replaced only here, so a failed write leaves an older file as it was.
    return tiedosto.commit();
}
