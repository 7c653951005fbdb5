// The Finnish test of a whole song's lyrics, as made when a bar's lyrics are
// finished: a song of 40 lines (about 300 words, spoken-style and standard
// Finnish), and the same song in English. Also the hyphenation of the song's
// words, compound analysis included (after the first round from the memory of
// analyses).

#include "SarvuYdin/asettelu/suomentavutus.h"
#include "SarvuYdin/asettelu/voikkotunnistin.h"

#include "bench/mittausmain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

QString laulu(const QStringList& rivit, int kertaa)
{
    QStringList tulos;
    for (int i = 0; i < kertaa; ++i)
        for (const QString& r : rivit)
            tulos.append(r);
    return tulos.join(u' ');
}

QString suomeksi()
{
    return laulu({QStringLiteral("Mä en tiedä mitä sä haluut mut mä tuun kotii"),
                  QStringLiteral("Pikku orava kiipeää kuusen latvaan jouluyönä"),
                  QStringLiteral("Sä oot mun kaikki mitä mä tarviin tääl"),
                  QStringLiteral("Tähdet syttyvät taivaalle yksi kerrallaan"),
                  QStringLiteral("Mennää rannalle ku aurinko paistaa ulkopuolella")},
                 8);
}

QString englanniksi()
{
    return laulu({QStringLiteral("I don't know what you want from me but I come home"),
                  QStringLiteral("Take me home to the place I belong tonight"),
                  QStringLiteral("We were dancing in the rain all night long"),
                  QStringLiteral("Every time I see your face I smile again"),
                  QStringLiteral("Hold my hand and never let me go away")},
                 8);
}

void kappaleenKieli(benchmark::State& tila)
{
    const Voikkotunnistin tunnistin;
    const QString teksti = tila.range(0) == 0 ? suomeksi() : englanniksi();
    for (auto _ : tila)
        benchmark::DoNotOptimize(tunnistin.onSuomea(teksti));
}
BENCHMARK(kappaleenKieli)->ArgName("englanti")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void kappaleenTavutus(benchmark::State& tila)
{
    const QString teksti = suomeksi();
    for (auto _ : tila)
        benchmark::DoNotOptimize(Suomentavutus::tavuta(teksti));
}
BENCHMARK(kappaleenTavutus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ajaMittaukset<QCoreApplication>(argc, argv);
}
