#pragma once
// What the program last knew of a song's file: the size and a digest of its
// contents as they were read or written. Before a save the file is compared
// with it, so that a change made meanwhile by another program (or another
// Tessivo) is never overwritten without asking. The contents decide, not the
// time of change: a copy that keeps times can change a file without moving
// its time, and a file only touched is no change.

#include <QByteArray>
#include <QString>

struct Levytila {
    qint64 koko = -1;
    QByteArray tiiviste; // of the contents

    static Levytila tavuista(const QByteArray& tavut);

    // Whether the file at `polku` holds something else now. A file that is
    // gone is no change: saving puts it back and overwrites nobody's work.
    bool muuttunut(const QString& polku) const;

    friend bool operator==(const Levytila&, const Levytila&) = default;
};
