#pragma once
// The settings window's sections of the key sound and of the MIDI keyboard,
// each control bound straight to its settings key and following changes of
// it made elsewhere (the editor's MIDI menu writes the same keys).

class QGroupBox;
class QWidget;

// "Ääni": the toggle "Koskettimen äänipalaute" over "äänipalaute"; a change
// by the user also switches the shared sound output's previews at once.
QGroupBox* ääniosio(QWidget* vanhempi);

// "MIDI-kosketin": the picker "Syöttö" over "midi.tila" (the split mode
// where the feature level offers it or while it is in force) and, in the
// split mode, the picker "Jakopiste" over "midi.jakopiste" with the MIDI
// menu's split points.
QGroupBox* midiosio(QWidget* vanhempi);
