#pragma once
// The voice store of the synthesiser: the pending voices sorted by start, the
// sounding voices (at most 48) and the render clock, shared by the main thread
// and the audio thread under one short lock. The audio thread renders buffers
// from it with täytä(); the main thread schedules and releases voices.
//
// Real time: täytä() never allocates, logs or waits for anything but the lock,
// which the main thread holds only for constant-time steps (one append, one
// swap of a prepared list, one release pass over the sounding voices).

#include "SarvuSoitin/soitin/sointivari.h"

#include <memory>
#include <optional>
#include <vector>

class Äänet {
public:
    // One voice of the synthesiser, a plain value.
    struct Ääni {
        double taajuus = 0;           // fundamental, hertz
        double voimakkuus = 0;        // linear peak amplitude, the timbre's level applied
        double alku = 0;              // start on the render clock, seconds
        std::optional<double> kesto;  // time after the start at which the release begins
        Sointiväri väri;
        std::optional<int> palaute;   // the MIDI note of a preview, so that it can be released

        friend bool operator==(const Ääni&, const Ääni&) = default;
    };

    // The clock fields of the shared state, as a test or a watchdog reads them.
    struct Kellotila {
        double kello = 0;                   // end of the last rendered buffer
        double puskurinAlku = 0;            // start of the last rendered buffer
        std::optional<double> isäntäaika;   // host time of the last buffer, seconds
        double puskurinKesto = 0;           // duration of the last buffer
    };

    static constexpr int enintäänSoivia = 48;

    Äänet();
    ~Äänet();
    Äänet(const Äänet&) = delete;
    Äänet& operator=(const Äänet&) = delete;

    // Renders one buffer of mono samples and advances the render clock by its
    // duration. Called only from the audio device's callback.
    void täytä(float* ulos, int kehyksiä, std::optional<double> isäntäaika, double näytetaajuus);

    // Drops every pending voice and releases every sounding one.
    void pysäytä();
    // `päästä(…, kaikki)`: releases the sounding previews of a note, or with
    // `kaikki` every preview; voices of a timeline are never touched.
    void päästä(int sävel, bool kaikki);

    // The render clock: the end of the last rendered buffer.
    double kello() const;
    // `kello(isäntäajasta, nyt)`: the render-clock time of host time h, given
    // the host time now; a host time after now maps to now.
    double kello(double isäntäaika, double nyt) const;
    // The render clock estimated for host time `nyt` from the last buffer.
    double arvioituKello(double nyt) const;
    Kellotila kellotila() const;

    // Appends a voice to the sounding ones, starting at the render clock read
    // in the same lock hold; returns that start.
    double lisääSoiviin(Ääni ääni);
    // Schedules voices: they join the pending list, which stays sorted by
    // start (ties in the order added). The list is sorted outside the lock;
    // when nothing is pending (as after pysäytä()) it is swapped in whole.
    void ajoita(std::vector<Ääni> äänet);

    // Copies of the two lists, for tests and inspection on the main thread.
    std::vector<Ääni> soivat() const;
    std::vector<Ääni> odottavat() const;

private:
    struct Lukittu;
    std::unique_ptr<Lukittu> lukko;
};

// The envelope of a voice (without its loudness) at elapsed time w after its start.
double verhokäyrä(const Äänet::Ääni& ääni, double w);
// The noise value of the frame at render-clock time t and sample rate R: a
// hash of the frame number, in [−1, 1).
double kohinaarvo(double t, double näytetaajuus);
