#pragma once
// The import menu of the editor window: a MusicXML or MIDI file, a chord
// sheet typed, pasted or photographed, sheet music from a photo, or chords
// from audio. Whatever the source, an imported song replaces an empty song at
// once and any other after the user confirms, as one undo step; a clean-up
// handed over with it runs exactly once, whether the song is taken or not.
// Files are read and converted off the main thread under a busy indicator.

#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/jakaminen/siivous.h"

#include <QMenu>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class Dokumentti;
class QMenuBar;
class SointulappuArkki;
class Tuontiodotus;
class NuottikuvaArkki;
class Skannausvalikko;

// A clean-up that runs once: when asked, or when it is dropped unasked (a
// window that closes with a song waiting still deletes its service job).
class Kertasiivous {
public:
    explicit Kertasiivous(Siivous siivous = {}) : m_siivous(std::move(siivous)) {}
    Kertasiivous(const Kertasiivous&) = delete;
    Kertasiivous& operator=(const Kertasiivous&) = delete;
    ~Kertasiivous() { suorita(); }
    // Runs it now, if it has not run.
    void suorita()
    {
        if (Siivous s = std::exchange(m_siivous, Siivous{}))
            s();
    }

private:
    Siivous m_siivous;
};

class Tuontivalikko : public QMenu {
    Q_OBJECT
public:
    // `tuotu` runs after an imported song has replaced the window's song.
    Tuontivalikko(Dokumentti& dokumentti, std::function<void()> tuotu, QWidget* ikkuna);
    ~Tuontivalikko() override;
    // The menu in the window's menu bar.
    static Tuontivalikko* lisää(QMenuBar& palkki, Dokumentti& dokumentti, std::function<void()> tuotu, QWidget& ikkuna);
    // The application's "Sointulappu kuvasta…" command: a new window whose
    // import menu opens the chord-sheet sheet for a photo. `uusiIkkuna` opens it.
    static QAction* lisääKuvakomento(QMenu& valikko, std::function<void()> uusiIkkuna);

    // Opens the chords-from-audio sheet; the sheet hands its song to `tuo`.
    using Äänituonti = std::function<void(QWidget* isäntä, std::function<void(const Kappale&)> tuo)>;
    // The window sets this where the audio sheets exist; without it the menu
    // has no "Soinnut äänestä…" entry.
    void asetaÄänituonti(Äänituonti avaa);

    // Opens the settings at the recognition service's section; the photo
    // sheet without a service offers it. The window sets it.
    void asetaPalveluasetukset(std::function<void()> avaa) { m_palveluasetukset = std::move(avaa); }

    // `tuoKappale(kappale, siivoa)`: takes an imported song.
    void tuoKappale(const Kappale& kappale, Siivous siivoa = {});
    // `tuoTiedosto(polku)`: imports a chosen file, read and converted off the
    // main thread; the result comes back to tuoKappale() or an alert.
    void tuoTiedosto(const QString& polku);
    // How a chosen file becomes a song, off the main thread, and how long the
    // busy indicator waits before it shows; tests put their own in.
    using Tiedostomuunnin = std::function<std::variant<Kappale, Syötevirhe>(const QString& polku)>;
    void asetaTiedostomuunnin(Tiedostomuunnin muunnin) { m_muunnin = std::move(muunnin); }
    void asetaOdotusviive(std::chrono::milliseconds viive) { m_odotusviive = viive; }
    // `suoritaSiivous()`: runs the pending clean-up, if any.
    void suoritaSiivous();
    // `leikepöydänSointulappu()`: the clipboard's text when it reads as a chord sheet.
    static std::optional<QString> leikepöydänSointulappu();

    // The sheets, as the entries open them.
    SointulappuArkki* avaaSointulappu(const QString& teksti, bool kuvasta);
    NuottikuvaArkki* avaaNuottikuva();
    // What the photo sheet hands its song and clean-up to: the song reaches
    // tuoKappale() once the sheet has closed; should the window close first,
    // the clean-up still runs.
    std::function<void(const Kappale&, Siivous)> nuottikuvanTuonti();
    void valitseTiedosto();
    // "Sointulappu skannerista": the scanners, each with "Skannaa sivu".
    Skannausvalikko* skannerit() const { return m_skanneri; }

    // The entries shown now, by object name, top to bottom ("-" for a divider).
    QStringList näkyvätKohdat() const;
    bool tiedostoaTuodaan() const { return m_tuodaan; }

Q_SIGNALS:
    // A file import ended (its song taken or its error shown).
    void tiedostoValmis();

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    void paivita();
    void tiedostoLuettu(const std::variant<Kappale, Syötevirhe>& tulos);
    QWidget* isäntä() const;

    Dokumentti& m_dokumentti;
    std::function<void()> m_tuotu;
    Äänituonti m_äänituonti;
    std::function<void()> m_palveluasetukset;
    std::unique_ptr<Kertasiivous> m_odottavanSiivous;
    QAction* m_tiedosto;
    QAction* m_teksti;
    QAction* m_kuva;
    Skannausvalikko* m_skanneri;
    QAction* m_erotin;
    QAction* m_nuotit;
    QAction* m_ääni;
    Tiedostomuunnin m_muunnin;
    std::chrono::milliseconds m_odotusviive;
    QPointer<Tuontiodotus> m_odotus;
    // Counts file imports: a result of a cancelled one is recognised and dropped.
    quint64 m_tuontinumero = 0;
    bool m_tuodaan = false;
    bool m_kuvapyyntöKatsottu = false;
};
