#pragma once
// Borrowing the MIDI keyboard: while a loan is open, the most recent borrower
// receives every key message with its host time in seconds; returning the
// loan by its identifier hands the messages back.

#include "SarvuYdin/muokkaus/midisyote.h"

#include <QUuid>
#include <functional>

class Koskettimenlainaus {
public:
    using Lainaaja = std::function<void(const MidiViesti&, double isäntäaika)>;

    virtual ~Koskettimenlainaus() = default;
    // `lainaa(vastaanottaja)`
    virtual QUuid lainaa(Lainaaja vastaanottaja) = 0;
    // `palauta(…)`: an identifier that is not lent changes nothing.
    virtual void palauta(const QUuid& tunnus) = 0;
};
