#pragma once
// Extra verses sung to the same notes: each verse appended as a copy of the
// melody's bars carrying the verse's syllables.

#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <QString>

// One numbered verse as recognised or typed.
struct Säkeistöteksti {
    int numero = 0;
    QString teksti;

    friend bool operator==(const Säkeistöteksti&, const Säkeistöteksti&) = default;
};

// `lisääSäkeistötSamoillaNuoteilla(kappale, säkeistöt)`: appends one copy of the song's
// current bars per verse, each starting a line, and returns a remark for every
// verse whose syllables do not match the melody's notes. Changes only `tahdit`.
QList<Epävarmuus> lisääSäkeistötSamoillaNuoteilla(Kappale& kappale, const QList<Säkeistöteksti>& säkeistöt);
