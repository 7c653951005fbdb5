#pragma once
// Bars that hold more or less music than their time signature asks for. Such
// bars are never refused; the user is told, except while a last bar is still
// being written, and never about a melody that has no events at all (a track
// just added, seen as the melody): it is not written yet, not wrong.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QString>
#include <optional>

// An empty bar, or a last bar shorter than a full bar.
bool onKeskeneräinen(const Kappale& kappale, int tahti);
// Whether bar i holds more than its expected length, on its longest track.
// The layout gives such a bar its own line rather than narrowing every line.
bool onYlitäysi(const Kappale& kappale, int tahti);
// `onYlitäysi` of every bar, in order.
QList<bool> ylitäydetTahdit(const Kappale& kappale);
// Whether no bar holds a melody event.
bool onTyhjäMelodia(const Kappale& kappale);
// The melody's length minus the expected length, when bar i is off and not
// unfinished, and the melody is not empty.
std::optional<double> kestoero(const Kappale& kappale, int tahti);
// That difference in words, under the same conditions.
std::optional<QString> kestoselitys(const Kappale& kappale, int tahti);
// A difference in quarter notes (positive: too much) in words: beats, half
// beats or eighths.
QString kestoselitys(const Tahtilaji& tahtilaji, double ero);
// Every bar of every track that is off, melody first, as remarks; an empty
// melody, like an empty extra-track list, gives none.
QList<Epävarmuus> validoiTahdit(const Kappale& kappale);
// A count for the messages: 0 to 2 fraction digits in the current locale.
QString muotoileMäärä(double määrä);
