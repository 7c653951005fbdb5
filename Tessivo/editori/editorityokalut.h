#pragma once
// The editor window's own toolbar items and the parts that come with them:
// the view picker, the track menu with the track tabs and dialogs, the song
// settings inspector and its button, the key-sound toggle, line-break mode,
// "Lisää tahti" and "Kertaa rivi", each shown and enabled as the song, the
// editor state and the feature level allow. The window adds them in three
// calls so that the menus of playback, MIDI, sharing, import and zoom stand
// between them in the toolbar's order; and it calls transponoi() for the
// transposition commands.

#include "Tessivo/editori/editorikomennot.h"
#include "Tessivo/editori/raitatoiminnot.h"

#include <QObject>

class Dokumentti;
class EditoriOhjain;
class EditoriToisto;
class Kappalesivu;
class QAction;
class QDockWidget;
class QMainWindow;
class QToolBar;
class QToolButton;
class Raitatila;
class Raitavalikko;
class Tahtipikakomennot;

class Editorityokalut : public QObject {
    Q_OBJECT
public:
    // Lives as long as the window, whose child it becomes. Playback, when
    // given, plays only the tracks the tabs leave audible.
    Editorityokalut(QMainWindow& ikkuna, Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu,
                    EditoriToisto* toisto = nullptr);

    // The view picker "Näkymä" (sarvu songs only).
    void lisaaNakymavalitsin(QToolBar& rivi);
    // Shows the view as the picker does: the lyrics-and-chords view brings
    // the chord palette with it.
    void naytaNakyma(Näkymä näkymä);
    // The "Raidat" menu: after playback and the MIDI items, before sharing.
    void lisaaRaitavalikko(QToolBar& rivi);
    // After sharing, import and remarks: song settings, key sound, line
    // breaks, "Lisää tahti", "Kertaa rivi". The zoom menu follows them.
    void lisaaKomennot(QToolBar& rivi);

    // `transponoiKappale(n)` for the transposition commands: the song moved
    // by n semitones in one undo step, or the alert when a note would leave
    // the range.
    void transponoi(long long puolisävelaskelta);

    Raitatila& raitatila() const { return *m_raitatila; }
    // The bar commands on Ctrl+C, X, V, Alt+V and D: the bar layer hands
    // them its bar commands (asetaToiminnot), the recorder its state.
    Tahtipikakomennot& tahtipikakomennot() const { return *m_pikakomennot; }
    Raitatoiminnot raitatoiminnot() const;
    QDockWidget* asetustelakka() const { return m_asetukset; }

private:
    void paivita();

    QMainWindow& m_ikkuna;
    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    Kappalesivu& m_sivu;
    Raitatila* m_raitatila;
    Editorikomennot m_komennot;
    QDockWidget* m_asetukset;
    Tahtipikakomennot* m_pikakomennot;
    QAction* m_näkymävalitsin = nullptr;
    QToolButton* m_koko = nullptr;
    QToolButton* m_sanat = nullptr;
    QAction* m_raidat = nullptr;
    QAction* m_rivijako = nullptr;
    QAction* m_kertaus = nullptr;
};
