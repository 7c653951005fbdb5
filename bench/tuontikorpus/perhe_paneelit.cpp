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
//   pieni-N-*    a small dark panel round the first or last N lines
//   rivi-N       a panel round only a line of N bars: the light print a
//                panel needs before it is turned round
//   savy-VV      light print of shade VV on a panel: how light the print
//                must be against the paper
//   pohja-GG     a panel of ground shade GG: the contrast of a panel
//   musta-NN, kuva-N, kehys-NN, nauha-GG, nauha-sanat-GG  dark things on a
//                sheet that are no panel: a solid block over NN % of the
//                page, a dark picture with light shapes in it, a frame NN
//                thousandths of the page wide, a table row shaded GG under
//                its dark print (a line of bars, or of words)
// A photo reads right when every chord comes back in its order.

#include "valokuvalaput.h"

#include <QPainter>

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

// The lines of print on the page, top to bottom: their first and last rows.
std::vector<std::pair<int, int>> riveittäin(const QImage& sivu, QRgb pohja)
{
    std::vector<std::pair<int, int>> tulos;
    for (int y = 0; y < sivu.height(); ++y) {
        if (tyhjäRivi(sivu, y, pohja))
            continue;
        if (!tulos.empty() && tulos.back().second == y - 1)
            tulos.back().second = y;
        else
            tulos.emplace_back(y, y);
    }
    return tulos;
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
    // of it, from its top or its bottom; on a sheet of dark print the
    // panel's ground and print may be given.
    const auto paneelisivu = [&](const QString& nimi, bool tummaSivu, double osuus, bool ylhäällä, QSize kehys, bool liuku,
                                 QColor paneelinPohja = {}, QColor paneelinPainatus = {}, Lappu l = {}) {
        QRandomGenerator satunnainen(++siemen);
        if (l.teksti.isEmpty())
            l = lappu(siemen, 5, 1);
        const QColor pohja = tummaSivu ? tummaPohja : paperinVäri, painatus = tummaSivu ? vaaleaPainatus : musteenVäri;
        QImage sivu = Huonevalokuvat::paperiVäreissä(l, int(kehys.width() * 0.86), pohja, painatus);
        if (osuus > 0) {
            // The panel reaches from the page's edge (less a margin) to a
            // gap between lines, so that it covers the share asked.
            const int reunus = sivu.width() * 4 / 100;
            const int korkeus = int(osuus * sivu.height() * sivu.width() / (sivu.width() - 2.0 * reunus));
            const int raja = väliRivi(sivu, ylhäällä ? reunus + korkeus : sivu.height() - reunus - korkeus, pohja.rgb());
            const QColor uusiPohja = paneelinPohja.isValid() ? paneelinPohja : tummaSivu ? paperinVäri : tummaPohja;
            const QColor uusiPainatus = paneelinPainatus.isValid() ? paneelinPainatus : tummaSivu ? musteenVäri : vaaleaPainatus;
            paneeli(sivu, ylhäällä ? reunus : raja, ylhäällä ? raja : sivu.height() - reunus, pohja.rgb(), painatus.rgb(),
                    uusiPohja, uusiPainatus);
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
    // Small panels round the first or the last one to three lines of a
    // sheet, and round a line of one to six bars alone.
    const auto rivipaneeli = [&](const QString& nimi, Lappu l, int rivejä, bool ylhäällä, QSize kehys) {
        QRandomGenerator satunnainen(++siemen);
        QImage sivu = Huonevalokuvat::paperiVäreissä(l, int(kehys.width() * 0.86), paperinVäri, musteenVäri);
        const std::vector<std::pair<int, int>> rivit = riveittäin(sivu, paperinVäri.rgb());
        const int n = int(rivit.size()), reunus = sivu.width() * 4 / 100;
        rivejä = std::min(rivejä, n);
        const auto väli = [&](int i) { // the row between line i - 1 and line i
            return i <= 0 ? reunus : i >= n ? std::min(sivu.height() - reunus, 2 * rivit[size_t(n - 1)].second - rivit[size_t(n - 1)].first)
                                            : (rivit[size_t(i - 1)].second + rivit[size_t(i)].first) / 2;
        };
        const int ylä = ylhäällä ? reunus : väli(n - rivejä), ala = ylhäällä ? väli(rivejä) : väli(n);
        paneeli(sivu, ylä, ala, paperinVäri.rgb(), musteenVäri.rgb(), tummaPohja, vaaleaPainatus);
        const int pöytä = int(satunnainen.bounded(60, 201));
        const Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä - 6, pöytä - 12), .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus(nimi, l, Huonevalokuvat::valokuvaSivusta(sivu, kehys, Valo::tasainen, siemen, kuvaus)));
    };
    for (int rivejä = 1; rivejä <= 3; ++rivejä)
        for (const bool ylhäällä : {false, true})
            rivipaneeli(QStringLiteral("pieni-%1-%2").arg(rivejä).arg(ylhäällä ? "yla" : "ala"), lappu(siemen + 1, 5, 1), rivejä,
                        ylhäällä, rivejä == 2 ? Huonevalokuvat::suuriKehys : Huonevalokuvat::pieniKehys);
    for (int tahteja = 1; tahteja <= 6; ++tahteja) {
        QRandomGenerator satunnainen(siemen + 1);
        QString rivi = QStringLiteral("|");
        for (int t = 0; t < tahteja; ++t)
            rivi += u' ' + sointu(satunnainen) + QStringLiteral(" |");
        Lappu l = lappu(siemen + 1, 4, 0);
        l.teksti += rivi + u'\n';
        rivipaneeli(QStringLiteral("rivi-%1").arg(tahteja), l, 1, false,
                    tahteja % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys);
    }
    // Light print from a grey barely lighter than the panel to near white,
    // and panels from black to a mid grey, each over a third of the page.
    for (const int sävy : {90, 130, 160, 190, 210, 240})
        paneelisivu(QStringLiteral("savy-%1").arg(sävy), false, 0.3, sävy % 20 == 10,
                    sävy % 60 == 30 ? Huonevalokuvat::suuriKehys : Huonevalokuvat::pieniKehys, false, tummaPohja,
                    QColor(sävy, sävy, sävy - 4));
    for (const int sävy : {10, 50, 80, 110, 140})
        paneelisivu(QStringLiteral("pohja-%1").arg(sävy, 3, 10, QChar(u'0')), false, 0.3, sävy % 20 == 10,
                    sävy % 60 == 50 ? Huonevalokuvat::suuriKehys : Huonevalokuvat::pieniKehys, sävy == 80,
                    QColor(sävy, sävy + 1, sävy + 6), QColor(240, 240, 236));
    // Dark things on a sheet of dark print that are no panel, drawn on the
    // blank paper under a short sheet's print: they must not turn into
    // print, nor the print into paper.
    const auto esinesivu = [&](const QString& nimi, QSize kehys, int pöytä, const std::function<void(QImage&, QRect, QRandomGenerator&)>& piirrä) {
        QRandomGenerator satunnainen(++siemen);
        const Lappu l = lappu(siemen, 2, 1);
        QImage sivu = Huonevalokuvat::paperiVäreissä(l, int(kehys.width() * 0.86), paperinVäri, musteenVäri);
        int ala = sivu.height() - 1;
        while (ala > 0 && tyhjäRivi(sivu, ala, paperinVäri.rgb()))
            --ala;
        const int reunus = sivu.width() * 4 / 100;
        piirrä(sivu, QRect(QPoint(reunus, ala + sivu.height() / 30), QPoint(sivu.width() - reunus, sivu.height() - reunus)), satunnainen);
        const Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä - 6, pöytä - 12), .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus(nimi, l, Huonevalokuvat::valokuvaSivusta(sivu, kehys, Valo::tasainen, siemen, kuvaus)));
    };
    for (const int prosentti : {5, 10, 20, 30})
        esinesivu(QStringLiteral("musta-%1").arg(prosentti, 2, 10, QChar(u'0')),
                  prosentti % 20 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys, prosentti > 10 ? 180 : 90,
                  [&](QImage& sivu, QRect vapaa, QRandomGenerator&) {
                      const int korkeus = std::min(vapaa.height(), int(prosentti / 100.0 * sivu.width() * sivu.height() / vapaa.width()));
                      QPainter(&sivu).fillRect(QRect(vapaa.left(), vapaa.bottom() - korkeus, vapaa.width(), korkeus), tummaPohja);
                  });
    for (int kuva = 0; kuva < 4; ++kuva)
        esinesivu(QStringLiteral("kuva-%1").arg(kuva), kuva % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys,
                  kuva < 2 ? 100 : 170, [&](QImage& sivu, QRect vapaa, QRandomGenerator& satunnainen) {
                      // A night picture: a dark sky, light stars and
                      // lamps, a lit window or two.
                      const QRect ala(vapaa.left() + vapaa.width() / 6 * (kuva % 3), vapaa.top(), vapaa.width() / 2, vapaa.height());
                      QPainter maalari(&sivu);
                      maalari.setRenderHint(QPainter::Antialiasing);
                      QLinearGradient liuku(ala.topLeft(), ala.bottomLeft());
                      liuku.setColorAt(0, QColor(15, 20, 45));
                      liuku.setColorAt(1, QColor(50, 40, 35));
                      maalari.fillRect(ala, liuku);
                      maalari.setPen(Qt::NoPen);
                      for (int i = 0; i < 60 + 40 * kuva; ++i) {
                          const int v = int(satunnainen.bounded(150, 256));
                          maalari.setBrush(QColor(v, v, int(v * 0.9)));
                          const double r = 1.0 + satunnainen.bounded(1.0 + 6.0 * (i % 5 == 0));
                          maalari.drawEllipse(QPointF(ala.left() + satunnainen.bounded(double(ala.width())),
                                                      ala.top() + satunnainen.bounded(double(ala.height()))), r, r);
                      }
                      for (int i = 0; i < 2 + kuva; ++i)
                          maalari.fillRect(QRectF(ala.left() + satunnainen.bounded(0.8) * ala.width(),
                                                  ala.top() + (0.5 + satunnainen.bounded(0.4)) * ala.height(), ala.width() * 0.05,
                                                  ala.height() * 0.08),
                                           QColor(235, 215, 150));
                  });
    for (const int leveys : {10, 25, 45}) {
        QRandomGenerator satunnainen(++siemen);
        const Lappu l = lappu(siemen, 4, 1);
        const QSize kehys = leveys == 25 ? Huonevalokuvat::suuriKehys : Huonevalokuvat::pieniKehys;
        QImage sivu = Huonevalokuvat::paperiVäreissä(l, int(kehys.width() * 0.86), paperinVäri, musteenVäri);
        // The frame inside the page's own margin, clear of the print.
        const int reunus = sivu.width() * 2 / 100, paksuus = std::max(2, sivu.width() * leveys / 1000);
        QPainter maalari(&sivu);
        maalari.setPen(QPen(tummaPohja, paksuus, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        maalari.drawRect(QRectF(sivu.rect()).adjusted(reunus + paksuus / 2.0, reunus + paksuus / 2.0, -reunus - paksuus / 2.0, -reunus - paksuus / 2.0));
        maalari.end();
        const int pöytä = leveys == 45 ? 190 : 120;
        const Kuvaus kuvaus{.pöytä = QColor(pöytä, pöytä - 6, pöytä - 12), .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus(QStringLiteral("kehys-%1").arg(leveys, 2, 10, QChar(u'0')), l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, kehys, Valo::tasainen, siemen, kuvaus)));
    }
    // The sheet's last line shaded as a table's row, dark print on it: a
    // line of bars, or a line of words whose print crosses most of the row.
    for (const int sävy : {80, 110, 150, -60, -80, -100}) {
        QRandomGenerator satunnainen(++siemen);
        Lappu l = sävy > 0 ? lappu(siemen, 2, 3) : lappu(siemen, 3, 0);
        const QSize kehys = sävy == 110 || sävy == -80 ? Huonevalokuvat::suuriKehys : Huonevalokuvat::pieniKehys;
        QImage sivu = Huonevalokuvat::paperiVäreissä(l, int(kehys.width() * 0.86), paperinVäri, musteenVäri);
        int ala = sivu.height() - 1;
        while (ala > 0 && tyhjäRivi(sivu, ala, paperinVäri.rgb()))
            --ala;
        // The band from a gap above the last line to the gap below it.
        const int ylä = väliRivi(sivu, ala - int(l.pikselit * 0.95 * sivu.width() / 1800.0) * 2, paperinVäri.rgb());
        const int reunus = sivu.width() * 4 / 100;
        QPainter maalari(&sivu);
        maalari.setCompositionMode(QPainter::CompositionMode_Multiply);
        maalari.fillRect(QRect(reunus, ylä, sivu.width() - 2 * reunus, ala + (ala - ylä) / 2 - ylä),
                         QColor(std::abs(sävy), std::abs(sävy), std::abs(sävy) + 4));
        maalari.end();
        const Kuvaus kuvaus{.pöytä = QColor(120, 114, 108), .kulma = satunnainen.bounded(2.0) - 1.0};
        tulos.push_back(kuvatapaus((sävy > 0 ? QStringLiteral("nauha-%1") : QStringLiteral("nauha-sanat-%1")).arg(std::abs(sävy)), l,
                                   Huonevalokuvat::valokuvaSivusta(sivu, kehys, Valo::tasainen, siemen, kuvaus)));
    }
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("paneelit"), tee, lue}};

} // namespace
