#pragma once
// Note lengths. Musical time is counted in quarter notes everywhere; two
// lengths are equal when they differ by no more than 1e-6.
//
// The words for length, used with one meaning throughout the code:
// - `kesto`: a duration as a note value (the enum Kesto: whole, half,
//   quarter, eighth), and also the time a bar's melody lasts
//   (Tahti::kesto(), Kappale::odotettuKesto()), in quarter notes;
// - `pituus`: a usable note length, a duration with its dot (Pituus), and
//   the longest track of a bar (Tahti::pituus());
// - `leveys`: the time a note value or an event takes, in quarter notes
//   (leveys(Kesto), Tapahtuma::leveys(), Pituus::leveys()). On the page the
//   same word is a width in points (the layout's widths): the notation lays
//   time out as width.

#include "SarvuYdin/malli/enumeraatiot.h"

#include <QList>
#include <utility>

inline constexpr double kestoToleranssi = 1e-6;

// The length of a duration: whole 4, half 2, quarter 1, eighth 0.5.
constexpr double leveys(Kesto kesto)
{
    switch (kesto) {
    case Kesto::koko: return 4;
    case Kesto::puoli: return 2;
    case Kesto::neljäsosa: return 1;
    case Kesto::kahdeksasosa: return 0.5;
    }
    return 1;
}
// Half and whole notes carry a tail to the end of their time.
constexpr bool onHäntää(Kesto kesto) { return kesto == Kesto::koko || kesto == Kesto::puoli; }
constexpr double leveysYksikköinä(Kesto kesto, bool pisteellinen)
{
    return pisteellinen ? leveys(kesto) * 1.5 : leveys(kesto);
}

// A usable note length: a duration with its dot.
struct Pituus {
    Kesto kesto = Kesto::neljäsosa;
    bool pisteellinen = false;

    constexpr double leveys() const { return leveysYksikköinä(kesto, pisteellinen); }
    friend bool operator==(const Pituus&, const Pituus&) = default;

    // The seven usable lengths, shortest first; the dotted whole is not one.
    static const QList<Pituus>& kaikki();
    // The usable length nearest to a length; ties go to the shorter one.
    static Pituus lähin(double leveys);
};

size_t qHash(const Pituus& pituus, size_t siemen = 0);

// Splits a length greedily into note lengths, longest first, and returns what
// no length covers. A length that is not a multiple of an eighth leaves a
// remainder; 0 or less gives no lengths.
std::pair<QList<Pituus>, double> kestoPituuksiksi(double leveys);
