#pragma once
// Played time turned into bars: key presses recorded in tempo become melody
// notes and left-hand chords, and timed notes (from a take or a MIDI file)
// are written into bars of allowed lengths. Everything is in quarter notes;
// pure functions of values.

#include "SarvuYdin/malli/epavarmuus.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "SarvuYdin/malli/tahti.h"
#include "SarvuYdin/malli/tahtilaji.h"

#include <QList>
#include <QMap>
#include <optional>

namespace Rytmikvantisointi {

// One recorded key press, in quarter notes from the start of the first
// recorded bar; a press made during the count-in starts below 0.
struct Painallus {
    double alku = 0;
    double loppu = 0;
    int midi = 0;

    friend bool operator==(const Painallus&, const Painallus&) = default;
};

// A timed note: start and length in quarter notes, and its pitch.
struct Ajoitettu {
    double alku = 0;
    double kesto = 0;
    Korkeus korkeus;

    double loppu() const { return alku + kesto; }
    friend bool operator==(const Ajoitettu&, const Ajoitettu&) = default;
};

// How a take is rounded: `selkeä` also closes short gaps and ends the last
// note on a beat; `tarkka` keeps the notes as rounded to the grid.
enum class Pyöristys { selkeä, tarkka };

// The remarks of the quantisation, as source texts of the core package's
// string table (looked up with ydinteksti() where they reach the user).
namespace Huomautus {
inline constexpr const char* alanUlkopuolella = "Sarvujen alan ulkopuolella soitetut sävelet jätettiin pois.";
inline constexpr const char* esisyötönAikana = "Esisyötön aikana soitetut sävelet jätettiin pois.";
inline constexpr const char* yhtäAikaa =
    "Yhtä aikaa soitetuista sävelistä jäi ylin, koska sarvut ovat yksiäänisiä.";
inline constexpr const char* tahdinYli = "Tahdin yli jatkunut sävel jaettiin kahteen.";
inline constexpr const char* eiYhtenäSymbolina =
    "Sävel, jonka kestoa sarvut eivät esitä yhtenä symbolina, jaettiin kahteen.";
inline constexpr const char* yksittäiset =
    "Vasemman käden yksittäiset sävelet ohitettiin, koska sointuun tarvitaan vähintään kaksi säveltä.";
inline constexpr const char* tunnistamaton =
    "Vasemman käden sointua ei tunnistettu, joten se merkittiin kysymysmerkillä.";
inline constexpr const char* samaanKohtaan =
    "Samaan kohtaan osuneista soinnuista jäi pisimpään soinut, koska tahdissa on enintään kaksi sointua.";
inline constexpr const char* eiLuku = "Kesto, joka ei ole luku, jätettiin pois.";
inline constexpr const char* liianPitkä = "Liian pitkä kesto lyhennettiin.";
inline constexpr const char* liikaa = "Kirjoittaminen lopetettiin, koska säveliä ja taukoja tuli liikaa.";
} // namespace Huomautus

// Appends a remark (no bar, source `validointi`) with the looked-up text,
// unless one with that text is there already.
void lisääHuomautus(QList<Epävarmuus>& huomautukset, const char* lähde);
// Appends the remarks that are not in the list yet.
void lisääHuomautukset(QList<Epävarmuus>& huomautukset, const QList<Epävarmuus>& uudet);

// --- Timed notes into bars ---

struct Kirjoitetut {
    QList<Tahti> tahdit;
    bool epätarkka = false; // some note length changed by more than 15 %
    QList<Epävarmuus> huomautukset; // lengths that were not numbers, or too long
};

// `tahdiksi(…, alku, tahtilaji, kestot, jaa)`: the notes, in time order, written
// into bars from `alku`, gaps as rests. With `jaa` a length is split into
// several symbols where needed; without, each note first becomes the longest
// allowed length that fits it. Empty `kestot`: no bars.
Kirjoitetut tahdiksi(const QList<Ajoitettu>& sävelet, double alku, const Tahtilaji& tahtilaji,
                     const QList<Pituus>& kestot, bool jaa);

struct Karsitut {
    QList<Ajoitettu> sävelet;
    bool pudotettu = false; // a note was left out
    QList<double> kohdat;   // where notes were struck together: the later one's start, in time order, each once
    QList<double> alaäänet; // where a note under a held higher one was left out, in time order, each once
};

// How far apart, in quarter notes, the notes of a rolled chord start at
// most: players roll a chord a few hundredths of a quarter a note, programs
// that write an arpeggio out about an eighth of a quarter; no melody the
// notation can write moves this fast.
inline constexpr double rullausväli = 0.2;

// `pudotaPäällekkäiset(…)`: one voice of notes in time order. Notes struck
// together (within a tenth of a quarter) or rolled (each within
// rullausväli of the one before, the earlier still sounding) are a chord,
// whose highest note stays from the chord's first onset. A note held a
// little into the next (legato, by less than about a third of the shorter)
// ends where the next begins, whatever their pitches; so does a held note
// that a higher one enters over, one that a lower note outlasts as a line's
// next note does (starting near its end, not far below, before any higher
// note comes in over it), and one that a broken chord held by the pedal goes
// on from (the notes end together, each starting under the one before). A
// note that comes and goes under a held higher one, or starts under one
// that such a note came and went under, is a lower voice and is left out;
// so is a bass struck under a held note or in the line's rest with the line
// going on over it. Away from notes struck together and notes coming and
// going under another, and from notes an octave or more below the held one,
// the track is one line whose notes ring into the next ones: there a lower
// note that outlasts the held one goes on with the line, however long the
// held one rang.
Karsitut pudotaPäällekkäiset(const QList<Ajoitettu>& sävelet);

// --- Left-hand chords of a take ---

struct Soinnut {
    QMap<int, QList<Tahdinsointu>> tahdeittain; // bar (0 = the first recorded) → its chords in place order
    QList<const char*> huomautukset;            // source texts, possibly repeated
};

// The chord places of a bar: [0], or [0, half a bar] when the bar has an even
// number of beats and half of it is a whole number of quarter notes.
QList<double> sointupaikat(const Tahtilaji& tahtilaji);
// `soinnut(…, tahtilaji, ruutu)`: the left hand's presses grouped into chords,
// recognised, and put on at most two places per bar.
Soinnut soinnut(const QList<Painallus>& painallukset, const Tahtilaji& tahtilaji, double ruutu);

// --- A whole take ---

struct Nauhoiteasetukset {
    Tahtilaji tahtilaji;
    Sävellaji sävellaji;                   // how black keys are spelled
    Pyöristys tila = Pyöristys::selkeä;
    double samanaikaisuus = 0;             // quarter notes within which melody presses count as one
    std::optional<int> jakopiste;          // presses below it are the left hand's chords
    QList<Pituus> kestot = Pituus::kaikki(); // the allowed lengths
};

struct Kvantisoitu {
    QList<Tahti> tahdit;
    QList<Epävarmuus> huomautukset;
};

// `nauhoite(…, tahtilaji, sävellaji, tila, samanaikaisuus, jakopiste, kestot)`:
// the presses of a take as bars of single-voice melody and left-hand chords,
// with what had to be changed as remarks (each text once).
Kvantisoitu nauhoite(const QList<Painallus>& painallukset, const Nauhoiteasetukset& asetukset);

} // namespace Rytmikvantisointi

template <> struct Raakaarvot<Rytmikvantisointi::Pyöristys> {
    static constexpr std::array<std::pair<Rytmikvantisointi::Pyöristys, const char*>, 2> arvot{{
        {Rytmikvantisointi::Pyöristys::selkeä, "selkeä"}, {Rytmikvantisointi::Pyöristys::tarkka, "tarkka"}}};
};
