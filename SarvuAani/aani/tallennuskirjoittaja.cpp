/*
 * Mixes each input buffer to mono and appends it to a take file, while another thread may read the
 * progress or close the file. The constructor creates the file and hands its descriptor to
 * libsndfile; kirjoita() mixes and measures outside the lock, then appends and updates the
 * counters under m_lukko. A null m_tiedosto marks the closed state, reached through sulje() or a
 * failed write: later buffers are dropped, but level, length and error stay readable.
 */
#include "SarvuAani/aani/tallennuskirjoittaja.h"

#include "SarvuAani/aani/aaniteksti.h"
#include "SarvuAani/aani/tallennekansio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::vector<float> monoNäytteet(Syöttöpuskuri puskuri)
{
    if (puskuri.kanavia <= 0)
        return {};
    const size_t kanavia = static_cast<size_t>(puskuri.kanavia);
    // The integer division drops an incomplete last frame: 7 samples in 2 channels give 3 frames.
    const size_t kehyksiä = puskuri.näytteet.size() / kanavia;
    if (kanavia == 1)
        return {puskuri.näytteet.begin(), puskuri.näytteet.end()};
    std::vector<float> mono(kehyksiä);
    for (size_t kehys = 0; kehys < kehyksiä; ++kehys) {
        float summa = 0;
        for (size_t kanava = 0; kanava < kanavia; ++kanava)
            summa += puskuri.näytteet[kehys * kanavia + kanava];
        mono[kehys] = summa / static_cast<float>(kanavia);
    }
    return mono;
}

Tallennuskirjoittaja::Tallennuskirjoittaja(Asetukset asetukset) : m_näytetaajuus(asetukset.näytetaajuus)
{
    // NaN makes both comparisons false, so isfinite() has to reject it. The lower bound also keeps
    // the rate usable as the divisor in kesto().
    if (!std::isfinite(asetukset.näytetaajuus) || asetukset.näytetaajuus < 1 || asetukset.näytetaajuus > 1e6) {
        qCCritical(aaniLoki, "Tallenteen näytetaajuus ei kelpaa: %f", asetukset.näytetaajuus);
        throw Aanivirhe(Aanivirhe::Tapaus::mikrofoniaEiOle);
    }
    const QString kansio = asetukset.kansio.isEmpty() ? Tallennekansio::polku() : asetukset.kansio;
    m_url = QDir(kansio).filePath(QStringLiteral("tallenne-%1.caf")
                                      .arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()));

    // A new file, readable by the user alone, never one that already exists.
    const int kuvaaja = ::open(QFile::encodeName(m_url).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (kuvaaja < 0) {
        // Copied at once, because the logging below may overwrite errno.
        const int numero = errno;
        qCCritical(aaniLoki, "Tallennetta ei voitu luoda: %s: %s", qUtf8Printable(m_url), std::strerror(numero));
        throw Aanivirhe::tallennettaEiLuotu(numero, kansio);
    }
    SF_INFO muoto{};
    muoto.samplerate = static_cast<int>(std::lround(asetukset.näytetaajuus));
    muoto.channels = 1;
    muoto.format = SF_FORMAT_CAF | SF_FORMAT_PCM_16;
    // The file's header is written here: a full disk fails now, with errno set.
    // The descriptor is libsndfile's from here on: it closes it on failure
    // too, and another close could end a file another thread has just opened
    // under the same number.
    errno = 0;
    m_tiedosto = sf_open_fd(kuvaaja, SFM_WRITE, &muoto, SF_TRUE);
    if (!m_tiedosto) {
        const int numero = errno;
        qCCritical(aaniLoki, "Tallennetta ei voitu luoda: %s: %s", qUtf8Printable(m_url), sf_strerror(nullptr));
        // O_EXCL guarantees that this call created the file, so removing it cannot delete another
        // take. A throwing constructor runs no destructor, so the clean-up has to happen here.
        QFile::remove(m_url);
        throw Aanivirhe::tallennettaEiLuotu(numero, kansio);
    }
    // A loud input is clipped rather than wrapped around into crackles.
    sf_command(m_tiedosto, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

Tallennuskirjoittaja::~Tallennuskirjoittaja()
{
    const std::lock_guard lukko(m_lukko);
    suljeLukittuna();
}

void Tallennuskirjoittaja::kirjoita(Syöttöpuskuri puskuri)
{
    const std::vector<float> mono = monoNäytteet(puskuri);
    if (mono.empty())
        return;
    // The root mean square of the mix: samples 0.6, 0, 0, 0 sum to 0.36, average 0.09 and give
    // 0.3. Channels in opposite phase cancel in the mix and so lower the level.
    float neliöt = 0;
    for (float x : mono)
        neliöt += x * x;
    const float taso = std::sqrt(neliöt / static_cast<float>(mono.size()));
    const auto kehyksiä = static_cast<sf_count_t>(mono.size());

    const std::lock_guard lukko(m_lukko);
    if (!m_tiedosto)
        return;
    const sf_count_t kirjoitettu = sf_writef_float(m_tiedosto, mono.data(), kehyksiä);
    // A negative result must not shorten the length already counted.
    m_näytteitä += std::max<sf_count_t>(kirjoitettu, 0);
    m_taso = taso;
    if (kirjoitettu == kehyksiä)
        return;
    // Count only what reached the file, and stop: the file keeps the frames
    // written so far and its length says so.
    qCCritical(aaniLoki, "Tallenteen kirjoitus epäonnistui: %s", sf_strerror(m_tiedosto));
    // The flag is set and the file closed under one lock, so whoever sees the error also sees the
    // final frame count.
    m_virhe = true;
    suljeLukittuna();
}

// The caller holds m_lukko; the mutex is not recursive, so locking it here again would deadlock.
// Clearing the pointer makes a repeated close do nothing.
void Tallennuskirjoittaja::suljeLukittuna()
{
    if (m_tiedosto) {
        sf_close(m_tiedosto);
        m_tiedosto = nullptr;
    }
}

void Tallennuskirjoittaja::sulje()
{
    // Copied out under the lock, so that the file lookup and the logging below do not hold up the
    // input thread.
    std::int64_t näytteitä = 0;
    {
        const std::lock_guard lukko(m_lukko);
        suljeLukittuna();
        näytteitä = m_näytteitä;
    }
    const QFileInfo tiedosto(m_url);
    const qint64 koko = tiedosto.exists() ? tiedosto.size() : -1;
    qCInfo(aaniLoki, "Tallenne suljettu: %f s, %lld tavua, %s", static_cast<double>(näytteitä) / m_näytetaajuus,
           static_cast<long long>(koko), qUtf8Printable(tiedosto.fileName()));
}

double Tallennuskirjoittaja::kesto() const
{
    // näytteitä() takes the lock itself, so this must not be called with m_lukko held. 88200
    // frames at 44100 Hz give 2 s.
    return static_cast<double>(näytteitä()) / m_näytetaajuus;
}

float Tallennuskirjoittaja::taso() const
{
    const std::lock_guard lukko(m_lukko);
    return m_taso;
}

std::int64_t Tallennuskirjoittaja::näytteitä() const
{
    const std::lock_guard lukko(m_lukko);
    return m_näytteitä;
}

std::optional<Aanivirhe> Tallennuskirjoittaja::kirjoitusvirhe() const
{
    const std::lock_guard lukko(m_lukko);
    if (!m_virhe)
        return std::nullopt;
    return Aanivirhe(Aanivirhe::Tapaus::tallennusKatkesi);
}
