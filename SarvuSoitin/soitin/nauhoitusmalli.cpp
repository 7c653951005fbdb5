// The MIDI recorder's Qt properties.

#include "SarvuSoitin/soitin/nauhoitusmalli.h"

NauhoitusMalli::NauhoitusMalli(Nauhoitusohjain& ohjain, QObject* vanhempi) : QObject(vanhempi), m_ohjain(ohjain)
{
    // Takes the recorder's single callback slot, replacing whatever was set there. The recorder
    // calls it after storing the new value, so a slot connected directly to the signal already
    // reads the new state.
    m_ohjain.muuttui = [this](Nauhoitusohjain::Kenttä k) {
        switch (k) {
        case Nauhoitusohjain::Kenttä::tila: Q_EMIT tilaChanged(); break;
        case Nauhoitusohjain::Kenttä::laskuri: Q_EMIT laskuriChanged(); break;
        case Nauhoitusohjain::Kenttä::nykyinenTahti: Q_EMIT nykyinenTahtiChanged(); break;
        case Nauhoitusohjain::Kenttä::keskeneräiset: Q_EMIT keskeneraisetChanged(); break;
        case Nauhoitusohjain::Kenttä::tulos: Q_EMIT tulosChanged(); break;
        }
    };
}
