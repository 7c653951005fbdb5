/*
 * Cuts a sample stream into overlapping windows and turns each into an analysis frame. syötä()
 * queues a chunk in m_jono, calls laskeKehys() for each full window and drops the samples no later
 * window needs; viimeistele() sends closing zeros along the same path. Each frame's spectrum goes
 * to the tuning estimate first, and chroma, flux and energy follow only when frames are wanted.
 * Frames must be computed in order, because the time comes from a running count and the flux from
 * the previous frame's spectrum.
 */
#include "SarvuAani/aani/kromagrammi.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QtGlobal>

namespace {

// The periodic Hann window: 0.5 − 0.5 · cos(2πn ÷ L), w[0] = 0, peak 1 at L ÷ 2.
std::vector<float> hann(int pituus)
{
    std::vector<float> ikkuna(static_cast<size_t>(pituus));
    for (int n = 0; n < pituus; ++n)
        ikkuna[static_cast<size_t>(n)] =
            static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / pituus));
    return ikkuna;
}

// A power of two has a single set bit, so n & (n − 1) clears it to 0: 8 & 7 = 0, but 12 & 11 = 8.
// Zero would pass that test, hence n > 0.
bool kahdenPotenssi(int n) { return n > 0 && (n & (n - 1)) == 0; }

} // namespace

Kromagrammi::Asetukset Kromagrammi::Asetukset::viritetty(double sentit) const
{
    Asetukset kopio = *this;
    kopio.viritys = 440 * std::pow(2.0, sentit / 1200);
    return kopio;
}

Kromagrammi::Kromagrammi() : Kromagrammi(Asetukset{}) {}

Kromagrammi::Kromagrammi(Asetukset asetukset, Laajuus laajuus) : m_asetukset(asetukset), m_laajuus(laajuus)
{
    const Asetukset& a = m_asetukset;
    // A hyppy of 0 would keep the loop in syötä() from ending. The form !(x > 0) also rejects NaN,
    // which x <= 0 would let through.
    if (!kahdenPotenssi(a.ikkuna) || !kahdenPotenssi(a.vuoikkuna) || a.vuoikkuna > a.ikkuna || a.hyppy <= 0
        || a.alinSävel > a.ylinSävel || !(a.näytetaajuus > 0) || !(a.viritys > 0))
        qFatal("Kromagrammi: settings that cannot be analysed");
    m_fft = std::make_unique<Fft>(a.ikkuna);
    m_hann = hann(a.ikkuna);
    m_vuoFft = std::make_unique<Fft>(a.vuoikkuna);
    m_vuoHann = hann(a.vuoikkuna);

    const int binejä = a.ikkuna / 2;
    m_binienSävelet.assign(static_cast<size_t>(binejä), std::nullopt);
    // Starts past the last bin so that std::min() can only lower it. If no bin gets a note, the
    // run stays empty and the chroma loop does nothing.
    m_ensimmäinenBini = binejä;
    for (int k = 1; k < binejä; ++k) {
        // Bin k stands at k · näytetaajuus ÷ ikkuna Hz. With the defaults bin 82 is 441.4 Hz,
        // which gives 69.06 and so note 69. Bin 0 is left out because its logarithm is not finite.
        const double sävel = 12 * std::log2(k * a.näytetaajuus / a.ikkuna / a.viritys) + 69;
        if (!std::isfinite(sävel))
            continue;
        const double lähin = std::round(sävel);
        if (lähin >= a.alinSävel && lähin <= a.ylinSävel) {
            m_binienSävelet[static_cast<size_t>(k)] = static_cast<int>(lähin);
            m_ensimmäinenBini = std::min(m_ensimmäinenBini, k);
            m_viimeinenBini = k + 1;
        }
    }

    // Half a window of zeros in front puts the centre of the first window on sample 0.
    m_jono.assign(static_cast<size_t>(a.ikkuna / 2), 0.0f);
    m_ikkunoitu.resize(static_cast<size_t>(a.ikkuna));
    m_spektri.resize(static_cast<size_t>(binejä));
    m_vuolohko.resize(static_cast<size_t>(a.vuoikkuna));
    m_vuospektri.resize(static_cast<size_t>(a.vuoikkuna / 2));
}

std::vector<Kehys> Kromagrammi::syötä(std::span<const float> näytteet)
{
    m_jono.insert(m_jono.end(), näytteet.begin(), näytteet.end());
    std::vector<Kehys> kehykset;
    const auto ikkuna = static_cast<size_t>(m_asetukset.ikkuna);
    const auto hyppy = static_cast<size_t>(m_asetukset.hyppy);
    size_t d = 0;
    // With the defaults, 2048 queued zeros and a first chunk of 3072 samples make 5120: windows
    // start at 0, 512 and 1024, and 3584 samples stay queued for the next call.
    while (m_jono.size() - d >= ikkuna) {
        Kehys kehys = laskeKehys(m_jono.data() + d);
        if (m_laajuus == Laajuus::kehykset)
            kehykset.push_back(kehys);
        d += hyppy;
    }
    m_jono.erase(m_jono.begin(), m_jono.begin() + static_cast<std::ptrdiff_t>(d));
    return kehykset;
}

std::vector<Kehys> Kromagrammi::viimeistele()
{
    const std::vector<float> nollat(static_cast<size_t>(m_asetukset.ikkuna / 2), 0.0f);
    return syötä(nollat);
}

std::vector<float> Kromagrammi::spektri(std::span<const float> lohko)
{
    const auto n = static_cast<int>(lohko.size());
    if (n < 2)
        return {};
    if (!kahdenPotenssi(n))
        qFatal("Kromagrammi::spektri: a block whose length is not a power of two");
    Fft fft(n);
    std::vector<float> magnitudit(static_cast<size_t>(n / 2));
    fft.magnitudit(lohko, magnitudit);
    return magnitudit;
}

Kehys Kromagrammi::laskeKehys(const float* x)
{
    const Asetukset& a = m_asetukset;
    const auto ikkuna = static_cast<size_t>(a.ikkuna);
    Kehys kehys;
    kehys.aika = (a.hyppy / a.näytetaajuus) * static_cast<double>(m_kehyksiä);
    ++m_kehyksiä;

    for (size_t n = 0; n < ikkuna; ++n)
        m_ikkunoitu[n] = x[n] * m_hann[n];
    m_fft->magnitudit(m_ikkunoitu, m_spektri);
    m_viritysarvio.lisää(m_spektri, a.näytetaajuus);
    if (m_laajuus == Laajuus::vainViritys)
        return kehys;

    // Chroma: the loudest compressed bin of each note, folded into pitch classes.
    std::array<float, 128> sävelet{};
    for (int k = m_ensimmäinenBini; k < m_viimeinenBini; ++k) {
        const auto& sävel = m_binienSävelet[static_cast<size_t>(k)];
        if (!sävel)
            continue;
        // The logarithm lifts quiet partials: 0.01 gives 0.69 and 1 gives 4.62. The largest bin is
        // taken, not the sum, because high notes span more bins and would otherwise outweigh low
        // ones.
        const float c = std::log1p(100.0f * m_spektri[static_cast<size_t>(k)]);
        auto& paikka = sävelet[static_cast<size_t>(*sävel)];
        paikka = std::max(paikka, c);
    }
    for (int m = std::max(a.alinSävel, 0); m <= std::min(a.ylinSävel, 127); ++m)
        kehys.kroma[static_cast<size_t>(m % 12)] += sävelet[static_cast<size_t>(m)];

    // Flux over the middle of the raw (not windowed) frame.
    const auto alku = static_cast<size_t>((a.ikkuna - a.vuoikkuna) / 2);
    for (size_t n = 0; n < m_vuolohko.size(); ++n)
        m_vuolohko[n] = x[alku + n] * m_vuoHann[n];
    m_vuoFft->magnitudit(m_vuolohko, m_vuospektri);
    for (float& arvo : m_vuospektri)
        arvo = std::log1p(100.0f * arvo);
    // The first frame has no predecessor and keeps a flux of 0. Later ones add up only the bins
    // that rose, so a fading sound gives none.
    if (m_edellinen) {
        float vuo = 0;
        const size_t yhteiset = std::min(m_vuospektri.size(), m_edellinen->size());
        for (size_t k = 0; k < yhteiset; ++k)
            vuo += std::max(0.0f, m_vuospektri[k] - (*m_edellinen)[k]);
        kehys.vuo = vuo;
        // Swapping keeps this spectrum for the next frame without copying; the older one left in
        // m_vuospektri is overwritten then.
        std::swap(*m_edellinen, m_vuospektri);
    } else {
        m_edellinen = m_vuospektri;
    }

    float neliöt = 0;
    for (size_t n = 0; n < ikkuna; ++n)
        neliöt += m_ikkunoitu[n] * m_ikkunoitu[n];
    kehys.energia = neliöt / static_cast<float>(ikkuna);
    return kehys;
}
