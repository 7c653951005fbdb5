#pragma once
// What every importer shares: the remark list that holds each text once, and
// the key of a key signature given as a count of fifths and a mode.

#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/epavarmuus.h"
#include "SarvuYdin/malli/savellaji.h"

#include <QList>
#include <QString>
#include <optional>

// `lisääEpävarmuus(…, tahti, bundle)`: appends a remark with the given text
// (already looked up with tuontiteksti) and bar, counted from 1, unless a
// remark of the same text is in the list; the bar plays no part in that test.
void lisääEpävarmuus(QList<Epävarmuus>& huomautukset, const QString& viesti,
                     std::optional<int> tahti = std::nullopt);

namespace Tuonti {

// How remarks name bars, the way the page and the remark list do: in a song
// with a pick-up the first bar is the pick-up and the second is bar 1.
struct Tahtinumerointi {
    bool kohotahti = false;

    // The printed number of a bar given as a remark carries it (counted from
    // 1); none for the pick-up.
    std::optional<int> numero(int tahti) const
    {
        if (!kohotahti)
            return tahti;
        return tahti <= 1 ? std::nullopt : std::optional<int>(tahti - 1);
    }
    // The number a sentence about one bar uses: the pick-up counts as 0.
    int tekstissä(int tahti) const { return numero(tahti).value_or(0); }
    // The bar as a list of bars names it: its number, or "kohotahti".
    QString nimi(int tahti) const;
};

// A remark's text about one bar (counted from 1): `teksti` with the bar's
// number as %1 and the other values after it, or, for the pick-up,
// `kohotahdissa`, which takes the other values from %1 on.
template <class... A>
QString tahtiteksti(const Tahtinumerointi& numerointi, int tahti, const char* teksti, const char* kohotahdissa,
                    const A&... muut)
{
    if (const std::optional<int> n = numerointi.numero(tahti))
        return tuontiteksti(teksti, *n, muut...);
    return tuontiteksti(kohotahdissa, muut...);
}

// The remark on drum hits of drums the kit lacks, naming the bars: both
// readers give it.
QString rumpuviesti(const QString& tahdit);

// The remark on tuplets fitted into the notation's lengths, naming the bars:
// both the MusicXML and the MIDI reader give it.
QString ryhmäviesti(const QString& tahdit);
// The remark on notes left out because they came closer than an eighth
// after others, naming the bars: both readers give it.
QString tiheätViesti(const QString& tahdit);

// The key of a key signature: fifths clamped to −7 … 7; a negative count
// spells the root with a flat, other counts with a sharp.
Sävellaji sävellaji(qint64 kvintit, bool molli);
} // namespace Tuonti
