/*
 * Turns the recorder's state and bars into the values the recording overlay draws: status text, a
 * short song, its view, height and scale. The functions keep no state, and the view chosen by
 * näkymä decides the result of korkeus.
 */
#include "Tessivo/midi/nauhoitusesikatselu.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int näytettäviä = 4;
constexpr double esikatseluleveys = 680;

} // namespace

namespace Nauhoitusesikatselu {

QString tilateksti(Nauhoitusohjain::Tila tila, std::optional<int> nykyinenTahti)
{
    switch (tila) {
    case Nauhoitusohjain::Tila::nauhoittaa:
        // Bars come counted from 0, so 2 is shown as 3.
        return tessivoteksti("Nauhoitetaan · tahti %1", QString::number(nykyinenTahti ? *nykyinenTahti + 1 : 1));
    case Nauhoitusohjain::Tila::esisyöttö: return tessivoteksti("Esisyöttö");
    case Nauhoitusohjain::Tila::valmiina:
    case Nauhoitusohjain::Tila::valmis: break;
    }
    return tessivoteksti("Nauhoitus");
}

Kappale kappale(const QList<Tahti>& tahdit, const Tahtilaji& tahtilaji)
{
    Kappale k;
    k.laji = Kappalelaji::sarvu;
    k.tahtilaji = tahtilaji;
    k.sävellaji = Sävellaji{};
    k.tempo.reset();
    // Ten bars give mid(6), the last four; four or fewer pass whole.
    k.tahdit = tahdit.size() > näytettäviä ? tahdit.mid(tahdit.size() - näytettäviä) : tahdit;
    return k;
}

Näkymä näkymä(const QList<Tahti>& tahdit, const std::optional<int>& jakopiste)
{
    const bool sointuja =
        std::any_of(tahdit.cbegin(), tahdit.cend(), [](const Tahti& t) { return !t.soinnut.isEmpty(); });
    return jakopiste && sointuja ? Näkymä::melodia : Näkymä::nuotit;
}

double korkeus(Näkymä näkymä)
{
    return näkymä == Näkymä::melodia ? 94 : 70;
}

double mittakaava(double leveys)
{
    // A width of 340 gives 0.5 and 1020 stops at 1.4; zero or a non-finite width gives 1.
    return std::isfinite(leveys) && leveys > 0 ? std::min(leveys / esikatseluleveys, 1.4) : 1.0;
}

} // namespace Nauhoitusesikatselu
