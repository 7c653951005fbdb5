// Fuzz target: any bytes as chord-sheet text (UTF-8), the way the chord-sheet
// sheet reads what is typed or pasted into it.
#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString teksti = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        (void)Sointulappu::tuo(teksti, QString(), Tahtilaji::neljäNeljäsosaa());
    } catch (const Syötevirhe&) {
    }
    return 0;
}
