#pragma once
// The bar clipboard: copied bars with their payload on the system clipboard,
// the selected bar range, and copying, pasting, pasting over, duplicating and
// deleting whole bars. Putting the payload on the clipboard and reading it
// back is the editor's; everything here is a value or a song operation.
//
// Copied bars carry no repeat marks, and the last of them no line break. The
// song's operations (`kopioi()`, `liitä()`, …) are
// free functions taking the song first; bar indices outside the song are
// clamped into it.

#include "SarvuYdin/malli/kappale.h"

#include <QByteArray>
#include <QList>
#include <optional>

// A closed range of bar indices, `alku` … `loppu` (both included).
struct Tahtiväli {
    int alku = 0;
    int loppu = 0;

    friend bool operator==(const Tahtiväli&, const Tahtiväli&) = default;
};

size_t qHash(const Tahtiväli& v, size_t siemen = 0);

struct Tahtileike {
    QList<Tahti> tahdit;

    // The clipboard type of the payload.
    static QString tyyppi();

    // The payload: {"tahdit": [...]} with each bar coded as in the song file.
    // Throws JsonKirjoitusvirhe for a real that is not finite.
    QByteArray json() const;
    // `lue(tavut)`: the clipboard held by a payload. Anything on the clipboard may
    // come from another program, so the bars pass the song file's checks and
    // limits and lose their repeat marks as copied bars do. None for a
    // payload that is not such an object, holds a bar the song file would
    // refuse, or holds no bars.
    static std::optional<Tahtileike> lue(const QByteArray& tavut);

    friend bool operator==(const Tahtileike&, const Tahtileike&) = default;
};

// A selected bar range: the bar where the selection started and its moving end.
struct Tahtialue {
    int ankkuri = 0;
    int pää = 0;

    Tahtialue() = default;
    Tahtialue(int ankkuri, int pää) : ankkuri(ankkuri), pää(pää) {}
    // `Tahtialue(väli)`: anchored at the range's start.
    explicit Tahtialue(const Tahtiväli& väli) : ankkuri(väli.alku), pää(väli.loppu) {}

    Tahtiväli alue() const;
    // `laajennettu(askel, tahteja)`: the end moved by a step, kept within the song.
    Tahtialue laajennettu(int askel, int tahteja) const;
    // `rajattu(tahteja)`: the end kept within the song; none when the anchor
    // is not a bar of it.
    std::optional<Tahtialue> rajattu(int tahteja) const;

    friend bool operator==(const Tahtialue&, const Tahtialue&) = default;
};

size_t qHash(const Tahtialue& a, size_t siemen = 0);

// A copy of the bars of the range, without repeat marks, the last one without
// a line break.
Tahtileike kopioi(const Kappale& kappale, Tahtiväli väli);
// Inserts the clipboard's bars before bar `ennen`; returns where they went.
// Notes make a chord sheet a sarvu song; pasting before bar 0 ends the pick-up.
// Every paste restores the track rule. An empty clipboard changes nothing and
// gives none, as does a song without bars for `monista`.
std::optional<Tahtiväli> liitä(Kappale& kappale, const Tahtileike& leike, int ennen);
// `liitäKorvaten(kappale, leike, alkaen)`: the clipboard's bars overwrite the events, chords
// and extra tracks of the bars from `alkaen` on, which keep their line breaks
// and repeat marks; bars beyond the song's end are appended.
std::optional<Tahtiväli> liitäKorvaten(Kappale& kappale, const Tahtileike& leike, int alkaen);
// Inserts a copy of the range right after it; returns the copy's range.
std::optional<Tahtiväli> monista(Kappale& kappale, Tahtiväli väli);
// Deletes the bars of the range; the song keeps at least one, emptied.
void poistaTahdit(Kappale& kappale, Tahtiväli väli);
