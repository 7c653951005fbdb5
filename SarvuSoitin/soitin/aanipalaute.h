#pragma once
// The application's one sound output: it owns the audio device and the
// synthesiser's voice store, plays whole timelines 0.12 s ahead, plays short
// previews of notes and chords, and tells the time of the sound being heard.
//
// Every operation runs on the main thread; only the device's callback runs on
// the audio thread, and the two share nothing but the voice store. The device
// starts with the first playback or preview. When the sound card does not
// open, or dies and cannot be started again, the real-time null device takes
// its place, so that the render clock keeps running. A watchdog on the main
// thread (once a second) restarts a stream that stopped or that has not asked
// for a buffer for half a second, and while the null device plays it tries
// the sound card again every `uusiYritys` seconds; the voice store and its
// clock live on. Whether sound goes to the null device is told through
// ilmoitin(), from the first start that finds no card until a card plays.

#include "SarvuSoitin/soitin/aanet.h"
#include "SarvuSoitin/soitin/aanilaite.h"
#include "SarvuSoitin/soitin/aanilaiteilmoitin.h"
#include "SarvuSoitin/soitin/toistolaite.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class Äänisessio;
struct Korkeus;
struct Raitatieto;
struct Sointu;

class Äänipalaute final : public Toistolaite {
public:
    using Laitetehdas = std::function<std::unique_ptr<Äänilaite>()>;

    struct Asetukset {
        Laitetehdas laite;        // the sound card; none: straight to the spare
        Laitetehdas varalaite;    // the device used when the sound card does not open
        std::function<double()> nyt = isäntäaika; // the host time now, seconds
        Äänisessio* sessio = nullptr;             // the shared register when none
        bool vahti = true;        // run the watchdog on a timer of the main thread's event loop
        double uusiYritys = 30;   // seconds before the sound card is tried again after it failed
    };

    // The device is not opened yet.
    explicit Äänipalaute(Asetukset asetukset);
    ~Äänipalaute() override;
    Äänipalaute(const Äänipalaute&) = delete;
    Äänipalaute& operator=(const Äänipalaute&) = delete;

    // The sound output of the application, created on first use with
    // PortAudio and the null device; it lives until the application ends.
    static Äänipalaute& jaettu();

    // Toistolaite
    double nykyhetki() const override;
    int toistokerta() const override { return kerta; }
    double soita(const Aikajana& aikajana, Toistoäänet äänet) override;
    void pysäytä() override;
    double kello(double isäntäaika) const override;

    // `soita(aikajana)`: the timeline with every sound.
    double soita(const Aikajana& aikajana) { return soita(aikajana, Toistoäänet::kaikki); }
    // `kulunut(alkaen)`: the time heard now minus a render-clock time.
    double kulunut(double alkaen) const { return nykyhetki() - alkaen; }

    // Previews. Each does nothing at all while päällä() is false.
    // `soitaSävel(…, väri, voimakkuus)`: releases the previews, then one note
    // of the given timbre and strength.
    void soitaSävel(int midi, const Sointiväri& väri, double voimakkuus);
    // `soitaAinoa(…)`: releases the previews, then the note with the sound of a track.
    void soitaAinoa(int midi, const Raitatieto* raita);
    // `soitaKorkeus(…)`: the same for a pitch.
    void soitaKorkeus(const Korkeus& korkeus, const Raitatieto* raita);
    // `soita(…)`: a held key: adds the note without releasing the others.
    void soita(int midi, const Raitatieto* raita);
    // `päästä(…)`: releases the previews of a note. Sounds even while päällä() is false.
    void päästä(int midi);
    // `soitaSointu(…)`: the chord's notes an octave higher, optionally
    // releasing the previews first. Release one of them with päästä(m + 12).
    void soitaSointu(const Sointu& sointu, bool päästäEnsin);

    // Whether previews sound; the application keeps it equal to the setting "äänipalaute".
    bool päällä() const { return onPäällä; }
    void asetaPäällä(bool päällä) { onPäällä = päällä; }

    // Starts the device unless it runs, and registers the need of playback.
    void käynnistä();
    // The watchdog's check, once a second on the main thread.
    void vahdi();

    Äänet& äänet() { return ääniVarasto; }
    const Äänet& äänet() const { return ääniVarasto; }
    // The device in use, none before the first start.
    Äänilaite* laite() const { return nykyinenLaite.get(); }
    bool varalaitteella() const { return käyttääVaralaitetta; }
    // No sound card plays: the sound goes to the null device (or nowhere,
    // should even that fail). False before the first start.
    bool tyhjäänLaitteeseen() const { return ilmoittaja->tyhjaanLaitteeseen(); }
    // The same, with a signal at each change, for the windows.
    AanilaiteIlmoitin* ilmoitin() const { return ilmoittaja.get(); }

private:
    void lisääRaitaääni(int midi, const Raitatieto* raita);
    void lisääEsikuuntelu(double taajuus, double voimakkuus, const Sointiväri& väri, int palaute);
    void pura();
    // Stops whatever plays and opens the spare device, logging why once.
    void käytäVaralaitetta(const QString& syy);
    // The spare plays and the sound card's last try is long enough ago.
    bool korttiaYritetäänTaas(double nyt) const;
    // Starts the device and takes it into use; leaves it with the caller when it fails.
    bool avaa(std::unique_ptr<Äänilaite>& laite);
    Äänilaite::Täyttäjä täyttäjä();
    double viive() const;

    Asetukset asetukset;
    Äänet ääniVarasto;
    std::unique_ptr<Äänilaite> nykyinenLaite;
    bool käyttääVaralaitetta = false;
    std::unique_ptr<AanilaiteIlmoitin> ilmoittaja = std::make_unique<AanilaiteIlmoitin>();
    std::optional<double> viimeYritys;
    int peräkkäisiäKatkoja = 0;
    std::atomic<double> viimeisinPuskuri{0};
    std::unique_ptr<QTimer> vahtiajastin;
    bool onPäällä = true;
    int kerta = 0;
};
