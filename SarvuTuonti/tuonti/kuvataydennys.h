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
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace Nuottikuva {

struct KuvanSoinnut {
    QList<Sointutäydennys::Kuvasointu> soinnut;
    QList<Sointutäydennys::Kuvatavu> tavut;
};

// Hands the pages of a file to `sivulle` as the two readings take them: a
// large page decoded no larger than they shrink it anyway. A file that cannot
// be read gives no pages; only `keskeytys` ends the walk (Tekstinluku::Peruttu).
void käyLuettavatSivut(const QByteArray& tavut, const QString& mimeTyyppi, const Tekstinluku::Keskeytys& keskeytys,
                       const std::function<void(const QImage&)>& sivulle);

// The chords and syllables of a file's pages, read one page after another,
// chord rows numbered on across pages.
class Sointukeräys {
public:
    void lueSivu(const QImage& sivu, const Tekstinluku::Keskeytys& keskeytys);
    const KuvanSoinnut& tulos() const { return m_tulos; }

private:
    KuvanSoinnut m_tulos;
    std::optional<int> m_ylin; // the highest row number so far
};

// The numbered extra verses of a file's pages, read one page after another;
// the first page that has a number wins.
class Säkeistökeräys {
public:
    void lueSivu(const QImage& sivu, const Tekstinluku::Keskeytys& keskeytys);
    // By number.
    QList<Säkeistöt::Säkeistö> tulos() const;

private:
    QList<Säkeistöt::Säkeistö> m_säkeistöt;
    QSet<int> m_numerot;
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
