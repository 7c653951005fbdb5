#pragma once
// The presentation window: one song, karaoke rows with the bouncing ball or
// the chord view, the count-in number, the control bar that hides while the
// music plays, and in practice the on-screen keyboard. It owns its
// performance controller and its two note inputs for its whole life, drives
// the controller once per display frame only while the music plays or counts
// in (an idle presentation costs nothing), keeps the display awake while it
// plays, and borrows the MIDI keyboard while it is shown.

#include "SarvuSoitin/soitin/esitysohjain.h"
#include "SarvuSoitin/soitin/syotelahde.h"
#include "Tessivo/esitys/esitysaktiivisuus.h"
#include "Tessivo/esitys/esitysmitoitus.h"
#include "Tessivo/esitys/esitysohjaimet.h"
#include "Tessivo/esitys/esityspyynto.h"
#include "Tessivo/esitys/harjoitteluasetukset.h"
#include "Tessivo/esitys/harjoitteluvalinnat.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class EsitysMalli;
class EsityksenTila;
class Esikuuntelu;
class Esisyotto;
class Hereilläpito;
class KaraokeRivit;
class Koskettimenlainaus;
class Koskettimistonakyma;
class QTimer;
class QVariantAnimation;
class Sointutila;
class Toistolaite;

// What a presentation plays on and listens to; each left out takes the
// application's own. Tests give fakes and a clock of their own.
struct Esitysympäristö {
    Toistolaite* soitin = nullptr;             // the sound output whose clock the performance follows
    Koskettimenlainaus* kosketin = nullptr;    // the MIDI keyboard to borrow
    std::function<void()> käynnistäMidi;       // starts the MIDI keyboard when the window shows
    Esikuuntelu* esikuuntelu = nullptr;        // the key sounds
    Hereilläpito* hereillä = nullptr;          // keeps the display awake
    std::function<double()> kello;             // seconds of a steady clock, for the user's activity
    // Quits the program (the quit key), asking about each changed song; false
    // when the user kept one open. Unset: every window is asked to close.
    std::function<bool()> lopeta;
};

class EsitysNakyma final : public QWidget {
    Q_OBJECT
public:
    static constexpr int oletusleveys = 1280;
    static constexpr int oletuskorkeus = 800;

    explicit EsitysNakyma(const EsitysPyyntö& pyyntö, Esitysympäristö ympäristö = {}, QWidget* vanhempi = nullptr);
    ~EsitysNakyma() override;

    // Opens a new presentation window for the song from the bar, and shows
    // it. A presentation opened from a song window ends with that window.
    static EsitysNakyma* avaa(const Kappale& kappale, int alkutahti, std::function<bool()> lopeta = {},
                              QWidget* kappaleikkuna = nullptr);
    // Closes every presentation opened from the song window; called when it
    // closes, so no presentation outlives its song.
    static void suljeEsitykset(const QWidget& kappaleikkuna);
    // The song window this presentation was opened from; none when gone.
    QWidget* kappaleikkuna() const { return m_kappaleikkuna; }

    const EsitysPyyntö& pyyntö() const { return m_pyyntö; }
    Esitysohjain& ohjain() const { return *m_ohjain; }
    MidiSyötelähde& syöte() const { return *m_syöte; }
    KosketusSyötelähde& kosketus() const { return *m_kosketus; }
    double tempo() const { return m_tempo; }
    bool sointutila() const { return m_sointutila; }
    void asetaSointutila(bool päälle);
    const Harjoitteluasetukset& harjoittelu() const { return m_harjoittelu; }
    void asetaHarjoittelu(const Harjoitteluasetukset& harjoittelu);
    bool ohjaimetNäkyvissä() const { return m_aktiivisuus.ohjaimetNäkyvissä(); }
    // The bar slides in or out now.
    bool ohjaimetLiikkeessä() const;
    bool hereillä() const { return m_hereillä.has_value(); }
    // Whether the frame tick runs.
    bool kehysKäy() const;
    const std::optional<Esitysmitoitus>& mitoitus() const { return m_mitoitus; }
    KaraokeRivit* rivit() const { return m_rivit; }
    Sointutila* sointunäkymä() const { return m_sointunäkymä; }
    Esisyotto* laskuri() const { return m_esisyotto; }
    Koskettimistonakyma* koskettimisto() const { return m_koskettimisto; }
    Esitysohjaimet* ohjaimet() const { return m_ohjaimet; }
    // What the bar is built with now.
    Esitysohjainsidokset sidokset();

    // One display frame: advances the controller, then hides idle controls.
    void kehys();
    // Where the user's activity met the control bar.
    enum class Palkissa { ei, osoitin, painallus };
    // `merkitseToiminto()`: a key, a pointer move or a click shows hidden
    // controls, sliding in from the bottom. With the pointer on the bar it
    // shows where it stands, so that it never moves under the pointer: a
    // press and its release meet the same button, and ✕ closes at the first
    // click whether the bar was shown, hiding or hidden.
    void merkitseToiminto(Palkissa palkissa = Palkissa::ei);
    // `siirryRiville(askel)`
    void siirryRiville(int askel);
    // `kosketinPainettu(midi)`: a tap on the on-screen keyboard.
    void kosketinPainettu(int midi);
    // `koskettimistonOktaavit()` and `odotettavat()`.
    QList<Oktaavi> koskettimistonOktaavit() const;
    QList<Odotettava> odotettavat() const;
    // The window's title for a song.
    static QString otsikko(const Kappale& kappale);
    // Switches full screen on or off.
    void vaihdaKokoNäyttö();

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;
    void keyPressEvent(QKeyEvent* tapahtuma) override;
    void paintEvent(QPaintEvent* tapahtuma) override;
    void showEvent(QShowEvent* tapahtuma) override;
    void closeEvent(QCloseEvent* tapahtuma) override;

private:
    void muuttui(Esitysohjain::Ominaisuus ominaisuus);
    void soiTaiEsisyöttöMuuttui();
    void pidäNäyttöHereillä(bool soi);
    void piilotaOhjaimet();
    void liuutaOhjaimet(QPoint alku, QPoint loppu, bool esiin);
    void mitoita();
    void asettele();
    void sovellaHarjoittelu();
    void midiMuuttui(const Soivat& soivat);
    void päivitäOhjaimet();
    void päivitäKoskettimisto();
    void lopeta();
    const Kappale& stemma() const { return m_stemma; }
    double nyt() const;

    EsitysPyyntö m_pyyntö;
    Kappale m_stemma; // the single-part song of the followed track
    Esitysympäristö m_ympäristö;
    std::unique_ptr<Esitysohjain> m_ohjain;
    EsitysMalli* m_malli = nullptr;
    std::unique_ptr<MidiSyötelähde> m_syöte;
    std::unique_ptr<KosketusSyötelähde> m_kosketus;
    Harjoitteluasetukset m_harjoittelu;
    double m_tempo = 100;
    bool m_sointutila = false;
    Esitysaktiivisuus m_aktiivisuus;
    std::optional<Esitysmitoitus> m_mitoitus;
    std::optional<int> m_hereillä;
    Midimuisti m_midimuisti;
    bool m_soiTaiEsisyöttö = false;
    bool m_näytetty = false;
    bool m_lopetettu = false;
    QPointer<QWidget> m_kappaleikkuna;

    QTimer* m_kehys;
    QWidget* m_alue;
    KaraokeRivit* m_rivit;
    Sointutila* m_sointunäkymä;
    Esisyotto* m_esisyotto;
    Esitysohjaimet* m_ohjaimet;
    QVariantAnimation* m_ohjainliuku; // slides and fades the control bar
    EsityksenTila* m_tila;
    QWidget* m_koskettimistoalue;
    Koskettimistonakyma* m_koskettimisto;
};
