#pragma once
// The connection to the computer's MIDI sources behind the shared MIDI
// keyboard: opening a client with one input port, connecting every source to
// it, and a receive thread that hands the key messages it decodes, with their
// arrival times, to a callback. The ALSA sequencer is the real one; tests use
// a fake that sends bytes from a thread of their own.

#include "SarvuYdin/muokkaus/midisyote.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class Midiyhteys {
public:
    struct Saapunut {
        MidiViesti viesti;
        double aika = 0; // host time in seconds (steady clock), as isäntäaika()
    };
    // Both run on the receive thread and must touch nothing of the main thread.
    using Vastaanotin = std::function<void(std::vector<Saapunut>)>;
    using Muutos = std::function<void()>;

    virtual ~Midiyhteys() = default;
    // Opens the client and its port and starts receiving; false when the MIDI
    // system cannot be opened (virhe() tells why).
    virtual bool avaa(Vastaanotin vastaanotin, Muutos muutos) = 0;
    // Connects every source (again) to the port; the display names of the sources, in source order.
    virtual QStringList yhdistä() = 0;
    virtual QString virhe() const { return {}; }

    // Whether a source is the system's own pass-through port (ALSA's "Midi
    // Through"), which only echoes what programs send to it: no keyboard.
    static bool läpivienti(const QString& lähde);
    // The sources that are keyboards to offer, in their order.
    static QStringList koskettimet(const QStringList& lähteet);

    // The key messages of a byte stream of MIDI 1.0 channel messages, all at
    // one time; running status and anything but note-on and note-off are skipped.
    static void pura(std::span<const std::uint8_t> tavut, double aika, std::vector<Saapunut>& ulos);
};
