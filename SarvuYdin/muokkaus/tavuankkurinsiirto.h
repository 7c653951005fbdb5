#pragma once
// Keeping the chords tied to a bar's lyrics on their characters when the
// lyrics change.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QStringList>

// `siirräTavuankkurit(kappale, tahti, vanhatMerkit, vanhatAlut, vanhatSoinnut)`: after bar t got new syllables, keeps the
// chords tied in the text's unchanged beginning and end on their characters
// and frees those tied inside the changed stretch (they keep their beat as a
// share of the bar width). Takes the bar's text as characters, its syllable
// starts and its chords from before the edit; replaces the bar's chords.
void siirräTavuankkurit(Kappale& kappale, int tahti, const QStringList& vanhatMerkit, const QList<int>& vanhatAlut,
                        const QList<Tahdinsointu>& vanhatSoinnut);
