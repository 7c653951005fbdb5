#pragma once
// A measurer without a font: widths estimated from character classes. Serves
// where no font is at hand, such as the page shown while recording.

#include "SarvuYdin/asettelu/tekstimittari.h"

class Merkkiarvio : public Tekstimittari {
public:
    double leveys(const QString& teksti, Tekstityyli tyyli) const override;
};
