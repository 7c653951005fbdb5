#pragma once
// The microphone recorder: one take at a time into a take file, optionally
// with a metronome and a count-in heard through the device's output, described
// when it stops as a Tallenne with its beat grid and the latency measured at
// the start. Two watches run while it records, both on the main thread: every
// 50 ms the level and length are refreshed and the take is ended for no input,
// the length limit or a failed write (Tallennusvahti); and a change of the
// audio device stops the take and marks it interrupted.
//
// Main thread only. The device's real-time thread touches only the input
// relay (Syöttövälitin) and the metronome it renders; the relay's thread
// touches only the writer.

#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuAani/aani/metronomi.h"
#include "SarvuAani/aani/tallenne.h"
#include "SarvuAani/aani/tallennusvahti.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QTimer;
class Syöttövälitin;
class Tallennuslaite;
class Tallennuskirjoittaja;
class Äänisessio;

class Tallennin {
public:
    enum class Tila { valmis, tallentaa, tallennettu };

    using Laitetehdas = std::function<std::unique_ptr<Tallennuslaite>()>;
    // Asks whether the microphone may be used and answers through the
    // callback, now or later, on the main thread.
    using Lupa = std::function<void(std::function<void(bool)> vastaus)>;
    // The outcome of a start: none when the take records.
    using Aloitettu = std::function<void(std::optional<Aanivirhe> virhe)>;

    struct Asetukset {
        Laitetehdas laite;            // none: the default capture device through PortAudio
        Lupa lupa;                    // none: pyydäLupa
        Tallennusvahti::Kello kello;  // none: the steady clock
        QString kansio;               // the folder of takes; empty: Tallennekansio::polku()
        Äänisessio* sessio = nullptr; // none: the shared register
        bool ajastin = true;          // passes on a 50 ms timer; tests call kierros() themselves
        bool välityssäie = true;      // a thread drains the input; without it kierros() does
    };

    Tallennin();
    explicit Tallennin(Asetukset asetukset);
    // A running take is discarded.
    ~Tallennin();
    Tallennin(const Tallennin&) = delete;
    Tallennin& operator=(const Tallennin&) = delete;

    Tila tila() const { return m_tila; }
    float taso() const { return m_taso; }          // RMS of the last buffer while recording
    double kesto() const { return m_kesto; }       // seconds recorded
    const std::optional<Aanivirhe>& virhe() const { return m_virhe; } // found while recording
    const std::optional<Tallenne>& tallenne() const { return m_tallenne; }
    std::int64_t sukupolvi() const { return m_sukupolvi; }
    double viive() const { return m_viive; }
    bool keskeytyi() const { return m_keskeytyi; }
    // The take records with the metronome, but its clicks have no output to
    // sound in (the playback device did not open): the player hears nothing.
    bool metronomiMykkä() const { return m_metronomiMykkä; }

    // The metronome and count-in of the next take; none: no metronome.
    const std::optional<Metronomi::Asetukset>& metronomi() const { return m_metronomi; }
    void asetaMetronomi(std::optional<Metronomi::Asetukset> metronomi) { m_metronomi = metronomi; }
    // Limits of the next take.
    std::chrono::milliseconds syötteenOdotus{3000};
    double enimmäiskesto = 600;

    // Called after every change of the observable state above.
    std::function<void()> muuttui;

    // Starts a take: asks for permission, discards the previous take and
    // starts the device. `valmis` gets mikrofoniEstetty, peruttu (a discard or
    // another start came while waiting) or mikrofoniaEiOle, or none.
    void aloita(Aloitettu valmis);
    // Stops a running take and returns the take held (none in valmis).
    std::optional<Tallenne> lopeta();
    // Discards the running or finished take and deletes its file.
    void hylkää();
    // One pass of the watch: drains the input when no thread does, refreshes
    // the level and length, and ends the take when it must.
    void kierros();

    // Deletes take files in `kansio` older than `vanhempiKuin` seconds.
    static void siivoaVanhat(const QString& kansio, double vanhempiKuin);
    // The default permission: Linux asks none, so it is granted, on the next
    // turn of the event loop as a real request would answer.
    static void pyydäLupa(std::function<void(bool)> vastaus);

private:
    void jatkaLuvalla(bool lupa, std::int64_t sukupolvi, const Aloitettu& valmis);
    void laiteMuuttui(std::int64_t sukupolvi);
    void ilmoita();

    Asetukset m_asetukset;
    Tila m_tila = Tila::valmis;
    float m_taso = 0;
    double m_kesto = 0;
    std::optional<Aanivirhe> m_virhe;
    std::optional<Metronomi::Asetukset> m_metronomi;
    std::optional<Tallenne> m_tallenne;
    std::int64_t m_sukupolvi = 0;
    double m_viive = 0;
    bool m_keskeytyi = false;
    bool m_metronomiMykkä = false;

    // The running take, in the order they are made and the reverse order they go.
    std::shared_ptr<Tallennuskirjoittaja> m_kirjoittaja;
    std::unique_ptr<Syöttövälitin> m_välitin;
    std::unique_ptr<Metronomi> m_naksutin; // rendered by the device's output only
    std::unique_ptr<Tallennuslaite> m_laite;
    std::unique_ptr<Tallennusvahti> m_vahti;
    std::unique_ptr<QTimer> m_ajastin;
    // Queued calls from other threads land on this object and die with it.
    std::unique_ptr<QObject> m_konteksti;
};
