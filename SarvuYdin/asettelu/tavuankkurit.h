#pragma once
// Chords tied to a character of a bar's lyrics: where each syllable starts in
// the bar's lyric text and the estimated beat of a tied character. Keeping
// the ties on their characters when the lyrics change is in
// muokkaus/tavuankkurinsiirto.h.
//
// Positions count user-perceived characters of the bar's lyric text (the text
// of sanat()); beats are quarter notes from the start of the bar.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QStringList>
#include <optional>

// `tavujenMerkkialut(kappale, tahti)`: per melody event of an existing bar,
// where its syllable starts in the bar's lyric text. Events without a syllable
// share the start of the next one.
QList<int> tavujenMerkkialut(const Kappale& kappale, int tahti);

// `tavuankkurinIsku(kappale, tahti, ankkuri)`: the anchored character's share of the
// text laid over the bar, on the nearest half beat, at most the bar's last
// half beat; 0 for an event the bar does not have.
double tavuankkurinIsku(const Kappale& kappale, int tahti, const Tavuankkuri& ankkuri);

// The anchor of a character position in a bar's lyric text, given the events'
// syllable starts. A position on the separator after a syllable ties to the
// next syllable's start; the position just after the last syllable to its last
// character.
std::optional<Tavuankkuri> tavuankkuriKohdassa(int kohta, const QList<int>& alut, const QList<Tapahtuma>& tapahtumat);

// Merges a bar's free chords (one per beat, the last given wins) with its tied
// chords, which take distinct half-beat slots in their order while free slots
// remain and are dropped after that. Sorted by beat.
QList<Tahdinsointu> yhdistäTahdinSoinnut(const QList<Tahdinsointu>& vapaat, const QList<Tahdinsointu>& sidotut,
                                         double kesto);

// The onset of a bar's last melody event; 0 without events. No chord of a
// bar whose lyrics changed stands later.
double viimeisenAlku(const Tahti& tahti);

// The user-perceived characters of a bar's lyric text.
QStringList sanojenMerkit(const Kappale& kappale, int tahti);
