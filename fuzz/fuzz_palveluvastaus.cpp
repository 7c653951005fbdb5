// Fuzz target: any bytes as a status answer of the recognition service, read
// as the client reads it; a finished job's score goes through the same
// bounded MusicXML reader and import bounds.
#include "SarvuTuonti/tuonti/nuottipalvelu.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray runko(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Nuottikuva::Tila> tila = Nuottikuva::tilaVastauksesta(runko);
    if (!tila || !tila->musicxml)
        return 0;
    try {
        (void)Nuottikuva::tunnistettuKappale(*tila->musicxml, QStringLiteral("nuotti.jpg"));
    } catch (const Syötevirhe&) {
    }
    return 0;
}
