#pragma once
// The texts of recognised words, for tests that compare what was read.

#include "SarvuTuonti/tuonti/tekstintunnistus.h"

#include <QStringList>

namespace Sanatekstit {

inline QStringList tekstit(const QList<Tekstintunnistus::Sana>& sanat)
{
    QStringList tulos;
    for (const Tekstintunnistus::Sana& s : sanat)
        tulos.append(s.teksti);
    return tulos;
}

} // namespace Sanatekstit
