// The performance controller's Qt properties.

#include "SarvuSoitin/soitin/esitysmalli.h"

EsitysMalli::EsitysMalli(Esitysohjain& ohjain, QObject* vanhempi) : QObject(vanhempi), m_ohjain(ohjain)
{
    // The lambda captures this object, so the controller calls into it at each change,
    // synchronously and on the thread that made the change.
    m_ohjain.muuttui = [this](Esitysohjain::Ominaisuus o) {
        using O = Esitysohjain::Ominaisuus;
        switch (o) {
        case O::tila: Q_EMIT tilaChanged(); break;
        case O::laskuri: Q_EMIT laskuriChanged(); break;
        case O::tahti: Q_EMIT tahtiChanged(); break;
        case O::näyttöhetki: Q_EMIT nayttohetkiChanged(); break;
        case O::tempo: Q_EMIT tempoChanged(); break;
        case O::harjoitellaan: Q_EMIT harjoitellaanChanged(); break;
        case O::vihje: Q_EMIT vihjeChanged(); break;
        case O::raita: Q_EMIT raitaChanged(); break;
        default: break;
        }
        // Sent after the property's own signal, with the position in the Ominaisuus enumeration as
        // its number: tila is 0 and raita is 17.
        Q_EMIT changed(int(o));
    };
}
