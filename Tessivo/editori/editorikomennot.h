#pragma once
// The small commands of the editor window's toolbar, without widgets: which
// items show for the song, the feature level and the editor state; the bar
// that the bar commands act on; adding a bar, repeating a line, line-break
// mode, the switch to the chord view and moving the whole song by semitones.

#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/editori/muokkaustila.h"

#include <optional>

class Dokumentti;
class EditoriOhjain;

// `valittuTahti`: the bar of the chord place, else of the selected note, else
// of the cursor, else of the open lyrics field; none outside the song.
std::optional<int> valittuTahti(const Kappale& kappale, const Muokkaustila& tila);
// `valittuTahtiKertauksessa`: the selected bar lies in a repeat or starts one.
bool valittuTahtiKertauksessa(const Kappale& kappale, const Muokkaustila& tila);

// Which toolbar items show, and whether "Kertaa rivi" can act.
struct Työkalunäkyvyys {
    bool näkymävalitsin = false; // the view picker: sarvu songs only
    bool raidat = false;         // the track menu
    bool rivijako = false;       // the line-break toggle
    bool kertaus = false;        // "Kertaa rivi" / "Poista kertaus"
    bool kertausKäytössä = false;
    bool poistaKertaus = false;  // the repeat button removes a repeat
    friend bool operator==(const Työkalunäkyvyys&, const Työkalunäkyvyys&) = default;
};

Työkalunäkyvyys työkalunäkyvyys(const Kappale& kappale, const Muokkaustila& tila, Ominaisuustaso taso);

// Bars from `ensimmäinenSiirtyvä` on moved to other places (a bar inserted
// or removed before them): an open lyrics field among them closes. Its words
// became a step of their bar before the bars moved, and a field left on its
// old place would stand on another bar once the change is undone.
void suljeSiirtyväSanakenttä(Muokkaustila& tila, int ensimmäinenSiirtyvä);

// The commands that change the song take the words typed into an open
// lyrics field first, as a step of the bar they were typed under, so that
// moving bars never carries them off to another bar; a text that the song
// refuses stops the command, and its alert says why.
class Editorikomennot {
public:
    Editorikomennot(Dokumentti& dokumentti, EditoriOhjain& ohjain) : m_dokumentti(dokumentti), m_ohjain(ohjain) {}

    // "Lisää tahti": after the bar of the chord place in chord entry, else of
    // the cursor (else at the end); the cursor and the selections stay with
    // their bars, an open lyrics field that the new bar moves closes, and in
    // a chord sheet the new bar's lyrics field opens.
    void lisääTahti() const;
    // "Kertaa rivi" / "Poista kertaus" on the line of the selected bar.
    void vaihdaRivinKertaus() const;
    // The line-break toggle; either way the chord place, the selected note
    // and the open lyrics field are cleared.
    void asetaRivijakotila(bool päällä) const;
    // The view picker changed the view: the lyrics-and-chords view brings the
    // chord palette.
    void näkymäVaihtui(Näkymä näkymä) const;
    // `transponoiKappale(puolisävelaskelta)`: the whole song and its key moved
    // as one undo step. False, with the song unchanged, when a note would
    // leave the notation's range (an open field's refused text has its own alert).
    bool transponoiKappale(long long puolisävelaskelta) const;

private:
    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
};
