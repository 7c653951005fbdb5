// Bright chord sheets with a soft band of shadow across two of their chord
// rows (a ruler's, an arm's, a lamp arm's), at a fifth to a third of the
// room's light, on a common desk and on a dark one, read as the chord-sheet
// sheet reads a picture file. A photo reads right when every chord comes
// back in its order.

#include "valokuvalaput.h"

namespace {

using namespace Tuontikorpus;
using namespace Valokuvalaput;

std::vector<Tapaus> tee()
{
    std::vector<Tapaus> tulos;
    quint32 siemen = 8200;
    for (int i = 0; i < 6; ++i) {
        QRandomGenerator satunnainen(++siemen);
        const double osuus = 0.22 + 0.11 * i / 5;
        // Over the second and third verse of four.
        const double ylä = 0.40 + 0.02 * satunnainen.bounded(3), ala = ylä + 0.17;
        const Lappu l = lappu(siemen, 4, 0);
        const int pöytä = i % 2 ? 50 : 122;
        const Huonevalokuvat::Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä * 6 / 7, pöytä * 5 / 7), .kulma = satunnainen.bounded(2.0) - 1.0};
        const QSize kehys = i % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys;
        tulos.push_back(kuvatapaus(QStringLiteral("vyo-%1-%2").arg(int(osuus * 100)).arg(i), l,
                                   Huonevalokuvat::valokuvaSivusta(Huonevalokuvat::paperi(l, int(kehys.width() * 0.86)), kehys,
                                                                   Huonevalokuvat::varjovyö(ylä, ala, osuus, 0.04), siemen, kuvaus)));
    }
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("varjot"), tee, lue}};

} // namespace
