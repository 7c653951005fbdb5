// The whole way from a file to a painted page, as the thumbnailer and the
// window take it: read the song, lay it out in both line modes and paint the
// top of the page into a small image. Fontconfig keeps its caches for the
// life of the process; cmake/sanitointi.cpp, linked in, tells LeakSanitizer so.

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuPiirto/piirto/piirrettavaosa.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer leaves through exit(), after Qt's thread
    // storage is gone, where the application's destructor would crash.
    static QGuiApplication* sovellus = new QGuiApplication(*argc, *argv);
    Q_UNUSED(sovellus);
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    const QByteArray tavut(reinterpret_cast<const char*>(data), qsizetype(koko));
    Kappale kappale;
    try {
        kappale = piirrettäväOsa(Sarvutiedosto::lue(tavut).kappale);
    } catch (const Syötevirhe&) {
        return 0;
    }
    QImage kuva(200, 260, QImage::Format_ARGB32_Premultiplied);
    for (const bool tasaiset : {false, true}) {
        for (const Näkymä näkymä : {Näkymä::melodia, Näkymä::soinnut, Näkymä::nuotit}) {
            const Nuottisivu sivu(kappale, {.näkymä = näkymä,
                                            .leveys = 272,
                                            .soivaTahti = 1,
                                            .tahtejaRivilla = 4,
                                            .tasaisetRivit = tasaiset});
            kuva.fill(Qt::white);
            QPainter piirtäjä(&kuva);
            sivu.piirrä(piirtäjä, Qt::black, QRectF(0, 0, 272, 362));
        }
    }
    return 0;
}
