#pragma once
// Chord symbols: recognising a symbol such as C, F#m7, Bb/D or Gsus4, reading
// it into a Sointu, building a chord from its parts and writing its name.
// "B" alone is an h without accidental; h with a flat is written Bb.

#include "SarvuYdin/malli/sointu.h"

#include <QString>
#include <optional>

// `onSointumerkki(teksti)`: whether the whole text is a proper chord symbol.
// Case-sensitive and without trimming.
bool onSointumerkki(const QString& teksti);

// `sointuMerkistä(merkki)`: reads a symbol; none for an empty text or a first
// character that is no chord letter. Everything after the root is accepted:
// an unknown suffix gives the quality `muu`. The symbol pattern is not
// applied; callers that accept only proper symbols test onSointumerkki().
std::optional<Sointu> sointuMerkistä(const QString& merkki);

// `sointuOsista(pohjasävel, etumerkki, liite, basso)`: the quality from the
// suffix, the name with the suffix exactly as passed (c with "maj" is Cmaj).
Sointu sointuOsista(Sävelnimi pohjasävel, std::optional<Etumerkki> etumerkki, const QString& liite,
                    std::optional<Poikkeussävel> basso = std::nullopt);

// `eiSointua()`: the no-chord mark "N.C.", a rest in the accompaniment. It
// keeps the root c that every chord has, but sounds nothing and moves with
// no transposition.
Sointu eiSointua();
bool onEiSointu(const Sointu& sointu);

// The letter of a note in chord names: "B" for h with an accidental, else the upper-case letter.
QString sointukirjain(Sävelnimi sävelnimi, std::optional<Etumerkki> etumerkki);
// The chord letter, "b" or "#", the suffix, and "/" with the bass when there is one.
QString sointunimi(Sävelnimi sävelnimi, std::optional<Etumerkki> etumerkki, const QString& liite,
                   const std::optional<Poikkeussävel>& basso = std::nullopt);
// `Poikkeussävel.nimi`: the note's chord letter followed by "b", "#" or nothing.
QString nimi(const Poikkeussävel& sävel);

// `Sointulaatu.liite`: the quality's standard suffix ("", "m", "7", "m7"; "" for `muu`).
QString liite(Sointulaatu laatu);
// The quality that a suffix names, compared without case; none for any other
// suffix. A suffix starting with an upper-case M is never minor: "M" alone is
// major, and "M7" and the like are left to `muu`.
std::optional<Sointulaatu> laatuLiitteestä(const QString& liite);

// `Sointu.pohjanSävelluokka` and `Poikkeussävel.sävelluokka`: 0 to 11, c = 0.
int pohjanSävelluokka(const Sointu& sointu);
int sävelluokka(const Poikkeussävel& sävel);
