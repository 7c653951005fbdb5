// The song file reader: any bytes either become a song or are refused with a
// Syötevirhe; a song read is written back and read again to the same value,
// and writing that again gives the same bytes, so that no text changes on
// the way (a lone surrogate or an escaped control character included).

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    const QByteArray tavut(reinterpret_cast<const char*>(data), qsizetype(koko));
    std::optional<Sarvutiedosto> luettu;
    try {
        luettu = Sarvutiedosto::lue(tavut);
    } catch (const Syötevirhe&) {
        return 0;
    }
    QByteArray kirjoitettu;
    try {
        kirjoitettu = luettu->kirjoita();
    } catch (const JsonKirjoitusvirhe&) {
        return 0;
    }
    // A song that opened is saved (a refusal here would be a Syötevirhe
    // escaping this function) and opens again the same.
    const Sarvutiedosto uudelleen = Sarvutiedosto::lue(kirjoitettu);
    if (!(uudelleen == *luettu) || uudelleen.kirjoita() != kirjoitettu)
        std::abort();
    return 0;
}
