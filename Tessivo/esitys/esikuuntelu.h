#pragma once
// The key sounds of a presentation: a held MIDI key sounds until released;
// a tap on the on-screen keyboard cuts what sounds and plays its note. The
// shared sound output serves the window; tests record the calls.

class Äänipalaute;

class Esikuuntelu {
public:
    virtual ~Esikuuntelu() = default;
    // A held key, without releasing the others (piano, 0.35).
    virtual void soita(int midi) = 0;
    virtual void päästä(int midi) = 0;
    // A tap: releases every preview, then the note (piano, 0.35).
    virtual void soitaSävel(int midi) = 0;

    // Over the application's sound output.
    static Esikuuntelu& jaettu();
};
