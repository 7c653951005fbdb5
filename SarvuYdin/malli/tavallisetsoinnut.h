#pragma once
// The chords most common in a key, offered in a row by the chord palette:
// I ii iii IV V V7 vi in major, i iv v V V7 III VI VII in minor.

#include "SarvuYdin/malli/savellaji.h"
#include "SarvuYdin/malli/sointu.h"
#include "SarvuYdin/malli/sointurakenne.h"

#include <QList>
#include <QString>

// `Sävellaji.Aste`: one degree of the list: the interval above the key's root
// and the chord suffix.
struct Aste {
    Väli väli;
    QString liite;

    friend bool operator==(const Aste&, const Aste&) = default;
};

// The degrees for a key's quality, in the palette's order.
const QList<Aste>& asteet(Sävellaji::Laatu laatu);
// `Sävellaji.tavallisetSoinnut`: the chords of those degrees, their roots
// spelled from the key's root as a chord's added notes are (F major: Bb; a♯ major: Dm).
QList<Sointu> tavallisetSoinnut(const Sävellaji& sävellaji);
