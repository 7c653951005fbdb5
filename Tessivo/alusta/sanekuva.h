#pragma once
// The picture of a scanned page from the frames the scanner sends: one frame
// of grey or of red-green-blue samples, or three frames of one colour each;
// samples of 1, 8 or 16 bits.

#include <QByteArray>
#include <QImage>
#include <QList>

class Syötevirhe;

struct Sanekehys {
    enum class Laji { harmaa, rgb, punainen, vihreä, sininen };
    Laji laji = Laji::harmaa;
    int syvyys = 8;            // bits per sample
    int tavujaRivillä = 0;
    int pikseleitäRivillä = 0;
    QByteArray tavut;          // whole lines; a broken last line is dropped
};

namespace Sanekuva {

// The page: grey frames give a grey picture, the others a colour one. Throws
// Syötevirhe for a depth or a frame size it cannot read, or for no lines.
QImage kuva(const QList<Sanekehys>& kehykset);

// The error of a frame format or depth that cannot be read.
Syötevirhe tuntematonMuoto();

} // namespace Sanekuva
