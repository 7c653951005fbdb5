#pragma once
// The song and the editor state of one window as the bar layer and the bar
// commands change them: an edit runs on copies, the song is written back once
// when it changed (one undo step; the page is laid out anew), and then the
// state, with the geometry of the page as it now is and clamped to the song.

#include "Tessivo/editori/muokkaustila.h"

class Dokumentti;
class EditoriOhjain;

class Muokkaussidos {
public:
    Muokkaussidos(Dokumentti& dokumentti, EditoriOhjain& ohjain) : m_dokumentti(dokumentti), m_ohjain(ohjain) {}

    const Kappale& kappale() const;
    const Muokkaustila& tila() const;

    // Writes a changed song (nothing when it equals the document's), then the
    // state; neither when the document refuses the song, and then false.
    bool kirjoita(const Kappale& kappale, Muokkaustila tila);
    // Only the state.
    void kirjoitaTila(Muokkaustila tila);

    // Takes the words of an open lyrics field into the song first, as a step
    // of their own (Dokumentti::viimeistele()); false when the song refused them.
    bool viimeistele();

    // Runs `muokkaus(Kappale&, Muokkaustila&)` on copies and writes both back;
    // returns what the edit returned. The edit finds an open lyrics field's
    // words in the bar they were typed under; when the song refuses them,
    // nothing runs (a default result).
    template <class Muokkaus>
    auto muokkaa(Muokkaus&& muokkaus)
    {
        using Tulos = std::invoke_result_t<Muokkaus, Kappale&, Muokkaustila&>;
        if (!viimeistele())
            return Tulos();
        Kappale k = kappale();
        Muokkaustila t = tila();
        if constexpr (std::is_void_v<Tulos>) {
            muokkaus(k, t);
            kirjoita(k, std::move(t));
        } else {
            auto tulos = muokkaus(k, t);
            kirjoita(k, std::move(t));
            return tulos;
        }
    }

    Dokumentti& dokumentti() const { return m_dokumentti; }
    EditoriOhjain& ohjain() const { return m_ohjain; }

private:
    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
};
