/*
 * Computes magnitude spectra with FFTW plans that are shared by size. Constructing an Fft fetches
 * or makes the plan and allocates the object's own buffers; a transform then copies the block in,
 * runs the plan and scales the result. The buffers are overwritten on each call, so one object
 * must not be used by two threads at once.
 */
#include "SarvuAani/aani/fft.h"

#include <fftw3.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include <QtGlobal>

struct Fft::Suunnitelma {
    fftwf_plan plan = nullptr;
    ~Suunnitelma() { fftwf_destroy_plan(plan); }
    // FFTW's planner is not thread-safe: plans are made and kept here for the
    // life of the process.
    static std::shared_ptr<const Suunnitelma> koolle(int koko);
};

std::shared_ptr<const Fft::Suunnitelma> Fft::Suunnitelma::koolle(int koko)
{
    static std::mutex lukko;
    static std::map<int, std::shared_ptr<const Suunnitelma>> valmiit;
    // The lock covers both the lookup and the planning, so two threads asking for a new size
    // cannot plan together.
    const std::lock_guard varattu(lukko);
    auto& paikka = valmiit[koko];
    if (!paikka) {
        // These arrays serve the planning alone and are freed after it; a real input of N points
        // has N ÷ 2 + 1 complex outputs.
        float* sisään = fftwf_alloc_real(static_cast<size_t>(koko));
        fftwf_complex* ulos = fftwf_alloc_complex(static_cast<size_t>(koko / 2 + 1));
        auto uusi = std::make_shared<Suunnitelma>();
        uusi->plan = fftwf_plan_dft_r2c_1d(koko, sisään, ulos, FFTW_ESTIMATE);
        fftwf_free(sisään);
        fftwf_free(ulos);
        if (!uusi->plan)
            qFatal("FFTW could not plan a transform of %d points", koko);
        paikka = std::move(uusi);
    }
    return paikka;
}

Fft::Fft(int koko) : m_koko(koko)
{
    // A power of two has a single bit set: 1024 & 1023 is 0, but 12 & 11 is 8. The test koko < 2
    // is needed because 0 and 1 would pass the bit test.
    if (koko < 2 || (koko & (koko - 1)) != 0)
        qFatal("Fft: a size that is not a power of two");
    m_suunnitelma = Suunnitelma::koolle(koko);
    // Buffers from FFTW's allocator have the alignment the plan was made for.
    m_sisään = fftwf_alloc_real(static_cast<size_t>(koko));
    m_ulos = fftwf_alloc_complex(static_cast<size_t>(koko / 2 + 1));
}

Fft::~Fft()
{
    fftwf_free(m_sisään);
    fftwf_free(m_ulos);
}

void Fft::magnitudit(std::span<const float> lohko, std::span<float> magnitudit)
{
    const int puolet = m_koko / 2;
    if (static_cast<int>(lohko.size()) != m_koko || static_cast<int>(magnitudit.size()) != puolet)
        qFatal("Fft: a block of the wrong length");
    std::memcpy(m_sisään, lohko.data(), sizeof(float) * static_cast<size_t>(m_koko));
    auto* ulos = static_cast<fftwf_complex*>(m_ulos);
    fftwf_execute_dft_r2c(m_suunnitelma->plan, m_sisään, ulos);
    // A Hann-windowed sine of amplitude 1 on a bin gives |X| = N ÷ 4, so for N = 1024 it is 256 ·
    // 4 ÷ 1024 = 1.
    const float skaala = 4.0f / static_cast<float>(m_koko);
    // For real input the DC and Nyquist terms have no imaginary part. Folding them together keeps
    // the output at N ÷ 2 values.
    magnitudit[0] = skaala * std::sqrt(ulos[0][0] * ulos[0][0] + ulos[puolet][0] * ulos[puolet][0]);
    for (int k = 1; k < puolet; ++k)
        magnitudit[static_cast<size_t>(k)] = skaala * std::sqrt(ulos[k][0] * ulos[k][0] + ulos[k][1] * ulos[k][1]);
}
