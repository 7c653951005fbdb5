/*
 * Plays a take in two stages. soita() has a pool thread decode the file into a shared Lataus, and
 * päivitä(), called repeatedly on the main thread, takes the finished samples and starts the first
 * device that opens. From then on the device's callback reads m_näytteet and moves m_paikka until
 * it sets m_lopussa, which soi() reads. The samples must stay unchanged while a device runs.
 */
#include "Tessivo/aanisoinnut/tallennesoitin.h"

#include "SarvuAani/aani/aanitiedosto.h"
#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuSoitin/soitin/portaudiolaite.h"
#include "SarvuSoitin/soitin/tyhjalaite.h"
#include "Tessivo/perusta/taustapoolit.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>

// One decoding on a worker thread; the main thread takes the samples once
// `valmis` is set, or drops the whole when the playback was stopped.
struct Tallennesoitin::Lataus {
    std::atomic<bool> valmis{false};
    std::vector<float> näytteet; // empty: the file could not be read
};

Tallennesoitin::Tallennesoitin(std::vector<Laitetehdas> laitteet) : m_laitteet(std::move(laitteet))
{
    if (m_laitteet.empty())
        m_laitteet = {[] { return std::make_unique<PortAudiolaite>(); },
                      [] { return std::make_unique<Tyhjälaite>(); }};
}

Tallennesoitin::~Tallennesoitin()
{
    // Members are destroyed in reverse order, so without this the samples and the position would
    // go while the device could still call back into them.
    pysäytä();
}

void Tallennesoitin::soita(const QString& url)
{
    pysäytä();
    m_laiteEiAuennut = false;
    auto lataus = std::make_shared<Lataus>();
    m_lataus = lataus;
    // The worker holds its own reference to the Lataus: after pysäytä() it still decodes to the
    // end, and the result is freed with the last reference.
    taustapooli(Taustatyö::avaus).start([lataus, url] {
        try {
            const Äänitiedosto tiedosto(url);
            tiedosto.lue([&](std::span<const float> pala) {
                lataus->näytteet.insert(lataus->näytteet.end(), pala.begin(), pala.end());
            });
        } catch (const Aanivirhe&) {
            // A file that fails halfway leaves no partial take; päivitä() then ends the playback.
            lataus->näytteet.clear();
        }
        // Pairs with the acquire load in päivitä(), which makes every sample written before it
        // visible there.
        lataus->valmis.store(true, std::memory_order_release);
    });
}

void Tallennesoitin::päivitä()
{
    if (!m_lataus || !m_lataus->valmis.load(std::memory_order_acquire))
        return;
    const std::shared_ptr<Lataus> lataus = std::exchange(m_lataus, nullptr);
    // No device reads m_näytteet here, since soita() released the old one before this decoding
    // began.
    m_näytteet = std::move(lataus->näytteet);
    if (m_näytteet.size() < 2 || !käynnistä())
        m_lopussa = true;
}

bool Tallennesoitin::käynnistä()
{
    m_paikka = 0;
    m_lopussa = false;
    for (const Laitetehdas& tehdas : m_laitteet) {
        std::unique_ptr<Äänilaite> laite = tehdas ? tehdas() : nullptr;
        if (!laite)
            continue;
        const bool käynnistyi = laite->käynnistä(
            [this](float* ulos, int kehyksiä, std::optional<double>, double näytetaajuus) {
                // Linear interpolation from 22 050 Hz to the device's rate.
                const double askel = Äänitiedosto::näytetaajuus / (näytetaajuus > 0 ? näytetaajuus : 44100);
                double paikka = m_paikka.load(std::memory_order_relaxed);
                const auto viimeinen = static_cast<double>(m_näytteet.size() - 1);
                for (int i = 0; i < kehyksiä; ++i) {
                    if (paikka >= viimeinen) {
                        ulos[i] = 0;
                        continue;
                    }
                    const auto k = static_cast<size_t>(paikka);
                    const auto osuus = static_cast<float>(paikka - static_cast<double>(k));
                    ulos[i] = m_näytteet[k] + (m_näytteet[k + 1] - m_näytteet[k]) * osuus;
                    paikka += askel;
                }
                m_paikka.store(paikka, std::memory_order_relaxed);
                if (paikka >= viimeinen)
                    m_lopussa.store(true, std::memory_order_relaxed);
            });
        if (käynnistyi) {
            m_laite = std::move(laite);
            return true;
        }
        m_laiteEiAuennut = true;
    }
    return false;
}

void Tallennesoitin::pysäytä()
{
    m_lataus.reset();
    if (m_laite)
        m_laite->pysäytä();
    m_laite.reset();
}

bool Tallennesoitin::soi() const
{
    return m_lataus || (m_laite && !m_lopussa.load(std::memory_order_relaxed));
}
