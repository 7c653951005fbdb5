/*
 * Opens the settings, help and shortcut windows and adds the menu commands that lead to them.
 * Settings and shortcuts each have a static pointer and go through one template, which builds the
 * window if there is none and then brings it to the front. Help is passed on to Ohjeavain. The
 * menu actions call the same functions as other callers, so both reach the same window.
 */
#include "Tessivo/asetukset/apuikkunat.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/asetukset/asetukset.h"
#include "Tessivo/asetukset/palveluasetukset.h"
#include "Tessivo/nappaimet/apuikkunansulkeminen.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/ohje/ohjeavain.h"
#include "Tessivo/ohje/ohjekansio.h"
#include "Tessivo/ohje/pikanappaimet.h"
#include "Tessivo/perusta/ikkunapalvelut.h"

#include <QMenu>
#include <QPointer>
#include <memory>

namespace {

// Shows the window kept in `paikka`, making it with `tee` when there is none.
template <class Tee>
QWidget* näytäYksi(QPointer<QWidget>& paikka, Tee tee)
{
    // WA_DeleteOnClose deletes the window when it closes, and QPointer then becomes null by
    // itself, so the next call builds a new one. A plain pointer would be left dangling.
    if (!paikka) {
        paikka = tee();
        paikka->setAttribute(Qt::WA_DeleteOnClose);
        paikka->setWindowFlag(Qt::Window);
        suljeNäppäimillä(*paikka);
    }
    paikka->show();
    paikka->raise();
    paikka->activateWindow();
    return paikka;
}

} // namespace

namespace Apuikkunat {

QWidget* avaaAsetukset(Ikkunapalvelut& sovellus)
{
    static QPointer<QWidget> ikkuna;
    // The lambda runs only when a window has to be built. That window keeps the reference to
    // `sovellus`, which must therefore outlive it.
    return näytäYksi(ikkuna, [&sovellus]() -> QWidget* {
        // The restart question is asked over the settings window.
        auto isäntä = std::make_shared<QPointer<QWidget>>();
        // The callback is needed before the window exists, so it shares a pointer that is filled
        // in right after construction.
        auto* asetukset = new Asetukset(
            [&sovellus, isäntä](Sovelluskieli kieli) { sovellus.vaihdaKieli(kieli, *isäntä); });
        *isäntä = asetukset;
        // A fixed frame: the sections scroll inside it.
        asetukset->setFixedSize(480, 560);
        Ohjeavain::liitä(*asetukset, Ohjeavain::asetukset);
        return asetukset;
    });
}

QWidget* avaaPalveluasetukset(Ikkunapalvelut& sovellus)
{
    QWidget* ikkuna = avaaAsetukset(sovellus);
    if (auto* osio = ikkuna->findChild<PalveluAsetukset*>())
        osio->näytä();
    return ikkuna;
}

QWidget* avaaOhje(const QString& sivu)
{
    return Ohjeavain::avaa(sivu);
}

QWidget* avaaPikanäppäimet()
{
    static QPointer<QWidget> ikkuna;
    return näytäYksi(ikkuna, []() -> QWidget* {
        auto* pikanäppäimet = new Pikanappaimet;
        pikanäppäimet->resize(520, 640);
        Ohjeavain::liitä(*pikanäppäimet, Ohjeavain::pikanäppäimet);
        return pikanäppäimet;
    });
}

void lisääAsetuskomento(QMenu* muokkaa, Ikkunapalvelut& sovellus)
{
    muokkaa->addSeparator();
    QAction* asetukset = muokkaa->addAction(tessivoteksti("Asetukset…"), muokkaa, [&sovellus] { avaaAsetukset(sovellus); });
    asetukset->setObjectName(QStringLiteral("valikko.asetukset"));
    asetukset->setShortcuts(Sovelluspikanäppäimet::asetukset());
    asetukset->setMenuRole(QAction::PreferencesRole);
}

void lisääOhjekomennot(QMenu* ohje, const QString& sivu)
{
    if (Ohjekansio::ohjeenKieli()) {
        // `sivu` is captured by value because the action fires long after this function has
        // returned.
        QAction* opas = ohje->addAction(tessivoteksti("Tessivon ohje"), ohje, [sivu] { avaaOhje(sivu); });
        opas->setObjectName(QStringLiteral("valikko.ohje"));
        opas->setShortcuts(Sovelluspikanäppäimet::ohje());
    }
    QAction* pikanäppäimet = ohje->addAction(tessivoteksti("Pikanäppäimet"), ohje, [] { avaaPikanäppäimet(); });
    pikanäppäimet->setObjectName(QStringLiteral("valikko.pikanappaimet"));
    pikanäppäimet->setShortcuts(Sovelluspikanäppäimet::pikanäppäimet());
}

} // namespace Apuikkunat
