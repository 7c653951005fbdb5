#pragma once
// The texts of the keyboard help rows as the keyboard-shortcut window shows
// them: a label for each row and a key-cap text for each key.

#include "SarvuYdin/muokkaus/nappainkartta.h"

#include <QString>

// `komennonKuvaus(rivi)`: the label of a row, from its first command ("Kirjoita
// sävel", "Vaihda raitaa", …); the empty text for a row without commands.
QString komennonKuvaus(const Näppäinohje& rivi);

// `näppäinmerkintä(näppäin, ohjaus, optio)`: the key cap: "Meta+" when the row is
// pressed with Control and "Alt+" with Option (the Linux names of ⌃ and ⌥),
// then the key: an arrow, "⏎", "⌫", "⌦", the word for the space bar, or the
// character upper-cased ("-" as the minus sign "−").
QString näppäinmerkintä(const Näppäin& näppäin, bool ohjaus, bool optio);
