#pragma once
// The keys that close a single window beside the songs (settings, the guide,
// the shortcut list): Esc and the desktop's own close keys (Ctrl+W), as in
// the song window and the presentation.

class QWidget;

// `suljeNäppäimillä(ikkuna)`: Esc and the close keys close `ikkuna` while
// it is the active window; an open list or menu inside it takes its Esc first.
void suljeNäppäimillä(QWidget& ikkuna);
