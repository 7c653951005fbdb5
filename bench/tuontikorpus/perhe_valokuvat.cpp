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

#include "korpus.h"

#include "SarvuTuonti/tests/tuonti/huonevalokuvat.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QBuffer>
#include <QJsonArray>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <tuple>

namespace {

using namespace Tuontikorpus;
using Tekstintunnistuskuvat::Lappu;

// Finnish-looking words of one to three syllables, never a chord symbol.
QString sana(QRandomGenerator& satunnainen)
{
    static const QString konsonantit = QStringLiteral("kltmnpsrvhj");
    static const QString vokaalit = QStringLiteral("aeiouyäö");
    QString tulos;
    for (int i = int(satunnainen.bounded(1, 4)); i > 0; --i) {
        tulos += konsonantit[int(satunnainen.bounded(int(konsonantit.size())))];
        tulos += vokaalit[int(satunnainen.bounded(int(vokaalit.size())))];
        if (satunnainen.bounded(3) == 0)
            tulos += konsonantit[int(satunnainen.bounded(int(konsonantit.size())))];
    }
    return tulos;
}

QString sointu(QRandomGenerator& satunnainen)
{
    static const char* const soinnut[] = {"C",  "D",  "E",  "F",   "G",   "A",   "Am",    "Dm",    "Em",
                                          "Bm", "Gm", "Cm", "F#m", "Bb",  "Eb",  "G7",    "D7",    "A7",
                                          "E7", "B7", "C7", "Am7", "Em7", "Dm7", "Cmaj7", "Fmaj7", "Dsus4"};
    return QString::fromLatin1(soinnut[satunnainen.bounded(int(std::size(soinnut)))]);
}

// A lyric line of about `merkkejä` characters and the chord row over it:
// `sointuja` chords, each at the start of a word, none running into the next.
std::pair<QString, QString> säe(QRandomGenerator& satunnainen, int merkkejä, int sointuja)
{
    QStringList sanat;
    QList<int> alut;
    int pituus = 0;
    while (pituus < merkkejä) {
        QString s = sana(satunnainen);
        if (sanat.isEmpty())
            s = s.left(1).toUpper() + s.mid(1) + sana(satunnainen); // a capital never stands alone
        alut.append(pituus);
        pituus += int(s.size()) + 1;
        sanat.append(s);
    }
    const QString sanarivi = sanat.join(u' ');
    QString sointurivi;
    int vapaa = 0; // the first column a chord may start at
    const int väli = std::max(1, int(alut.size()) / std::max(1, sointuja));
    for (qsizetype i = 0; i < alut.size(); i += väli) {
        if (alut[i] < vapaa)
            continue;
        const QString s = sointu(satunnainen);
        sointurivi += QString(alut[i] - int(sointurivi.size()), u' ') + s;
        // Printed bold, a chord stands wider than the letters under it.
        vapaa = int(sointurivi.size()) + 2 + int(s.size()) / 2;
    }
    return {sointurivi, sanarivi};
}

// A line of bar lines with a chord or two a bar.
QString tahtirivi(QRandomGenerator& satunnainen)
{
    QString rivi = QStringLiteral("|");
    for (int t = int(satunnainen.bounded(3, 5)); t > 0; --t) {
        rivi += u' ' + sointu(satunnainen);
        if (satunnainen.bounded(4) == 0)
            rivi += u' ' + sointu(satunnainen);
        rivi += QStringLiteral(" |");
    }
    return rivi;
}

const QStringList& fontit()
{
    static const QStringList kaikki = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Serif"),
                                       QStringLiteral("Noto Sans"),   QStringLiteral("DejaVu Serif"),
                                       QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Roman"),
                                       QStringLiteral("C059")};
    return kaikki;
}

// A chord sheet of a title and `säkeitä` lines with chords, and as many
// progression lines.
Lappu lappu(quint32 siemen, int säkeitä, int tahtirivejä)
{
    QRandomGenerator satunnainen(siemen);
    const QString otsikko = sana(satunnainen).toUpper().left(1) + sana(satunnainen) + sana(satunnainen);
    QStringList rivit{otsikko};
    for (int i = 0; i < säkeitä; ++i) {
        const auto [soinnut, sanat] = säe(satunnainen, int(satunnainen.bounded(26, 40)), int(satunnainen.bounded(2, 5)));
        rivit << soinnut << sanat;
    }
    for (int i = 0; i < tahtirivejä; ++i)
        rivit << tahtirivi(satunnainen);
    return {otsikko, rivit.join(u'\n') + u'\n', fontit()[int(satunnainen.bounded(int(fontit().size())))],
            satunnainen.bounded(2) == 0, 1.0, int(satunnainen.bounded(38, 43))};
}

QJsonArray taulukoksi(const QStringList& lista)
{
    QJsonArray tulos;
    for (const QString& s : lista)
        tulos.append(s);
    return tulos;
}

QStringList sointulista(const QString& teksti)
{
    return Tekstintunnistuskuvat::soinnut(Sointulappu::tuo(teksti, QString(), Tahtilaji::neljäNeljäsosaa()));
}

Tapaus valokuvatapaus(const QString& nimi, const Lappu& l, QSize kehys, Huonevalokuvat::Valo valo, quint32 siemen,
                      const Huonevalokuvat::Kuvaus& kuvaus)
{
    return {nimi, QStringLiteral("jpg"), Huonevalokuvat::valokuva(l, kehys, valo, siemen, kuvaus),
            QJsonObject{{"soinnut", taulukoksi(sointulista(l.teksti))}, {"järjestyksessä", true}}};
}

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

// The chord-sheet sheet's reading of a picture file: its pages' texts,
// joined by an empty line.
QString luettuTeksti(const QByteArray& tavut, const QString& tyyppi)
{
    QStringList tekstit;
    Nuottikuva::käySivut(
        tavut, tyyppi,
        [&](const QImage& sivu) {
            tekstit.append(Tekstintunnistus::teksti(
                Tekstintunnistus::sanat(sivu, {.kielikorjaus = false,
                                               .suoritinaikaa = Tekstintunnistus::enintäänSuoritinaikaa,
                                               .sointurivitUudelleen = true})));
        },
        {.pikseleitäLuettaessa = Tekstinluku::enintäänPikseleitä});
    return tekstit.join(QStringLiteral("\n\n"));
}

// How many of the expected chords were read, each read chord counted once.
qsizetype löydetyt(QStringList odotetut, const QStringList& luetut)
{
    qsizetype määrä = 0;
    for (const QString& s : luetut)
        määrä += odotetut.removeOne(s) ? 1 : 0;
    return määrä;
}

Lukutulos lue(const QByteArray& tavut, const QString& tiedostonimi, const QJsonObject& odotus)
{
    QStringList odotetut;
    for (const QJsonValue& s : odotus.value("soinnut").toArray())
        odotetut.append(s.toString());
    const bool järjestyksessä = odotus.value("järjestyksessä").toBool();
    const QString tyyppi = tiedostonimi.endsWith(".png") ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
    const auto alku = Tekstinluku::säikeenSuoritinaika();
    QStringList luetut;
    QString virhe;
    try {
        luetut = sointulista(luettuTeksti(tavut, tyyppi));
    } catch (const Syötevirhe& v) {
        virhe = v.viesti() + u' ' + v.ohje().value_or(QString());
    }
    const double sekunteja = std::chrono::duration<double>(Tekstinluku::säikeenSuoritinaika() - alku).count();
    const qsizetype oikein = järjestyksessä ? Tekstintunnistuskuvat::yhteiset(odotetut, luetut) : löydetyt(odotetut, luetut);
    const bool hyvä = virhe.isEmpty()
                      && (järjestyksessä ? luetut == odotetut : oikein * 100 >= 95 * odotetut.size());
    QString selitys = QStringLiteral("soinnut %1/%2 (luettu %3), %4 s CPU")
                          .arg(oikein)
                          .arg(odotetut.size())
                          .arg(luetut.size())
                          .arg(sekunteja, 0, 'f', 1);
    if (!virhe.isEmpty())
        selitys += QStringLiteral(": ") + virhe;
    else if (!hyvä && järjestyksessä)
        selitys += QStringLiteral(": ") + luetut.join(u' ') + QStringLiteral(" (odotettu ") + odotetut.join(u' ') + u')';
    return {hyvä, selitys};
}

const Rekisteröinti rekisteröinti{Perhe{QStringLiteral("valokuvat"), tee, lue}};

} // namespace
