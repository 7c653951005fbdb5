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
// Then thirty photos of three more sheets taken in the light of a room (two
// frame sizes, five lights: huonevalokuvat.h) are read as the chord-sheet
// sheet reads a picture file, each with the processor time it took on this
// thread; run it on one free core to compare with the goal of 5 s a photo.
// TESSIVO_HUONEVALO=<text> reads only the photos whose line holds the text;
// TESSIVO_HAMARA=1 reads the same sheets photographed in a dim room on a
// dark desk (24 photos, 45 to 75 % bright) instead;
// TESSIVO_NUOTIT=1 reads photos of printed music instead, as the sheet-music
// photo sheet reads them on this machine (with TESSIVO_HAMARA=1 too, taken
// in a dim room); TESSIVO_KUVA=<file> reads only
// that picture, as the chord-sheet sheet does, and prints its text and time.
//
//   QT_QPA_PLATFORM=offscreen taskset -c 3 build/bench/mittaa_valokuvat

#include "SarvuPiirto/piirto/tuloste.h"
#include "SarvuTuonti/tests/tuonti/huonevalokuvat.h"
#include "SarvuTuonti/tests/tuonti/tekstintunnistuskuvat.h"
#include "SarvuTuonti/tuonti/kuvataydennys.h"
#include "SarvuTuonti/tuonti/pdfprosessi.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/muokkaus/sanat.h"
#include "Tessivo/jakaminen/sointulapputulkinta.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeDatabase>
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

// Sheets of their own, not the tests': every one with a seventh chord.
const std::vector<Tekstintunnistuskuvat::Lappu>& huonevalonLaput()
{
    static const std::vector<Tekstintunnistuskuvat::Lappu> laput = {
        {QStringLiteral("Majakka"),
         QStringLiteral("Majakka\n"
                        "C          E7        Am\n"
                        "Majakka loistaa rannalla\n"
                        "F          G7        C\n"
                        "laiva löytää kotiin taas\n"
                        "| C | E7 | Am | G7 |\n"),
         QStringLiteral("Noto Sans"), true, 1.0, 40},
        {QStringLiteral("Lumiukko"),
         QStringLiteral("Lumiukko\n"
                        "D          Bm        Em7       A7\n"
                        "Pihalla seisoo lumiukko pieni\n"
                        "G          A7        D\n"
                        "porkkana nenänä hymyilee\n"),
         QStringLiteral("DejaVu Serif"), false, 1.0, 40},
        {QStringLiteral("Kevättulva"),
         QStringLiteral("Kevättulva\n"
                        "Am         Dm        E7        Am\n"
                        "Joki nousee yli äyräiden\n"
                        "F          C         E7\n"
                        "jäät ne lähtee lipumaan\n"
                        "| Am | F | E7 | Am |\n"),
         QStringLiteral("Nimbus Roman"), true, 1.0, 40},
    };
    return laput;
}

// The processor time of this thread, in seconds, as the reading's own limit counts it.
double suoritinaika()
{
    return std::chrono::duration<double>(Tekstinluku::säikeenSuoritinaika()).count();
}

// A photo's line in the report: the sheet, the frame and the light.
QString kuvanNimi(const QString& lappu, QSize kehys, const Huonevalokuvat::Valaistus& valo)
{
    return QStringLiteral("%1 %2x%3 %4")
        .arg(lappu)
        .arg(kehys.width())
        .arg(kehys.height())
        .arg(QString::fromLatin1(valo.nimi));
}

// The photo kept in the folder TESSIVO_VALOKUVAT names, when it names one.
void talleta(const QString& nimi, const QByteArray& jpeg)
{
    if (!qEnvironmentVariableIsSet("TESSIVO_VALOKUVAT"))
        return;
    QFile tiedosto(qEnvironmentVariable("TESSIVO_VALOKUVAT") + u'/' + nimi + QStringLiteral(".jpg"));
    if (tiedosto.open(QIODevice::WriteOnly))
        tiedosto.write(jpeg);
}

// The photos read so far: how many with every chord in order, and the
// longest processor time one took.
struct Luenta {
    int oikein = 0;
    int luettuja = 0;
    double pisin = 0;

    // Reads one photo as the chord-sheet sheet reads a picture file and prints its line.
    void lue(const QString& nimi, const QByteArray& jpeg, const QStringList& odotetut)
    {
        talleta(nimi, jpeg);
        const double alku = suoritinaika();
        const auto tulos = Sointulappuarkki::tunnista({jpeg, QStringLiteral("image/jpeg"), std::nullopt});
        const double aika = suoritinaika() - alku;
        QStringList luetut;
        QString teksti;
        if (const QString* t = std::get_if<QString>(&tulos)) {
            teksti = *t;
            luetut = soinnut(Sointulappu::tuo(*t, QString(), Tahtilaji::neljäNeljäsosaa()));
        } else {
            teksti = std::get<Syötevirhe>(tulos).viesti();
        }
        const bool hyvä = luetut == odotetut;
        oikein += hyvä;
        ++luettuja;
        pisin = std::max(pisin, aika);
        std::printf("%-36s %s %5.2f s  %s\n", qPrintable(nimi), hyvä ? "ok  " : "FAIL", aika,
                    qPrintable(luetut.isEmpty() ? teksti.section(u'\n', 0, 0) : luetut.join(u' ')));
        if (!hyvä && qEnvironmentVariableIsSet("TESSIVO_VALOKUVAT"))
            std::printf("%s\n", qPrintable(teksti));
        std::fflush(stdout);
    }
};

void huonevalo()
{
    const QString suodatin = qEnvironmentVariable("TESSIVO_HUONEVALO");
    Luenta luenta;
    quint32 siemen = 500;
    for (const Tekstintunnistuskuvat::Lappu& lappu : huonevalonLaput()) {
        const QStringList odotetut =
            soinnut(Sointulappu::tuo(lappu.teksti, QString(), Tahtilaji::neljäNeljäsosaa()));
        for (const QSize kehys : {Huonevalokuvat::suuriKehys, Huonevalokuvat::pieniKehys}) {
            for (const Huonevalokuvat::Valaistus& valo : Huonevalokuvat::valaistukset) {
                ++siemen;
                const QString nimi = kuvanNimi(lappu.nimi, kehys, valo);
                if (nimi.contains(suodatin))
                    luenta.lue(nimi, Huonevalokuvat::valokuva(lappu, kehys, valo.valo, siemen), odotetut);
            }
        }
    }
    std::printf("room light: %d/%d photos with every chord in order; the longest took %.2f s of CPU\n",
                luenta.oikein, luenta.luettuja, luenta.pisin);
}

// The same sheets photographed in a dim room on a dark desk: the whole photo
// at 45 to 75 % of a well-lit one's brightness, the sensor's grain stronger.
void hämärä()
{
    Luenta luenta;
    quint32 siemen = 800;
    for (const Tekstintunnistuskuvat::Lappu& lappu : huonevalonLaput()) {
        const QStringList odotetut =
            soinnut(Sointulappu::tuo(lappu.teksti, QString(), Tahtilaji::neljäNeljäsosaa()));
        for (const QSize kehys : {Huonevalokuvat::suuriKehys, Huonevalokuvat::pieniKehys}) {
            for (const double kirkkaus : {0.45, 0.55, 0.65, 0.75}) {
                ++siemen;
                const int tummuus = 30 + int(siemen % 5) * 8;
                const Huonevalokuvat::Kuvaus kuvaus{.pöytä = QColor(tummuus, tummuus * 5 / 6, tummuus * 2 / 3),
                                                    .kirkkaus = kirkkaus,
                                                    .rae = 27};
                const QString nimi = QStringLiteral("%1 %2x%3 dim %4 %")
                                         .arg(lappu.nimi)
                                         .arg(kehys.width())
                                         .arg(kehys.height())
                                         .arg(int(kirkkaus * 100));
                luenta.lue(nimi, Huonevalokuvat::valokuva(lappu, kehys, Huonevalokuvat::Valo::tasainen, siemen, kuvaus),
                           odotetut);
            }
        }
    }
    std::printf("dim room: %d/%d photos with every chord in order; the longest took %.2f s of CPU\n", luenta.oikein,
                luenta.luettuja, luenta.pisin);
}

// Pages of printed music, as the sheet-music-from-photo sheet reads them on
// the machine beside the recognition service.
struct Nuottisivu {
    QString nimi;
    QList<Huonevalokuvat::Nuottirivi> rivit;
};

const std::vector<Nuottisivu>& nuottisivut()
{
    const auto tavut = [](const char* teksti) { return QString::fromUtf8(teksti).split(u' '); };
    static const std::vector<Nuottisivu> sivut = {
        {QStringLiteral("Purolla"),
         {{{{"C"}, {"Am"}, {"F", "G7"}, {"C"}}, tavut("Pu- ron ran- nal- la kas- vaa kuk- ka pie- ni ja kau- nis sie- lä")},
          {{{"F"}, {"C"}, {"D7"}, {"G7"}}, tavut("Tuu- li sen leh- tiä hel- lä- ses- ti kos- kee aa- mul- la var- hain")},
          {{{"C"}, {"E7"}, {"Am"}, {"Dm", "G7"}}, tavut("Au- rin- ko nou- see met- sän ta- kaa ja lin- nut lau- laa taas")}}},
        {QStringLiteral("Tähtitaivas"),
         {{{{"G"}, {"Em"}, {"C"}, {"D7"}}, tavut("Tai- vaal- la tuik- kii tuhan- sia täh- tiä yö on hil- jai- nen")},
          {{{"G"}, {"H7"}, {"Em"}, {"A7", "D7"}}, tavut("Kuu kul- kee pil- vien lo- mas- sa va- lo- aan an- taa")},
          {{{"C"}, {"D7"}, {"G"}, {"G"}}, tavut("Nuku nyt pie- ni- nen u- neen kau- niin sy- vään")}}},
        {QStringLiteral("Syystuuli"),
         {{{{"Am"}, {"Dm"}, {"E7"}, {"Am"}}, tavut("Syys- tuu- li puhal- taa pel- loil- la leh- det len- tää ja tans- sii")},
          {{{"F"}, {"C"}, {"Dm"}, {"E7"}}, tavut("Sa- de ro- pi- see ik- ku- naan il- ta pi- me- nee hil- jaa")},
          {{{"Am"}, {"G"}, {"F", "E7"}, {"Am"}}, tavut("Tal- vi tu- lee ja lu- mi peit- tää maan val- koi- seen vaip- paan")}}},
    };
    return sivut;
}

// With `hämärässä`, the pages are photographed in a dim room on a dark desk,
// 45 to 75 % bright, as hämärä() photographs the chord sheets.
void nuottikuvat(bool hämärässä)
{
    int oikein = 0, kuvia = 0;
    qsizetype sointuja = 0, sointujaOikein = 0;
    double pisin = 0;
    quint32 siemen = 900;
    for (const Nuottisivu& sivu : nuottisivut()) {
        QStringList odotetut;
        for (const Huonevalokuvat::Nuottirivi& rivi : sivu.rivit)
            for (const QStringList& tahti : rivi.soinnut)
                odotetut.append(tahti);
        const QImage paperi = Huonevalokuvat::nuottisivu(sivu.nimi, sivu.rivit, 2400);
        for (const QSize kehys : {QSize(3000, 4000), QSize(1500, 2000)}) {
            for (const Huonevalokuvat::Valaistus& valo : Huonevalokuvat::valaistukset) {
                ++siemen;
                Huonevalokuvat::Kuvaus kuvaus;
                QString nimi = kuvanNimi(sivu.nimi, kehys, valo);
                if (hämärässä) {
                    const int tummuus = 30 + int(siemen % 5) * 8;
                    kuvaus = {.pöytä = QColor(tummuus, tummuus * 5 / 6, tummuus * 2 / 3),
                              .kirkkaus = 0.45 + 0.1 * double(siemen % 4),
                              .rae = 27};
                    nimi += QStringLiteral(" dim %1 %").arg(int(kuvaus.kirkkaus * 100));
                }
                const QByteArray jpeg = Huonevalokuvat::valokuvaSivusta(paperi, kehys, valo.valo, siemen, kuvaus);
                talleta(nimi, jpeg);
                const double alku = suoritinaika();
                Nuottikuva::KuvanSoinnut luettu = Nuottikuva::lueSoinnutKuvasta(jpeg, QStringLiteral("image/jpeg"));
                const double aika = suoritinaika() - alku;
                std::stable_sort(luettu.soinnut.begin(), luettu.soinnut.end(),
                                 [](const Sointutäydennys::Kuvasointu& a, const Sointutäydennys::Kuvasointu& b) {
                                     return a.rivi != b.rivi ? a.rivi < b.rivi : a.x < b.x;
                                 });
                QStringList luetut;
                for (const Sointutäydennys::Kuvasointu& s : luettu.soinnut)
                    luetut.append(s.sointu.nimi);
                const bool hyvä = luetut == odotetut;
                oikein += hyvä;
                ++kuvia;
                sointuja += odotetut.size();
                sointujaOikein += yhteiset(odotetut, luetut);
                pisin = std::max(pisin, aika);
                std::printf("%-40s %s %5.2f s  %s\n", qPrintable(nimi), hyvä ? "ok  " : "FAIL", aika,
                            qPrintable(luetut.join(u' ')));
                std::fflush(stdout);
            }
        }
    }
    std::printf("printed music: %d/%d photos with every chord in order, %lld/%lld chords; the longest took %.2f s\n",
                oikein, kuvia, qlonglong(sointujaOikein), qlonglong(sointuja), pisin);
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

// A photo of a chord sheet under a soft corner shadow, 4000 × 3000, read as
// the chord-sheet sheet reads a picture file, decoding included.
void huonevalokuva(benchmark::State& tila)
{
    static const QByteArray jpeg = Huonevalokuvat::valokuva(huonevalonLaput().front(), Huonevalokuvat::suuriKehys,
                                                            Huonevalokuvat::Valo::kulmavarjo, 505);
    for (auto _ : tila)
        benchmark::DoNotOptimize(Sointulappuarkki::tunnista({jpeg, QStringLiteral("image/jpeg"), std::nullopt}));
}
BENCHMARK(huonevalokuva)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication sovellus(argc, argv);
    Nuottikuva::asetaPdfApuohjelma(QStringLiteral(TESSIVO_PDFSIVUT));
    if (qEnvironmentVariableIsSet("TESSIVO_KUVA")) {
        QFile tiedosto(qEnvironmentVariable("TESSIVO_KUVA"));
        if (!tiedosto.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray tavut = tiedosto.readAll();
        const QString tyyppi = QMimeDatabase().mimeTypeForFileNameAndData(tiedosto.fileName(), tavut).name();
        const double alku = suoritinaika();
        const auto tulos = Sointulappuarkki::tunnista({tavut, tyyppi, std::nullopt});
        const double aika = suoritinaika() - alku;
        const QString* teksti = std::get_if<QString>(&tulos);
        std::printf("%s\n%.2f s of CPU\n", qPrintable(teksti ? *teksti : std::get<Syötevirhe>(tulos).viesti()), aika);
        return 0;
    }
    if (!qEnvironmentVariableIsSet("TESSIVO_HUONEVALO")) {
        raportoi();
        puhelinkuvat();
    }
    if (qEnvironmentVariableIsSet("TESSIVO_NUOTIT"))
        nuottikuvat(qEnvironmentVariableIsSet("TESSIVO_HAMARA"));
    else if (qEnvironmentVariableIsSet("TESSIVO_HAMARA"))
        hämärä();
    else
        huonevalo();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
