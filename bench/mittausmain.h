#pragma once
// The entry of every benchmark program: a Qt application of the given kind
// (QCoreApplication, or QGuiApplication where fonts are needed) around
// Google Benchmark's own main.

#include "SarvuYdin/alusta/muistinpalautus.h"

#include <benchmark/benchmark.h>

template <class Sovellus>
int ajaMittaukset(int argc, char** argv)
{
    // Memory is kept as the application keeps it.
    Muistinpalautus::pidäVapautettuMuisti();
    Sovellus sovellus(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
