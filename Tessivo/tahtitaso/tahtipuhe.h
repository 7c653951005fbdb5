#pragma once
// What the screen reader says of one bar of the editor page: its label (the
// bar's name, lyrics, notes, chords, extra tracks, repeat marks and length
// remark, joined with ": ") and its value (what is selected in it).

#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "Tessivo/editori/muokkaustila.h"

#include <QString>

class Tahtikerros;

QString tahdinPuheNimi(const Tahtiasettelu& tahti, const Kappale& kappale);
QString tahdinPuheArvo(const Tahtikerros& kerros, const Muokkaustila& tila);
