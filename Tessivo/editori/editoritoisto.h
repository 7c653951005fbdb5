#pragma once
// Playback of an editor window's song: play and stop, and on every display
// frame while it plays, the place now sounding read from the sound output's
// clock, highlighted on the page with its bar scrolled to the middle. Any
// change of the song stops the playback; a playback that another window or
// the recorder took over ends without stopping theirs.

#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/muokkaus/toistoraidat.h"

#include <QObject>
#include <functional>
#include <optional>

class Dokumentti;
class EditoriOhjain;
class Kappalesivu;
class QPropertyAnimation;
class QTimer;
class Toistolaite;

class EditoriToisto : public QObject {
    Q_OBJECT
public:
    // The window's mute and solo marks, read at every start.
    using Raitalähde = std::function<Toistoraidat()>;

    // Lives as long as the page, whose child it becomes; plays on `laite`
    // (the shared sound output in the window).
    EditoriToisto(Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu, Toistolaite& laite);
    // A closing window silences its own playback, not one that took over.
    ~EditoriToisto() override;

    void asetaRaitalähde(Raitalähde lähde);

    // `toistonAlkutahti`: with the cursor alone at the end of the song, bar 0;
    // else the bar of the chord place, the selected note or the cursor; else 0.
    int toistonAlkutahti() const;
    // `aloitaToisto`: nothing when the song has nothing to play.
    void aloitaToisto();
    // `pysäytäToisto`: stops the output and forgets the playback.
    void pysäytäToisto();
    // `vaihdaToisto`: the play/stop command.
    void vaihdaToisto();

    bool soi() const { return m_toisto.has_value(); }
    // The melody event sounding now; none while nothing plays or in a gap.
    const std::optional<Aikajana::Paikka>& soiva() const { return m_soiva; }

    // One display frame: follows the output's clock. The frame timer calls it
    // about 60 times a second while playing.
    void seuraa();

Q_SIGNALS:
    // Playback started or ended, whatever ended it.
    void soiMuuttui(bool soi);

private:
    struct Toisto {
        Aikajana aikajana;
        double alku = 0;     // the render-clock time of the timeline's time 0
        int kerta = 0;       // the output's playback counter right after the start
        bool lopussa = false; // the last frame's "played to the end"
        bool viety = false;   // the last frame's "taken over"
    };

    // Forgets the playback without touching the output.
    void unohda();
    void asetaSoiva(const std::optional<Aikajana::Paikka>& paikka);
    void keskitäTahti(int tahti);

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    Kappalesivu& m_sivu;
    Toistolaite& m_laite;
    Raitalähde m_raidat;
    std::optional<Toisto> m_toisto;
    std::optional<Aikajana::Paikka> m_soiva;
    QTimer* m_ajastin;
    QPropertyAnimation* m_vieritys;
};

class QAction;

// The play/stop command of the toolbar, "editori.soita", on Ctrl+Return: its
// label, symbol and tip follow whether the song plays.
QAction* toistokomento(EditoriToisto& toisto, QObject* vanhempi);
