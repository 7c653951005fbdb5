#pragma once
// The bar commands of a document window: the commands behind the window's
// keys Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Alt+V and Ctrl+D (a focused text field
// keeps its own copy and paste), the toolbar's bar menu, and the same five
// items for the bar layer's context menu. A copy that fails is told in an alert.

#include "SarvuYdin/muokkaus/tahtileike.h"
#include "Tessivo/editori/tahtipikakomennot.h"
#include "Tessivo/tahtitaso/muokkaussidos.h"

#include <QObject>
#include <functional>
#include <optional>

class QMenu;
class QToolBar;
class QWidget;
class Tahtileikepöytä;
struct Tahtikomennot;

class Tahtitoiminnot : public QObject {
    Q_OBJECT
public:
    // Alerts go to `ikkuna`, whose child this becomes.
    Tahtitoiminnot(QWidget& ikkuna, Muokkaussidos sidos, Tahtileikepöytä& leikepöytä);

    // The five commands for the window's keys (Tahtipikakomennot).
    Tahtipikatoiminnot pikatoiminnot();
    // The toolbar button with the bar menu, before "Lisää tahti"; its tooltip
    // names the keys of `näppäinkomennot` (the window's bar keys).
    void lisääTyökaluriville(QToolBar& rivi, const QList<QAction*>& näppäinkomennot);
    // `Tahtivalikko`: the five commands in `valikko`. With `alue` the
    // commands read that bar range in place of the selected one (a bar's
    // context menu outside the selection acts on that bar alone).
    void täytäValikko(QMenu& valikko, std::optional<Tahtialue> alue = std::nullopt);

    // Runs one command on the window's song and state and writes back what
    // it changed; a command that changed nothing writes nothing. An open
    // lyrics field's words are taken first (Muokkaussidos::viimeistele()).
    void suorita(const std::function<void(Tahtikomennot&)>& komento, std::optional<Tahtialue> alue = std::nullopt);

    Muokkaussidos& sidos() { return m_sidos; }

private:
    // Runs the command numbered as in the menu (copy, cut, paste, paste replacing, duplicate).
    void aja(int komento, std::optional<Tahtialue> alue);
    void kopioi(std::optional<Tahtialue> alue, bool leikkaa);
    void ilmoitaEpäonnistuminen();

    QWidget& m_ikkuna;
    Muokkaussidos m_sidos;
    Tahtileikepöytä& m_leikepöytä;
};
