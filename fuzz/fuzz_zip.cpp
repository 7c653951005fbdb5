// Fuzz target: any bytes opened as a compressed MusicXML container, every
// entry unpacked.
#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/zip.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray tavut(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<Zip> zip = Zip::avaa(tavut))
        for (const QString& nimi : zip->nimet())
            (void)zip->tiedosto(nimi);
    try {
        (void)MusicXmlTiedosto::puraPakattu(tavut);
    } catch (const Syötevirhe&) {
    }
    return 0;
}
