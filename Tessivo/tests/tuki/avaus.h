#pragma once
// Opening a song in a test as the user would: the file is read on a worker
// thread, so the test waits for its window (or for the reading to end).

#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "odotus.h"

// The window of the song; nullptr when the file could not be read.
inline DokumenttiIkkuna* avaaJaOdota(TessivoApp& app, const QString& polku)
{
    if (DokumenttiIkkuna* auki = app.avaa(polku))
        return auki;
    Odotus::kunnes([&] { return app.ikkunaTiedostolle(polku) || !app.avataan(); });
    return app.ikkunaTiedostolle(polku);
}
