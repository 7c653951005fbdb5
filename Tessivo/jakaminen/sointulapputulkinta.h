#pragma once
// What the chord-sheet sheet makes of its text: the song it becomes, or the
// reader's error, and the words its preview shows while there is no song;
// and the text of a photographed or scanned chord sheet, page by page.

#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/jakaminen/kuvatoimitus.h"

#include <QImage>
#include <QList>
#include <QString>
#include <variant>

namespace Sointulappuarkki {

// `tulkinta`: the chord sheet of the text as it stands (untrimmed, no title,
// 4/4), or the reader's error.
std::variant<Kappale, Syötevirhe> tulkinta(const QString& teksti);

// The empty preview: its title and description. Text of spaces alone is not empty.
struct Tyhjätila {
    QString otsikko;
    QString kuvaus;

    friend bool operator==(const Tyhjätila&, const Tyhjätila&) = default;
};
Tyhjätila tyhjätila(const QString& teksti, const Syötevirhe& virhe);

// A delivered picture read, turned into page images and recognised one page
// after the other, each page's words read without language correction; the
// pages' texts are joined by one empty line. The text, or the error to show:
// "Kuvaa ei voitu avata." for data that holds no page, or the first page's
// recognition error (the texts of earlier pages are then dropped). Never
// throws: a reading cancelled through `keskeytys` ends soon with an error
// that no one is meant to see. Slow: a worker thread's work.
std::variant<QString, Syötevirhe> tunnista(const Kuvatoimitus& toimitus,
                                           const Tekstinluku::Keskeytys& keskeytys = {});

} // namespace Sointulappuarkki
