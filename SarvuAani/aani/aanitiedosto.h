#pragma once
// An audio file on disk (a file chosen by the user or a microphone take),
// decoded with FFmpeg and mixed down to mono at 22 050 Hz on every read. The
// value does not keep the file open; each read opens it anew.

#include "SarvuAani/aani/naytelahde.h"

#include <QString>

class Äänitiedosto : public Näytelähde {
public:
    // Opens the file to check and measure it. A duration that the container
    // does not declare, or only guesses from the bit rate, is counted from
    // its packets. Throws Aanivirhe: eiLukuoikeutta for a file that may not be
    // read, eiLuettavissa for one that cannot be opened otherwise, holds no
    // audio, has no length, or a sample rate below pieninTaajuus.
    explicit Äänitiedosto(QString url);

    const QString& url() const { return m_url; }
    std::optional<double> kesto() const override { return m_kesto; }

    // Decodes the whole file, mixing any number of channels to one. A damaged
    // spot (a read error, a run of frames that do not decode, a signal that
    // ends well before the measured length) ends the signal there: when at
    // least half of the file was delivered the read completes and tells where
    // it broke off, otherwise it throws eiLuettavissa. A file that its
    // container says was cut short (WAV, Ogg) is measured by what it holds:
    // that is read, and the read tells where it broke off, however much more
    // the header promised. The file being gone or unreadable since it was
    // opened also throws eiLuettavissa (eiLukuoikeutta when its permission
    // was taken away).
    Lukutulos lue(const Kuluttaja& kuluttaja) const override;

    // The most samples handed to the consumer at once (about 1.49 s).
    static constexpr int palanKoko = 32768;
    // The lowest sample rate read, in Hz: below it a few bytes would stand
    // for minutes of sound, and no voice or instrument is left to hear.
    static constexpr int pieninTaajuus = 4000;
    // The highest, in Hz (the highest rate recorders use): far above it the
    // resampler's set-up alone takes seconds to minutes (84 MHz: 20 s).
    static constexpr int suurinTaajuus = 768000;

private:
    QString m_url;
    double m_kesto = 0;
};
