// The palettes' previews on the sound output.
#include "Tessivo/tahtitaso/paletinaanet.h"

#include "SarvuSoitin/soitin/aanipalaute.h"

// Both functions hold the sound output by reference, so it must outlive them; a missing track is
// passed on as null.
Paletinäänet Paletinäänet::äänestä(Äänipalaute& ääni)
{
    return Paletinäänet{
        .sävel = [&ääni](int midi, const std::optional<Raitatieto>& raita) { ääni.soitaAinoa(midi, raita ? &*raita : nullptr); },
        .sointu = [&ääni](const Sointu& sointu) { ääni.soitaSointu(sointu, true); },
    };
}
