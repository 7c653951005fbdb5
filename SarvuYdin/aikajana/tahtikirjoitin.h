#pragma once
// Writing played time as bars: each length is cut greedily into the longest
// allowed lengths that fit what is left of the bar, bars close as they fill,
// and a note that does not fit becomes several notes of the same pitch (the
// notation has no ties).

#include "SarvuYdin/aikajana/rytmikvantisointi.h"

class Tahtikirjoitin {
public:
    // Input from outside (a MIDI file) shares this code: one write covers at
    // most this many quarter notes, and one writer at most this many events.
    static constexpr double enimmäiskesto = 10000;
    static constexpr qsizetype enimmäistapahtumat = 200000;

    // `kestot` should not be empty; without lengths nothing is written.
    Tahtikirjoitin(const Tahtilaji& tahtilaji, const QList<Pituus>& kestot);

    // `kirjoita(…, kesto)`: a note of that pitch, or a rest, lasting `kesto`
    // quarter notes from where the previous write ended. Less than one grid
    // step writes nothing.
    void kirjoita(const std::optional<Korkeus>& korkeus, double kesto);
    // Fills the bar being written with rests and closes it.
    void viimeistele();

    const QList<Tahti>& tahdit() const { return m_tahdit; }
    // The shortest allowed length.
    double ruutu() const { return m_ruutu; }
    // The allowed length written for a span: the longest that fits, else the shortest.
    Pituus pituus(double span) const;
    // Lengths refused or shortened, and the event limit reached.
    const QList<Epävarmuus>& huomautukset() const { return m_huomautukset; }

private:
    void suljeTahti();

    double m_tahdinPituus = 4;
    QList<Pituus> m_pituudet; // longest first
    double m_ruutu = 0.5;
    QList<Tahti> m_tahdit;
    QList<Tapahtuma> m_nykyiset;
    double m_kohta = 0;
    qsizetype m_tapahtumia = 0;
    QList<Epävarmuus> m_huomautukset;
};
