#pragma once
// The one error of the audio package: every failure that stops reading,
// recording or analysing audio is an Aanivirhe, and each case becomes the
// core's user-facing Syötevirhe with a message and (but for a cancellation)
// a hint.

#include "SarvuYdin/malli/syotevirhe.h"

#include <exception>

class Aanivirhe : public std::exception {
public:
    enum class Tapaus {
        liianPitkä,       // longer than the limit; carries the length found
        eiLuettavissa,    // cannot be opened, is empty, or cannot be decoded
        liianLyhyt,       // shorter than 4 s
        hiljainen,        // no frame carried any sound
        mikrofoniEstetty, // the microphone permission was refused
        mikrofoniaEiOle,  // no usable input, or recording cannot start
        eiSyötettä,       // the microphone delivered nothing within the input wait
        peruttu,          // the work was cancelled
        tallennusKatkesi, // a take could not be written on (a full disk); what was written is kept
        eiLukuoikeutta,   // the file exists but may not be read (its permissions)
        tallennettaEiLuotu, // the take's file could not be made; carries errno and the folder
    };

    explicit Aanivirhe(Tapaus tapaus) : m_tapaus(tapaus) {}
    // `liianPitkä(sekuntia)`
    static Aanivirhe liianPitkä(double sekuntia);
    // `tallennettaEiLuotu(numero, kansio)`: errno of the failed call and the folder of the take.
    static Aanivirhe tallennettaEiLuotu(int numero, const QString& kansio);

    Tapaus tapaus() const { return m_tapaus; }
    // The length found too long; 0 for the other cases.
    double sekuntia() const { return m_sekuntia; }
    // errno and the folder of tallennettaEiLuotu; 0 and empty for the other cases.
    int numero() const { return m_numero; }
    const QString& kansio() const { return m_kansio; }

    // The error as the user reads it, in the current language.
    Syötevirhe syötevirhe() const;

    const char* what() const noexcept override;

    friend bool operator==(const Aanivirhe& a, const Aanivirhe& b)
    {
        return a.m_tapaus == b.m_tapaus && a.m_sekuntia == b.m_sekuntia && a.m_numero == b.m_numero
            && a.m_kansio == b.m_kansio;
    }

private:
    Tapaus m_tapaus;
    double m_sekuntia = 0;
    int m_numero = 0;
    QString m_kansio;
};

size_t qHash(const Aanivirhe& virhe, size_t siemen = 0);
