/*
 * Keeps one help window for the whole program and ties a window's help keys to a page in it.
 * `liitä` only stores the page name; the window is made when `avaa` first needs it.
 */
#include "Tessivo/ohje/ohjeavain.h"

#include "Tessivo/nappaimet/apuikkunansulkeminen.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/ohje/ohjenakyma.h"

#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace Ohjeavain {

QWidget* avaa(const QString& sivu)
{
    // Closing deletes the window, which clears this pointer, so the next call builds a new one.
    static QPointer<OhjeNakyma> ikkuna;
    if (!ikkuna) {
        ikkuna = new OhjeNakyma;
        ikkuna->resize(900, 760);
        ikkuna->setAttribute(Qt::WA_DeleteOnClose);
        ikkuna->setWindowFlag(Qt::Window);
        suljeNäppäimillä(*ikkuna);
    }
    if (!sivu.isEmpty())
        ikkuna->näytäSivu(sivu);
    ikkuna->show();
    ikkuna->raise();
    ikkuna->activateWindow();
    return ikkuna;
}

void liitä(QWidget& ikkuna, const QString& sivu)
{
    auto* avain = new QShortcut(&ikkuna);
    avain->setObjectName(QStringLiteral("ohje.avain"));
    avain->setKeys(Sovelluspikanäppäimet::ohje());
    avain->setContext(Qt::WindowShortcut);
    // The page name is captured by value because the press comes long after `sivu` has gone.
    QObject::connect(avain, &QShortcut::activated, &ikkuna, [sivu] { avaa(sivu); });
}

} // namespace Ohjeavain
