#include "Tessivo/jakaminen/sointurivi.h"

#include "SarvuTuonti/tuonti/sointulappu.h"

#include <algorithm>

namespace Sointurivi {

QString sarakkeetPitäen(const QString& ennen, const QString& jälkeen)
{
    const qsizetype ero = jälkeen.size() - ennen.size();
    if (ero == 0 || Sointulappu::rivilaji(jälkeen) != Sointulappu::Rivilaji::soinnut)
        return jälkeen;
    // The edited stretch: what lies between the common beginning and the common end.
    qsizetype alku = 0;
    const qsizetype lyhyempi = std::min(ennen.size(), jälkeen.size());
    while (alku < lyhyempi && ennen.at(alku) == jälkeen.at(alku))
        ++alku;
    qsizetype loppu = 0;
    while (loppu < lyhyempi - alku && ennen.at(ennen.size() - 1 - loppu) == jälkeen.at(jälkeen.size() - 1 - loppu))
        ++loppu;
    // Only an edit inside a chord: a typed or deleted space moves the chords on purpose.
    auto onVälejä = [](const QString& t) { return std::ranges::any_of(t, [](QChar c) { return c.isSpace(); }); };
    if (onVälejä(ennen.mid(alku, ennen.size() - loppu - alku)) || onVälejä(jälkeen.mid(alku, jälkeen.size() - loppu - alku)))
        return jälkeen;
    // The spaces after the edited chord, and the chord that follows them.
    qsizetype välit = jälkeen.size() - loppu;
    while (välit < jälkeen.size() && !jälkeen.at(välit).isSpace())
        ++välit;
    qsizetype seuraava = välit;
    while (seuraava < jälkeen.size() && jälkeen.at(seuraava) == u' ')
        ++seuraava;
    if (välit == seuraava || seuraava >= jälkeen.size())
        return jälkeen;
    if (ero < 0)
        return jälkeen.left(välit) + QString(-ero, u' ') + jälkeen.mid(välit);
    const qsizetype pois = std::min<qsizetype>(ero, seuraava - välit - 1);
    return jälkeen.left(välit) + jälkeen.mid(välit + pois);
}

} // namespace Sointurivi
