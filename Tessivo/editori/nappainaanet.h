#pragma once
// The editor's key sounds: typed notes and chords heard through a sound
// output, whose previews follow the setting "äänipalaute" (on unless the user
// turned it off) for as long as the editor lives.

class EditoriOhjain;
class Äänipalaute;

// `ääni` is the shared sound output in the window; it must outlive the editor.
void kytkeNäppäinäänet(EditoriOhjain& ohjain, Äänipalaute& ääni);
