/*
 * Creates the bar commands first, since the window's keys, the toolbar and the layer all use them.
 * The window owns the commands and the page's paper owns the layer, so neither is deleted here.
 */
#include "Tessivo/tahtitaso/tahtitasonkytkenta.h"

#include "Tessivo/editori/tahtipikakomennot.h"
#include "Tessivo/tahtitaso/tahtileikepoyta.h"
#include "Tessivo/tahtitaso/tahtitaso.h"
#include "Tessivo/tahtitaso/tahtitoiminnot.h"

void kytkeTahtitaso(QWidget& ikkuna, Kappalesivu& sivu, Dokumentti& dokumentti, EditoriOhjain& ohjain,
                    QToolBar& työkalut, Tahtipikakomennot& näppäimet)
{
    auto* toiminnot = new Tahtitoiminnot(ikkuna, Muokkaussidos(dokumentti, ohjain), Järjestelmänleikepöytä::jaettu());
    näppäimet.asetaToiminnot(toiminnot->pikatoiminnot());
    toiminnot->lisääTyökaluriville(työkalut, näppäimet.komennot());
    new Tahtitaso(sivu, *toiminnot);
}
