#pragma once
// The application: the start sequence, one window per open song, and the
// commands that act on all of them (new, open, quit, relaunch).

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/perusta/ikkunapalvelut.h"
#include "Tessivo/perusta/sarvudokumentti.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <variant>

class DokumenttiIkkuna;
class Dokumentti;
class QWidget;

class TessivoApp : public QObject, public Ikkunapalvelut {
    Q_OBJECT
public:
    explicit TessivoApp(QObject* vanhempi = nullptr);
    ~TessivoApp() override;

    // After the translators are installed: settles the feature level, then
    // opens the given files, or a new untitled song when none is given.
    // Returns false when no window could be opened.
    bool käynnistä(const QStringList& tiedostot);

    // A window with a new song from the saved defaults.
    DokumenttiIkkuna* uusiKappale() override;
    // Opens a song in a window of its own, or raises the window that already
    // shows it. A file that cannot be read is reported in an alert and opens
    // no window (nullptr). A MusicXML or MIDI file is converted on a worker
    // thread: nullptr at once, and its window (or alert) when it is read.
    DokumenttiIkkuna* avaa(const QString& polku, QWidget* isäntä = nullptr) override;
    // Opens at most enintäänAvattavia of the files (saying so when there
    // are more): the first at once, each next one in a later turn of the
    // event loop, so that a drop or a hand-over of many files returns at
    // once and the program answers while their windows open.
    void avaaTiedostot(const QStringList& polut, QWidget* isäntä = nullptr) override;
    static constexpr int enintäänAvattavia = 20;
    // The Open dialog.
    void valitseJaAvaa(QWidget* isäntä) override;
    // Closes every window, asking about each changed song; false when the
    // user kept one open.
    bool lopeta() override;
    // Asks about every changed song as closing would, without closing any;
    // false when the user kept one.
    bool kysyMuutetut();

    const QList<DokumenttiIkkuna*>& ikkunat() const { return m_ikkunat; }
    DokumenttiIkkuna* ikkunaTiedostolle(const QString& polku) const override;
    void vaihdaKieli(Sovelluskieli valinta, QWidget* isäntä) override;

    // Saves every changed song (asking where for untitled ones) and returns
    // the files to open again; none when the user cancelled or a save failed.
    std::optional<QStringList> tallennaUudelleenkäynnistystä();

Q_SIGNALS:
    // The last window closed: the application ends.
    void viimeinenSuljettu();

private:
    DokumenttiIkkuna* näytä(Dokumentti* dokumentti);
    void avaaSeuraava();
    void avaaTaustalla(const QString& polku, QWidget* isäntä);
    // The window of a file read, or its error reported in an alert (nullptr).
    DokumenttiIkkuna* avattu(const QString& polku, const std::variant<SarvuDokumentti, Syötevirhe>& tulos,
                             QWidget* isäntä);

    QList<DokumenttiIkkuna*> m_ikkunat;
    QStringList m_avattavat; // files waiting for their turn to open
    QPointer<QWidget> m_avausisäntä;
    QSet<QString> m_luettavat; // imports being read, by the file's canonical path
};
