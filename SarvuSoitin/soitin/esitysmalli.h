#pragma once
// The performance controller's face to Qt: what the presentation window
// draws as properties with change signals, for bindings and connections. It
// takes over the controller's `muuttui` callback and must not outlive it.

#include "SarvuSoitin/soitin/esitysohjain.h"

#include <QObject>

class EsitysMalli final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int tila READ tila NOTIFY tilaChanged)
    Q_PROPERTY(int laskuri READ laskuri NOTIFY laskuriChanged)
    Q_PROPERTY(int tahti READ tahti NOTIFY tahtiChanged)
    Q_PROPERTY(double nayttohetki READ nayttohetki NOTIFY nayttohetkiChanged)
    Q_PROPERTY(double tempo READ tempo NOTIFY tempoChanged)
    Q_PROPERTY(bool harjoitellaan READ harjoitellaan NOTIFY harjoitellaanChanged)
    Q_PROPERTY(bool vihje READ vihje NOTIFY vihjeChanged)
    Q_PROPERTY(int raita READ raita NOTIFY raitaChanged)

public:
    explicit EsitysMalli(Esitysohjain& ohjain, QObject* vanhempi = nullptr);

    Esitysohjain& ohjain() const { return m_ohjain; }
    // The state as the number of Esitysohjain::Tila.
    int tila() const { return int(m_ohjain.tila()); }
    // The count-in number; 0 outside the count-in.
    int laskuri() const { return m_ohjain.laskuri().value_or(0); }
    // The bar shown; -1 for none.
    int tahti() const { return m_ohjain.tahti().value_or(-1); }
    double nayttohetki() const { return m_ohjain.näyttöhetki(); }
    double tempo() const { return m_ohjain.tempo(); }
    bool harjoitellaan() const { return m_ohjain.harjoitellaan(); }
    bool vihje() const { return m_ohjain.vihje(); }
    int raita() const { return m_ohjain.raita(); }

Q_SIGNALS:
    void tilaChanged();
    void laskuriChanged();
    void tahtiChanged();
    void nayttohetkiChanged();
    void tempoChanged();
    void harjoitellaanChanged();
    void vihjeChanged();
    void raitaChanged();
    // Every change, also of the values without a property here (ball, chord, beat, timeline …).
    void changed(int ominaisuus);

private:
    Esitysohjain& m_ohjain;
};
