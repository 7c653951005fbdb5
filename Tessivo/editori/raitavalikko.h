#pragma once
// The "Raidat" menu of the editor's toolbar and the menu of one track, which
// is also the context menu of the track's tab: add a track or a drum groove,
// and per track rename, instrument, volume, move and delete. The menus are
// filled afresh each time they open, so they always show the song as it is.

#include "Tessivo/editori/raitatoiminnot.h"

#include <QMenu>

// `RaitaValikonSisalto(toiminnot, raita)`: fills `valikko` with the items of track `raita`.
void täytäRaitaValikko(QMenu& valikko, const Raitatoiminnot& toiminnot, int raita);

// The volume as a percentage in the user's language ("50 %", "50%").
QString voimakkuusteksti(double voimakkuus);

class Raitavalikko : public QMenu {
    Q_OBJECT
public:
    explicit Raitavalikko(const Raitatoiminnot& toiminnot, QWidget* vanhempi = nullptr);

    // Fills the menu for the song as it is now (also done whenever it opens).
    void tayta();

private:
    Raitatoiminnot m_toiminnot;
};
