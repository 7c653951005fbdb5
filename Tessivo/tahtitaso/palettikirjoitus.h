#pragma once
// How the palettes beside the page change the song and the editor state: a
// copy of each is edited, the song is written once (one undo step; an equal
// song is no write) and the state, fitted to the new song, after it. A song
// that the document refuses leaves the state as it was too.

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"

#include <utility>

template <class Muokkaus>
void muokkaaPaletista(Dokumentti& dokumentti, EditoriOhjain& ohjain, Muokkaus&& muokkaus)
{
    Kappale kappale = dokumentti.kappale();
    Muokkaustila tila = ohjain.tila();
    std::forward<Muokkaus>(muokkaus)(kappale, tila);
    tila.sovitaKappaleeseen(kappale);
    if (dokumentti.asetaKappale(kappale))
        ohjain.asetaTila(tila);
}
