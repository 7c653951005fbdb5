#pragma once
// The window of one open song: the song's page with its editor, the File and Edit menus, the
// title with the changed-mark, and the question before a changed song closes.

#include <QMainWindow>

class Dokumentti;
class EditoriOhjain;
class Editorityokalut;
class Fokusvahti;
class Kappalesivu;
class QMenu;
class QMimeData;
class Ikkunapalvelut;

class DokumenttiIkkuna : public QMainWindow {
    Q_OBJECT
public:
    // The window takes the document as its child.
    DokumenttiIkkuna(Ikkunapalvelut& sovellus, Dokumentti* dokumentti);
    ~DokumenttiIkkuna() override;

    Dokumentti& dokumentti() const { return *m_dokumentti; }
    Kappalesivu* sivu() const { return m_sivu; }
    EditoriOhjain* ohjain() const { return m_ohjain; }

    // Each returns true when the song was saved. A failure is shown in an alert.
    bool tallenna();
    bool tallennaNimellä();
    // Asks about a changed song; true when the window may close.
    bool voiSulkea();
    // Closes without asking (the song was saved or the user chose so).
    void suljeKysymättä();

    // Song files dropped on the window, as local paths; empty when the drop
    // holds none.
    static QStringList pudotetutTiedostot(const QMimeData* tiedot);

protected:
    void closeEvent(QCloseEvent* tapahtuma) override;
    void dragEnterEvent(QDragEnterEvent* tapahtuma) override;
    void dropEvent(QDropEvent* tapahtuma) override;

private:
    void luoValikot();
    void täytäViimeisimmät();
    void päivitäOtsikko();
    void muistaNäkymä(Editorityokalut& työkalut);

    Ikkunapalvelut& m_sovellus;
    Dokumentti* m_dokumentti;
    Kappalesivu* m_sivu;
    EditoriOhjain* m_ohjain;
    Fokusvahti* m_fokusvahti = nullptr;
    QMenu* m_viimeisimmät = nullptr;
    bool m_kysymättä = false;
    bool m_hylkäysTulossa = false; // the alert of a refused edit is due or up
};
