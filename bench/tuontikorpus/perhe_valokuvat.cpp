// Chord-sheet photos in every light, and clean songbook pages, read as the
// chord-sheet sheet reads a picture file: page by page, with the chord rows
// read again and the processor-time limit of a page. Every sheet is made
// here from its own seed: its syllables, chords, face, the desk, the grain.
//   himea-*       pages at 45–75 % brightness on a dark desk
//   kirkas-*      a bright room
//   huonevalo-*   uneven room light (gradients, a vignette, a corner shadow)
//   tahtiviivat-* sheets with progression lines of bar lines, in every light
//   laulukirja-*  clean 300-dpi songbook pages in one column or two
// A photo reads right when every chord comes back in its order; a songbook
// page when it is read, not refused, with at least 95 % of its chords.

#include "valokuvalaput.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <tuple>

namespace {

using namespace Tuontikorpus;
using namespace Valokuvalaput;

// A page from a songbook, scanned or exported at 300 dpi (A4, 2480 × 3508):
// one column or two of chords over lyrics, small print, no title.
Tapaus laulukirjatapaus(const QString& nimi, quint32 siemen, int palstoja, int säkeitäPalstalla)
{
    QRandomGenerator satunnainen(siemen);
    QImage sivu(2480, 3508, QImage::Format_Grayscale8);
    sivu.fill(255);
    QPainter maalari(&sivu);
    maalari.setRenderHint(QPainter::TextAntialiasing);
    maalari.setPen(QColor(20, 20, 20));
    const int reunus = 170;
    const double palstanLeveys = (sivu.width() - 2.0 * reunus - (palstoja - 1) * 90.0) / palstoja;
    const double askel = (sivu.height() - 2.0 * reunus) / säkeitäPalstalla; // a chord row and its lyrics
    const int pikselit = std::clamp(int(askel * 0.36), 22, 40);
    QFont sanat(fontit()[int(satunnainen.bounded(int(fontit().size())))]);
    sanat.setPixelSize(pikselit);
    QFont soinnut = sanat;
    soinnut.setBold(satunnainen.bounded(2) == 0);
    const QFontMetricsF mitat(sanat);
    const int merkkejä = std::max(20, int(palstanLeveys / mitat.averageCharWidth() * 0.8));
    QStringList teksti;
    for (int p = 0; p < palstoja; ++p) {
        const double vasen = reunus + p * (palstanLeveys + 90.0);
        for (int i = 0; i < säkeitäPalstalla; ++i) {
            // Made again, shorter, until it fits its column.
            QString sointurivi, sanarivi;
            for (int pituus = int(satunnainen.bounded(merkkejä * 3 / 4, merkkejä));
                 sanarivi.isEmpty() || mitat.horizontalAdvance(sanarivi) > palstanLeveys; pituus -= 4)
                std::tie(sointurivi, sanarivi) = säe(satunnainen, pituus, int(satunnainen.bounded(4, 7)));
            const double y = reunus + i * askel + pikselit;
            maalari.setFont(soinnut);
            for (int sarake = 0; sarake < sointurivi.size(); ++sarake) {
                if (sointurivi[sarake] == u' ' || (sarake > 0 && sointurivi[sarake - 1] != u' '))
                    continue;
                const qsizetype loppu = sointurivi.indexOf(u' ', sarake);
                maalari.drawText(QPointF(vasen + mitat.horizontalAdvance(sanarivi.left(sarake)), y),
                                 sointurivi.mid(sarake, loppu < 0 ? -1 : loppu - sarake));
            }
            maalari.setFont(sanat);
            maalari.drawText(QPointF(vasen, y + 1.25 * pikselit), sanarivi);
            teksti << sointurivi << sanarivi;
        }
    }
    maalari.end();
    QByteArray png;
    QBuffer puskuri(&png);
    puskuri.open(QIODevice::WriteOnly);
    sivu.save(&puskuri, "PNG");
    return {nimi, QStringLiteral("png"), png,
            QJsonObject{{"soinnut", taulukoksi(sointulista(teksti.join(u'\n')))}, {"järjestyksessä", false}}};
}

std::vector<Tapaus> tee()
{
    using Huonevalokuvat::Kuvaus;
    using Huonevalokuvat::Valo;
    std::vector<Tapaus> tulos;
    quint32 siemen = 7100;
    const auto kehys = [](int i) { return i % 2 ? Huonevalokuvat::pieniKehys : Huonevalokuvat::suuriKehys; };
    // A dim room: the whole photo at 45–75 % of a well-lit one's brightness,
    // the page on a dark desk, the sensor's grain stronger.
    for (int i = 0; i < 24; ++i) {
        QRandomGenerator satunnainen(++siemen);
        const double kirkkaus = 0.45 + 0.30 * i / 23.0;
        const int tummuus = int(satunnainen.bounded(25, 70));
        const Kuvaus kuvaus{.pöytä = QColor(tummuus, tummuus * 5 / 6, tummuus * 2 / 3),
                            .kirkkaus = kirkkaus,
                            .rae = int(satunnainen.bounded(21, 31)),
                            .kulma = satunnainen.bounded(2.0) - 1.0};
        const Valo valo = i % 3 == 2 ? Valo::lieväLiuku : Valo::tasainen;
        tulos.push_back(valokuvatapaus(QStringLiteral("himea-%1-%2").arg(int(kirkkaus * 100)).arg(i, 2, 10, QChar(u'0')),
                                       lappu(siemen, 3, i % 4 == 0 ? 1 : 0), kehys(i), valo, siemen, kuvaus));
    }
    // A bright room, on a light desk and on a dark one.
    for (int i = 0; i < 6; ++i) {
        const int tummuus = i % 2 ? 200 : 60;
        const Kuvaus kuvaus{.pöytä = QColor(tummuus, tummuus - 10, tummuus - 20), .kirkkaus = 1.0, .kulma = 0.5 * i - 1.0};
        ++siemen;
        tulos.push_back(valokuvatapaus(QStringLiteral("kirkas-%1").arg(i), lappu(siemen, 3, i % 2), kehys(i),
                                       i < 3 ? Valo::tasainen : Valo::lieväLiuku, siemen, kuvaus));
    }
    // Uneven room light, each light twice.
    int n = 0;
    for (const Huonevalokuvat::Valaistus& v : Huonevalokuvat::valaistukset) {
        for (int k = 0; k < 2; ++k, ++n) {
            ++siemen;
            tulos.push_back(valokuvatapaus(QStringLiteral("huonevalo-%1-%2").arg(QString::fromLatin1(v.nimi).replace(u' ', u'_')).arg(k),
                                           lappu(siemen, 3, 0), kehys(n), v.valo, siemen, Kuvaus{.kulma = k ? -1.0 : 1.0}));
        }
    }
    // Sheets with progression lines under every light, in both frames.
    for (int s = 0; s < 2; ++s) {
        for (const Huonevalokuvat::Valaistus& v : Huonevalokuvat::valaistukset) {
            for (int k = 0; k < 2; ++k) {
                ++siemen;
                tulos.push_back(valokuvatapaus(
                    QStringLiteral("tahtiviivat-%1-%2-%3").arg(s).arg(QString::fromLatin1(v.nimi).replace(u' ', u'_')).arg(k),
                    lappu(siemen, 2, 2), kehys(k), v.valo, siemen, Kuvaus{}));
            }
        }
    }
    // Clean songbook pages: one column of 20 to 40 chord rows, two of 45 to 48.
    for (const int säkeitä : {20, 30, 40})
        tulos.push_back(laulukirjatapaus(QStringLiteral("laulukirja-1-%1").arg(säkeitä), ++siemen, 1, säkeitä));
    for (const int säkeitä : {45, 48})
        tulos.push_back(laulukirjatapaus(QStringLiteral("laulukirja-2-%1").arg(säkeitä), ++siemen, 2, säkeitä));
    return tulos;
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("valokuvat"), tee, lue}};

} // namespace
