#pragma once
// The pixel geometry of cutting a photographed chord row into pieces: the page
// as one grey byte per pixel, the band of pixel rows around a chord row, the
// column ranges that hold ink, cuts at columns that are dark below the band,
// a raised superscript split off a piece, and the crop rectangles of pieces.
// All of it is integer arithmetic on one grey page, shared by every chord row.

#include <QImage>
#include <QList>
#include <QRect>

#include <optional>
#include <vector>

namespace Kuvanluku {

// A page as W·H bytes, 0 black to 255 white, the top row first: the byte of
// column x and row y is at x + W·y. `kuva` is the page the pieces are cut from.
struct Harmaasivu {
    QImage kuva;
    int leveys = 0;
    int korkeus = 0;
    std::vector<unsigned char> tavut;

    unsigned char tavu(int x, int y) const { return tavut[size_t(x) + size_t(leveys) * size_t(y)]; }
    bool tumma(int x, int y) const { return tavu(x, y) < 128; }
};

// Pixel columns from `alku` up to `loppu`, exclusive.
struct Sarakeväli {
    int alku = 0;
    int loppu = 0;

    friend bool operator==(const Sarakeväli&, const Sarakeväli&) = default;
};

// Pixel rows from `ylä` (inclusive) to `ala` (exclusive), counted from the top.
struct Kaistale {
    int ylä = 0;
    int ala = 0;

    friend bool operator==(const Kaistale&, const Kaistale&) = default;
};

// The grey page of an image; none for a null image.
std::optional<Harmaasivu> harmaasävyt(const QImage& kuva);
// A grey page made from bytes already grey (W·H of them); its image shows those bytes.
Harmaasivu harmaasivu(int leveys, int korkeus, std::vector<unsigned char> tavut);

// The band of a chord row whose centre `keskiY` (upward from the bottom) and
// height are fractions of the page height `sivunKorkeus`; none for a band of
// four rows or fewer.
std::optional<Kaistale> kaistale(double keskiY, double korkeus, int sivunKorkeus);

// The first row of the lower 45 % of a band.
int jakorivi(Kaistale kaistale);

// The column ranges of a band that hold ink, left to right, the outer 3 % of
// the width on each side left out; ink across a short gap is one range.
QList<Sarakeväli> musteenSarakkeet(int ylä, int ala, const Harmaasivu& sivu);

// A range cut at the columns whose ten pixels just below the band are all
// dark (a stem or a staff line under a chord): none when a third of it is
// dark below, else the runs between them of three columns or more.
QList<Sarakeväli> katkaise(Sarakeväli väli, int ala, const Harmaasivu& sivu);

// A piece alone, or its main part and the raised part right of its last low
// ink (the 7 of a C7 printed as a superscript).
QList<Sarakeväli> erotaYläindeksi(Sarakeväli pala, int ylä, int ala, const Harmaasivu& sivu);

// The crop of a whole piece or main part (two columns of margin each side,
// the band's full height), and of a superscript part (the top 55 % only).
QRect palanRajaus(Sarakeväli pala, Kaistale kaistale);
QRect yläindeksinRajaus(Sarakeväli pala, Kaistale kaistale);

// The page image cut to a rectangle clipped to the page; null when nothing is left.
QImage rajaa(const Harmaasivu& sivu, const QRect& rajaus);

} // namespace Kuvanluku
