// Chord sheets shown in dark mode, light print on a dark page, photographed
// as a phone takes them, read as the chord-sheet sheet reads a picture file.
//   sivu-*    a dark page on a desk of grey 120–230, in flat or gently
//             falling light, the chords in the print's grey or a colour
//   naytto-*  a screen in dark mode filling the frame, a black bezel round it
// A photo reads right when every chord comes back in its order.

#include "valokuvalaput.h"

namespace {

using namespace Tuontikorpus;
using namespace Valokuvalaput;

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tulos;
    quint32 siemen = 8100;
    for (int i = 0; i < 6; ++i) {
        QRandomGenerator satunnainen(++siemen);
        const int pohja = int(satunnainen.bounded(24, 50));
        const int painatus = int(satunnainen.bounded(200, 241));
        const int pöytä = 120 + 110 * i / 5;
        const Lappu l = lappu(siemen, 4, i % 3 == 0 ? 1 : 0);
        const QImage sivu = Huonevalokuvat::paperiVäreissä(
            l, int(Huonevalokuvat::suuriKehys.width() * 0.86 / (i % 2 ? 2 : 1)), QColor(pohja, pohja + 2, pohja + 6),
            QColor(painatus, painatus, painatus));
        const Huonevalokuvat::Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä - 4, pöytä - 10), .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus(QStringLiteral("sivu-%1-%2").arg(pöytä).arg(i), l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, i % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys,
                                                                   i < 3 ? Huonevalokuvat::Valo::tasainen : Huonevalokuvat::Valo::lieväLiuku,
                                                                   siemen, kuvaus)));
    }
    for (int i = 0; i < 2; ++i) {
        ++siemen;
        const Lappu l = lappu(siemen, 3, 0);
        const QImage sivu = Huonevalokuvat::paperiVäreissä(l, 1720, QColor(30, 30, 34), QColor(226, 226, 226));
        const Huonevalokuvat::Kuvaus kuvaus{.pöytä = QColor(12, 12, 12), .kulma = 0.3 * i};
        tulos.push_back(kuvatapaus(QStringLiteral("naytto-%1").arg(i), l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, Huonevalokuvat::pieniKehys, Huonevalokuvat::Valo::tasainen,
                                                                   siemen, kuvaus)));
    }
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("tummasivut"), tee, lue}};

} // namespace
