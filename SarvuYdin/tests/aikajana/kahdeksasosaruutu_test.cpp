// The one rule for notes shorter than an eighth: each event of a voice gets
// an eighth to start on, notes on the eighths keep theirs, the others take a
// free eighth beside them or give way, and a rest gives way to a note.

#include "SarvuYdin/aikajana/kahdeksasosaruutu.h"

#include <gtest/gtest.h>

using namespace Rytmikvantisointi;

namespace {

// Events from starts; a negative start is a rest at its absolute value.
QList<Ruutukohta> kohdat(std::initializer_list<double> alut)
{
    QList<Ruutukohta> tulos;
    for (const double a : alut)
        tulos.append({std::abs(a), !std::signbit(a)});
    return tulos;
}

} // namespace

TEST(Kahdeksasosaruutu, Kuviot)
{
    using P = std::optional<double>;
    const P pois = std::nullopt;
    struct Tapaus {
        const char* nimi;
        QList<Ruutukohta> kohdat;
        double loppu;
        double toleranssi;
        QList<P> odotettu;
    } tapaukset[] = {
        {"eighths stay", kohdat({0, 0.5, 1, 1.5}), 2, 1e-6, {0, 0.5, 1, 1.5}},
        {"dotted eighth and sixteenth: two eighths", kohdat({0, 0.75, 1}), 2, 1e-6, {0, 0.5, 1}},
        {"snap: the first stays, the dotted eighth moves on", kohdat({0, 0.25, 1}), 2, 1e-6, {0, 0.5, 1}},
        {"four sixteenths: those on the eighths stay", kohdat({0, 0.25, 0.5, 0.75, 1}), 2, 1e-6,
         {0, pois, 0.5, pois, 1}},
        {"thirty-seconds: those on the eighths stay", kohdat({0, 0.125, 0.25, 0.375, 0.5}), 1, 1e-6,
         {0, pois, pois, pois, 0.5}},
        {"a note on the beat never gives way to one before it", kohdat({0.75, 1}), 2, 1e-6, {0.5, 1}},
        {"a sixteenth rest gives way to the note after it", kohdat({0, -0.5, 0.75, 1}), 2, 1e-6, {0, pois, 0.5, 1}},
        {"a rest gives way when the note has no other eighth", kohdat({-0.5, 0.75, 1}), 2, 1e-6, {pois, 0.5, 1}},
        {"a rest keeps its eighth when the note has another", kohdat({-0.5, 0.75, 1.5}), 2, 1e-6, {0.5, 1, 1.5}},
        {"starts stay inside the bar", kohdat({0, 1.9}), 2, 1e-6, {0, 1.5}},
        {"played a little early or late", kohdat({0.04, 0.47, 1.08}), 2, 0.1, {0, 0.5, 1}},
        {"of two on one eighth the nearer stays", kohdat({0.96, 1.01}), 2, 0.1, {pois, 1}},
        {"of two as near the later stays", kohdat({0.95, 1.05}), 2, 0.1, {pois, 1}},
        {"no room at all", kohdat({0, 0.25}), 0, 1e-6, {pois, pois}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(kahdeksasosille(t.kohdat, t.loppu, t.toleranssi), t.odotettu);
    }
}
