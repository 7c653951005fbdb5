#pragma once
// The colour-and-shape keyboard. `Muotosymboli` draws one note figure, the
// shape of an octave in a note name's colour, at any size; `Koskettimisto`
// is a piano keyboard of whole octaves whose white keys carry the figure of
// their own note and octave, and which reports each pressed key as a MIDI
// note. The presentation's practice mode plays on it, the note palette shows
// the figure, and the printout's keyboard guide page draws both.

#include "SarvuYdin/malli/enumeraatiot.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QPainter;

struct Muotosymboli {
    Sävelnimi sävelnimi = Sävelnimi::c; // gives the colour
    Oktaavi oktaavi = Oktaavi::yksiviivainen; // gives the shape

    // The figure's 24 × 24 box fills 90 % of the rectangle's smaller side, centred.
    void piirrä(QPainter& piirtäjä, const QRectF& alue) const;
};

struct Koskettimisto {
    // One key, placed in a keyboard of a given size.
    struct Kosketin {
        int midi = 0;
        bool musta = false;
        QRectF alue;
        std::optional<Sävelnimi> sävelnimi; // white keys: the figure's note name
        std::optional<Oktaavi> oktaavi;     // white keys: the figure's octave
        QRectF symboli;                     // white keys: where the figure stands
        QString nimi;                       // the screen reader's label
        QString tunniste;                   // "koskettimisto." and the MIDI note
    };

    QList<Oktaavi> oktaavit; // left to right in list order
    std::function<void(int)> painettu; // called once per key press with its MIDI note

    // The keys for a keyboard of this size: every white key first, then the
    // black keys, which lie on top.
    QList<Kosketin> koskettimet(QSizeF koko) const;
    // The key under a point: a black key before the white key beneath it.
    std::optional<Kosketin> kosketin(QSizeF koko, QPointF kohta) const;
    // Paints the keyboard; keys whose MIDI note is in `alhaalla` are drawn held down.
    void piirrä(QPainter& piirtäjä, QSizeF koko, const QSet<int>& alhaalla = {}) const;
};

// A pointer on a keyboard: a press calls `painettu` with the key under it,
// moving while held never presses again (the gesture stays with its key), and
// the release lets the key up. A press outside every key does nothing.
class Kosketusseuranta {
public:
    explicit Kosketusseuranta(Koskettimisto koskettimisto) : m_koskettimisto(std::move(koskettimisto)) {}
    void paina(QSizeF koko, QPointF kohta);
    void päästä();
    // The key held down, if any, for drawing it down.
    std::optional<int> alhaalla() const { return m_alhaalla; }

private:
    Koskettimisto m_koskettimisto;
    std::optional<int> m_alhaalla;
};
