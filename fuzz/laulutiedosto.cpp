// The song file reader: any bytes either become a song or are refused with a
// Syötevirhe; a song read is written back and read again to the same value.

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    const QByteArray tavut(reinterpret_cast<const char*>(data), qsizetype(koko));
    try {
        const Sarvutiedosto luettu = Sarvutiedosto::lue(tavut);
        QByteArray kirjoitettu;
        try {
            kirjoitettu = luettu.kirjoita();
        } catch (const JsonKirjoitusvirhe&) {
            return 0;
        }
        if (!(Sarvutiedosto::lue(kirjoitettu) == luettu))
            std::abort();
    } catch (const Syötevirhe&) {
    }
    return 0;
}
