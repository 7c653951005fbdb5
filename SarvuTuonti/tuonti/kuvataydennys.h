#pragma once
// The on-machine half of importing sheet music from photos: the chords and
// syllables printed in the music of every page, joined to the song the
// recognition service made with one remark telling what changed, and the
// numbered extra verses printed below the music.
//
// The two readings are slow and independent: run each in its own worker
// thread. What cannot be read gives nothing; only `keskeytys` stops them
// (Tekstinluku::Peruttu), at the next reading of a piece of the picture.

#include "SarvuTuonti/tuonti/sakeistot.h"
#include "SarvuTuonti/tuonti/sointutaydennys.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuYdin/malli/kappale.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Nuottikuva {

struct KuvanSoinnut {
    QList<Sointutäydennys::Kuvasointu> soinnut;
    QList<Sointutäydennys::Kuvatavu> tavut;
};

// The chords and syllables of all pages of a file, chord rows numbered on
// across pages.
KuvanSoinnut lueSoinnutKuvasta(const QByteArray& tavut, const QString& mimeTyyppi,
                               const Tekstinluku::Keskeytys& keskeytys = {});

// Joins the photo chords and syllables into the song and, when anything
// changed, adds a remark at the end of its remarks naming the bars.
void täydennäSoinnut(Kappale& kappale, const QList<Sointutäydennys::Kuvasointu>& soinnut,
                     const QList<Sointutäydennys::Kuvatavu>& tavut);

// The numbered extra verses of all pages, by number; the first page that has
// a number wins.
QList<Säkeistöt::Säkeistö> lueSäkeistötKuvasta(const QByteArray& tavut, const QString& mimeTyyppi,
                                              const Tekstinluku::Keskeytys& keskeytys = {});

// Bar numbers without repeats, ascending, joined by ", ".
QString tahtiluettelo(const QList<int>& tahdit);

} // namespace Nuottikuva
