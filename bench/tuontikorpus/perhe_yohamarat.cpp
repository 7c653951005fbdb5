// Chord-sheet photos at the dark end of a dim room, and large photos under a
// mild gradient of room light full of seventh chords, read as the
// chord-sheet sheet reads a picture file (see valokuvalaput.h).
//   himea-TT-sNN-suuri|pieni  one sheet at 40, 45, 50 or 55 % of a well-lit
//                             photo's brightness on a dark desk, photographed
//                             in the 4000 × 3000 frame and in the 2000 × 1500
//                             one, in even light or under a mild gradient
//   seitsemannet-NN           a sheet of sevenths (G7, E7, A7 …) in the
//                             4000 × 3000 frame under a mild gradient
//   himea-normaali-…          dim sheets as himea-…, the grain a phone
//                             sensor's (normally spread), desks from nearly
//                             black to half the paper's shade
// A photo reads right when every chord comes back in its order.
// The file's name sorts after every other family's: the families register
// in that order and are made in it, and a few photos come out a little
// different after other photos were drawn in the same run, so the families
// made before this one stay byte for byte as they were.

#include "valokuvalaput.h"

namespace {

using namespace Tuontikorpus;
using namespace Valokuvalaput;

// Mostly sevenths, now and then the chord a seventh may be misread as.
QString seitsensointu(QRandomGenerator& satunnainen)
{
    static const char* const soinnut[] = {"G7", "E7", "A7", "D7", "B7", "C7", "Am7", "Em7", "Dm7",
                                          "G",  "E",  "A",  "D",  "C",  "Am",  "Dm",  "F"};
    return QString::fromLatin1(soinnut[satunnainen.bounded(int(std::size(soinnut)))]);
}

// One sheet photographed in a dim room in both frames, on the same desk with
// the same grain: `alku`-TT-sNN-suuri and -pieni.
void kummassakinKehyksessä(std::vector<Tapaus>& tulos, const QString& alku, int kirkkaus, int s,
                           const Tekstintunnistuskuvat::Lappu& l, quint32 siemen, const Huonevalokuvat::Kuvaus& kuvaus)
{
    const Huonevalokuvat::Valo valo = s % 2 ? Huonevalokuvat::Valo::lieväLiuku : Huonevalokuvat::Valo::tasainen;
    for (const bool suuri : {true, false})
        tulos.push_back(valokuvatapaus(QStringLiteral("%1-%2-s%3-%4")
                                           .arg(alku)
                                           .arg(kirkkaus)
                                           .arg(s, 2, 10, QChar(u'0'))
                                           .arg(suuri ? u"suuri" : u"pieni"),
                                       l, suuri ? Huonevalokuvat::suuriKehys : Huonevalokuvat::pieniKehys, valo,
                                       siemen, kuvaus));
}

std::vector<Tapaus> tee()
{
    using Huonevalokuvat::Kuvaus;
    std::vector<Tapaus> tulos;
    quint32 siemen = 9100;
    // Eight sheets at each brightness, each in both frames on the same desk
    // with the same grain.
    for (const int kirkkaus : {40, 45, 50, 55}) {
        for (int s = 0; s < 8; ++s) {
            QRandomGenerator satunnainen(++siemen);
            const int tummuus = int(satunnainen.bounded(25, 71));
            const Kuvaus kuvaus{.pöytä = QColor(tummuus, tummuus * 5 / 6, tummuus * 2 / 3),
                                .kirkkaus = kirkkaus / 100.0,
                                .rae = int(satunnainen.bounded(21, 32)),
                                .kulma = satunnainen.bounded(2.0) - 1.0};
            kummassakinKehyksessä(tulos, QStringLiteral("himea"), kirkkaus, s, lappu(siemen, 3, s % 4 == 0 ? 1 : 0),
                                  siemen, kuvaus);
        }
    }
    // Room light, a mild gradient, the large frame: sheets full of sevenths.
    for (int i = 0; i < 24; ++i) {
        QRandomGenerator satunnainen(++siemen);
        const Kuvaus kuvaus{.kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(valokuvatapaus(QStringLiteral("seitsemannet-%1").arg(i, 2, 10, QChar(u'0')),
                                       lappu(siemen, 3, i % 3 == 0 ? 1 : 0, seitsensointu), Huonevalokuvat::suuriKehys,
                                       Huonevalokuvat::Valo::lieväLiuku, siemen, kuvaus));
    }
    // The dim sheets again with a phone sensor's grain, normally spread (its
    // standard deviation 6 to 14), in both frames, on desks from nearly black
    // to half as light as the paper: on both sides of the shade at which a
    // desk beside a dim page counts as dark.
    for (const int kirkkaus : {40, 45, 50, 55}) {
        for (int s = 0; s < 6; ++s) {
            QRandomGenerator satunnainen(++siemen);
            const int tummuus = 30 + 20 * s;
            const Kuvaus kuvaus{.pöytä = QColor(tummuus, tummuus * 5 / 6, tummuus * 2 / 3),
                                .kirkkaus = kirkkaus / 100.0,
                                .kulma = satunnainen.bounded(2.0) - 1.0,
                                .raeHajonta = 6.0 + satunnainen.bounded(8.0)};
            kummassakinKehyksessä(tulos, QStringLiteral("himea-normaali"), kirkkaus, s,
                                  lappu(siemen, 3, s % 3 == 0 ? 1 : 0), siemen, kuvaus);
        }
    }
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("yohamarat"), tee, lue}};

} // namespace
