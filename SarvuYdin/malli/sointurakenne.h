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
    // without case, then an entry followed by additions (7b9, m7(#11),
    // 9sus4, maj7no3); none for any other suffix (7alt). Without case an
    // upper-case M never finds a minor chord (M6 is not m6).
    static std::optional<Sointurakenne> liitteelle(const QString& liite);

    // Adds a note, or puts it in place of the plain note of the same letter
    // step (b5 in place of the fifth, b9 of the ninth); a note an earlier
    // alteration set stays beside it (b9 and #9).
    void aseta(const Väli& väli);
    // Puts a suspended note (a second or a fourth) in place of the third.
    void riiputa(const Väli& väli);
    // Leaves out the notes of a letter step (2 the third, 4 the fifth).
    void poista(int kirjaimia);
    // The semitones it sounds above the root, the root's 0 included, each
    // once in ascending order: two structures sound alike when these are equal.
    QList<int> puolisävelet() const;

    friend bool operator==(const Sointurakenne&, const Sointurakenne&) = default;
};

// The interval of a chord degree (1 to 15) as in a dominant chord, moved by
// semitones: 9 is a major ninth, 7 a minor seventh, 11 a perfect eleventh.
Väli asteenVäli(int aste, int muutos = 0);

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
