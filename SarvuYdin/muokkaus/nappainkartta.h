#pragma once
// The editor's key map: every key press of note entry becomes one editor
// command, and the same vocabulary is published as the help rows that the
// keyboard-shortcut window lists, so the help cannot disagree with the keys.
//
// Modifiers follow Qt: the map's Command is Ctrl, Option is Alt and Control
// is Meta. The application turns its key events into Näppäin values; the
// map itself knows nothing of Qt's key codes.

#include "SarvuYdin/malli/enumeraatiot.h"
#include "SarvuYdin/malli/savelkirjaimet.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

// A key as the editor sees it: a typed character or one of the named keys.
struct Näppäin {
    enum class Laji { merkki, vasen, oikea, ylös, alas, enter, välilyönti, poisto, eteenpäinPoisto };

    Laji laji = Laji::merkki;
    QString teksti; // `merkki(Character)`: the one user-perceived character typed; empty for the named keys

    Näppäin() = default;
    Näppäin(Laji laji) : laji(laji) {}
    static Näppäin merkki(const QString& merkki);

    friend bool operator==(const Näppäin& a, const Näppäin& b);
};

size_t qHash(const Näppäin& n, size_t siemen = 0);

// One editor command: the case and its payload.
struct Editorikomento {
    enum class Laji {
        sävel,           // Sävelnimi: enter a note, or re-pitch the selected one
        kesto,           // Kesto: the entry duration
        oktaavi,         // int, +1 or −1: the entry octave, or the selected note's
        kohdistin,       // int, −1 or +1: move the cursor
        etumerkki,       // Etumerkki: switch the entry accidental on or off
        raita,           // int, −1 or +1: the previous or next track
        vaihdaPiste,     // switch the dot of the entry duration
        tauko,           // enter a rest, or turn the selected note into one
        katkaiseTahti,   // split the bar at the cursor
        rivinvaihto,     // switch the line break at the cursor
        poistaEdellinen, // delete before the cursor
        poistaKohdalta,  // delete at the cursor
        vaihdaMoodi,     // switch to chord entry
    };

    Laji laji = Laji::tauko;
    std::variant<std::monostate, Sävelnimi, Kesto, Etumerkki, int> arvo; // made only by the functions below

    static Editorikomento sävel(Sävelnimi nimi) { return {Laji::sävel, nimi}; }
    static Editorikomento kesto(Kesto kesto) { return {Laji::kesto, kesto}; }
    static Editorikomento oktaavi(int suunta) { return {Laji::oktaavi, suunta}; }
    static Editorikomento kohdistin(int askelta) { return {Laji::kohdistin, askelta}; }
    static Editorikomento etumerkki(Etumerkki etumerkki) { return {Laji::etumerkki, etumerkki}; }
    static Editorikomento raita(int suunta) { return {Laji::raita, suunta}; }
    static Editorikomento vaihdaPiste() { return Laji::vaihdaPiste; }
    static Editorikomento tauko() { return Laji::tauko; }
    static Editorikomento katkaiseTahti() { return Laji::katkaiseTahti; }
    static Editorikomento rivinvaihto() { return Laji::rivinvaihto; }
    static Editorikomento poistaEdellinen() { return Laji::poistaEdellinen; }
    static Editorikomento poistaKohdalta() { return Laji::poistaKohdalta; }
    static Editorikomento vaihdaMoodi() { return Laji::vaihdaMoodi; }

    // The payload of type T; none when the command carries another.
    template <class T>
    std::optional<T> arvona() const
    {
        if (const T* p = std::get_if<T>(&arvo))
            return *p;
        return std::nullopt;
    }
    // The number of `oktaavi`, `kohdistin` and `raita`; 0 for the others.
    int määrä() const { return arvona<int>().value_or(0); }

    friend bool operator==(const Editorikomento&, const Editorikomento&) = default;

private:
    Editorikomento(Laji laji) : laji(laji) {}
    template <class T>
    Editorikomento(Laji laji, T arvo) : laji(laji), arvo(arvo) {}
};

size_t qHash(const Editorikomento& k, size_t siemen = 0);

// One row of the keyboard help: its keys, pressed with Control and/or Option
// as the flags say, and the command of each key in the same order.
struct Näppäinohje {
    QList<Näppäin> näppäimet;
    bool ohjaus = false;
    bool optio = false;
    QList<Editorikomento> komennot;

    friend bool operator==(const Näppäinohje&, const Näppäinohje&) = default;
};

size_t qHash(const Näppäinohje& o, size_t siemen = 0);

// `sävel(kirjaimet, merkki)`: the note a typed letter names, whatever its
// case; in English "b" is h and "h" names nothing.
std::optional<Sävelnimi> sävel(Sävelkirjaimet kirjaimet, const QString& merkki);

namespace Näppäinkartta {

// The command of a key in note entry; none when the key means nothing there
// (the editor then leaves it to the system). `muokkain`: Command, Control or
// Option is held; `ohjaus`: Control; `optio`: Option. Shift is no flag: a
// shifted letter arrives upper-case and enters the same note.
std::optional<Editorikomento> komento(const Näppäin& näppäin, bool muokkain, bool ohjaus, bool optio,
                                      Sävelkirjaimet kirjaimet);

// The 14 help rows of note entry in display order, the note letters in the
// given naming. The rows describe; the map also takes the space character
// and upper-case letters, which the rows do not list.
QList<Näppäinohje> ohje(Sävelkirjaimet kirjaimet);

} // namespace Näppäinkartta
