#pragma once
// The bar commands of an editor window: copy, cut, paste, paste over and
// duplicate whole bars through the bar clipboard, and growing or setting the
// selected bar range. They change a song and an editor state given by the
// caller, who writes the song back once (one undo step) and then the state.
// A command that finds nothing to act on changes nothing at all.

#include "SarvuYdin/muokkaus/tahtileike.h"
#include "Tessivo/editori/muokkaustila.h"

#include <optional>

class Tahtileikepöytä;

// What copying bars to the clipboard came to.
enum class Kopiointitulos {
    kopioitu,
    eiTahtia,      // no bar is selected: nothing happened
    epäonnistui,   // the bars could not be encoded: the clipboard and the song are as they were
};

struct Tahtikomennot {
    Kappale& kappale;
    Muokkaustila& tila;
    Tahtileikepöytä& leikepöytä;

    // `valitutTahdet`: the bars the commands act on: the selected range, else
    // the bar of the chord place, the selected event or the cursor.
    std::optional<Tahtiväli> valitutTahdet() const;

    Kopiointitulos kopioiTahdit();
    // The bars go to the clipboard and out of the song; the cursor stands at
    // the start of the bar that took the first cut bar's place. When the bars
    // cannot be put on the clipboard, none is removed.
    Kopiointitulos leikkaaTahdit();
    // Inserts the clipboard's bars (after the selection, or before the
    // cursor's bar when the cursor stands at its start), or overwrites bars
    // from the first selected one on; the pasted bars become the selection.
    // Nothing when the clipboard holds no readable bars.
    void liitäTahdit(bool korvaten);
    void monistaTahdit();
    void laajennaTahtivalintaa(int askel);
    // `valitseTahdetTähän(tahti)`: the range from the present anchor (or the
    // selected bar, or this bar) to this bar.
    void valitseTahdetTähän(int tahti);
    // False when the bars cannot be encoded; the clipboard then keeps its contents.
    bool kopioiLeikepöydälle(const Tahtileike& leike);

    // `liittämiskohta`: the bar before which a plain paste inserts.
    int liittämiskohta() const;
};
