#pragma once
// The MIDI keyboard in an editor window: notes and chords from it while the
// window is the keyboard's receiver (from every time the window is shown),
// a take recorded in tempo with the played keys heard in the edited track's
// sound, the take's remarks in an alert, and a running take finished and
// written before the window asks whether it may close.

class Dokumentti;
class EditoriOhjain;
class Kappalesivu;
class QBoxLayout;
class QMainWindow;

namespace Midikytkentä {

// Called once by the window's constructor; what it makes belongs to the
// window. `alaosa` is the layout under the page, where the recording
// overlay stands while a take runs.
void kytke(QMainWindow& ikkuna, Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu,
           QBoxLayout& alaosa);

// The window is about to ask about closing: a running take ends and is
// written into the song first, so that the question covers it.
void ennenSulkemista(QMainWindow& ikkuna);

} // namespace Midikytkentä
