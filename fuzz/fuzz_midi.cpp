// Fuzz target: any bytes read as a Standard MIDI File and made a song.
#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        (void)MidiTiedosto::kappale(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                    QStringLiteral("fuzz"));
    } catch (const Syötevirhe&) {
    }
    return 0;
}
