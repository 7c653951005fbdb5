#pragma once
// Where a chord goes in a bar: a click in a laid-out bar becomes a place (on a
// syllable, on the beat grid or free), and after a chord has been entered the
// chord place moves on (muokkaus/sijoituksenjatko.h grows the song by a bar at
// its end). Beats are quarter notes from the bar start; x and y are points
// within the laid-out bar.
//
// `Kappale.sijoitus`, `Kappale.seuraavaTavu` and `Kappale.seuraavaSijoitus`
// are free functions taking the song first;
// `Sijoittelutapa.sijoitusIlmanValintaa` is sijoitusIlmanValintaa(tapa).

#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "SarvuYdin/malli/kappale.h"

#include <optional>

// A chord place in the song: a bar and the place in it.
struct Sijoituspaikka {
    int tahti = 0;
    Sointusijoitus sijoitus;
    friend bool operator==(const Sijoituspaikka&, const Sijoituspaikka&) = default;
};

// The place to use when no chord place is selected: none for free placement,
// otherwise beat 0.
std::optional<Sointusijoitus> sijoitusIlmanValintaa(Sijoittelutapa tapa);

// The place for a click at (x, y) in bar `tahti`, laid out as `asettelu`: the
// grid beat at or just before the click (`iskulle`, a quarter step of grace),
// the click's share of the bar width with the nearest half beat (`vapaasti`,
// the box of width `laatikko` kept inside the bar), or the nearest syllable
// start on the clicked text row (`tavulle`; without lyric pieces the nearest
// event's onset).
Sointusijoitus sijoitus(const Kappale& kappale, int tahti, const Tahtiasettelu& asettelu, double x,
                        std::optional<double> y, Sijoittelutapa tapa, Iskuruudukko ruudukko, double laatikko,
                        const Leveys& mitoitus);

// The next syllable start after an anchor in the same bar, in reading order;
// none when there is none or the anchor is not in the bar's lyric pieces.
std::optional<Sointusijoitus> seuraavaTavu(const Kappale& kappale, int tahti, const Tahtiasettelu& asettelu,
                                           const Tavuankkuri& jälkeen, const Leveys& mitoitus);

// Where the chord place moves after a chord was entered at `nykyinen` in bar
// `tahti`: the next grid beat, or the next syllable or event; then the start of
// the next bar; at the end of the song the place stays. None for free
// placement or a bar the song does not have.
std::optional<Sijoituspaikka> seuraavaSijoitus(const Kappale& kappale, int tahti, const Sointusijoitus& nykyinen,
                                               Sijoittelutapa tapa, Iskuruudukko ruudukko,
                                               const std::optional<Tahtiasettelu>& asettelu,
                                               const std::optional<Tahtiasettelu>& seuraavaAsettelu,
                                               const Leveys& mitoitus);
