// Fuzz target: any bytes as a photo or a PDF handed in for recognition,
// turned into page images one page at a time, and each page cut as the chord
// rows are cut: grey page, bands, ink columns, pieces and their crops (the
// pixel work before text recognition, which is left out for speed). The
// first byte picks the declared type. At most three PDF pages of at most two
// million pixels each per input (pages are rendered 2000 pixels wide; a
// larger page is skipped by the same rule as beyond the real limits), so that
// the fuzzer keeps some pace; seed it with wide, low pages. Run with
// -max_len=65536. PDFs are rendered and photos decoded by the helper process
// of this build, as in the program, with shorter time limits: a file the
// helper cannot finish is refused within seconds, as it should be. The leaks of fontconfig's
// caches are told to LeakSanitizer by cmake/sanitointi.cpp, linked in.

#include "SarvuTuonti/tuonti/kaistaleet.h"
#include "SarvuTuonti/tuonti/pdfprosessi.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer leaves through exit(), after Qt's thread
    // storage is gone, where the application's destructor would crash.
    static QGuiApplication* sovellus = new QGuiApplication(*argc, *argv);
    Q_UNUSED(sovellus);
    Nuottikuva::asetaPdfApuohjelma(QStringLiteral(TESSIVO_PDFSIVUT));
    return 0;
}

namespace {

// A page cut as the chord rows are cut.
void leikkaa(const QImage& sivu)
{
    const std::optional<Kuvanluku::Harmaasivu> harmaa = Kuvanluku::harmaasävyt(sivu);
    if (!harmaa)
        return;
    for (const double keskiY : {0.1, 0.5, 0.9}) {
        const std::optional<Kuvanluku::Kaistale> kaista = Kuvanluku::kaistale(keskiY, 0.04, harmaa->korkeus);
        if (!kaista)
            continue;
        (void)Kuvanluku::jakorivi(*kaista);
        for (const Kuvanluku::Sarakeväli& väli : Kuvanluku::musteenSarakkeet(kaista->ylä, kaista->ala, *harmaa))
            for (const Kuvanluku::Sarakeväli& pala : Kuvanluku::katkaise(väli, kaista->ala, *harmaa)) {
                const QList<Kuvanluku::Sarakeväli> osat =
                    Kuvanluku::erotaYläindeksi(pala, kaista->ylä, kaista->ala, *harmaa);
                if (osat.isEmpty())
                    continue;
                (void)Kuvanluku::rajaa(*harmaa, Kuvanluku::palanRajaus(osat.front(), *kaista));
                if (osat.size() > 1)
                    (void)Kuvanluku::rajaa(*harmaa, Kuvanluku::yläindeksinRajaus(osat.back(), *kaista));
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    using namespace std::chrono_literals;
    if (koko < 1)
        return 0;
    static const char* const tyypit[] = {"application/pdf", "image/png", "image/jpeg", "image/tiff",
                                         "image/webp",      "image/bmp", "image/gif",  "application/octet-stream"};
    const QString tyyppi = QLatin1String(tyypit[data[0] % 8]);
    const QByteArray tavut(reinterpret_cast<const char*>(data + 1), qsizetype(koko - 1));
    try {
        Nuottikuva::käySivut(tavut, tyyppi, leikkaa,
                             {.sivuja = 3,
                              .pikseleitäSivulla = 2'000'000,
                              .pikseleitäYhteensä = 4'000'000,
                              .pdfaika = {.lataus = 2s, .sivu = 5s}});
    } catch (const Syötevirhe&) {
        // A PDF that the helper could not finish: refused, as it should be.
    }
    return 0;
}
