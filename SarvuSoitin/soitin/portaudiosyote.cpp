/*
 * Captures sound from the default input device into a receiver function and can run a second
 * stream whose output another function fills. The format is looked up once and kept, and both
 * streams use its rate. A start first stops the earlier run, then stores the new functions, opens
 * the streams and only at the end sets them going. The capture callback stamps each buffer's
 * arrival in an atomic, which the watchdog compares with the clock. The watchdog and the stream's
 * own finish report through one function, at most once per start and not once stopping has begun.
 */
#include "SarvuSoitin/soitin/portaudiosyote.h"

#include <alsa/asoundlib.h>
#include <portaudio.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

void hiljainenAlsa(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib prints every failed probe of a missing card; PortAudio probes many.
struct HiljainenAlsa {
    HiljainenAlsa() { snd_lib_error_set_handler(&hiljainenAlsa); }
    ~HiljainenAlsa() { snd_lib_error_set_handler(nullptr); }
};

// A stream that has not delivered a buffer for this long has died.
constexpr double hiljainenVirta = 1.0;
// The first buffer may take this long after the start.
constexpr double käynnistymisaika = 2.0;

// A latency that is not finite, or not between 0 and 10 s, counts as unknown and becomes 0, so it
// adds nothing to the sum in viive(). 0.012 passes; -1 and 10 give 0.
double kelvollinen(double sekuntia)
{
    return std::isfinite(sekuntia) && sekuntia > 0 && sekuntia < 10 ? sekuntia : 0;
}

} // namespace

PortAudiosyöte::~PortAudiosyöte()
{
    // The streams are closed before the library ends. pysäytä leaves the library initialised, so
    // that a later start can reuse it.
    pysäytä();
    if (alustettu)
        Pa_Terminate();
}

Tallennuslaite::Muoto PortAudiosyöte::muoto()
{
    // Once found, the format and the device index stay for the life of the object. A failure is
    // not kept, so the next call tries again.
    if (tunnettu.kelpaa())
        return tunnettu;
    HiljainenAlsa hiljaa;
    if (!alustettu) {
        const PaError tulos = Pa_Initialize();
        if (tulos != paNoError) {
            viimeisinVirhe = QString::fromUtf8(Pa_GetErrorText(tulos));
            return {};
        }
        alustettu = true;
    }
    laite = Pa_GetDefaultInputDevice();
    const PaDeviceInfo* tiedot = laite == paNoDevice ? nullptr : Pa_GetDeviceInfo(laite);
    if (!tiedot || tiedot->maxInputChannels < 1) {
        viimeisinVirhe = QStringLiteral("no default input device");
        return {};
    }
    const double taajuus = std::isfinite(tiedot->defaultSampleRate) && tiedot->defaultSampleRate > 0
                               ? tiedot->defaultSampleRate
                               : 44100;
    // A device with eight inputs is opened with two channels, a mono one with one.
    tunnettu = {taajuus, std::min(tiedot->maxInputChannels, 2)};
    laitekuvaus = QStringLiteral("%1, %2 Hz, %3 kanavaa, 32-bit float")
                      .arg(QString::fromUtf8(tiedot->name))
                      .arg(taajuus)
                      .arg(tunnettu.kanavia);
    return tunnettu;
}

bool PortAudiosyöte::käynnistä(Vastaanottaja uusi, Äänilaite::Täyttäjä uusiLähtö, Muutos uusiMuutos)
{
    // Running callbacks read the functions replaced below, so the old streams must be closed
    // first.
    pysäytä();
    if (!muoto().kelpaa())
        return false;
    HiljainenAlsa hiljaa;
    vastaanottaja = std::move(uusi);
    lähtö = std::move(uusiLähtö);
    muutos = std::move(uusiMuutos);
    // The stop above has set this flag; left true, it would silence ilmoita for the whole new run.
    pysäytetään = false;
    ilmoitettu = false;

    const PaDeviceInfo* tiedot = Pa_GetDeviceInfo(laite);
    PaStreamParameters syöte{};
    syöte.device = laite;
    syöte.channelCount = tunnettu.kanavia;
    syöte.sampleFormat = paFloat32;
    syöte.suggestedLatency = tiedot ? tiedot->defaultLowInputLatency : 0.05;
    PaStream* avattu = nullptr;
    PaError tulos = Pa_OpenStream(&avattu, &syöte, nullptr, tunnettu.näytetaajuus, paFramesPerBufferUnspecified,
                                  paNoFlag, &PortAudiosyöte::sisään, this);
    if (tulos != paNoError) {
        viimeisinVirhe = QString::fromUtf8(Pa_GetErrorText(tulos));
        return false;
    }
    sisäänVirta = avattu;
    // PortAudio takes this callback only while the stream is stopped, and hands it the `this`
    // given to Pa_OpenStream.
    Pa_SetStreamFinishedCallback(avattu, &PortAudiosyöte::päättyi);
    if (const PaStreamInfo* info = Pa_GetStreamInfo(avattu))
        sisäänViive = kelvollinen(info->inputLatency);

    if (lähtö) {
        // Without a playback device the take records all the same; only the
        // clicks go unheard.
        const PaDeviceIndex lähtölaite = Pa_GetDefaultOutputDevice();
        const PaDeviceInfo* lähtötiedot = lähtölaite == paNoDevice ? nullptr : Pa_GetDeviceInfo(lähtölaite);
        PaStream* ulosAvattu = nullptr;
        if (lähtötiedot) {
            PaStreamParameters ulostulo{};
            ulostulo.device = lähtölaite;
            ulostulo.channelCount = 1;
            ulostulo.sampleFormat = paFloat32;
            ulostulo.suggestedLatency = lähtötiedot->defaultLowOutputLatency;
            // The output is opened at the capture rate. A device that refuses it is treated like a
            // missing one.
            if (Pa_OpenStream(&ulosAvattu, nullptr, &ulostulo, tunnettu.näytetaajuus, paFramesPerBufferUnspecified,
                              paNoFlag, &PortAudiosyöte::ulos, this) != paNoError)
                ulosAvattu = nullptr;
        }
        if (ulosAvattu) {
            ulosVirta = ulosAvattu;
            if (const PaStreamInfo* info = Pa_GetStreamInfo(ulosAvattu))
                ulosViive = kelvollinen(info->outputLatency);
        }
    }

    // Both are set before the stream starts: cleared afterwards, viimeisinPuskuri could lose the
    // stamp of the first buffer.
    alkuhetki = isäntäaika();
    viimeisinPuskuri = 0;
    tulos = Pa_StartStream(avattu);
    if (tulos != paNoError) {
        viimeisinVirhe = QString::fromUtf8(Pa_GetErrorText(tulos));
        sulje();
        return false;
    }
    // An output that will not start is closed and its latency zeroed, so that lähtöKäynnissä()
    // tells the truth and viive() counts the input alone.
    if (ulosVirta && Pa_StartStream(static_cast<PaStream*>(ulosVirta)) != paNoError) {
        Pa_CloseStream(static_cast<PaStream*>(ulosVirta));
        ulosVirta = nullptr;
        ulosViive = 0;
    }
    return true;
}

void PortAudiosyöte::sulje()
{
    // Set before the streams are aborted, because their ending can call päättyi, which must then
    // stay silent.
    pysäytetään = true;
    for (void** virta : {&sisäänVirta, &ulosVirta}) {
        if (!*virta)
            continue;
        auto* avattu = static_cast<PaStream*>(*virta);
        if (Pa_IsStreamStopped(avattu) == 0)
            Pa_AbortStream(avattu);
        Pa_CloseStream(avattu);
        *virta = nullptr;
    }
}

void PortAudiosyöte::pysäytä()
{
    sulje();
    sisäänViive = 0;
    ulosViive = 0;
}

void PortAudiosyöte::ilmoita()
{
    // The finish callback and the watchdog may get here at the same time from different threads;
    // the exchange lets just one through. The stop flag is tested first, so a suppressed report
    // does not use up the single one. muutos may thus run on a thread of PortAudio.
    if (!pysäytetään.load() && !ilmoitettu.exchange(true) && muutos)
        muutos();
}

void PortAudiosyöte::vahdi()
{
    if (!sisäänVirta)
        return;
    const double nyt = isäntäaika();
    const double viimeisin = viimeisinPuskuri.load(std::memory_order_relaxed);
    // Both 0, no longer active, and a negative error code count as dead.
    const bool kuollut = Pa_IsStreamActive(static_cast<PaStream*>(sisäänVirta)) != 1;
    // With the last buffer at 100.0 s, a check at 100.8 finds nothing wrong, while one at 101.2
    // sees a gap of 1.2 s and reports it.
    const bool hiljaa = viimeisin > 0 ? nyt - viimeisin > hiljainenVirta : nyt - alkuhetki > käynnistymisaika;
    // A stream that has never delivered is the recorder's no-input case, not a change.
    if (kuollut || (viimeisin > 0 && hiljaa))
        ilmoita();
}

int PortAudiosyöte::sisään(const void* sisään, void*, unsigned long kehyksiä, const PaStreamCallbackTimeInfo*,
                           PaStreamCallbackFlags, void* käyttäjä)
{
    auto* laite = static_cast<PortAudiosyöte*>(käyttäjä);
    if (sisään && kehyksiä <= unsigned(INT_MAX)) {
        // The samples are interleaved, so 480 frames in stereo are 960 floats.
        laite->vastaanottaja(static_cast<const float*>(sisään), int(kehyksiä), laite->tunnettu.kanavia);
        // Relaxed order is enough, since the watchdog uses nothing but the time itself.
        laite->viimeisinPuskuri.store(isäntäaika(), std::memory_order_relaxed);
    }
    return paContinue;
}

int PortAudiosyöte::ulos(const void*, void* ulos, unsigned long kehyksiä, const PaStreamCallbackTimeInfo*,
                         PaStreamCallbackFlags, void* käyttäjä)
{
    auto* laite = static_cast<PortAudiosyöte*>(käyttäjä);
    // lähtö is not tested here: this stream is opened only when the function was given.
    if (ulos && kehyksiä <= unsigned(INT_MAX))
        laite->lähtö(static_cast<float*>(ulos), int(kehyksiä), isäntäaika(), laite->tunnettu.näytetaajuus);
    return paContinue;
}

void PortAudiosyöte::päättyi(void* käyttäjä)
{
    static_cast<PortAudiosyöte*>(käyttäjä)->ilmoita();
}
