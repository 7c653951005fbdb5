#pragma once
// Page images for recognition: a photograph, a scan or the first pages of a
// PDF as images, and the file name sent with an upload. Both never fail: an
// input that cannot be read gives no images.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace Nuottikuva {

// At most this many pages of a PDF are turned into images.
inline constexpr int enintäänSivuja = 10;
// PDF pages are rendered this many pixels wide.
inline constexpr int sivunLeveys = 2000;
// The most pixels one page image may have (an A4 page has under 6 million);
// a page of absurd proportions is skipped instead of allocated.
inline constexpr qint64 enintäänPikseleitä = 40'000'000;

// The page images of a file's bytes in page order. `mimeTyyppi` names the
// file's type ("application/pdf" for a PDF; anything else is read as an
// image). A photo is turned upright by its orientation tag; only the first
// image of a file that holds several is used.
QList<QImage> kuvat(const QByteArray& tavut, const QString& mimeTyyppi);

// The upload header's file name: the name's ASCII characters, at most 120,
// without control characters.
QString otsakenimi(const QString& nimi);

} // namespace Nuottikuva
