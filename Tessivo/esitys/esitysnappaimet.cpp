// The presentation's key map.

#include "Tessivo/esitys/esitysnappaimet.h"

#include "SarvuSoitin/soitin/esitysohjain.h"

namespace Esitysnäppäimet {

// Turns one key press into one call on the controller or on siirryRiville, and returns whether the
// key was used, so the caller can pass on the rest. Of the modifiers, only Ctrl with the left
// arrow matters.
bool käsittele(Esitysohjain& ohjain, int näppäin, Qt::KeyboardModifiers muuntimet,
               const std::function<void(int)>& siirryRiville)
{
    using Tila = Esitysohjain::Tila;
    switch (näppäin) {
    case Qt::Key_Space:
        // A count-in counts as playing, so Space cancels it.
        if (ohjain.tila() == Tila::soi || ohjain.tila() == Tila::esisyöttö)
            ohjain.pysäytä();
        else
            ohjain.soita();
        return true;
    case Qt::Key_Left:
        if (muuntimet.testFlag(Qt::ControlModifier))
            ohjain.alusta();
        else
            siirryRiville(-1);
        return true;
    case Qt::Key_Right:
        siirryRiville(1);
        return true;
    case Qt::Key_Up:
        ohjain.asetaTempo(ohjain.tempo() + tempoaskel);
        return true;
    case Qt::Key_Down:
        ohjain.asetaTempo(ohjain.tempo() - tempoaskel);
        return true;
    default:
        return false;
    }
}

} // namespace Esitysnäppäimet
