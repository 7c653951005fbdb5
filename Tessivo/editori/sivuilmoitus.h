#pragma once
// The notice line under the editable page: why the lines hold fewer bars than
// the settings ask ("Rivillä on 3 tahtia, koska tahdin 7 nuotit eivät mahdu 4
// tahdin riville."), or that a line closed by hand is wider than the page.
// At most one shows; the first kind wins.

#include "SarvuYdin/asettelu/sivuasettelu.h"

#include <QString>
#include <optional>

struct Sivuilmoitus {
    enum class Laji { tieto, varoitus };
    Laji laji = Laji::tieto;
    QString teksti;
    friend bool operator==(const Sivuilmoitus&, const Sivuilmoitus&) = default;
};

// `MuokattavaSivu.tahtimääräilmoitus`: the text of the bar-count notice; the
// obstacle named by its number (none for the pick-up bar).
QString tahtimääräilmoitus(const Tahtimäärä& määrä, const Kappale& kappale);

// The notice the page shows for its layout, or none.
std::optional<Sivuilmoitus> sivuilmoitus(const Sivuasettelu& asettelu, const Kappale& kappale);
