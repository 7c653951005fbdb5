#pragma once
// The names of durations, note figures and octaves in the user's language.

#include "SarvuYdin/malli/enumeraatiot.h"

#include <QString>

// `Kesto.nimi`: "Kokonuotti", "Puolinuotti", "Neljäsosa", "Kahdeksasosa".
QString nimi(Kesto kesto);
// `Muoto.nimi`: "Risti", "Neliö", "Ympyrä", "Kolmio", "Vinoneliö".
QString nimi(Muoto muoto);
// `Oktaavi.nimi`: "iso", "pieni", "yksiviivainen", … (lower case, as in "pieni oktaavi").
QString nimi(Oktaavi oktaavi);
