/*
 * Plays sound by opening one output stream on the default device and passing each buffer PortAudio
 * asks for to the fill function given at the start. Starting initialises the library, picks the
 * device, opens the stream, reads its real rate and latency and then runs it; a failure after
 * initialisation stores a message and unwinds through the stop routine. Stopping closes the stream
 * before it ends the library. The callback runs outside the caller's thread and reads the fill
 * function and the rate, so both are set before the stream starts.
 */
#include "SarvuSoitin/soitin/portaudiolaite.h"

#include <alsa/asoundlib.h>
#include <portaudio.h>

#include <climits>
#include <cmath>

namespace {

// alsa-lib prints every failed probe of a missing card to stderr; while
// PortAudio looks for devices those lines are dropped (the sound output logs
// one line of its own when no device opens).
void hiljainenAlsa(const char*, int, const char*, int, const char*, ...) {}

// The error handler is global to alsa-lib, so it is replaced only for the life of this object;
// null brings back the library's default.
struct HiljainenAlsa {
    HiljainenAlsa() { snd_lib_error_set_handler(&hiljainenAlsa); }
    ~HiljainenAlsa() { snd_lib_error_set_handler(nullptr); }
};

QString paVirhe(PaError virhe)
{
    return QString::fromUtf8(Pa_GetErrorText(virhe));
}

} // namespace

PortAudiolaite::~PortAudiolaite()
{
    pysäytä();
}

bool PortAudiolaite::käynnistä(Täyttäjä uusi)
{
    // The old stream must be gone before täyttäjä is replaced, since its callback could be calling
    // it.
    pysäytä();
    täyttäjä = std::move(uusi);
    HiljainenAlsa hiljaa;
    PaError tulos = Pa_Initialize();
    if (tulos != paNoError) {
        viimeisinVirhe = paVirhe(tulos);
        return false;
    }
    // Set only after success, because Pa_Terminate must pair with a successful Pa_Initialize.
    alustettu = true;
    const PaDeviceIndex laite = Pa_GetDefaultOutputDevice();
    const PaDeviceInfo* tiedot = laite == paNoDevice ? nullptr : Pa_GetDeviceInfo(laite);
    if (!tiedot) {
        viimeisinVirhe = QStringLiteral("no default output device");
        pysäytä();
        return false;
    }
    taajuus = std::isfinite(tiedot->defaultSampleRate) && tiedot->defaultSampleRate > 0 ? tiedot->defaultSampleRate
                                                                                          : 44100;
    PaStreamParameters lähtö{};
    lähtö.device = laite;
    lähtö.channelCount = 1;
    lähtö.sampleFormat = paFloat32;
    lähtö.suggestedLatency = tiedot->defaultLowOutputLatency;
    PaStream* avattu = nullptr;
    tulos = Pa_OpenStream(&avattu, nullptr, &lähtö, taajuus, paFramesPerBufferUnspecified, paNoFlag,
                          &PortAudiolaite::kutsu, this);
    if (tulos != paNoError) {
        viimeisinVirhe = paVirhe(tulos);
        pysäytä();
        return false;
    }
    virta = avattu;
    // Read before the stream starts: the callback reads the rate.
    if (const PaStreamInfo* info = Pa_GetStreamInfo(avattu)) {
        lähtöviive = std::isfinite(info->outputLatency) && info->outputLatency > 0 ? info->outputLatency : 0;
        // The opened stream may run at a slightly different rate than requested; the fill function
        // is told this one.
        if (std::isfinite(info->sampleRate) && info->sampleRate > 0)
            taajuus = info->sampleRate;
    }
    tulos = Pa_StartStream(avattu);
    if (tulos != paNoError) {
        viimeisinVirhe = paVirhe(tulos);
        pysäytä();
        return false;
    }
    return true;
}

void PortAudiolaite::pysäytä()
{
    if (virta) {
        auto* avattu = static_cast<PaStream*>(virta);
        // Only 0 means not stopped; 1 is stopped and negative values are errors. Aborting drops
        // the queued buffers instead of waiting for them to play.
        if (Pa_IsStreamStopped(avattu) == 0)
            Pa_AbortStream(avattu);
        Pa_CloseStream(avattu);
        virta = nullptr;
    }
    if (alustettu) {
        Pa_Terminate();
        alustettu = false;
    }
}

bool PortAudiolaite::käynnissä() const
{
    return virta && Pa_IsStreamActive(static_cast<PaStream*>(virta)) == 1;
}

int PortAudiolaite::kutsu(const void*, void* ulos, unsigned long kehyksiä, const PaStreamCallbackTimeInfo*,
                          PaStreamCallbackFlags, void* käyttäjä)
{
    auto* laite = static_cast<PortAudiolaite*>(käyttäjä);
    // The frame count is narrowed to int, so a larger one is not passed on.
    if (ulos && kehyksiä <= unsigned(INT_MAX))
        laite->täyttäjä(static_cast<float*>(ulos), int(kehyksiä), isäntäaika(), laite->taajuus);
    return paContinue;
}
