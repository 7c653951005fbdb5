// Chord sheets that carry a panel of the other polarity, and dark-mode pages
// with little print, photographed as a phone takes them and read as the
// chord-sheet sheet reads a picture file: the sweeps across the share of the
// page a panel covers and the print a page needs before it is turned round.
//   tumma-NN-*   dark print on paper, its lines from the top (or the
//                bottom) in a white-on-black panel covering NN % of the page
//   vaalea-NN-*  a page in dark mode, its lines in a panel of dark print on
//                white covering NN % of it
//   harva-N-*    a page in dark mode holding only its title and a line of
//                N bars
//   tummaraja-NN-*, vaalearaja-NN-*  as tumma and vaalea, across the few
//                lines of print left outside a large dark panel or inside
//                a small light one
// A photo reads right when every chord comes back in its order.

#include "valokuvalaput.h"

#include <algorithm>

namespace {

using namespace Tuontikorpus;
using namespace Valokuvalaput;

// Whether the row y of the page holds no print (within a few levels of its ground).
bool tyhjäRivi(const QImage& sivu, int y, QRgb pohja)
{
    const QRgb* rivi = reinterpret_cast<const QRgb*>(sivu.constScanLine(y));
    for (int x = 0; x < sivu.width(); ++x)
        if (std::abs(qGray(rivi[x]) - qGray(pohja)) > 8)
            return false;
    return true;
}

// The row nearest to y in the middle of a gap between lines of print, so
// that no line is cut by a panel's edge.
int väliRivi(const QImage& sivu, int y, QRgb pohja)
{
    for (int d = 0; d < sivu.height(); ++d) {
        for (const int ehdokas : {y - d, y + d}) {
            if (ehdokas < 0 || ehdokas >= sivu.height() || !tyhjäRivi(sivu, ehdokas, pohja))
                continue;
            int ylä = ehdokas, ala = ehdokas;
            while (ylä > 0 && tyhjäRivi(sivu, ylä - 1, pohja))
                --ylä;
            while (ala + 1 < sivu.height() && tyhjäRivi(sivu, ala + 1, pohja))
                ++ala;
            return (ylä + ala) / 2;
        }
    }
    return y;
}

// The rows from `ylä` to `ala` of the page, within margins of 4 % of its
// width, turned to the other polarity: ground `pohja` and print `painatus`.
void paneeli(QImage& sivu, int ylä, int ala, QRgb vanhaPohja, QRgb vanhaPainatus, QColor pohja, QColor painatus)
{
    const int reunus = sivu.width() * 4 / 100;
    const double a = qGray(vanhaPohja), b = qGray(vanhaPainatus);
    for (int y = std::max(0, ylä); y < std::min(sivu.height(), ala); ++y) {
        QRgb* rivi = reinterpret_cast<QRgb*>(sivu.scanLine(y));
        for (int x = reunus; x < sivu.width() - reunus; ++x) {
            const double muste = std::clamp((a - qGray(rivi[x])) / (a - b), 0.0, 1.0);
            const auto kanava = [&](int p, int q) { return int(std::lround(p + muste * (q - p))); };
            rivi[x] = qRgb(kanava(pohja.red(), painatus.red()), kanava(pohja.green(), painatus.green()),
                           kanava(pohja.blue(), painatus.blue()));
        }
    }
}

std::vector<Tapaus> tee()
{
    using Huonevalokuvat::Kuvaus;
    using Huonevalokuvat::Valo;
    std::vector<Tapaus> tulos;
    quint32 siemen = 8400;
    const QColor paperinVäri(250, 248, 243), musteenVäri(20, 20, 22);
    const QColor tummaPohja(30, 31, 36), vaaleaPainatus(228, 228, 226);
    // A page of either polarity with a panel of the other covering `osuus`
    // of it, from its top or its bottom.
    const auto paneelisivu = [&](const QString& nimi, bool tummaSivu, double osuus, bool ylhäällä, QSize kehys, bool liuku) {
        QRandomGenerator satunnainen(++siemen);
        const Lappu l = lappu(siemen, 5, 1);
        const QColor pohja = tummaSivu ? tummaPohja : paperinVäri, painatus = tummaSivu ? vaaleaPainatus : musteenVäri;
        QImage sivu = Huonevalokuvat::paperiVäreissä(l, int(kehys.width() * 0.86), pohja, painatus);
        if (osuus > 0) {
            // The panel reaches from the page's edge (less a margin) to a
            // gap between lines, so that it covers the share asked.
            const int reunus = sivu.width() * 4 / 100;
            const int korkeus = int(osuus * sivu.height() * sivu.width() / (sivu.width() - 2.0 * reunus));
            const int raja = väliRivi(sivu, ylhäällä ? reunus + korkeus : sivu.height() - reunus - korkeus, pohja.rgb());
            paneeli(sivu, ylhäällä ? reunus : raja, ylhäällä ? raja : sivu.height() - reunus, pohja.rgb(),
                    painatus.rgb(), tummaSivu ? paperinVäri : tummaPohja, tummaSivu ? musteenVäri : vaaleaPainatus);
        }
        const int pöytä = int(satunnainen.bounded(60, 201));
        const Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä - 6, pöytä - 12), .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus(nimi, l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, kehys, liuku ? Valo::lieväLiuku : Valo::tasainen,
                                                                   siemen, kuvaus)));
    };
    for (const bool tummaSivu : {false, true}) {
        for (int i = 0; i <= 9; ++i) {
            const bool ylhäällä = i % 2 == 1;
            paneelisivu(QStringLiteral("%1-%2-%3").arg(tummaSivu ? "vaalea" : "tumma").arg(i * 10, 2, 10, QChar(u'0'))
                            .arg(ylhäällä ? "yla" : "ala"),
                        tummaSivu, 0.1 * i, ylhäällä, (i / 2) % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys,
                        i % 3 == 0);
        }
    }
    // A dark-mode page with only a title and one line of one to six bars:
    // the print a page holds before it is told to be the other way round.
    for (int tahteja = 1; tahteja <= 6; ++tahteja) {
        QRandomGenerator satunnainen(++siemen);
        QString rivi = QStringLiteral("|");
        for (int t = 0; t < tahteja; ++t)
            rivi += u' ' + sointu(satunnainen) + QStringLiteral(" |");
        Lappu l = lappu(siemen, 0, 0);
        l.teksti = l.teksti.trimmed() + u'\n' + rivi + u'\n';
        const QSize kehys = tahteja % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys;
        const QImage sivu = Huonevalokuvat::paperiVäreissä(l, int(kehys.width() * 0.86), tummaPohja, vaaleaPainatus);
        const int pöytä = tahteja % 3 == 0 ? 200 : 110;
        const Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä - 4, pöytä - 10), .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus(QStringLiteral("harva-%1-%2").arg(tahteja).arg(pöytä), l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, kehys, Valo::tasainen, siemen, kuvaus)));
    }
    // Sheets whose panel leaves from none to a few lines of dark print on
    // paper (the print a sheet needs before its panels alone are turned
    // round), and pages in dark mode with a small light panel, both ways up
    // and at both sizes.
    for (int prosentti = 62; prosentti <= 98; prosentti += 4)
        for (const bool ylhäällä : {false, true})
            paneelisivu(QStringLiteral("tummaraja-%1-%2").arg(prosentti).arg(ylhäällä ? "yla" : "ala"), false, prosentti / 100.0,
                        ylhäällä, prosentti % 8 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys, prosentti % 12 == 2);
    for (int prosentti = 3; prosentti <= 27; prosentti += 4)
        for (const bool ylhäällä : {false, true})
            paneelisivu(QStringLiteral("vaalearaja-%1-%2").arg(prosentti, 2, 10, QChar(u'0')).arg(ylhäällä ? "yla" : "ala"), true,
                        prosentti / 100.0, ylhäällä, prosentti % 8 == 3 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys,
                        prosentti % 12 == 3);
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("paneelit"), tee, lue}};

} // namespace
