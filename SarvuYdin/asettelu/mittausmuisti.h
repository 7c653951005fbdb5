#pragma once
// A measurer that remembers what it has measured, for the span of one layout.
// A page measures every syllable and chord name many times over (the widths,
// the minimum and grid units, every fitting attempt, every chord slot), mostly
// the same few texts; a measurer that sets real type pays for each call.
//
// Not for sharing between threads: one layout makes one, uses it on its own
// thread and drops it.

#include "SarvuYdin/asettelu/tekstimittari.h"

#include <QHash>
#include <memory>

class Mittausmuisti : public Tekstimittari {
public:
    explicit Mittausmuisti(std::shared_ptr<const Tekstimittari> mittari) : m_mittari(std::move(mittari)) {}

    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        QHash<QString, double>& muisti = tyyli == Tekstityyli::tavu ? m_tavut : m_soinnut;
        const auto kohta = muisti.constFind(teksti);
        if (kohta != muisti.cend())
            return *kohta;
        const double w = m_mittari->leveys(teksti, tyyli);
        muisti.insert(teksti, w);
        return w;
    }

private:
    std::shared_ptr<const Tekstimittari> m_mittari;
    mutable QHash<QString, double> m_tavut;
    mutable QHash<QString, double> m_soinnut;
};
