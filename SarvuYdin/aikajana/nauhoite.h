#pragma once
// The buffer of a take from the MIDI keyboard: key messages with their times
// on the sound output's clock go in, key presses in quarter notes from the
// start of the first recorded bar come out, and it tells when the take should
// end (two silent bars, or the longest take).

#include "SarvuYdin/aikajana/rytmikvantisointi.h"
#include "SarvuYdin/muokkaus/midisyote.h"

#include <QList>
#include <QMap>
#include <optional>

class Nauhoite {
public:
    static constexpr int enimmäistahdit = 128; // the longest take in bars
    static constexpr int hiljaisetTahdit = 2;  // the silent bars after which a take ends

    // `alku`: the clock time in seconds at which the first recorded bar begins.
    Nauhoite(double alku, double tempo, const Tahtilaji& tahtilaji);

    double alku() const { return m_alku; }
    double tempo() const { return m_tempo; }
    const Tahtilaji& tahtilaji() const { return m_tahtilaji; }
    // Keys held now, each with the clock time it went down.
    const QMap<int, double>& painetut() const { return m_painetut; }
    // Finished presses, in the order they finished.
    const QList<Rytmikvantisointi::Painallus>& valmiit() const { return m_valmiit; }
    // The time of the latest message that changed the buffer.
    std::optional<double> viimeisin() const { return m_viimeisin; }

    // A clock time in quarter notes from the start of the first recorded bar.
    double neljäsosina(double aika) const;
    // Records a key going down or up at a clock time. A release of a key that
    // is not held changes nothing; a second press of a held key first ends
    // the earlier press. A time that is not a finite number is ignored.
    void käsittele(const MidiViesti& viesti, double aika);
    // Every press so far, held keys ending at `nyt`, in order of start.
    QList<Rytmikvantisointi::Painallus> keskeneräiset(double nyt) const;
    // The same, at the end of the take.
    QList<Rytmikvantisointi::Painallus> päätä(double nyt) const { return keskeneräiset(nyt); }
    // Whether two bars of silence have passed (never while a key is held).
    bool hiljaisuusTäynnä(double nyt) const;
    // Whether the take has reached its longest length.
    bool täynnä(double nyt) const;

private:
    double tahdinKesto() const;

    double m_alku;
    double m_tempo;
    Tahtilaji m_tahtilaji;
    QMap<int, double> m_painetut;
    QList<Rytmikvantisointi::Painallus> m_valmiit;
    std::optional<double> m_viimeisin;
};
