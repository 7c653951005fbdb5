#pragma once
// The chord-sheet sheet: the user types or pastes a chord sheet, or has one
// read from a photo, a scan or a PDF, and a preview beside the text shows the
// song it becomes. "Tuo" hands that song to the caller and closes the sheet.
// Text recognition runs on a worker thread under a busy overlay; the editor
// stays usable. Closing the sheet in any way stops a recognition that still
// runs, and its result is dropped.

#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuYdin/malli/kappale.h"
#include "Tessivo/jakaminen/kuvatoimitus.h"
#include "Tessivo/jakaminen/rajattuteksti.h"
#include "Tessivo/jakaminen/sointulapputulkinta.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolButton;
class Sointulappusivu;

class SointulappuArkki : public QDialog {
    Q_OBJECT
public:
    using Tuonti = std::function<void(const Kappale&)>;

    // `alkuteksti` fills the editor; `tuo` receives the song once, on "Tuo".
    SointulappuArkki(const QString& alkuteksti, Tuonti tuo, QWidget* isäntä = nullptr);
    ~SointulappuArkki() override;

    // The preview follows the text after a short pause in typing; this brings
    // it up to date now.
    void paivitaEsikatselu();
    // The song the text makes, or the reader's error, as the preview shows it.
    const std::variant<Kappale, Syötevirhe>& tulkinta();

    // Hands the song of the text to the caller and closes; nothing when the
    // text makes no song.
    void tuo();
    // Reads the text of a picture off the main thread. Ignored (with a beep)
    // while a picture is being read.
    void vastaanota(const Kuvatoimitus& toimitus);
    // The image file chooser: `kuvista` starts in the pictures folder and
    // offers pictures only; otherwise pictures and PDFs from the documents.
    void valitseKuva(bool kuvista);

    bool tunnistetaan() const { return m_tunnistetaan; }
    QPlainTextEdit* editori() const { return m_editori; }
    QPushButton* tuoPainike() const { return m_tuoPainike; }
    // The empty preview's title and description as shown; empty while a song shows.
    Sointulappuarkki::Tyhjätila näkyväTyhjätila() const;
    // The preview's page, while a song shows.
    const Sointulappusivu* esikatselusivu() const;

    // Closing stops the recognition, whichever way the sheet closes.
    void done(int tulos) override;

Q_SIGNALS:
    // A recognition ended (its text is in the editor, or its error was shown).
    void tunnistettu();

protected:
    void resizeEvent(QResizeEvent* tapahtuma) override;
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    void tekstiMuuttui();
    // A chord line edited by hand keeps the columns of the chords after the edit.
    void pidaSointusarakkeet();
    void naytaTulkinta();
    void asetaTunnistetaan(bool päällä);
    void tunnistusValmis(const std::variant<QString, Syötevirhe>& tulos);
    // Tells that a text was refused as longer than the reader reads.
    void liianPitkä();

    Tuonti m_tuo;
    Rajattuteksti* m_editori;
    QPushButton* m_tuoPainike;
    QWidget* m_kuvarivi;
    QToolButton* m_kuvista;
    QToolButton* m_tiedostosta;
    QWidget* m_tunnistuspeite;
    QStackedWidget* m_esikatselu;
    QScrollArea* m_sivualue;
    Sointulappusivu* m_sivu;
    QLabel* m_tyhjäOtsikko;
    QLabel* m_tyhjäKuvaus;
    QTimer* m_viive;
    std::optional<std::variant<Kappale, Syötevirhe>> m_tulkinta; // of the current text, once read
    int m_rivinTarve = 0; // the picture buttons' width with their titles
    bool m_tunnistetaan = false;
    QStringList m_rivit;          // the text's lines before the last edit
    bool m_sarakkeita = false;    // pidaSointusarakkeet() is writing its correction
    int m_kumottavat = 0;         // the editor's undo steps after the last edit
    bool m_tuotu = false;
    Tekstinluku::Keskeytys m_keskeytys; // of the recognition that runs or ran last
};
