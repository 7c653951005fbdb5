#pragma once
// The beats of a bar at which a chord may stand.

#include "SarvuYdin/malli/kappale.h"

#include <QList>

// `sointupaikat(kappale, tahti)`: the places on the bar's own beat (a dotted
// quarter in compound metres) together with the start of every event,
// ascending and each once; [0] when nothing results.
QList<double> sointupaikat(const Kappale& kappale, int tahti);
// `sointupaikat(kappale, tahti, ruudukko)`: the same on a chosen grid. The
// quarter grid is the bar's own beat; the eighth grid adds the event starts,
// the whole and half grids do not.
QList<double> sointupaikat(const Kappale& kappale, int tahti, Iskuruudukko ruudukko);
