#pragma once
// The share and print menu of the editor window: print the open song, save a
// PDF copy of it, or open it as a PDF in the desktop's viewer, and choose what
// the printout holds (content, lyrics, tracks, the keyboard guide).

#include "SarvuYdin/malli/raitaseuranta.h"
#include "Tessivo/jakaminen/kappalepdf.h"

#include <QMenu>
#include <functional>
#include <optional>

class Dokumentti;
class QAction;
class QToolBar;

class Jakovalikko : public QMenu {
    Q_OBJECT
public:
    // `kappale` gives the song open in the window at the moment of use,
    // `polku` its file (none while untitled; unset: untitled).
    Jakovalikko(std::function<Kappale()> kappale, QWidget* isäntä,
                std::function<std::optional<QString>()> polku = {});
    // The menu of the document's window as a button of its tool bar, its
    // print key active in the whole window; it follows the document's song,
    // and prints the words of an open lyrics field with it.
    static Jakovalikko* lisää(QToolBar& rivi, QWidget& ikkuna, Dokumentti& dokumentti);

    // To be called after every change of the song: a chosen track is
    // followed through moves, renames, edits and the deletion of other
    // tracks; when it is gone the choice is all tracks, until an undo brings
    // the track back. Printing and the PDF commands check it too, so no path
    // prints a track by a stale index.
    void kappaleMuuttui();

    // Print, with its shortcut; the window adds it so the key works with the menu closed.
    QAction* tulostustoiminto() const { return m_tulosta; }
    // The choices as they stand: the stored settings read now, and the
    // track choice of this menu.
    Tulostevalinnat valinnat() const;
    // The parameters that a print or a PDF uses now.
    KappalePDF parametrit() const;

    // Builds the choices anew for the current song (also before each showing).
    void paivita();
    void tulosta();
    void tallennaPdf();
    void avaaPdf();

private:
    void lisääValinnat(const Kappale& kappale);
    void valitseRaidat(Raitavalinta valinta);
    QWidget* isäntä() const;

    // Whatever a print or a PDF takes first (the words of an open lyrics
    // field); false stops it.
    bool valmistele() const;

    std::function<Kappale()> m_kappale;
    std::function<std::optional<QString>()> m_polku;
    std::function<bool()> m_valmistelu;
    Raitavalinta m_raitavalinta = Raitavalinta::kaikki();
    Kappale m_nähty; // the song the track choice was last fitted to
    // The chosen track that a change took away; an undo may bring it back.
    std::optional<Raidansisältö> m_poistunut;
    QAction* m_tulosta;
    QAction* m_jaa;
    QAction* m_avaa;
    QList<QObject*> m_valintaoliot; // the choices' actions, groups and submenu
};
