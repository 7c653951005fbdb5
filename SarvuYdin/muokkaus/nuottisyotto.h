#pragma once
// Notes and rests one event at a time: entering at the cursor, deleting,
// re-pitching, lengthening and shortening, turning a note into a rest and
// moving an event. Like the cursor queries they work on the edited track's
// view of the song; the caller restores the track rule and swaps the track
// back (Kappale::muokkaaRaitaa).
//
// Input at the end of a full bar goes to the next bar; a note entered on a
// rest takes its time from the rests that follow; a note at the end of a full
// last bar opens a new bar; anywhere else the bar simply grows. Rests made to
// fill time are at most a quarter note and never cross a whole quarter. The
// syllables of a bar stay in the bar.
//
// The song's operations (`lisääSävel()`,
// …) are free functions taking the song first. On a song without bars the
// entry and deletion operations change nothing and give (0, 0); operations
// addressed by bar and event ignore indices outside the song.

#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/muokkaus/kohdistin.h"

#include <optional>

// The accidental of an entered note: the entry settings' one, or the one the
// note comes with (a played note keeps its own spelling, a natural one too).
enum class Syötettyetumerkki { asetuksista, eiEtumerkkiä, ylennys, alennus };
// A note's own accidental as the choice; none is a natural note.
Syötettyetumerkki syötettyEtumerkki(std::optional<Etumerkki> etumerkki);

// Enters a note of the given name; an octave not given comes from the entry
// settings, as do the duration and the dot. Makes the song a sarvu song.
// Returns the cursor after the note.
Kohdistin lisääSävel(Kappale& kappale, Sävelnimi sävelnimi, std::optional<Oktaavi> oktaavi,
                     Syötettyetumerkki etumerkki, const Syöttöasetukset& asetukset, Kohdistin kohdistin);
// Enters a rest of the entry settings' length; returns the cursor after it.
Kohdistin lisääTauko(Kappale& kappale, const Syöttöasetukset& asetukset, Kohdistin kohdistin);

// Backspace: deletes the event before the cursor, or the empty bar it stands
// in, or the empty bar before it; returns the new cursor.
Kohdistin poistaEdellinen(Kappale& kappale, Kohdistin kohdistin);
// Forward delete: deletes the event at the cursor; at the end of a bar nothing.
Kohdistin poistaKohdalta(Kappale& kappale, Kohdistin kohdistin);

// `vaihdaKorkeus(kappale, tahti, indeksi, korkeus)`: a note keeps its length and syllable; a
// rest becomes a note with its length and syllable. Makes the song a sarvu song.
void vaihdaKorkeus(Kappale& kappale, int tahti, int indeksi, const Korkeus& korkeus);
// `vaihdaKesto(kappale, tahti, indeksi, kesto, pisteellinen)`: a longer event takes the rests
// after it, as far as the bar overflows; a shorter one leaves rests after it,
// as far as the bar falls short. No event moves to another bar.
void vaihdaKesto(Kappale& kappale, int tahti, int indeksi, Kesto kesto, bool pisteellinen);
// `muutaTauoksi(kappale, tahti, indeksi)`: a note becomes a rest of the same length and syllable.
void muutaTauoksi(Kappale& kappale, int tahti, int indeksi);
// `siirräTapahtuma(kappale, tahdista, indeksistä, kohdistin)`: moves one event, with
// its syllable, to a cursor position; returns the cursor after it. Adds or
// takes no rests.
Kohdistin siirräTapahtuma(Kappale& kappale, int tahdista, int indeksistä, Kohdistin kohdistin);

// The rests that fill `kesto` quarter notes from bar position `alku`: each at
// most a quarter note and ending at or before the next whole quarter. A
// stretch shorter than an eighth note has no rest: a sliver before the next
// whole quarter is skipped and the filling goes on after it, and a remainder
// at the end is dropped.
QList<Tapahtuma> täyttötauot(double alku, double kesto);
