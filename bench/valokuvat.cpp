// Chord sheets read back from photographs of our own printouts: each song is
// printed to PDF, its first page turned into a 2000-pixel image, made to look
// photographed (turned a little, softened, with grain), read with Tesseract
// as the chord-sheet sheet reads it and written back as a chord sheet. Before
// the timings, the program prints how many of the song's chords and words
// came back, in order, and how many of the twelve phone photos of the tests
// come back with every chord, read with and without the second reading of
// chord rows; with TESSIVO_VALOKUVAT=<folder> it also keeps the photos and
// prints the texts read.
//
//   QT_QPA_PLATFORM=offscreen build/bench/mittaa_valokuvat

#include "SarvuPiirto/piirto/tuloste.h"
#include "SarvuTuonti/tests/tuonti/tekstintunnistuskuvat.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/muokkaus/sanat.h"


#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTransform>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

struct Valokuva {
    QString nimi;
    Kappale kappale;
    QImage kuva;
};

Kappale näyte(const char* tiedosto)
{
    QFile f(QStringLiteral(TESSIVO_NAYTTEET "/") + QString::fromUtf8(tiedosto));
    f.open(QIODevice::ReadOnly);
    return Sarvutiedosto::lue(f.readAll()).kappale;
}

// A chord sheet of our own, typed as a teacher would.
const QString kevätlaulu = QStringLiteral("{title: Kevätlaulu}\n"
                                          "C           F         G      C\n"
                                          "Jo joutui armas aika ja suvi suloinen\n"
                                          "Am          Dm        G7     C\n"
                                          "Kauniisti joka paikkaan koristaa kukkanen\n"
                                          "F           C         G      Am\n"
                                          "Nyt lämmin päivä paistaa ja pellot viheriöi\n");

Kappale omaSointulappu()
{
    return Sointulappu::tuo(kevätlaulu, QString(), Tahtilaji::neljäNeljäsosaa());
}

// The same sheet as a song book prints it: lyrics in a book face, each chord
// in bold above the letter it stands on.
QImage laulukirjanSivu(const QString& teksti)
{
    QImage sivu(2000, 2828, QImage::Format_RGB32);
    sivu.fill(Qt::white);
    QPainter piirtäjä(&sivu);
    QFont sanat(QStringLiteral("Noto Serif"));
    sanat.setPixelSize(46);
    QFont soinnut = sanat;
    soinnut.setBold(true);
    const QStringList rivit = teksti.split(u'\n').mid(1);
    double y = 300;
    for (int i = 0; i + 1 < rivit.size(); i += 2) {
        const QString& sointurivi = rivit[i];
        const QString& lyriikka = rivit[i + 1];
        piirtäjä.setFont(sanat);
        piirtäjä.drawText(QPointF(200, y + 60), lyriikka);
        piirtäjä.setFont(soinnut);
        for (int sarake = 0; sarake < sointurivi.size(); ++sarake) {
            if (sointurivi[sarake] == u' ' || (sarake > 0 && sointurivi[sarake - 1] != u' '))
                continue;
            const qsizetype loppu = sointurivi.indexOf(u' ', sarake);
            const double x = 200 + QFontMetricsF(sanat).horizontalAdvance(lyriikka.left(sarake));
            piirtäjä.drawText(QPointF(x, y), sointurivi.mid(sarake, loppu < 0 ? -1 : loppu - sarake));
        }
        y += 150;
    }
    return sivu;
}

QImage valokuvaksi(const QImage& sivu)
{
    QImage käännetty = sivu.transformed(QTransform().rotate(1.2), Qt::SmoothTransformation);
    // Softened: a phone's lens and compression.
    QImage pehmeä = käännetty.scaled(käännetty.size() * 0.6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .scaled(käännetty.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage tulos(pehmeä.size(), QImage::Format_RGB32);
    tulos.fill(QColor(235, 232, 225));
    QPainter(&tulos).drawImage(0, 0, pehmeä);
    Tekstintunnistuskuvat::rakeita(tulos, 11, 24);
    return tulos;
}

const std::vector<Valokuva>& valokuvat()
{
    static const std::vector<Valokuva> kuvat = [] {
        std::vector<Valokuva> tulos;
        const std::pair<QString, Kappale> laulut[] = {{QStringLiteral("Iltalaulu"), näyte("iltalaulu.sarvut.json")},
                                                       {QStringLiteral("Kevätlaulu"), omaSointulappu()},
                                                       {QStringLiteral("Jaakko kulta"), näyte("jaakko-kulta.sarvut.json")}};
        for (const auto& [nimi, kappale] : laulut) {
            const Näkymä näkymä = kappale.laji == Kappalelaji::sointulehti ? Näkymä::soinnut : Näkymä::melodia;
            const Tulostepdf pdf = Tuloste::pdf(kappale, näkymä, false, std::nullopt, false, Raitavalinta::kaikki());
            const QList<QImage> sivut = Nuottikuva::kuvat(pdf.tavut, QStringLiteral("application/pdf"));
            if (!sivut.isEmpty())
                tulos.push_back({nimi, kappale, valokuvaksi(sivut.first())});
        }
        tulos.push_back({QStringLiteral("Kevätlaulu, song book"), omaSointulappu(),
                         valokuvaksi(laulukirjanSivu(kevätlaulu))});
        return tulos;
    }();
    return kuvat;
}

using Tekstintunnistuskuvat::sanalista;
using Tekstintunnistuskuvat::soinnut;
using Tekstintunnistuskuvat::yhteiset;

// The chord-sheet sheet's reading: with the second reading of chord rows.
Tekstintunnistus::Lukuasetukset lapulta(bool kielikorjaus)
{
    return {.kielikorjaus = kielikorjaus, .sointurivitUudelleen = true};
}

void raportoi()
{
    for (const Valokuva& v : valokuvat()) {
        try {
            const QString teksti = Tekstintunnistus::teksti(Tekstintunnistus::sanat(v.kuva, lapulta(false)));
            if (qEnvironmentVariableIsSet("TESSIVO_VALOKUVAT")) {
                v.kuva.save(qEnvironmentVariable("TESSIVO_VALOKUVAT") + u'/' + v.nimi + QStringLiteral(".png"));
                std::printf("%s\n", qPrintable(teksti));
            }
            const Kappale luettu = Sointulappu::tuo(teksti, QString(), Tahtilaji::neljäNeljäsosaa());
            const QStringList s = soinnut(v.kappale), w = sanalista(v.kappale);
            std::printf("%s: chords %lld/%lld, words %lld/%lld\n", qPrintable(v.nimi),
                        qlonglong(yhteiset(s, soinnut(luettu))), qlonglong(s.size()),
                        qlonglong(yhteiset(w, sanalista(luettu))), qlonglong(w.size()));
        } catch (const Syötevirhe& virhe) {
            std::printf("%s: %s\n", qPrintable(v.nimi), qPrintable(virhe.viesti()));
        }
    }
}

void puhelinkuvat()
{
    int oikein = 0, ennen = 0;
    qsizetype sanoja = 0, sanojaOikein = 0, sanojaEnnen = 0;
    for (std::size_t i = 0; i < Tekstintunnistuskuvat::laput().size(); ++i) {
        const QImage kuva = Tekstintunnistuskuvat::valokuva(i);
        const Tekstintunnistuskuvat::Arvio a = Tekstintunnistuskuvat::arvioi(kuva, Tekstintunnistuskuvat::laput()[i]);
        const Tekstintunnistuskuvat::Arvio e =
            Tekstintunnistuskuvat::arvioi(kuva, Tekstintunnistuskuvat::laput()[i], false);
        oikein += a.soinnutOikein();
        ennen += e.soinnutOikein();
        sanoja += a.sanoja;
        sanojaOikein += a.sanojaOikein;
        sanojaEnnen += e.sanojaOikein;
    }
    std::printf("phone photos with every chord: %d/12 (first reading alone %d/12); words %lld/%lld (%lld)\n", oikein,
                ennen, qlonglong(sanojaOikein), qlonglong(sanoja), qlonglong(sanojaEnnen));
}

void tunnistus(benchmark::State& tila)
{
    const QImage& kuva = valokuvat().front().kuva;
    const bool kielikorjaus = tila.range(0) != 0;
    for (auto _ : tila)
        benchmark::DoNotOptimize(Tekstintunnistus::sanat(kuva, lapulta(kielikorjaus)));
    tila.counters["leveys"] = kuva.width();
}
BENCHMARK(tunnistus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A phone photo whose chord rows are read twice.
void puhelinkuva(benchmark::State& tila)
{
    static const QImage kuva = Tekstintunnistuskuvat::valokuva(0);
    for (auto _ : tila)
        benchmark::DoNotOptimize(Tekstintunnistus::sanat(kuva, lapulta(false)));
}
BENCHMARK(puhelinkuva)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication sovellus(argc, argv);
    raportoi();
    puhelinkuvat();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
