#pragma once
// The flags of a key press besides its key, as the editor reads them.

struct Näppäinliput {
    bool escape = false;   // Escape was pressed
    bool muokkain = false; // any of Ctrl, Meta, Alt held
    bool ohjaus = false;   // Meta held (the Control of the key map)
    bool optio = false;    // Alt held
    bool vaihto = false;   // Shift held
};
