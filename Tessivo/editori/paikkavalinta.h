#pragma once
// The selected chord place of the editor: a bar and a place in it, stepped
// by whole chord places of a beat grid across bar boundaries; and the lookup
// of one bar's layout in the page's list of laid-out bars.

#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "SarvuYdin/malli/enumeraatiot.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/sointu.h"

#include <QList>
#include <optional>

struct Paikkavalinta {
    int tahti = 0;
    Sointusijoitus sijoitus;

    // `siirretty(…, kappaleessa)`: n chord places on along the grid, keeping
    // only the beat. A step out of the bar lands on the first place of the
    // next bar or the last of the previous one; at either end of the song
    // the place stays as it is. The bar must be one of the song.
    Paikkavalinta siirretty(int n, const Kappale& kappale, Iskuruudukko ruudukko) const;

    friend bool operator==(const Paikkavalinta&, const Paikkavalinta&) = default;
};

// Hashes as the equality compares: the bar, then the place (a beat or share
// of -0 hashes as 0, an absent anchor or share adds only its presence flag).
size_t qHash(const Paikkavalinta& valinta, size_t siemen = 0);

// The first laid-out bar with that index; none when the page lacks it.
std::optional<Tahtiasettelu> tahdinAsettelu(int tahti, const QList<Tahtiasettelu>& asettelut);
