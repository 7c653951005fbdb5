#pragma once
// A start while another Tessivo runs: its files go to that one. While the
// running Tessivo is too busy to answer, a small window says at once that
// this start waits for it; its Cancel ends the start without effect, and
// after the minute's limit the start ends, saying so.

#include "Tessivo/sovellus/ilmentyma.h"

#include <QStringList>
#include <optional>

// None: this start runs on its own. Otherwise the start ends with the exit
// code given: 0 when the running Tessivo took the files, 1 when it did not
// answer or the user stopped waiting.
std::optional<int> luovutaKäynnissäolevalle(Ilmentyma& ilmentymä, const QStringList& tiedostot);
