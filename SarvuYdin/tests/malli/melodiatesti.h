#pragma once
// Shared by the key and song-settings tests: keys, notes by MIDI number and a
// one-bar melody with a chord.

#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/tests/asettelu/sanatesti.h"

namespace melodiatesti {

inline Sävellaji avain(Sävelnimi juuri, std::optional<Etumerkki> etumerkki, Sävellaji::Laatu laatu)
{
    return {juuri, etumerkki, laatu};
}

inline Tapahtuma korkea(int midi)
{
    Sävel s;
    asetaKorkeus(s, *Korkeus::midistä(midi, Kirjoitusasu::ylennys));
    return s;
}

// One bar of the notes, with a C chord on its first beat, in the key.
inline Kappale melodia(const QList<int>& korkeudet, Sävellaji sävellaji = {})
{
    QList<Tapahtuma> tapahtumat;
    for (int m : korkeudet)
        tapahtumat.append(korkea(m));
    Kappale k = sanatesti::kappale({sanatesti::tahti(tapahtumat, {Tahdinsointu{0, *sointuMerkistä(QStringLiteral("C")), {}, {}}})});
    k.sävellaji = sävellaji;
    return k;
}

} // namespace melodiatesti
