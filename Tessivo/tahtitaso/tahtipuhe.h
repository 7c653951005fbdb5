#pragma once
// What the screen reader says of one bar of the editor page: its label, the
// drawing's own description of the bar (its name, chords, notes with their
// syllables, extra tracks, repeat marks and remark, in the interface
// language), and its value (what is selected in it).

#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "Tessivo/editori/muokkaustila.h"

#include <QString>

class Tahtikerros;

// `raitojenNimet` are those of the page the bar was laid out on.
QString tahdinPuheNimi(const Tahtiasettelu& tahti, const Kappale& kappale, const QStringList& raitojenNimet);
QString tahdinPuheArvo(const Tahtikerros& kerros, const Muokkaustila& tila);
