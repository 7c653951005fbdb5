#pragma once
// The MusicXML reader: a partwise score becomes one song with its melody
// part's notes, lyrics and chord symbols, the part's time, key and tempo, the
// title and credits, and the other parts as extra tracks. What the notation
// cannot carry becomes a remark; only four conditions stop the import.

#include "SarvuTuonti/tuonti/xmlpuu.h"
#include "SarvuYdin/malli/kappale.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct Tuoturaita;

namespace MusicXmlTiedosto {

// The reading state of one part, carried from measure to measure.
struct Stemmatila {
    std::optional<QString> ääni;     // the voice the part's first counted note fixed
    std::optional<QString> viivasto; // the staff the same note fixed
    double jako = 1;                 // divisions per quarter note in force, always > 0
    std::optional<int> maali;        // the ending in force
};

// The syllable of a note and whether the word goes on after it.
struct Tavu {
    std::optional<QString> tavu;
    bool jatkuu = false;
};

// `lue(…, nimi)`: the song of a score's bytes; `nimi` is the title used when
// the score has none of its own. Throws Syötevirhe.
Kappale lue(const QByteArray& tavut, const QString& nimi);

// --- Leaf readers of a measure ---

// `sävelnimet`: the step letter (any case) as a pitch name; B is h.
std::optional<Sävelnimi> sävelnimi(const QString& askel);
// `sointuliitteet`: the chord suffix of a harmony kind; none outside the table.
std::optional<QString> sointuliite(const QString& laji);
// `kestot`: the note type as a duration; none for types the notation lacks.
std::optional<Kesto> kesto(const QString& tyyppi);

Tavu tavu(const XmlElementti& nuotti);
std::optional<Sointu> sointu(const XmlElementti& harmonia);
void tahtiviiva(const XmlElementti& viiva, Tahti& tahti, int numero, Stemmatila& tila,
                QList<Epävarmuus>& huomautukset);
bool onSiirtymämerkki(const XmlElementti& elementti);

// --- Notes ---

std::optional<Tapahtuma> tapahtuma(const XmlElementti& nuotti, int numero, double jako,
                                   QList<Epävarmuus>& huomautukset);
Pituus pituus(const XmlElementti& nuotti, int numero, double jako, QList<Epävarmuus>& huomautukset);
Oktaavi oktaavi(qint64 oktaavi, int numero, QList<Epävarmuus>& huomautukset);

// --- Measures and parts ---

Tahti tahti(const XmlElementti& tahti, int numero, Stemmatila& tila, QList<Epävarmuus>& huomautukset);
std::optional<Tahtilaji> tahtilaji(const XmlElementti& stemma);
Sävellaji sävellaji(const XmlElementti& stemma);
std::optional<double> tempo(const XmlElementti& stemma);

struct Stemmantiedot {
    std::optional<QString> nimi;
    std::optional<int> ohjelma; // General MIDI, from 0
};
Stemmantiedot stemmanTiedot(const XmlElementti& stemma, const XmlElementti& juuri);
// The same from the score's "score-part" elements, gathered once for many parts.
Stemmantiedot stemmanTiedot(const XmlElementti& stemma, const QList<const XmlElementti*>& osaluettelo);
QList<Tuoturaita> lisäraidat(const QList<const XmlElementti*>& stemmat, const XmlElementti& juuri,
                             const Tahtilaji& tahtilaji, QList<Epävarmuus>& huomautukset);

// `puraPakattu(…)`: the score document inside a compressed MusicXML file.
// Throws Syötevirhe.
QByteArray puraPakattu(const QByteArray& tavut);

} // namespace MusicXmlTiedosto
