// Laying out a song page, as the editor does on every keystroke: songs of 50,
// 200 and 1000 bars, one and four tracks, a syllable on every melody note and a
// chord on every beat, on fitted and on even lines. The counter `mittauksia`
// is the number of texts that reach the measurer per layout (the layout
// remembers what it has measured). Then the largest song a file may hold, with
// long syllables under eighths, in the notation's own fonts: the whole layout,
// and apart from it the pass that keeps its syllables clear of each other.
// Last, the thumbnail of the largest songs of quarters under syllables of
// hundreds of letters, read from their file and drawn as the thumbnailer
// draws it. Run with QT_QPA_PLATFORM=offscreen.

#include "Pikkukuvat/pikkukuvat/pikkukuva.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/asettelu/merkkiarvio.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/asettelu/tavutus.h"
#include "SarvuYdin/asettelu/tavuviiva.h"
#include "SarvuYdin/asettelu/tekstirivitys.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "bench/suurikappale.h"

#include "bench/mittausmain.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>

namespace {

// The estimating measurer, counting its calls.
class Laskeva : public Tekstimittari {
public:
    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        kutsuja.fetch_add(1, std::memory_order_relaxed);
        return arvio.leveys(teksti, tyyli);
    }
    mutable std::atomic<long long> kutsuja{0};

private:
    Merkkiarvio arvio;
};

// About 440 different syllables, as a long song has many: onset, vowel, coda.
QString tavu(int i)
{
    static const char16_t* alut[] = {u"", u"k", u"t", u"s", u"l", u"m", u"n", u"v", u"h", u"p"};
    static const char16_t* vokaalit[] = {u"a", u"e", u"i", u"o", u"u", u"y", u"ä", u"ö", u"aa", u"ei", u"uo"};
    static const char16_t* loput[] = {u"", u"n", u"s", u"t"};
    const int j = (i * 7) % 440;
    return QString::fromUtf16(alut[j % 10]) + QString::fromUtf16(vokaalit[(j / 10) % 11])
        + QString::fromUtf16(loput[j / 110]);
}

const QStringList soinnut{QStringLiteral("C"), QStringLiteral("Am"), QStringLiteral("F"), QStringLiteral("G7"),
                          QStringLiteral("Dm7"), QStringLiteral("E7/G#")};

Kappale laulu(int tahtejä, int raitoja, Kappalelaji laji = Kappalelaji::sarvu)
{
    Kappale k;
    k.laji = laji;
    if (raitoja > 1) {
        QList<Raitatieto> lista;
        for (int r = 0; r < raitoja; ++r)
            lista.append(Raitatieto{QStringLiteral("Raita %1").arg(r + 1), std::nullopt, std::nullopt});
        k.raidat = lista;
    }
    for (int i = 0; i < tahtejä; ++i) {
        Tahti t;
        for (int n = 0; n < 4; ++n) {
            const int j = 4 * i + n;
            const QString teksti = tavu(j);
            const bool jatkuu = j % 3 != 2;
            if (laji == Kappalelaji::sointulehti)
                t.tapahtumat.append(Tauko{Kesto::neljäsosa, false, teksti, jatkuu});
            else
                t.tapahtumat.append(Sävel{Sävelnimi(n + i % 3), Oktaavi::yksiviivainen, std::nullopt,
                                          Kesto::neljäsosa, false, teksti, jatkuu});
            Sointu s;
            s.nimi = soinnut[(i + n) % soinnut.size()];
            t.soinnut.append(Tahdinsointu{double(n), s, std::nullopt, std::nullopt});
        }
        if (raitoja > 1) {
            QList<QList<Tapahtuma>> lisä;
            for (int r = 1; r < raitoja; ++r)
                lisä.append({Sävel{Sävelnimi::g, Oktaavi::pieni, std::nullopt, Kesto::puoli},
                             Sävel{Sävelnimi::c, Oktaavi::pieni, std::nullopt, Kesto::puoli}});
            t.lisäraidat = lisä;
        }
        if (i % 8 == 7)
            t.rivinvaihto = true;
        k.tahdit.append(t);
    }
    return k;
}

void asettele(benchmark::State& tila, const Kappale& kappale, Näkymä näkymä, bool tasaiset)
{
    auto mittari = std::make_shared<Laskeva>();
    const Leveys mitoitus(mittari);
    for (auto _ : tila)
        benchmark::DoNotOptimize(Sivuasettelu(kappale, 680, näkymä, mitoitus,
                                              {.tahtejaRivilla = 4, .tasaisetRivit = tasaiset}));
    tila.counters["mittauksia"] =
        benchmark::Counter(double(mittari->kutsuja.load()) / double(tila.iterations()));
}

// Arguments: bars, tracks, even lines (1) or fitted (0).
void sivu(benchmark::State& tila)
{
    asettele(tila, laulu(int(tila.range(0)), int(tila.range(1))), Näkymä::melodia, tila.range(2) == 1);
}
BENCHMARK(sivu)
    ->ArgNames({"tahtia", "raitaa", "tasaiset"})
    ->ArgsProduct({{50, 200, 1000}, {1, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A chord sheet in the chord view: the lyrics flow over each bar.
void sointulehti(benchmark::State& tila)
{
    asettele(tila, laulu(int(tila.range(0)), 1, Kappalelaji::sointulehti), Näkymä::soinnut, tila.range(1) == 1);
}
BENCHMARK(sointulehti)
    ->ArgNames({"tahtia", "tasaiset"})
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The largest song with syllables of `tavunPituus` letters under eighths, at
// four bars a line on the reference page, in real fonts. Argument `tuore` 1:
// a measurer that knows no width yet, as when the song is opened; 0: the one
// every drawn layout shares, as after an edit of the song.
const Kappale& suuri(int tavunPituus)
{
    static QHash<int, Kappale> kappaleet;
    if (!kappaleet.contains(tavunPituus))
        kappaleet.insert(tavunPituus, pitkätavuinenKappale({.tavunPituus = tavunPituus}));
    return kappaleet[tavunPituus];
}

void suuriSivu(benchmark::State& tila)
{
    const Kappale& kappale = suuri(int(tila.range(0)));
    const bool tuore = tila.range(1) == 1;
    const Asetteluvalinnat valinnat{.tahtejaRivilla = 4, .tasaisetRivit = true};
    if (!tuore)
        Sivuasettelu(kappale, 680, Näkymä::melodia, leveysFontilla(), valinnat);
    for (auto _ : tila) {
        const Leveys mitoitus = tuore ? Leveys(std::make_shared<Fonttimittari>()) : leveysFontilla();
        benchmark::DoNotOptimize(Sivuasettelu(kappale, 680, Näkymä::melodia, mitoitus, valinnat));
    }
}
BENCHMARK(suuriSivu)
    ->ArgNames({"tavussa", "tuore"})
    ->ArgsProduct({{2, 27}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// The syllable-fitting pass of that layout alone: Tavuviiva::teeTilaa() on every
// bar, each slot's syllable set back as it stood before the pass.
void suurenSivunTavut(benchmark::State& tila)
{
    const Kappale& kappale = suuri(int(tila.range(0)));
    const bool tuore = tila.range(1) == 1;
    const Sivuasettelu sivu(kappale, 680, Näkymä::melodia, leveysFontilla(),
                            {.tahtejaRivilla = 4, .tasaisetRivit = true});
    const Leveys sivunMitoitus = leveysFontilla().koolla(sivu.tavuKoko);
    QList<Tahtiasettelu> tahdit = sivu.tahdit();
    for (Tahtiasettelu& tahti : tahdit)
        for (Tahtiasettelu::Paikka& p : tahti.paikat) {
            const Tavuasettelu ennen = tasarivienTavu(p.tapahtuma, p.leveys, sivunMitoitus);
            p.tavurivit = ennen.rivit;
            p.tavuKoko = ennen.koko;
        }
    QList<Tahtiasettelu> sovitettavat;
    for (auto _ : tila) {
        // The bars as the layout has them before the pass, each with slots of
        // its own; the last round's go outside the measured time.
        tila.PauseTiming();
        sovitettavat = tahdit;
        for (Tahtiasettelu& tahti : sovitettavat)
            tahti.paikat.detach();
        const Leveys mitoitus = tuore ? Leveys(std::make_shared<Fonttimittari>(), sivu.tavuKoko) : sivunMitoitus;
        // In the layout the pass finds its syllables measured already; what
        // it cuts them to is new to a fresh measurer.
        if (tuore)
            for (const Tahtiasettelu& tahti : tahdit)
                for (const Tahtiasettelu::Paikka& p : tahti.paikat)
                    for (const QString& rivi : p.tavurivit)
                        mitoitus.tekstinLeveys(Tavutus::viivanEdellä(rivi, p.tapahtuma.tavuJatkuu()));
        tila.ResumeTiming();
        for (Tahtiasettelu& tahti : sovitettavat)
            Tavuviiva::teeTilaa(tahti, mitoitus);
        benchmark::DoNotOptimize(sovitettavat);
    }
}
BENCHMARK(suurenSivunTavut)
    ->ArgNames({"tavussa", "tuore"})
    ->ArgsProduct({{2, 27}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// The thumbnail of a song of 10 000 bars of quarters under syllables that
// never repeat, `tavussa` letters each, from its file to the picture, with
// widths none of which the process has measured yet: one round. The file
// is written outside the time.
void pitkätavuinenPikkukuva(benchmark::State& tila)
{
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("pitkät.sarvut.json"));
    {
        Sarvutiedosto kirjoitettava;
        kirjoitettava.kappale = pitkätavuinenKappale({.tavunPituus = int(tila.range(0)), .kesto = Kesto::neljäsosa});
        QFile f(tiedosto);
        if (!f.open(QIODevice::WriteOnly) || f.write(kirjoitettava.kirjoita()) < 0 || !f.flush()) {
            tila.SkipWithError("the song file could not be written");
            return;
        }
    }
    const QString kuva = kansio.filePath(QStringLiteral("kuva.png"));
    for (auto _ : tila)
        if (const std::optional<Syötevirhe> virhe = Pikkukuva::tee(tiedosto, kuva, 256))
            tila.SkipWithError(virhe->viesti().toUtf8().constData());
}
BENCHMARK(pitkätavuinenPikkukuva)->ArgName("tavussa")->Arg(100)->Arg(550)->Iterations(1)->Unit(benchmark::kMillisecond);

// The user-perceived characters of a syllable's text, and a long word of it
// cut to rows of a quarter's width: Finnish, Hindi with conjuncts, and a text
// of emoji and flags.
const QString merkkiteksti[] = {
    QStringLiteral("Jaakkokultajaakkokultaheräätkö").repeated(4),
    QString::fromUcs4(U"\u0928\u092E\u0938\u094D\u0924\u0947\u0915\u094D\u0937\u093F").repeated(12),
    QString::fromUcs4(U"a\U0001F44D\U0001F3FD\U0001F1EB\U0001F1EE\U0001F469\u200D\U0001F467").repeated(12),
};

void tekstinMerkit(benchmark::State& tila)
{
    const QString& teksti = merkkiteksti[tila.range(0)];
    for (auto _ : tila)
        benchmark::DoNotOptimize(Unicode::merkit(teksti));
}
BENCHMARK(tekstinMerkit)->ArgName("teksti")->DenseRange(0, 2);

void sananKatkaisu(benchmark::State& tila)
{
    const QString& teksti = merkkiteksti[tila.range(0)];
    const Leveys mitoitus = leveysFontilla();
    for (auto _ : tila)
        benchmark::DoNotOptimize(Tekstirivitys::rivitä(teksti, 37.5, mitoitus, true));
}
BENCHMARK(sananKatkaisu)->ArgName("teksti")->DenseRange(0, 2);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QGuiApplication>(argc, argv);
}
