#pragma once
// The timed song: every sounding note of every track, the accompaniment, the
// places of the melody's events, the bar starts in playing order and the
// chord changes, each in seconds from the start of the timeline. Built once
// from a song, then only read: playback, the presentation and practice map
// their clock through its queries on every display frame.

#include "SarvuYdin/aikajana/saestys.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/kappaleoletukset.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <optional>

// The tempo limits every tempo of the program is held within, in quarter notes per minute.
namespace Tempo {
inline constexpr double oletus = Kappaleoletukset::varatempo;
inline constexpr double hitain = Kappaleoletukset::alinTempo;
inline constexpr double nopein = Kappaleoletukset::ylinTempo;
// Held within 40 … 200; a value that is not a finite number gives 100.
inline double rajattu(double tempo) { return Kappaleoletukset::rajattuTempo(tempo); }
} // namespace Tempo

class Aikajana {
public:
    // A sounding note of any track.
    struct Soiva {
        int midi = 0;
        double alku = 0;
        double kesto = 0;
        int raita = 0; // 0 is the melody
        Soitin soitin = Soitin::piano;
        double voimakkuus = 1; // 0 … 1

        friend bool operator==(const Soiva&, const Soiva&) = default;
    };

    // A melody event's place (notes and rests alike): its bar, its index in
    // the bar's melody, and its start and length on the timeline in seconds.
    struct Paikka {
        int tahti = 0;
        int indeksi = 0;
        double alku = 0;
        double kesto = 0;

        friend bool operator==(const Paikka&, const Paikka&) = default;
    };

    // The accompaniment notes of one strike that sounds.
    struct SoivaSointu {
        QList<int> midit;
        double alku = 0;
        double kesto = 0;

        friend bool operator==(const SoivaSointu&, const SoivaSointu&) = default;
    };

    // An accompaniment strike, with or without notes.
    struct Säestysisku {
        Sointu sointu;
        Säestysosa osa = Säestysosa::kokonainen;
        double alku = 0;
        double kesto = 0;

        friend bool operator==(const Säestysisku&, const Säestysisku&) = default;
    };

    // A metronome click; `numero` counts the beats of its bar from 1 (the downbeat).
    struct Naksu {
        double alku = 0;
        int numero = 1;

        friend bool operator==(const Naksu&, const Naksu&) = default;
    };

    // A chord change: the chord, its bar, and when it starts and how long it lasts.
    struct Sointuvaihto {
        Sointu sointu;
        int tahti = 0;
        double alku = 0;
        double kesto = 0;

        friend bool operator==(const Sointuvaihto&, const Sointuvaihto&) = default;
    };

    // A beat: its bar and its index in the bar from 0.
    struct Iskukohta {
        int tahti = 0;
        int isku = 0;

        friend bool operator==(const Iskukohta&, const Iskukohta&) = default;
    };

    // A count-in: its clicks from its own start, and its length.
    struct Esisyöttö {
        QList<Naksu> naksut;
        double kesto = 0;

        friend bool operator==(const Esisyöttö&, const Esisyöttö&) = default;
    };

    // How to build a timeline (`init(kappale, tempo, alkaen, raidat, säestysvaihe, säestysrytmi)`).
    struct Asetukset {
        std::optional<double> tempo;      // absent: the song's own, else Tempo::oletus
        int alkaen = 0;                   // the bar to start from
        std::optional<QSet<int>> raidat;  // the tracks that sound; absent: all
        Säestysvaihe säestysvaihe = oletusvaihe;
        Säestysrytmi säestysrytmi = oletusrytmi;
    };

    // The least remaining length in seconds for which a note cut by a start point sounds again.
    static constexpr double uusintaRaja = 0.15;

    // An empty timeline: nothing in it, length 0, 4/4 at the default tempo.
    Aikajana() = default;
    // The song turned into time, from a start bar in playing order.
    Aikajana(const Kappale& kappale, const Asetukset& asetukset);
    // With every setting at its default: all tracks from bar 0.
    explicit Aikajana(const Kappale& kappale);

    QList<Soiva> sävelet;              // ascending `alku`; equal starts keep their building order
    QList<SoivaSointu> soinnut;        // in strike order
    QList<Paikka> paikat;              // every melody event of every played bar, in playing order
    double kokonaiskesto = 0;
    QList<Sointuvaihto> sointuvaihdot; // in time order
    QList<Säestysisku> säestysiskut;   // in time order
    QList<Naksu> naksut;               // empty as built; the recorder fills it

    // Each played bar's start; a bar played more than once keeps its first.
    const QMap<int, double>& tahtienAlut() const { return m_tahtienAlut; }
    double tempo() const { return m_tempo; }
    const Tahtilaji& tahtilaji() const { return m_tahtilaji; }
    double iskunKesto() const { return m_iskunKesto; }
    // One full bar, the length of a count-in.
    double esisyötönKesto() const { return m_esisyötönKesto; }

    // --- Time queries: one binary search each, no allocation. A time outside
    // 0 ≤ t < kokonaiskesto, or not a number, gives none. An entry is in force
    // from 1e-9 s before its start. ---

    // `paikka(hetkellä)`: the melody event sounding at t; none in the gap
    // after a bar's last event.
    std::optional<Paikka> paikka(double t) const;
    // `tahti(hetkellä)`: the bar playing at t.
    std::optional<int> tahti(double t) const;
    // `sointu(hetkellä)`: the index in `sointuvaihdot` of the change in force.
    std::optional<int> sointu(double t) const;
    // `isku(hetkellä)`: the bar at t and the beat of t in it (the pick-up bar
    // counts its beats as in a full bar whose beginning is missing).
    std::optional<Iskukohta> isku(double t) const;
    // `isku(hetkellä, tahdissa)`: the beat of t in bar `tahti`: from the pass
    // playing at t when that is the bar, else from the bar's first start.
    std::optional<Iskukohta> isku(double t, int tahti) const;
    // The same musical position at another tempo (both held within the limits).
    static double vastaavaHetki(double t, double tempo, double uusiTempo);

    // --- Count-in and what sounds from a start point ---

    // The clicks of a count-in before `alku`: a full bar, or when playback
    // starts with the pick-up bar, the part of a bar that the pick-up lacks.
    Esisyöttö esisyöttö(double alku) const;
    // What sounds from `alku` on, moved to start at 0 (after the count-in
    // when asked for); notes cut by the start sound again for what remains of
    // them when that is at least `uusintaRaja`. Places, bar starts, chord
    // changes and strikes are left out.
    Aikajana soivaLoppuosa(double alku, bool esisyötöllä) const;

private:
    struct Tahdinalku {
        int tahti = 0;
        double alku = 0;
    };
    struct Kohotahti {
        double alku = 0;
        double siirtymä = 0; // full bar − pick-up, in seconds
    };

    // 0 ≤ t < kokonaiskesto, and a number.
    bool onAjalla(double t) const;
    // The beat of t in bar `tahti` started at `alku`; none when it is no integer.
    std::optional<int> iskunNumero(double t, int tahti, double alku) const;

    QMap<int, double> m_tahtienAlut;
    QList<Tahdinalku> m_alutJärjestyksessä; // one per played bar, in playing order
    double m_tempo = Tempo::oletus;
    Tahtilaji m_tahtilaji;
    double m_iskunKesto = 60 / Tempo::oletus;
    double m_esisyötönKesto = 4 * 60 / Tempo::oletus;
    std::optional<Kohotahti> m_kohotahti; // only when the timeline starts with the pick-up bar
};
