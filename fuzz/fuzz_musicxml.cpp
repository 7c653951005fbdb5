// Fuzz target: any bytes read as a MusicXML score.
#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        (void)MusicXmlTiedosto::lue(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                    QStringLiteral("fuzz"));
    } catch (const Syötevirhe&) {
    }
    return 0;
}
