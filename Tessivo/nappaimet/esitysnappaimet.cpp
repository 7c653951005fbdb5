// The presentation's key map.

#include "Tessivo/nappaimet/esitysnappaimet.h"

#include "SarvuSoitin/soitin/esitysohjain.h"

namespace Esitysnäppäimet {

// Each row's modifiers act as a mask, so the table order decides. Ctrl+Shift+Left masked with Ctrl
// gives Ctrl and meets `alkuun`; plain Left gives no modifier there, fails that row and goes on to
// `edellinenRivi`.
std::optional<Toiminto> toiminto(int näppäin, Qt::KeyboardModifiers muuntimet)
{
    for (const Näppäin& n : taulukko)
        if (n.näppäin == näppäin && (muuntimet & n.muuntimet) == n.muuntimet)
            return n.toiminto;
    return std::nullopt;
}

bool käsittele(Esitysohjain& ohjain, int näppäin, Qt::KeyboardModifiers muuntimet,
               const std::function<void(int)>& siirryRiville)
{
    using Tila = Esitysohjain::Tila;
    const std::optional<Toiminto> t = toiminto(näppäin, muuntimet);
    // An unbound key returns false before the player is touched, so the caller can still pass it
    // on.
    if (!t)
        return false;
    switch (*t) {
    // The count-in counts as playing: a second space during it stops the player instead of
    // starting it again.
    case Toiminto::soitaTaiTauko:
        if (ohjain.tila() == Tila::soi || ohjain.tila() == Tila::esisyöttö)
            ohjain.pysäytä();
        else
            ohjain.soita();
        break;
    case Toiminto::alkuun: ohjain.alusta(); break;
    case Toiminto::edellinenRivi: siirryRiville(-1); break;
    case Toiminto::seuraavaRivi: siirryRiville(1); break;
    case Toiminto::tempoYlös: ohjain.asetaTempo(ohjain.tempo() + tempoaskel); break;
    case Toiminto::tempoAlas: ohjain.asetaTempo(ohjain.tempo() - tempoaskel); break;
    }
    return true;
}

} // namespace Esitysnäppäimet
