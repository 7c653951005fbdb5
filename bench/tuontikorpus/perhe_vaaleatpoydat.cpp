// Chord sheets photographed bright and sharp on light desks, on tinted paper
// and at a phone's own sizes, read as the chord-sheet sheet reads a picture
// file.
//   poyta-*    white paper on a light-grey desk (about 193 against 250)
//   savy-*     yellowish and bluish paper on a common desk
//   puhelin-*  a phone's 4032 × 3024 frame, upright and across
// A photo reads right when every chord comes back in its order.

#include "valokuvalaput.h"

#include <QPainter>

namespace {

using namespace Tuontikorpus;
using namespace Valokuvalaput;

std::vector<Tapaus> tee()
{
    using Huonevalokuvat::Kuvaus;
    using Huonevalokuvat::Valo;
    std::vector<Tapaus> tulos;
    quint32 siemen = 8300;
    for (int i = 0; i < 6; ++i) {
        QRandomGenerator satunnainen(++siemen);
        const int pöytä = int(satunnainen.bounded(186, 201));
        const Lappu l = lappu(siemen, 2 + i % 3, 0);
        const QSize kehys = i % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys;
        const QColor pöydänVäri(pöytä, pöytä, pöytä - 2);
        // The sheet taken from further away: the desk fills most of the frame.
        const QImage paperi = Huonevalokuvat::paperiVäreissä(l, 1800, QColor(250, 250, 250), QColor(15, 15, 15));
        QImage sivu(paperi.size() * (1.5 + 0.1 * i), QImage::Format_RGB32);
        sivu.fill(pöydänVäri);
        QPainter(&sivu).drawImage((sivu.width() - paperi.width()) / 2, (sivu.height() - paperi.height()) / 2, paperi);
        const Kuvaus kuvaus{.pöytä = pöydänVäri, .rae = 7, .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus(QStringLiteral("poyta-%1-%2").arg(pöytä).arg(i), l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, kehys, Valo::tasainen, siemen, kuvaus)));
    }
    const QColor sävyt[] = {QColor(250, 238, 196), QColor(218, 230, 250)};
    for (int i = 0; i < 2; ++i) {
        ++siemen;
        const Lappu l = lappu(siemen, 3, 1);
        const QImage sivu = Huonevalokuvat::paperiVäreissä(l, 3440, sävyt[i], QColor(25, 22, 30));
        tulos.push_back(kuvatapaus(QStringLiteral("savy-%1").arg(i), l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, Huonevalokuvat::suuriKehys, Valo::lieväLiuku, siemen,
                                                                   Kuvaus{.kulma = i ? -0.7 : 0.7})));
    }
    for (const QSize kehys : {QSize(3024, 4032), QSize(4032, 3024)}) {
        ++siemen;
        const Lappu l = lappu(siemen, 4, 0);
        tulos.push_back(kuvatapaus(QStringLiteral("puhelin-%1x%2").arg(kehys.width()).arg(kehys.height()), l,
                                   Huonevalokuvat::valokuvaSivusta(Huonevalokuvat::paperi(l, int(kehys.width() * 0.86)), kehys,
                                                                   Valo::tasainen, siemen, Kuvaus{.pöytä = QColor(196, 196, 194)})));
    }
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("vaaleatpoydat"), tee, lue}};

} // namespace
