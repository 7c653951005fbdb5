// The bar clipboard: any payload either becomes bars or none, and what it
// becomes is coded back to a payload that reads to the same bars.

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/muokkaus/tahtileike.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    const QByteArray tavut(reinterpret_cast<const char*>(data), qsizetype(koko));
    const std::optional<Tahtileike> leike = Tahtileike::lue(tavut);
    if (!leike)
        return 0;
    try {
        const std::optional<Tahtileike> uudelleen = Tahtileike::lue(leike->json());
        if (!uudelleen || !(*uudelleen == *leike))
            std::abort();
    } catch (const JsonKirjoitusvirhe&) {
    }
    return 0;
}
