#pragma once
// The import corpus: families of cases made by code (MIDI lines and keys,
// MusicXML chord kinds, chord-sheet photos in every light), each read through
// the same import path a user's file takes. vertaa.sh reads one corpus with
// two builds and lists every case whose verdict differs, so that a change of
// an import rule lands only when nothing that read right before reads wrong.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <vector>

namespace Tuontikorpus {

// One file of the corpus and what a right reading of it gives.
struct Tapaus {
    QString nimi;       // unique within its family, usable as a file name
    QString pääte;      // the file's ending as the import entry chooses by it: "mid", "musicxml", "png"
    QByteArray tavut;
    QJsonObject odotus; // what the family's reader compares against
};

// How one case read.
struct Lukutulos {
    bool oikein = false;
    QString selitys;    // one short line: what was read, what was missed
};

// A family makes its cases and judges a reading of one. Its reading code
// uses only interfaces that both builds of a comparison have (the import
// entry, the song model), since the same reader runs against both.
struct Perhe {
    QString nimi;
    std::function<std::vector<Tapaus>()> tee;
    std::function<Lukutulos(const QByteArray& tavut, const QString& tiedostonimi, const QJsonObject& odotus)> lue;
};

// Families register themselves from their own files with a static Rekisteröinti.
std::vector<Perhe>& perheet();

struct Rekisteröinti {
    explicit Rekisteröinti(Perhe perhe) { perheet().push_back(std::move(perhe)); }
};

} // namespace Tuontikorpus
