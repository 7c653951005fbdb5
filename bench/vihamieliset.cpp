// Songs that no one writes but a file can hold, as the thumbnailer meets them
// in a file manager: a bar of thousands of chords (in the notation and in a
// chord sheet, all on one beat), 330 000 empty bars, and a chord-sheet bar of
// 100 000 syllables. Laying out a bar must grow about linearly with its chords
// and events, and drawing a thumbnail must cost what it shows, not the whole
// song; its file is read and checked whole, as the program reads it.
//
// Scores whose prolog would keep the XML reader busy for seconds, through
// the import entry: a thousand document types of 32 definitions each, and a
// hundred thousand definitions that show only once the declared encoding
// (EBCDIC, UTF-7) is decoded; in a plain and a compressed score, as the
// compressed score's container description, and as a service's answer. Each
// is refused (or, for a container description, passed over) in moments.
//
// And the check that every edit passes, on the largest song a file holds:
// 100 000 notes with long syllables, edited far from the file's size limit
// (counted, not written) and a byte from it (written out and measured).

#include "Pikkukuvat/pikkukuvat/pikkukuva.h"
#include "SarvuTuonti/tuonti/nuottipalvelu.h"
#include "SarvuTuonti/tests/tuonti/ziptesti.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/malli/tiedostonkoko.h"
#include "SarvuYdin/muokkaus/muokkausrajat.h"
#include "SarvuYdin/tests/tuki/rajatonkirjoitus.h"

#include "bench/mittausmain.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

Sointu sointu()
{
    Sointu s;
    s.pohjasävel = Sävelnimi::a;
    s.laatu = Sointulaatu::molli;
    s.nimi = QStringLiteral("Am");
    return s;
}

// One bar of four rests and `määrä` chords, on the four beats in turn, or all
// on beat 0 in a chord sheet.
Kappale soinnut(int määrä, Kappalelaji laji)
{
    Kappale k;
    k.laji = laji;
    Tahti t;
    t.tapahtumat = QList<Tapahtuma>(4, Tauko{});
    for (int i = 0; i < määrä; ++i)
        t.soinnut.append(Tahdinsointu{laji == Kappalelaji::sointulehti ? 0.0 : double(i % 4), sointu()});
    k.tahdit = {t};
    return k;
}

Kappale tyhjät(int määrä)
{
    Kappale k;
    k.tahdit = QList<Tahti>(määrä, Tahti{});
    return k;
}

Kappale tavut(int määrä)
{
    Kappale k;
    k.laji = Kappalelaji::sointulehti;
    Tahti t;
    t.tapahtumat = QList<Tapahtuma>(määrä, Tauko{Kesto::kahdeksasosa, false, QStringLiteral("la"), false});
    k.tahdit = {t};
    return k;
}

// Argument: chords in the bar.
void sointujaTahdissa(benchmark::State& tila)
{
    const Kappale k = soinnut(int(tila.range(0)), Kappalelaji::sarvu);
    for (auto _ : tila)
        benchmark::DoNotOptimize(Sivuasettelu(k, 680, Näkymä::melodia, leveysFontilla(), {.tahtejaRivilla = 4, .tasaisetRivit = false}));
    tila.SetComplexityN(tila.range(0));
}
BENCHMARK(sointujaTahdissa)->ArgName("sointuja")->RangeMultiplier(4)->Range(5000, 80000)->Complexity()->Unit(benchmark::kMillisecond);

void sointulehdenSoinnut(benchmark::State& tila)
{
    const Kappale k = soinnut(int(tila.range(0)), Kappalelaji::sointulehti);
    for (auto _ : tila)
        benchmark::DoNotOptimize(Sivuasettelu(k, 680, Näkymä::soinnut, leveysFontilla(), {.tahtejaRivilla = 4, .tasaisetRivit = true}));
    tila.SetComplexityN(tila.range(0));
}
BENCHMARK(sointulehdenSoinnut)->ArgName("sointuja")->RangeMultiplier(4)->Range(5000, 80000)->Complexity()->Unit(benchmark::kMillisecond);

// The thumbnail drawn from a song already read.
void pikkukuva(benchmark::State& tila, const Kappale& kappale)
{
    for (auto _ : tila)
        benchmark::DoNotOptimize(Pikkukuva::renderöi(kappale, 256));
}
BENCHMARK_CAPTURE(pikkukuva, soinnut85000, soinnut(85000, Kappalelaji::sarvu))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuva, sointulehti80000, soinnut(80000, Kappalelaji::sointulehti))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuva, tyhjat330000, tyhjät(330000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuva, tavut100000, tavut(100000))->Unit(benchmark::kMillisecond);

// The whole way the file manager takes: the file read, the song built and
// the thumbnail drawn and saved, for a file the program opens; a file beyond
// the program's limits (300 000 empty bars) is read and refused, as the
// program refuses it, without a picture.
void pikkukuvaTiedostosta(benchmark::State& tila, const Kappale& kappale, bool piirretään)
{
    const QTemporaryDir kansio;
    const QString syöte = kansio.filePath(QStringLiteral("laulu.sarvut.json"));
    QFile tiedosto(syöte);
    if (!tiedosto.open(QIODevice::WriteOnly) || tiedosto.write(rajattaKirjoitettu(kappale)) < 0) {
        tila.SkipWithError("kirjoitus epäonnistui");
        return;
    }
    tiedosto.close();
    tila.counters["MiB"] = double(tiedosto.size()) / (1 << 20);
    for (auto _ : tila) {
        const std::optional<Syötevirhe> virhe = Pikkukuva::tee(syöte, kansio.filePath(QStringLiteral("kuva.png")), 256);
        if (virhe.has_value() == piirretään) {
            tila.SkipWithError(virhe ? qPrintable(virhe->viesti()) : "piirrettiin");
            break;
        }
    }
}
BENCHMARK_CAPTURE(pikkukuvaTiedostosta, soinnut30000, soinnut(30000, Kappalelaji::sarvu), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuvaTiedostosta, tyhjat10000, tyhjät(10000), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuvaTiedostosta, tavut50000, tavut(50000), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pikkukuvaTiedostosta, hylatty_tyhjat300000, tyhjät(300000), false)->Unit(benchmark::kMillisecond);

// `määrä` attribute definitions without defaults for "note", in one list.
QByteArray määrittelyt(int määrä)
{
    QByteArray t = "<!ATTLIST note";
    for (int i = 0; i < määrä; ++i)
        t += " a" + QByteArray::number(i) + " CDATA #IMPLIED";
    return t + ">";
}

const QByteArray partituuri = "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'><measure>"
                              "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration>"
                              "<type>whole</type><lyric><text>kää</text></lyric></note></measure></part></score-partwise>";

QByteArray tuhatTyyppiä()
{
    QByteArray t = "<?xml version='1.0'?>";
    const QByteArray tyyppi = "<!DOCTYPE score-partwise [" + määrittelyt(32) + "]>";
    for (int i = 0; i < 1000; ++i)
        t += tyyppi;
    return t + partituuri;
}

// A hundred thousand definitions behind an ASCII declaration of `merkistö`.
QByteArray koodattuTulva(const char* merkistö)
{
    const QByteArray runko = "<!DOCTYPE score-partwise [" + määrittelyt(100000) + "]>" + partituuri;
    QByteArray koodattu;
    if (QByteArrayView(merkistö) == "UTF-7") {
        koodattu = runko;
        koodattu.replace("<", "+ADw-").replace(">", "+AD4-");
    } else {
        QStringEncoder koodain(merkistö);
        koodattu = koodain(QString::fromUtf8(runko));
    }
    return QByteArray("<?xml version='1.0' encoding='") + merkistö + "'?>" + koodattu;
}

// A compressed score of `tavut`, with a container description when one is given.
QByteArray pakattu(const QString& nimi, const QByteArray& tavut, std::optional<QByteArray> säiliö = std::nullopt)
{
    QList<ZipTesti::Merkintä> merkinnät;
    if (säiliö)
        merkinnät.append({QStringLiteral("META-INF/container.xml"), *säiliö});
    merkinnät.append({nimi, tavut});
    return ZipTesti::arkisto(merkinnät);
}

// Arguments: whether the import must refuse the file (a score) or read it
// (a compressed score whose container description is passed over).
void vihamielinenPrologi(benchmark::State& tila, const QByteArray& tavut, const QString& nimi, bool luetaan)
{
    tila.counters["MiB"] = double(tavut.size()) / (1 << 20);
    for (auto _ : tila) {
        try {
            benchmark::DoNotOptimize(Tuonti::tuo(tavut, nimi));
            if (luetaan)
                continue;
            tila.SkipWithError("the file was read");
        } catch (const Syötevirhe& virhe) {
            if (!luetaan)
                continue;
            tila.SkipWithError(qPrintable(virhe.viesti()));
        }
        break;
    }
}
BENCHMARK_CAPTURE(vihamielinenPrologi, tuhatTyyppia, tuhatTyyppiä(), QStringLiteral("a.musicxml"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vihamielinenPrologi, tuhatTyyppiaPakattuna,
                  pakattu(QStringLiteral("a.musicxml"), tuhatTyyppiä()), QStringLiteral("a.mxl"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vihamielinenPrologi, tuhatTyyppiaSailiossa,
                  pakattu(QStringLiteral("a.musicxml"), partituuri, tuhatTyyppiä()), QStringLiteral("a.mxl"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vihamielinenPrologi, ebcdic, koodattuTulva("IBM037"), QStringLiteral("a.musicxml"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vihamielinenPrologi, ebcdicPakattuna, pakattu(QStringLiteral("a.musicxml"), koodattuTulva("IBM500")),
                  QStringLiteral("a.mxl"), false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vihamielinenPrologi, ebcdicSailiossa,
                  pakattu(QStringLiteral("a.musicxml"), partituuri, koodattuTulva("IBM037")), QStringLiteral("a.mxl"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vihamielinenPrologi, utf7, koodattuTulva("UTF-7"), QStringLiteral("a.musicxml"), false)
    ->Unit(benchmark::kMillisecond);

// The service's answer: its text read as it stands, whatever it declares.
void vihamielinenVastaus(benchmark::State& tila, const QByteArray& tavut)
{
    const QString musicxml = QString::fromUtf8(tavut);
    for (auto _ : tila) {
        try {
            benchmark::DoNotOptimize(Nuottikuva::tunnistettuKappale(musicxml, QStringLiteral("nuotti.jpg")));
        } catch (const Syötevirhe&) {
            continue;
        }
        tila.SkipWithError("the answer was read");
        break;
    }
}
BENCHMARK_CAPTURE(vihamielinenVastaus, tuhatTyyppia, tuhatTyyppiä())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vihamielinenVastaus, utf7, koodattuTulva("UTF-7"))->Unit(benchmark::kMillisecond);

// The largest song a file holds: 10 000 bars of ten notes, each with a
// syllable of `merkkejä` letters, a third of them outside ASCII.
Kappale pitkätTavut(int merkkejä)
{
    Kappale k;
    k.nimi = QStringLiteral("Pitkä harjoitus");
    Tahti t;
    for (int i = 0; i < 10; ++i)
        t.tapahtumat.append(Sävel{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, Kesto::kahdeksasosa, false,
                                  QString(merkkejä, i % 3 ? u'a' : u'ä'), i % 2 == 0});
    k.tahdit = QList<Tahti>(10'000, t);
    return k;
}

// The check of an edit that adds a letter to one syllable: argument 0, a
// song of 27-letter syllables, far from the limit; argument 1, one of
// 150-letter syllables padded to two bytes below the limit, whose file is
// written out to measure it.
void muokkauksenTarkistus(benchmark::State& tila)
{
    Kappale ennen = pitkätTavut(tila.range(0) == 1 ? 150 : 27);
    if (tila.range(0) == 1)
        ennen.nimi += QString(int(Sarvutiedosto::enintäänTavuja - 2 - *Tiedostonkoko::tarkka(ennen)), u'a');
    Kappale jälkeen = ennen;
    Tapahtuma& muokattu = jälkeen.tahdit[5000].tapahtumat[3];
    muokattu.asetaTavu(*muokattu.tavu() + u'x', muokattu.tavuJatkuu());
    tila.counters["MiB"] = double(*Tiedostonkoko::tarkka(ennen)) / (1 << 20);
    for (auto _ : tila)
        benchmark::DoNotOptimize(Muokkausrajat::tarkista(ennen, jälkeen));
}
BENCHMARK(muokkauksenTarkistus)->ArgName("rajalla")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    return ajaMittaukset<QGuiApplication>(argc, argv);
}
