#pragma once
// Tuplets of a MusicXML melody. The notation has no triplets, and its
// shortest length is the eighth: a group is written again as the notation's
// lengths that fill the same time, its notes on the nearest eighths, so that
// the bar keeps its length. Notes that no eighth of their own is left for
// join the note before them (their syllable goes with it).

#include "SarvuTuonti/tuonti/xmlpuu.h"
#include "SarvuYdin/malli/tapahtuma.h"

#include <QList>

namespace MusicXmlTiedosto {

class Ryhmä {
public:
    bool onAuki() const { return m_auki; }
    // Whether a note of this time modification belongs to the open group.
    bool jatkuu(const XmlElementti& muutos) const;
    // Opens a group whose first event will stand at `indeksi` of the bar, at position `paikka`.
    void aloita(const XmlElementti& muutos, qsizetype indeksi, double paikka);
    // The time a note of the group takes, in quarter notes: its duration, or
    // its written length shortened by the modification.
    double aika(const XmlElementti& nuotti, double jako, double kirjoitettu) const;
    // An event appended to the bar for the group, taking `aika`.
    void lisää(double aika);
    // Writes the group's events again and closes it; returns the position
    // in the bar after the group.
    double sovita(QList<Tapahtuma>& tapahtumat);

private:
    bool m_auki = false;
    qint64 m_todelliset = 3; // actual-notes
    qint64 m_tavalliset = 2; // normal-notes
    qsizetype m_indeksi = 0;
    double m_paikka = 0;
    QList<double> m_alut; // each event's start from the group's start, as written
    double m_kesto = 0;
};

} // namespace MusicXmlTiedosto
