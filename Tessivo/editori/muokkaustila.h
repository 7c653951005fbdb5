#pragma once
// The editor state of one song window: where the next note goes, what is
// selected, which palette and key handler are in force, which text field is
// open, which track is edited, the entry settings, the MIDI input state and a
// copy of the page's line breaks and bar geometry. Never saved. The song can
// change under it (an edit, undo, a removed track), so the window clamps it to
// the song after every change with sovitaKappaleeseen().
//
// All event indices refer to the edited track's view of the song
// (Kappale::vaihdettu(raita)); bar indices are the same in every view.

#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "SarvuYdin/malli/sointukirjoitus.h"
#include "SarvuYdin/muokkaus/kohdistin.h"
#include "SarvuYdin/muokkaus/midisyote.h"
#include "SarvuYdin/muokkaus/tahtileike.h"
#include "Tessivo/editori/paikkavalinta.h"

#include <QList>
#include <optional>

// The palette under the page and the key handler in force.
enum class Paneeli { sävelet, soinnut };

template <> struct Raakaarvot<Paneeli> {
    static constexpr std::array<std::pair<Paneeli, const char*>, 2> arvot{{
        {Paneeli::sävelet, "sävelet"}, {Paneeli::soinnut, "soinnut"}}};
};

// The selected event: bar and event index on the edited track.
struct Sävelvalinta {
    int tahti = 0;
    int indeksi = 0;
    friend bool operator==(const Sävelvalinta&, const Sävelvalinta&) = default;
};

// A pending track dialog: rename or delete track `raita`.
struct Raitapyyntö {
    enum class Laji { nimeä, poista };
    Laji laji = Laji::nimeä;
    int raita = 0;
    friend bool operator==(const Raitapyyntö&, const Raitapyyntö&) = default;
};

struct Muokkaustila {
    std::optional<Paikkavalinta> valinta; // the chord place: where the next chord goes
    Sointukirjoitus sointukirjoitus;
    std::optional<int> sanatMuokattavana; // the bar whose lyrics field is open
    bool otsikkoMuokattavana = false;     // a title field of the page is being edited
    bool rivijakotila = false;            // line-break mode
    int raita = 0;                        // the edited track: 0 is the melody
    std::optional<Raitapyyntö> raitapyyntö;
    std::optional<Kohdistin> kohdistin;
    std::optional<Sävelvalinta> valittu;
    Paneeli paneeli = Paneeli::soinnut;
    Syöttöasetukset asetukset;
    Midisyöte midisyöte;
    QList<QList<int>> rivijako;           // the bar indices of each line as last laid out
    QList<Tahtiasettelu> tahtiasettelut;  // every laid-out bar of the page
    std::optional<Tahtialue> tahtialue;
    // The chord place that stood when note entry began (a new song starts
    // with one): in note entry it is a leftover of chord entry, and the bar
    // commands pass it by. Any place chosen since is where they act.
    std::optional<Paikkavalinta> jäänytSointupaikka;

    // Clamps every index to the song: a removed edited track falls back to
    // the melody, selections and open fields that name no bar or event any
    // more are cleared, a bar range is shortened, and a cursor outside the
    // song goes to the end of the edited track. A state that fits is left as it is.
    void sovitaKappaleeseen(const Kappale& kappale);

    // Shows another palette: the chord being typed is dropped, and the note
    // palette without a cursor puts it where the melody continues; the chord
    // place standing then is left over from chord entry. Nothing when the
    // palette already shows.
    void asetaPaneeli(Paneeli uusi, const Kappale& kappale);

    // The user chose this chord place (a tap on a chord name, a drop): the
    // bar commands act there in note entry too, even where it is the place
    // left over from chord entry.
    void valitseSointupaikka(const Paikkavalinta& paikka);

    // The entry place: the cursor, or where the melody continues on the
    // edited track.
    Kohdistin syöttöpaikka(const Kappale& kappale) const;

    // The bar of the chord place in force: in chord entry any chord place;
    // in note entry one chosen there, not the one left over from chord entry,
    // so that the commands act at the note cursor instead.
    std::optional<int> sointupaikanTahti() const;

    // The bar the bar commands act on when no range is chosen: that of the
    // chord place in force, else the selected note, else the cursor. Not
    // checked against a song.
    std::optional<int> kohdetahti() const;

    // A bar was inserted at index `tahti`: every place at or after it moves
    // on with its bar, so that the next note goes where it went before.
    void tahtiLisätty(int tahti);
};
