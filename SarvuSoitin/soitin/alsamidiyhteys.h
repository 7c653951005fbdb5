#pragma once
// The MIDI connection on the ALSA sequencer: client "Tessivo", input port
// "Sisään", subscribed to every readable port except its own, the system
// client's and the pass-through port, and to the announcements of ports
// that come and go.

#include "SarvuSoitin/soitin/midiyhteys.h"

#include <atomic>
#include <thread>

typedef struct _snd_seq snd_seq_t;

class AlsaMidiyhteys final : public Midiyhteys {
public:
    AlsaMidiyhteys() = default;
    ~AlsaMidiyhteys() override;
    AlsaMidiyhteys(const AlsaMidiyhteys&) = delete;
    AlsaMidiyhteys& operator=(const AlsaMidiyhteys&) = delete;

    bool avaa(Vastaanotin vastaanotin, Muutos muutos) override;
    QStringList yhdistä() override;
    QString virhe() const override { return m_virhe; }

    // Whether an event of the system's announcements (SND_SEQ_EVENT_…) means
    // that a source came, went or changed, so the list is built again.
    static bool muuttaaLähteitä(int tapahtumatyyppi);

    // The sequencer's address of the input port, for tests that send to it.
    int asiakas() const { return m_asiakas; }
    int portti() const { return m_portti; }

private:
    void vastaanota();

    snd_seq_t* seq = nullptr;
    int m_asiakas = -1;
    int m_portti = -1;
    int herätys[2] = {-1, -1}; // a pipe that wakes the receive thread to stop
    std::atomic<bool> lopetus{false};
    std::thread säie;
    Vastaanotin vastaanotin;
    Muutos muutos;
    QString m_virhe;
};
