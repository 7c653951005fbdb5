#pragma once
// The MIDI recorder's face to Qt: what the recording overlay shows as
// properties with change signals. It takes over the recorder's `muuttui`
// callback and must not outlive it.

#include "SarvuSoitin/soitin/nauhoitusohjain.h"

#include <QObject>

class NauhoitusMalli final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int tila READ tila NOTIFY tilaChanged)
    Q_PROPERTY(int laskuri READ laskuri NOTIFY laskuriChanged)
    Q_PROPERTY(int nykyinenTahti READ nykyinenTahti NOTIFY nykyinenTahtiChanged)
    Q_PROPERTY(int tahteja READ tahteja NOTIFY keskeneraisetChanged)
    Q_PROPERTY(bool valmis READ valmis NOTIFY tulosChanged)

public:
    explicit NauhoitusMalli(Nauhoitusohjain& ohjain, QObject* vanhempi = nullptr);

    Nauhoitusohjain& ohjain() const { return m_ohjain; }
    // The state as the number of Nauhoitusohjain::Tila.
    int tila() const { return int(m_ohjain.tila()); }
    // The count-in number; 0 outside the count-in.
    int laskuri() const { return m_ohjain.laskuri().value_or(0); }
    // The bar being recorded; -1 before recording begins.
    int nykyinenTahti() const { return m_ohjain.nykyinenTahti().value_or(-1); }
    // How many bars are recorded so far.
    int tahteja() const { return int(m_ohjain.keskeneräiset().size()); }
    // Whether the result is there.
    bool valmis() const { return m_ohjain.tulos().has_value(); }

Q_SIGNALS:
    void tilaChanged();
    void laskuriChanged();
    void nykyinenTahtiChanged();
    void keskeneraisetChanged();
    void tulosChanged();

private:
    Nauhoitusohjain& m_ohjain;
};
