#pragma once
// The value that opens a presentation window: a fresh identifier, a copy of
// the song and the bar to start from. Every request carries a new identifier,
// so every request opens a window of its own, even for the same song.

#include "SarvuYdin/malli/kappale.h"

#include <QUuid>

struct EsitysPyyntö {
    QUuid id;
    Kappale kappale;
    int alkutahti = 0;

    // A request with a new identifier.
    static EsitysPyyntö uusi(const Kappale& kappale, int alkutahti);

    friend bool operator==(const EsitysPyyntö&, const EsitysPyyntö&) = default;
};

// Feeds `id`, `kappale` and `alkutahti`, in that order.
size_t qHash(const EsitysPyyntö& pyyntö, size_t siemen = 0);
