#pragma once
// Recording a melody (and in split mode left-hand chords) played in tempo on
// the MIDI keyboard: a count-in and metronome of its own on the sound
// output, the keyboard borrowed for the take, the bars so far quantised on
// every update, and an end by itself after two silent bars, after 128 bars
// or when another playback takes the sound output. Main thread only; one
// recorder per take.
//
// Observers are told through `muuttui` which field changed, only when it did.

#include "SarvuSoitin/soitin/koskettimenlainaus.h"
#include "SarvuYdin/aikajana/nauhoite.h"
#include "SarvuYdin/malli/savellaji.h"

#include <functional>
#include <memory>
#include <optional>

class Toistolaite;

class Nauhoitusohjain {
public:
    enum class Tila { valmiina, esisyöttö, nauhoittaa, valmis };
    enum class Kenttä { tila, laskuri, nykyinenTahti, keskeneräiset, tulos };

    struct Asetukset {
        double tempo = 100;             // held within 40 … 200; not a number: 100
        Tahtilaji tahtilaji;
        Sävellaji sävellaji;
        bool esisyöttö = true;          // one bar of count-in ("nauhoitus.esisyotto")
        bool metronomi = true;          // clicks during the take ("nauhoitus.metronomi")
        Rytmikvantisointi::Pyöristys pyöristys = Rytmikvantisointi::Pyöristys::selkeä;
        std::optional<int> jakopiste;   // keys below it become chords

        friend bool operator==(const Asetukset&, const Asetukset&) = default;
    };

    struct Tulos {
        QList<Tahti> tahdit;
        QList<Epävarmuus> huomautukset;
    };

    // `init(soitin, kosketin, asetukset)`: the device must outlive the
    // recorder, and so must the keyboard unless it is none.
    Nauhoitusohjain(Toistolaite& soitin, Koskettimenlainaus* kosketin, Asetukset asetukset);
    ~Nauhoitusohjain();
    Nauhoitusohjain(const Nauhoitusohjain&) = delete;
    Nauhoitusohjain& operator=(const Nauhoitusohjain&) = delete;

    std::function<void(Kenttä)> muuttui;
    // Called for every key going down, and up, while counting in or recording.
    std::function<void(int midi)> palaute;
    std::function<void(int midi)> palautteenLoppu;

    Tila tila() const { return m_tila; }
    std::optional<int> laskuri() const { return m_laskuri; }
    std::optional<int> nykyinenTahti() const { return m_nykyinenTahti; }
    const QList<Tahti>& keskeneräiset() const { return m_keskeneräiset; }
    const std::optional<Tulos>& tulos() const { return m_tulos; }
    const Asetukset& asetukset() const { return m_asetukset; }
    const std::optional<Nauhoite>& nauhoite() const { return m_nauhoite; }
    const std::optional<QUuid>& lainaus() const { return m_lainaus; }
    double esisyötönKesto() const { return m_esisyötönKesto; }

    // Starts the count-in, the clicks, the buffer and the keyboard loan.
    void aloita();
    // The step of every display frame.
    void päivitä();
    // Ends the take and sets the result.
    void lopeta();
    // Returns the keyboard loan, if any.
    void palautaLaina();

private:
    template <class T>
    void aseta(T& kenttä, const T& arvo, Kenttä mikä)
    {
        if (kenttä == arvo)
            return;
        kenttä = arvo;
        if (muuttui)
            muuttui(mikä);
    }
    bool käynnissä() const { return m_tila == Tila::esisyöttö || m_tila == Tila::nauhoittaa; }
    double tahdinKesto() const;
    double iskunKesto() const;
    Rytmikvantisointi::Kvantisoitu kvantisoi(double nyt) const;
    void vastaanota(const MidiViesti& viesti, double isäntäaika);

    Toistolaite& soitin;
    Koskettimenlainaus* kosketin;
    Asetukset m_asetukset;
    Tila m_tila = Tila::valmiina;
    std::optional<int> m_laskuri;
    std::optional<int> m_nykyinenTahti;
    QList<Tahti> m_keskeneräiset;
    std::optional<Tulos> m_tulos;
    std::optional<QUuid> m_lainaus;
    std::optional<Nauhoite> m_nauhoite;
    int omaKerta = 0;
    double m_esisyötönKesto = 0;
    // The loan's receiver holds the recorder through this.
    std::shared_ptr<Nauhoitusohjain*> itse;
};
