#pragma once
// The chord rows of a photographed page of printed music, each chord with its
// x on the page, and the lyric row under each chord row split into syllables
// with their x and continuation hyphens: the photo half that Sointutäydennys
// joins to the song the recognition service made of the same page.
//
// Slow (text recognition): call it from a worker thread.

#include "SarvuTuonti/tuonti/sointutaydennys.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"

#include <QImage>
#include <QList>

namespace Kuvanluku {

struct Tulos {
    QList<Sointutäydennys::Kuvasointu> soinnut;
    QList<Sointutäydennys::Kuvatavu> tavut;
};

// The chords and syllables of one page, chord rows numbered from 0 at the
// top. A page without readable text gives empty lists; only `keskeytys`
// stops it (Tekstinluku::Peruttu).
Tulos lue(const QImage& kuva, const Tekstinluku::Keskeytys& keskeytys = {});

// The syllables of a lyric row's words, left to right, split at hyphens.
QList<Sointutäydennys::Kuvatavu> tavut(const QList<Tekstintunnistus::Sana>& sanat, int rivi);

// A row in which chord symbols are at least half of the words.
bool onSointurivi(const QList<Tekstintunnistus::Sana>& sanat);

} // namespace Kuvanluku
