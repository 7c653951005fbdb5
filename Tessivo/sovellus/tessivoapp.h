#pragma once
// The application: the start sequence, one window per open song, and the
// commands that act on all of them (new, open, quit, relaunch).

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/ikkunapalvelut.h"
#include "Tessivo/perusta/palautuskopiot.h"
#include "Tessivo/perusta/sarvudokumentti.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <variant>

class DokumenttiIkkuna;
class Tuontiodotus;
class QWidget;

class TessivoApp : public QObject, public Ikkunapalvelut {
    Q_OBJECT
public:
    explicit TessivoApp(QObject* vanhempi = nullptr);
    ~TessivoApp() override;

    // After the translators are installed: settles the feature level, offers
    // the recovery copies that a run which ended without saving left, then
    // opens the given files, or a new untitled song when neither gave one.
    // Returns false when no window could be opened; when the files are read
    // and none opened, viimeinenSuljettu() ends the application.
    bool käynnistä(const QStringList& tiedostot);

    // A window with a new song from the saved defaults.
    DokumenttiIkkuna* uusiKappale() override;
    // Raises the window that already shows the song and returns it; else the
    // file is read on a worker thread, with a busy indicator and its cancel
    // when it takes a moment: nullptr at once, and the song's window (or the
    // reader's error in an alert) when it is read. A cancelled open leaves
    // no window.
    DokumenttiIkkuna* avaa(const QString& polku, QWidget* isäntä = nullptr) override;
    // Opens at most enintäänAvattavia of the files (saying so when there
    // are more), one after another, each read once the one before it is, so
    // that a drop or a hand-over of many files returns at once and the
    // program answers while their windows open.
    void avaaTiedostot(const QStringList& polut, QWidget* isäntä = nullptr) override;
    static constexpr int enintäänAvattavia = 20;
    // The Open dialog.
    void valitseJaAvaa(QWidget* isäntä) override;
    // Closes every window, asking about each changed song; false when the
    // user kept one open. Songs still opening then open no more.
    bool lopeta() override;
    // Asks about every changed song as closing would, without closing any;
    // false when the user kept one.
    bool kysyMuutetut();

    const QList<DokumenttiIkkuna*>& ikkunat() const { return m_ikkunat; }
    // Whether any song window has been shown in this run.
    bool onNäyttänytIkkunan() const { return m_näyttänyt; }
    // Whether files are being read, wait for their turn to open, or wait for
    // their windows to be built.
    bool avataan() const { return !m_luettavat.isEmpty() || !m_avattavat.isEmpty() || m_rakentamatta > 0; }
    DokumenttiIkkuna* ikkunaTiedostolle(const QString& polku) const override;
    void vaihdaKieli(Sovelluskieli valinta, QWidget* isäntä) override;

    // Saves every changed song (asking where for untitled ones) and returns
    // the files to open again; none when the user cancelled or a save failed.
    std::optional<QStringList> tallennaUudelleenkäynnistystä();

    // How a song file is read on the worker thread: Dokumentti::lue() unless
    // a test has put another reader in its place. `peruttu` is set when the
    // user no longer waits for the file.
    using Kappaleenlukija = std::function<std::variant<Dokumentti::Luettu, Syötevirhe>(
        const QString& polku, const std::atomic_bool& peruttu)>;
    void asetaLukija(Kappaleenlukija lukija);
    // How the page of a long song being opened is laid out on the worker
    // thread: Ennakkoasettelu::tee() unless a test has put another in its
    // place. None when `peruttu` was set meanwhile.
    using Sivunasettelija = std::function<std::optional<Ennakkoasettelu>(
        const Kappale& kappale, const Sivuvalinnat& valinnat, const std::atomic_bool& peruttu)>;
    void asetaAsettelija(Sivunasettelija asettelija);

Q_SIGNALS:
    // The last window closed and no song is opening: the application ends.
    void viimeinenSuljettu();

private:
    // Shows the window of a document, whose recovery copy is kept from now
    // on (under `palautustunnus` when it has one already).
    DokumenttiIkkuna* näytä(DokumenttiIkkuna* ikkuna, std::optional<QString> palautustunnus = std::nullopt);
    // Offers the recovery copies of runs that ended without saving; the
    // number of songs being opened from them.
    int tarjoaPalautukset();
    // Reads a recovery copy in the background and opens its song.
    void avaaKopio(const Palautuskopiot::Jäänyt& jäänyt);
    // A copy has been read: once none is, the left folders are let go.
    void kopioLuettu();
    void avaaSeuraava();
    void avaaTaustalla(const QString& polku, QWidget* isäntä);
    // A file that could not be read, told in an alert.
    void kerroLukuvirhe(const QString& polku, const Syötevirhe& virhe, QWidget* isäntä);
    // The user does not wait: the files being read and waiting are dropped.
    void peruAvaus();
    // The busy state of opening: the busy cursor and one indicator, from the
    // first file read until nothing is being read and every window opened
    // from a reading has painted. The indicator shows at once for a reading
    // of `tavuja` bytes that surely takes a while.
    void aloitaOdotus(QWidget* isäntä, qint64 tavuja);
    void lopetaOdotusJosValmis();
    // Shows the window of a song read, keeping the busy state until the
    // window has painted. `rakenna` builds the window, hidden (nullptr: the
    // song is not opened after all); `näytä` shows it, with what comes with
    // showing it, or drops it (false). A song long to lay out
    // (pitkäAsetella()) shows the busy window first and has its page laid
    // out on a worker thread (asetteleTaustalla()).
    using Ikkunanrakennus = std::function<DokumenttiIkkuna*()>;
    using Ikkunannäyttö = std::function<bool(DokumenttiIkkuna* ikkuna)>;
    void näytäOdottaen(bool pitkäAsetella, Ikkunanrakennus rakenna, Ikkunannäyttö näytä);
    // Lays the page of a window built hidden out on a worker thread at the
    // width it will show at, while the event loop turns and the busy
    // window's Cancel answers, and shows the window once its page is ready.
    void asetteleTaustalla(DokumenttiIkkuna* ikkuna, Ikkunannäyttö näytä);
    // A window opened from a reading (or none): the busy state stays until
    // it has painted.
    void odotaMaalausta(DokumenttiIkkuna* ikkuna);
    // The next file waiting opens once nothing is read or laid out.
    void jatkaJonoa();
    // Whether a song takes long enough to lay out that its window is built
    // only once the busy window shows.
    static bool pitkäAsetella(const Kappale& kappale);
    // With no window and nothing left to open, the application ends.
    void lopetaJosTyhjä();
    // The hidden windows whose pages are being laid out go; their workers
    // stop at their next step, and what they give is dropped.
    void poistaPiilossa();

    QList<DokumenttiIkkuna*> m_ikkunat;
    QStringList m_avattavat; // files waiting for their turn to open
    QPointer<QWidget> m_avausisäntä;
    QSet<QString> m_luettavat; // files being read, by the file's canonical path
    // Set when the round is cancelled: its readings stop reading, and what
    // they give is dropped.
    std::shared_ptr<std::atomic_bool> m_avausPeruttu = std::make_shared<std::atomic_bool>(false);
    Kappaleenlukija m_lukija;
    Sivunasettelija m_asettelija;
    // Windows built, hidden, while their pages are laid out on a worker.
    QList<QPointer<DokumenttiIkkuna>> m_piilossa;
    bool m_näyttänyt = false;
    bool m_odottaa = false;   // the busy state is on
    int m_kopioitaLuetaan = 0; // recovery copies being read or waiting for their windows
    int m_rakentamatta = 0;   // songs read whose windows are not shown yet (waiting for the busy window or laid out)
    int m_maalaamatta = 0;    // windows opened from readings, not yet painted
    QPointer<Tuontiodotus> m_odotus;
};
