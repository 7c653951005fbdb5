#pragma once
// Evening out the light of a photographed page before it is read. A phone
// photo taken in a room is lit unevenly: a gradient from the window, darker
// corners, the shadow of the one who holds the phone. One threshold for the
// whole page then turns the shade into ink, or the print in the light into
// paper, and the engine's page analysis spends seconds on the dark areas.
// The paper's brightness is estimated on a grid of blocks (the brightest
// pixel of each block, closed so that print and small marks vanish) and
// divided out, so that paper reads white everywhere and the print keeps its
// contrast against it. What lies beside the paper (the desk, a hand, a photo
// on the page) turns white too, but for marks as dark as print. A page whose
// paper is even already (a scan, a screenshot, a rendered PDF page, a photo
// in flat light) is left as it is. A dark surface beside the paper, and a
// dark thing lying on it (a phone, a case), is filled with the paper's
// shade; a shadow across the sheet, which print crosses, never is. A page whose print is lighter than its ground (a sheet
// or a screen in dark mode) is turned round first, so that its print comes
// out dark on light paper; on a sheet printed dark, only its panels of
// light print on a dark ground are turned round, whatever their size.

#include <QImage>

namespace Valontasaus {

// The grey image (Format_Grayscale8) with its light evened, its print dark;
// the image itself when its print is dark and its light even already, or it
// is too small to tell.
QImage tasaa(const QImage& harmaa);

} // namespace Valontasaus
