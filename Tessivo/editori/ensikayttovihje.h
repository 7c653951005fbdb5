#pragma once
// The first-use hint: one line of help under the page while the chord palette
// is open, how to start an empty chord sheet or that a chord place comes
// first. Chosen anew at every change of the song or the editor state.

#include "Tessivo/editori/muokkaustila.h"

#include <QLabel>
#include <optional>

// `Ensikayttovihje.valitse(kappale, päällä, tila)`: the hint's source text
// (its key in the string table), or none.
std::optional<const char*> ensikäyttövihje(const Kappale& kappale, bool päällä, const Muokkaustila& tila);

// The hint line: secondary text centred on the panel colour, with a link to
// the guide's page about what the hint is about.
class Ensikayttovihje : public QLabel {
    Q_OBJECT
public:
    explicit Ensikayttovihje(QWidget* vanhempi = nullptr);
    // The hint for the song and state, hidden when there is none.
    void paivita(const Kappale& kappale, const Muokkaustila& tila);
};
