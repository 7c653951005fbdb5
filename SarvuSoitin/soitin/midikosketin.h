#pragma once
// The shared MIDI keyboard: every MIDI source of the computer as one input.
// Key messages reach exactly one receiver on the main thread, in the order
// they arrived: the most recent borrower while anyone has borrowed the
// keyboard, else the default receiver (the editor window's MIDI entry).
// Main thread only; the connection's receive thread only posts to it.
//
// Where the MIDI system cannot be opened (no sequencer, as on machines
// without sound hardware) käynnistä() fails softly: no devices, nothing
// received, and a later call tries again.

#include "SarvuSoitin/soitin/koskettimenlainaus.h"
#include "SarvuSoitin/soitin/midiilmoitin.h"
#include "SarvuSoitin/soitin/midiyhteys.h"

#include <QStringList>
#include <memory>
#include <vector>

class Midikosketin final : public Koskettimenlainaus {
public:
    using Vastaanottaja = std::function<void(const MidiViesti&)>;

    explicit Midikosketin(std::unique_ptr<Midiyhteys> yhteys);
    ~Midikosketin() override;
    Midikosketin(const Midikosketin&) = delete;
    Midikosketin& operator=(const Midikosketin&) = delete;

    // The keyboard of the application on the ALSA sequencer, created on first use.
    static Midikosketin& jaettu();

    // Opens the connection and connects the sources once; later calls do nothing.
    void käynnistä();
    bool käynnissä() const { return onKäynnissä; }
    // Why the last käynnistä() failed; empty when it did not.
    QString virhe() const { return m_virhe; }

    // Display names of the connected sources, in source order.
    const QStringList& laitteet() const { return m_laitteet; }
    // Told when laitteet() changed; the same news as a Qt signal comes from ilmoitin().
    std::function<void()> laitteetMuuttuivat;
    MidiIlmoitin* ilmoitin() const { return pääsäikeessä.get(); }

    // The default receiver, set by the editor window.
    Vastaanottaja vastaanottaja;

    // `lainaa(vastaanottaja)`: the new loan receives until it is returned.
    QUuid lainaa(Lainaaja vastaanottaja) override;
    // `lainaa(…)`: the same for a receiver without the time.
    QUuid lainaaIlmanAikaa(Vastaanottaja vastaanottaja);
    // `palauta(…)`: ends every loan with the identifier; the others keep their order.
    void palauta(const QUuid& tunnus) override;
    int lainoja() const { return int(lainaajat.size()); }

    // `välitä(…, aika)`: hands a message to the current receiver at once.
    void välitä(const MidiViesti& viesti, double aika);
    void välitä(const MidiViesti& viesti);

private:
    struct Laina {
        QUuid tunnus;
        Lainaaja vastaanottaja;
    };
    void päivitäLaitteet();

    std::unique_ptr<Midiyhteys> yhteys;
    // Lives on the main thread: messages posted to it arrive there, and are
    // dropped with it.
    std::unique_ptr<MidiIlmoitin> pääsäikeessä;
    std::vector<Laina> lainaajat;
    QStringList m_laitteet;
    QString m_virhe;
    bool onKäynnissä = false;
};
