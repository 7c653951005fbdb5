#pragma once
// Bars that hold more or less music than their time signature asks for. Such
// bars are never refused; the user is told, except while a last bar is still
// being written.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QString>
#include <optional>

// An empty bar, or a last bar shorter than a full bar.
bool onKeskeneräinen(const Kappale& kappale, int tahti);
// The melody's length minus the expected length, when bar i is off and not unfinished.
std::optional<double> kestoero(const Kappale& kappale, int tahti);
// That difference in words, under the same conditions.
std::optional<QString> kestoselitys(const Kappale& kappale, int tahti);
// A difference in quarter notes (positive: too much) in words: beats, half
// beats or eighths.
QString kestoselitys(const Tahtilaji& tahtilaji, double ero);
// Every bar of every track that is off, melody first, as remarks.
QList<Epävarmuus> validoiTahdit(const Kappale& kappale);
// A count for the messages: 0 to 2 fraction digits in the current locale.
QString muotoileMäärä(double määrä);
