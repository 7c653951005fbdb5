#pragma once
// The interval structure of a chord suffix and the spelled notes it adds to
// the triad. The timeline turns the structure into sounding notes; the layout
// and the drawing show the added notes that carry an accidental.

#include "SarvuYdin/malli/sointu.h"

#include <QList>
#include <QString>
#include <optional>

// An interval above a root: letter steps (2 = a third) and semitones.
struct Väli {
    int kirjaimia = 0;
    int puolisävelet = 0;

    friend bool operator==(const Väli&, const Väli&) = default;
};

struct Sointurakenne {
    QList<Väli> kolmisointu; // the notes of the basic chord above the root
    QList<Väli> lisät;       // the notes added to it

    // The structure of a suffix: an exact entry first, then the suffix
    // without case; none for a suffix outside the table (7sus4, ø7).
    // Without case an upper-case M never finds a minor chord (M6 is not m6).
    static std::optional<Sointurakenne> liitteelle(const QString& liite);

    friend bool operator==(const Sointurakenne&, const Sointurakenne&) = default;
};

size_t qHash(const Väli& v, size_t siemen = 0);
size_t qHash(const Sointurakenne& r, size_t siemen = 0);

// `Sointu.rakenneliite`: the suffix under which the chord's structure is
// found: the quality's standard suffix, or for `muu` the name without its
// root (and without its bass).
QString rakenneliite(const Sointu& sointu);
// `Sointu.rakenne`.
std::optional<Sointurakenne> rakenne(const Sointu& sointu);
// `Sointu.lisäsävelet`: the added notes spelled from the root (C7 adds h♭).
QList<Poikkeussävel> lisäsävelet(const Sointu& sointu);
// `Sointu.merkittävätPoikkeussävelet`: the added notes with an accidental,
// then the chord's own extra notes that are not among them.
QList<Poikkeussävel> merkittävätPoikkeussävelet(const Sointu& sointu);

// How a pitch class (c = 0) is spelled where a letter does not reach it with
// one accidental: c c♯ d d♯ e f f♯ g g♯ a h♭ h.
Poikkeussävel oletuskirjoitus(int sävelluokka);
// The note an interval above a root: the root's letter moved by the letter
// steps, with the accidental that gives the interval's semitones; the default
// spelling where one accidental does not suffice.
Poikkeussävel välinSävel(Sävelnimi pohjasävel, int pohjanSävelluokka, const Väli& väli);
