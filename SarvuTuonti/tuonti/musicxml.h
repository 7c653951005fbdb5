#pragma once
// The MusicXML reader: a partwise score becomes one song with its melody
// part's notes, lyrics and chord symbols, the part's time, key and tempo, the
// title and credits, and the other parts as extra tracks. What the notation
// cannot carry becomes a remark; only four conditions stop the import.

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/musicxmlohitetut.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuTuonti/tuonti/xmlpuu.h"
#include "SarvuYdin/malli/kappale.h"

#include "SarvuYdin/malli/korkeus.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

struct Tuoturaita;

namespace MusicXmlTiedosto {

// A written part's interval to concert pitch, from its "transpose" element.
struct Transponointi {
    int diatoninen = 0;    // letter steps
    int kromaattinen = 0;  // semitones, octave change included

    // The change of the key signature, in fifths: a B-flat part's D major
    // sounds as C major (−2).
    int kvintit() const;
    friend bool operator==(const Transponointi&, const Transponointi&) = default;
};

// The reading state of one part, carried from measure to measure.
struct Stemmatila {
    std::optional<QString> ääni;     // the voice the part's first counted note fixed
    std::optional<QString> viivasto; // the staff the same note fixed
    double jako = 1;                 // divisions per quarter note in force, always > 0
    double tahdinPituus = 4;         // quarter notes of a bar by the time signature in force
    std::optional<int> maali;        // the ending in force
    // What else the measures carry over, so that a change is noticed.
    Transponointi transponointi;
    std::optional<Transponointi> alkutransponointi; // the first one met: the song's key follows it
    std::optional<Sävellaji> sävellaji;    // the concert key in force
    std::optional<QString> tahtilaji;      // the time signature in force, as text
    std::optional<QString> alkutahtilaji;  // the part's first time signature, as text
    // Where the time signature, the key and the tempo change (bar counted
    // from 1, the new one as text), named in one remark each at the end.
    Vaihdot tahtilajinVaihdot;
    Vaihdot sävellajinVaihdot;
    Vaihdot tempojenVaihdot;
    // The bars written in another time signature than the first, with their length in quarter notes.
    QList<std::pair<int, double>> muunTahtilajinTahdit;
    std::optional<double> tempo;           // the first tempo met
    std::optional<Korkeus> sidottu;        // the last note of the bar before, tied on
    // The verse the syllables come from, and the others, per verse number, as text.
    std::optional<QString> säkeistö;
    QMap<qint64, QString> säkeistöt;
    // The marks passed over, by kind, named at the end of the part.
    Ohitetut ohitetut;
    // How the remarks name the part's bars: whether its first measure is a pick-up.
    Tuonti::Tahtinumerointi numerointi;
    // Counts the events of the song as the parts are read; none counts nothing.
    Tuonti::Tapahtumalaskuri* laskuri = nullptr;
};

// The syllable of a note and whether the word goes on after it.
struct Tavu {
    std::optional<QString> tavu;
    bool jatkuu = false;
};

// `lue(…, nimi)`: the song of a score's bytes; `nimi` is the title used when
// the score has none of its own. Throws Syötevirhe. A service's answer is
// text already: its UTF-8 bytes are read with XmlPuu::Koodaus::utf8.
Kappale lue(const QByteArray& tavut, const QString& nimi, XmlPuu::Koodaus koodaus = XmlPuu::Koodaus::ilmoitettu);

// --- Leaf readers of a measure ---

// `sävelnimet`: the step letter (any case) as a pitch name; B is h.
std::optional<Sävelnimi> sävelnimi(const QString& askel);
// `sointuliitteet`: the chord suffix of a harmony kind; none outside the table.
std::optional<QString> sointuliite(const QString& laji);
// `kestot`: the note type as a duration; none for types the notation lacks.
std::optional<Kesto> kesto(const QString& tyyppi);

// `tavu(nuotti, säkeistö)`: the syllable of the verse given; without one,
// of verse 1, else of the note's first lyric. An elision joins its
// syllables into one ("a‿on").
Tavu tavu(const XmlElementti& nuotti, const std::optional<QString>& säkeistö = std::nullopt);
// The verse a part's syllables are read from: "1" where any lyric is verse 1
// (a lyric without number is), else the first lyric's; none without lyrics.
std::optional<QString> ensimmäinenSäkeistö(const XmlElementti& stemma);
// What of a chord symbol the song cannot carry as the score writes it.
struct Sointupoikkeamat {
    std::optional<QString> asteet; // printed degrees ("b9#11") no name carries: the chord sounds without them
    std::optional<QString> laji;   // a kind outside the kind table
};
// `sointu(harmonia)`: the chord of a harmony element. Its kind and degrees
// decide what it sounds, its text how it is named where the text names that
// sound; a kind "none" is no chord ("N.C."). None without a root.
std::optional<Sointu> sointu(const XmlElementti& harmonia, Sointupoikkeamat* poikkeamat = nullptr);
// The verse texts of a note's lyrics beyond the one tavu() reads for
// `säkeistö`, appended to the texts gathered so far, per verse number.
void säkeistötavut(const XmlElementti& nuotti, const std::optional<QString>& säkeistö,
                   QMap<qint64, QString>& säkeistöt);
void tahtiviiva(const XmlElementti& viiva, Tahti& tahti, int numero, Stemmatila& tila,
                QList<Epävarmuus>& huomautukset);
bool onSiirtymämerkki(const XmlElementti& elementti);

// --- Notes ---
// The note readers remark on a bar in the list, or, given the part's
// `ohitetut`, note the bar there, to be named with others of its kind.

// The syllable comes from the verse `säkeistö` (see tavu()).
std::optional<Tapahtuma> tapahtuma(const XmlElementti& nuotti, int numero, double jako,
                                   QList<Epävarmuus>& huomautukset, Ohitetut* ohitetut = nullptr,
                                   const std::optional<QString>& säkeistö = std::nullopt);
Pituus pituus(const XmlElementti& nuotti, int numero, double jako, QList<Epävarmuus>& huomautukset,
              Ohitetut* ohitetut = nullptr);
// The time a note shorter than an eighth takes, in quarter notes (its
// duration, else its type); none for an eighth or longer, or a note whose
// type and duration tell nothing.
std::optional<double> lyhytAika(const XmlElementti& nuotti, double jako);
// The time a note of two or more dots takes, in quarter notes: its
// duration where it is near the written length, else its type with every
// dot; none for a note of fewer dots or of a type outside the table.
std::optional<double> pisteidenAika(const XmlElementti& nuotti, double jako);
Oktaavi oktaavi(qint64 oktaavi, int numero, QList<Epävarmuus>& huomautukset, Ohitetut* ohitetut = nullptr);
// The remark that a note of MusicXML octave `oktaavi` was moved into the notation's range.
void oktaavinSiirto(qint64 oktaavi, int numero, QList<Epävarmuus>& huomautukset, Ohitetut* ohitetut);
// `transponointi(transpose)`: the interval of a "transpose" element.
Transponointi transponointi(const XmlElementti& transpose);
// A written note as it sounds, spelled in the concert key; a note that would
// leave the notation's range moves by octaves into it, with a remark.
void soivaksi(Sävel& sävel, const Transponointi& t, const Sävellaji& sävellaji, int numero,
              QList<Epävarmuus>& huomautukset, Ohitetut* ohitetut = nullptr);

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
// One remark on a part's time signature changes: the song keeps
// `tahtilaji`, and a bar written shorter than it plays as a whole bar with a
// rest at its end, as every bar does. One remark each on its key and tempo
// changes.
void vaihdot(const Stemmatila& tila, const Tahtilaji& tahtilaji, QList<Epävarmuus>& huomautukset);
// The remarks name the bars as `numerointi` does; parts in `sanattomat`
// are known to hold no lyrics, so they are not searched for them; `laskuri`
// counts the events of the tracks kept, each part on its own while it is read.
QList<Tuoturaita> lisäraidat(const QList<const XmlElementti*>& stemmat, const XmlElementti& juuri,
                             const Tahtilaji& tahtilaji, QList<Epävarmuus>& huomautukset,
                             const Tuonti::Tahtinumerointi& numerointi = {},
                             const QSet<const XmlElementti*>* sanattomat = nullptr,
                             Tuonti::Tapahtumalaskuri* laskuri = nullptr);

// `puraPakattu(…)`: the score document inside a compressed MusicXML file.
// Throws Syötevirhe.
QByteArray puraPakattu(const QByteArray& tavut);

} // namespace MusicXmlTiedosto
