#pragma once
// Chord accompaniment: when a chord is struck and with which hand (the
// rhythm), how much of it sounds (the learning stage, from the root alone to
// the full chord), what one strike plays (the part), and the MIDI notes of a
// chord for each stage and part. The timeline applies them to every chord
// span; practice uses the same notes to know what the player must press.

#include "SarvuYdin/malli/raakaarvo.h"
#include "SarvuYdin/malli/sointu.h"

#include <QList>
#include <QString>
#include <optional>

// When the chords are struck.
enum class Säestysrytmi {
    pito,       // once at each chord change, held to the next one
    tahdinAlku, // as pito, and again at every bar that starts without a chord of its own
    iskut,      // the whole chord on every beat
    kaksiKättä, // as tahdinAlku, the bass hand and the right hand together
    komppi,     // every beat, the bass hand on strong beats and the right hand between
};
// How much of a chord sounds.
enum class Säestysvaihe { pohjasävel, terssi, kolmisointu };
// What one strike plays: the chord as a whole, the bass hand, the right hand, or both hands.
enum class Säestysosa { kokonainen, basso, oikea, molemmat };

template <> struct Raakaarvot<Säestysrytmi> {
    static constexpr std::array<std::pair<Säestysrytmi, const char*>, 5> arvot{{
        {Säestysrytmi::pito, "pito"}, {Säestysrytmi::tahdinAlku, "tahdinAlku"}, {Säestysrytmi::iskut, "iskut"},
        {Säestysrytmi::kaksiKättä, "kaksiKättä"}, {Säestysrytmi::komppi, "komppi"}}};
};
template <> struct Raakaarvot<Säestysvaihe> {
    static constexpr std::array<std::pair<Säestysvaihe, const char*>, 3> arvot{{
        {Säestysvaihe::pohjasävel, "pohjasävel"}, {Säestysvaihe::terssi, "terssi"},
        {Säestysvaihe::kolmisointu, "kolmisointu"}}};
};

// `Säestysrytmi.oletus` and `Säestysvaihe.oletus`.
inline constexpr Säestysrytmi oletusrytmi = Säestysrytmi::pito;
inline constexpr Säestysvaihe oletusvaihe = Säestysvaihe::kolmisointu;

// The names shown to the user, in the user's language.
QString nimi(Säestysrytmi rytmi);
QString nimi(Säestysvaihe vaihe);
// `Säestysosa.odotettuVaihe`: the stage a part implies: the bass hand plays the root alone.
std::optional<Säestysvaihe> odotettuVaihe(Säestysosa osa);

// `Sointu.pohjaMidi`: the root in the octave from MIDI 48 (c 48 … h 59), moved by its accidental.
int pohjaMidi(const Sointu& sointu);
// `Sointu.bassoMidi`: the slash bass as the nearest note of its pitch class
// strictly below the root (an octave below when it is the root's own class).
std::optional<int> bassoMidi(const Sointu& sointu);
// `Sointu.bassokäsi`: the bass hand's note: the slash bass, else the root an octave down.
int bassokäsi(const Sointu& sointu);

// The three ways to ask for a chord's notes. `Sointu.midit` (the chord as its
// structure gives it, root first; empty for a suffix without a structure)
// keeps the name; `midit(vaiheessa)` and `midit(…, vaiheessa)` are told
// apart by their arguments.
QList<int> midit(const Sointu& sointu);
QList<int> midit(const Sointu& sointu, Säestysvaihe vaihe);
QList<int> midit(const Sointu& sointu, Säestysosa osa, Säestysvaihe vaihe);

// One strike of a chord span, in quarter notes from the bar start.
struct Säestyslyönti {
    double alku = 0;
    double loppu = 0;
    Säestysosa osa = Säestysosa::kokonainen;
    QList<int> midit;

    friend bool operator==(const Säestyslyönti&, const Säestyslyönti&) = default;
};

// A chord sounding in a bar from `alku` to `loppu`, in quarter notes from the bar start.
struct Sointujakso {
    Sointu sointu;
    double alku = 0;
    double loppu = 0;
};

// What the strike plan needs of the bar and the playback settings.
struct Lyöntiasetukset {
    double siirtymä = 0; // the part of a full bar that the pick-up bar lacks, else 0
    double isku = 1;     // the beat in quarter notes
    int iskuja = 4;      // beats per bar
    Säestysrytmi rytmi = Säestysrytmi::pito;
    Säestysvaihe vaihe = Säestysvaihe::kolmisointu;
};

// The strikes of one chord span: at its start and, for `iskut` and `komppi`,
// on every beat line of a full bar after it. A strike without notes is kept.
QList<Säestyslyönti> lyönnit(const Sointujakso& jakso, const Lyöntiasetukset& asetukset);
