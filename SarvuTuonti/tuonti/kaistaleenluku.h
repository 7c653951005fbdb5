#pragma once
// A photographed chord row read again from its pixels: its band is cut into
// pieces (kaistaleet.h), all pieces are read together enlarged in one
// composite picture, each piece is read once more on its own behind a drawn
// label word, and the two readings are merged into chord texts with their x
// on the page. Every failure inside only removes candidates.
//
// Slow (text recognition): call it from a worker thread.

#include "SarvuTuonti/tuonti/kaistaleet.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"

#include <QImage>
#include <QList>
#include <QString>

namespace Kuvanluku {

// A chord text, or the start of one, and the centre of its piece as a
// fraction of the page width.
struct Ehdokas {
    QString teksti;
    double x = 0;

    friend bool operator==(const Ehdokas&, const Ehdokas&) = default;
};

// A piece of the composite picture.
struct Pala {
    QImage kuva;
    int x0 = 0;          // its left edge in the composite, set when it is drawn
    double sivunX = 0;   // the whole piece's centre as a fraction of the page width
    bool yläindeksi = false;
};

// The band height above which a band is scaled down before it is enlarged,
// so that the pictures shown to the recogniser stay of a bounded size.
inline constexpr int enintäänKaistaleenKorkeus = 160;
// The most pixels of one composite or labelled picture.
inline constexpr qint64 enintäänKoosteenPikseleitä = 40'000'000;
// The label word drawn before a piece, and its font family.
inline constexpr const char* merkintä = "Sointu";
inline constexpr const char* merkinnänFontti = "Nimbus Sans";

// The candidates of the chord row centred at `keskiY` (upward from the
// bottom) with `korkeus` (fractions of the page height), sorted by x; pieces
// that end at or left of `vasenRaja` (a fraction of the page width) are left out.
// `keskeytys` stops it (Tekstinluku::Peruttu).
QList<Ehdokas> lueKaistale(const Harmaasivu& sivu, double keskiY, double korkeus, double vasenRaja,
                           const Tekstinluku::Keskeytys& keskeytys = {});

// Look-alike characters the recogniser gives (Cyrillic capitals, superscript
// digits, music sharp and flat) replaced by the chord characters.
QString normalisoi(const QString& teksti);

// The longest start of a text that is a chord symbol; empty when none is.
QString sointuAlku(const QString& teksti);

// All pieces read in one composite picture.
QList<Ehdokas> lueKooste(const Harmaasivu& sivu, const QList<Sarakeväli>& palat, int ylä, int ala,
                         const Tekstinluku::Keskeytys& keskeytys = {});
// Each piece read on its own behind the label.
QList<Ehdokas> lueMerkityt(const Harmaasivu& sivu, const QList<Sarakeväli>& palat, int ylä, int ala,
                           const Tekstinluku::Keskeytys& keskeytys = {});
// The tokens read after the label when the images (a piece and possibly its
// superscript) are drawn behind it; none when the label was not found.
QStringList lueMerkinnällä(const QList<QImage>& kuvat, const Tekstinluku::Keskeytys& keskeytys = {});

} // namespace Kuvanluku
