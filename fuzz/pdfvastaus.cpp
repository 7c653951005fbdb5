// Fuzz target: any bytes as the answer of the helper process that renders a
// PDF's pages or decodes a picture, read as the reader reads it, in pieces
// of the sizes that the first byte picks, as the kind that it picks. Whatever the answer, the reader hands on no more pages
// and no more pixels than its limits allow, and stops at the first message
// the helper may not give.

#include "SarvuTuonti/tuonti/pdfsivut.h"

#include <cstdint>
#include <cstdlib>
#include <new>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    if (koko < 2)
        return 0;
    const Nuottikuva::Sivurajat rajat{.sivuja = 3, .pikseleitäSivulla = 30'000, .pikseleitäYhteensä = 50'000};
    const qsizetype pala = 1 + data[0] % 64;
    const Nuottikuva::Apulaji laji = data[0] & 0x80 ? Nuottikuva::Apulaji::kuva : Nuottikuva::Apulaji::pdf;
    const QByteArrayView vastaus(data + 1, qsizetype(koko - 1));
    Nuottikuva::Sivuvastaus lukija(laji, rajat);
    int sivuja = 0;
    qint64 pikseleitä = 0;
    try {
        for (qsizetype kohta = 0; kohta < vastaus.size(); kohta += pala) {
            QByteArrayView loput = vastaus.sliced(kohta, std::min(pala, vastaus.size() - kohta));
            while (!loput.isEmpty()) {
                const Nuottikuva::Sivuvastaus::Viesti viesti = lukija.lue(loput);
                if (viesti == Nuottikuva::Sivuvastaus::Viesti::ohitettu)
                    ++sivuja;
                if (viesti != Nuottikuva::Sivuvastaus::Viesti::sivu)
                    continue;
                const QImage sivu = lukija.otaSivu();
                ++sivuja;
                pikseleitä += qint64(sivu.width()) * sivu.height();
                if ((laji == Nuottikuva::Apulaji::pdf && sivu.width() > Nuottikuva::sivunLeveys)
                    || qint64(sivu.width()) * sivu.height() > rajat.pikseleitäSivulla)
                    std::abort();
            }
        }
    } catch (const Nuottikuva::Vastausvirhe&) {
    }
    if (sivuja > rajat.sivuja || pikseleitä > rajat.pikseleitäYhteensä)
        std::abort();
    return 0;
}
