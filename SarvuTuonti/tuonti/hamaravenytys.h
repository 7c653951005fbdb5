#pragma once
// Stretching the contrast of a dim page before it is read. A page
// photographed in a dim room keeps its paper grey after the light is
// evened (valontasaus.h leaves a dim page lit evenly as it is), and the
// sensor's grain, as strong as in a bright photo, is then a large part of
// the print's contrast: the engine reads the thin strokes (the 7 of E7, the
// # of F#m, the lower bar of an F) as grain or the grain as strokes. The
// grain of the paper is turned white and the print black, while the rim of
// each stroke keeps its grey, so the engine still sees where a thin stroke
// lies. A page whose paper is white already, or has no grain (a scan, a
// rendered page), is left as it is.

#include <QImage>

namespace Hämärävenytys {

// The grey image (Format_Grayscale8) with a dim paper's contrast stretched
// to the full range; the image itself when its paper is bright or clean.
QImage venytä(const QImage& harmaa);

} // namespace Hämärävenytys
