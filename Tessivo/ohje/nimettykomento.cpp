/*
 * Looks a command up by object name, first among the window's actions and then among its tool
 * buttons, and runs the first one that is visible and enabled. Later matches are not tried.
 */
#include "Tessivo/ohje/nimettykomento.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// The toolbar button that shows `toiminto`, if any.
QToolButton* nappi(QWidget& ikkuna, QAction* toiminto)
{
    // A bar without the action gives null, and a widget that is no tool button fails the cast;
    // both move on to the next bar.
    for (QToolBar* rivi : ikkuna.findChildren<QToolBar*>())
        if (auto* n = qobject_cast<QToolButton*>(rivi->widgetForAction(toiminto)))
            return n;
    return nullptr;
}

} // namespace

bool ajaNimettyKomento(QWidget& ikkuna, const QString& nimi)
{
    for (QAction* toiminto : ikkuna.findChildren<QAction*>(nimi)) {
        if (!toiminto->isVisible() || !toiminto->isEnabled())
            continue;
        // `showMenu` returns only once the menu has closed. An action with a menu but no button is
        // triggered instead.
        if (QToolButton* n = nappi(ikkuna, toiminto); n && toiminto->menu()) {
            n->showMenu();
            return true;
        }
        toiminto->trigger();
        return true;
    }
    for (QToolButton* n : ikkuna.findChildren<QToolButton*>(nimi)) {
        if (!n->isVisible() || !n->isEnabled())
            continue;
        if (n->menu())
            n->showMenu();
        else
            n->click();
        return true;
    }
    return false;
}
