#pragma once
// The settings a presentation reads when it opens (tempo, count-in,
// accompaniment voicing and rhythm) and writes back when they change, and
// the live layout and practice settings it follows.

#include "SarvuYdin/aikajana/saestys.h"

#include <QString>
#include <optional>

struct Kappale;

namespace Esitysasetukset {

inline const QString tempoAvain = QStringLiteral("tempo");
inline const QString esisyöttöAvain = QStringLiteral("esitys.esisyotto");
inline const QString vaiheAvain = QStringLiteral("esitys.saestysvaihe");
inline const QString rytmiAvain = QStringLiteral("esitys.saestysrytmi");
inline const QString jakopisteAvain = QStringLiteral("midi.jakopiste");
inline const QString tahtejaRivillaAvain = QStringLiteral("asettelu.tahtejaRivilla");
inline const QString tasaisetRivitAvain = QStringLiteral("asettelu.tasaisetRivit");

// The song's own tempo, else the "tempo" setting, else 100; held within 40 … 200.
double alkutempo(const Kappale& kappale);
bool esisyöttö();
Säestysvaihe säestysvaihe();
Säestysrytmi säestysrytmi();
// The split point of practice, a MIDI note; 60 when absent or out of range.
int jakopiste();
// Bars per row for the presentation: none (free rows) below 2.
std::optional<int> tahtejaRivilla();
bool tasaisetRivit();

void tallennaEsisyöttö(bool esisyöttö);
void tallennaVaihe(Säestysvaihe vaihe);
void tallennaRytmi(Säestysrytmi rytmi);

} // namespace Esitysasetukset
