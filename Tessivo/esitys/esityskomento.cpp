// Opening a presentation from the editor window.

#include "Tessivo/esitys/esityskomento.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoritoisto.h"
#include "Tessivo/esitys/esitysnakyma.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/perusta/dokumentti.h"

#include <QAction>
#include <QMenu>

// The menu owns the action. The handler keeps references to the window and the document, so the
// document must outlive the window; the connection itself ends with the window.
QAction* lisääEsityskomento(QMenu& valikko, QWidget& ikkuna, Dokumentti& dokumentti,
                            std::function<bool()> lopeta)
{
    QAction* komento = valikko.addAction(tessivoteksti("Esitys"));
    komento->setObjectName(QStringLiteral("esitys.avaa"));
    komento->setShortcuts(Sovelluspikanäppäimet::esitys());
    // Set after the shortcuts, because the text quotes the first of them.
    komento->setToolTip(tessivoteksti("Esitys koko ikkunaan (%1)",
                                      komento->shortcut().toString(QKeySequence::NativeText)));
    QObject::connect(komento, &QAction::triggered, &ikkuna, [&ikkuna, &dokumentti, lopeta] {
        // If the document cannot be finalised, nothing opens and playback is left alone.
        if (!dokumentti.viimeistele())
            return;
        int alkutahti = 0;
        if (auto* toisto = ikkuna.findChild<EditoriToisto*>()) {
            // The editor's playback stops before the presentation opens. Without a playback object
            // the start is bar 0.
            if (toisto->soi())
                toisto->pysäytäToisto();
            alkutahti = toisto->toistonAlkutahti();
        }
        EsitysNakyma::avaa(dokumentti.kappale(), alkutahti, lopeta, &ikkuna);
    });
    return komento;
}
