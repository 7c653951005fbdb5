#pragma once
// One laid-out bar: its place and size on the page, its lanes, the slot of
// every event, its lyric pieces, its chord slots and its repeat and ending
// marks, in points; positions inside the bar count from its top-left corner.
// Built by Sivuasettelu and never changed afterwards; the queries here answer
// where a beat lies, which beat or slot lies under a point, which lane a track
// has and where a chord placement is drawn.

#include "SarvuYdin/asettelu/leveys.h"
#include "SarvuYdin/asettelu/tekstirivitys.h"
#include "SarvuYdin/malli/sointu.h"
#include "SarvuYdin/malli/tahti.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

struct Tahtiasettelu {
    // An event's slot.
    struct Paikka {
        int indeksi = 0;        // index of the event in its track's list
        Tapahtuma tapahtuma;
        double isku = 0;        // start beat
        double x = 0;           // left edge within the bar
        double leveys = 0;
        QStringList tavurivit;  // the syllable's lines as drawn, top to bottom
        double tavuKoko = 0;    // their font size

        friend bool operator==(const Paikka&, const Paikka&) = default;
    };

    // An extra track's lane in the bar (or the melody's, from kaista()).
    struct Raitakaista {
        int raita = 0;          // track number: 1 for the first extra track
        double y = 0;           // top of the lane within the bar
        QList<Paikka> paikat;

        friend bool operator==(const Raitakaista&, const Raitakaista&) = default;
    };

    // The identity of a chord slot within its bar: chords on one beat are told
    // apart by their order.
    struct Sointutunniste {
        double isku = 0;
        int toisto = 0;
        friend bool operator==(const Sointutunniste&, const Sointutunniste&) = default;
    };

    // A chord's slot.
    struct Sointupaikka {
        Sointu sointu;
        double isku = 0;        // the chord's beat
        double x = 0;           // left edge of the chord box within the bar
        double leveys = 0;      // the box width
        double nimenLeveys = 0; // the name width, at least 30
        Sijoittelutapa tapa = Sijoittelutapa::iskulle;
        int toisto = 0;         // how many earlier chords of the bar share the beat

        Sointutunniste tunniste() const { return {isku, toisto}; }

        friend bool operator==(const Sointupaikka&, const Sointupaikka&) = default;
    };

    int indeksi = 0;            // the bar's index in the song
    double x = 0;
    double y = 0;
    double leveys = 0;
    double korkeus = 0;         // the same for every bar of a page
    double yksikkö = 0;         // width of a quarter note in this bar
    bool epävarma = false;      // the bar carries a remark
    double sisennys = 0;        // left margin: the first event starts here
    bool kertausAlkaa = false;
    std::optional<int> kertausLoppuu;
    std::optional<int> maali;
    bool maaliAlkaa = false;    // an ending bracket starts in this bar
    bool maaliLoppuu = false;   // … ends in this bar
    std::optional<double> sävelraitaY; // absent in the chord view
    double tavuraitaY = 0;
    double tavuraitaKorkeus = 0;
    double sointuraitaY = 0;
    QList<Tekstipala> tekstipalat; // lyrics flowed over the bar: chord view with even lines only
    QList<Paikka> paikat;          // one per melody event
    QList<Raitakaista> lisäkaistat;
    QList<Sointupaikka> soinnut;
    std::optional<Sointu> toistomerkki; // chord view: the chord this bar only repeats
    std::optional<QString> kestoselitys; // a marked bar's length remark

    // Two layouts of a bar are equal when every field is: the bar is drawn
    // the same (a page repaints only the rows whose bars changed).
    friend bool operator==(const Tahtiasettelu&, const Tahtiasettelu&) = default;

    // --- Queries; they use the melody slots only ---

    // `xIskulla(isku)`: inside an event's time, in proportion within its (possibly
    // widened) slot; past the last slot on at the bar's unit from its right
    // edge; before the bar's start on from the margin.
    double xIskulla(double isku) const;
    // `isku(x)`: the inverse.
    double isku(double x) const;
    // The last slot starting at or before x; the first one left of every slot.
    std::optional<Paikka> paikka(double x) const;
    // Track 0: the melody lane (none in the chord view); track k: its lane.
    std::optional<Raitakaista> kaista(int raita) const;
    // `xSijoituksella(sijoitus, mitoitus)`: where a chord with that placement is drawn: on
    // its anchored character when the bar has lyric pieces, else at its share
    // of the width, else at its beat. Neither clamped nor spread.
    double xSijoituksella(const Sointusijoitus& sijoitus, const Leveys& mitoitus) const;
    // The beat under x on the nearest half beat, within 0 … max(kesto − ½, 0).
    double arvioituIsku(double x, double kesto) const;
    // The repeat marks in words, for the screen reader.
    QStringList kertauskuvaus() const;

    // Spreads chord slots so that they keep gaps of 2 and stay within the bar
    // width less its right margin where they can; ordered by x. Chords too wide
    // for the bar never overlap but run past the margin.
    static QList<Sointupaikka> levitä(const QList<Sointupaikka>& soinnut, double leveys, double loppu);

    // The lyric rows a bar needs in even lines: flowed over the cell
    // (`virtaava`, the chord view), or the most that one note's syllable wraps
    // into under its own time, at least 1. Flowed text counts no more than
    // `enintään` rows, for a view that shows no more.
    static int tekstirivejä(const Tahti& tahti, double ruutu, double yksikkö, bool virtaava, const Leveys& mitoitus,
                            int enintään = std::numeric_limits<int>::max());
};

size_t qHash(const Tahtiasettelu::Sointutunniste& tunniste, size_t siemen = 0);

// How a syllable is set under a note whose slot is `leveys` wide in even lines:
// wrapped with words whole and shrunk to fit, down to size 10; when even that
// is too big, an eighth note keeps its lines at 10 (the page cuts them where
// they would reach another text), and a longer note breaks its words at the
// page's size.
struct Tavuasettelu {
    QStringList rivit;
    double koko = 0;
    bool kokonaan = true; // its words whole at the page's size, within the slot
    // Each row's width at the measurer's reference size, where the cut found
    // it without setting the row (Tekstirivitys::rivitäMitaten()) or the
    // rows are left for the bar to cut (an eighth's); else empty.
    QList<double> mitat;
};
Tavuasettelu tasarivienTavu(const Tapahtuma& tapahtuma, double leveys, const Leveys& mitoitus);
// The same when the syllable shows whole at the page's size; none when it
// does not, and then nothing is set smaller or cut: a fitting that only asks
// whether syllables fit need not cut a long one at every width it tries.
std::optional<Tavuasettelu> kokonainenTavu(const Tapahtuma& tapahtuma, double leveys, const Leveys& mitoitus);
