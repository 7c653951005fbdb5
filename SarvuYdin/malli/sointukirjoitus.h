#pragma once
// The chord symbol being typed at the chord place, key by key: only keys that
// can belong to a symbol are taken, at most twelve characters, and on
// confirmation the text becomes a chord or is marked wrong.

#include "SarvuYdin/malli/sointu.h"

#include <QString>
#include <optional>

struct Sointukirjoitus {
    QString teksti;     // typed so far
    bool virhe = false; // the last confirmation failed; any change of the text clears it

    // The most user-perceived characters the text holds.
    static constexpr int enimmäispituus = 12;

    bool onTyhjä() const { return teksti.isEmpty(); }
    // Takes one user-perceived character: first a chord letter (A–H, a–h),
    // then letters, numbers and # ♯ ♭ / + ° ø. False when refused.
    bool lisää(const QString& merkki);
    // Removes the last character; false when there was none.
    bool poista();
    void tyhjennä();
    // The chord, when the tidied text is a proper chord symbol: the buffer is
    // emptied. Otherwise the text stays and `virhe` is set (not for an empty text).
    std::optional<Sointu> vahvista();
    // What vahvista() would give now, without changing the buffer.
    std::optional<Sointu> sointu() const;

    friend bool operator==(const Sointukirjoitus& a, const Sointukirjoitus& b);
};

size_t qHash(const Sointukirjoitus& k, size_t siemen = 0);

// The typed text tidied for recognition: its first character and the one
// after the last "/" upper-cased (am/e → Am/E, bb → Bb).
QString siistittySointumerkki(const QString& teksti);
