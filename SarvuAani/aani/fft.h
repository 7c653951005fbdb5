#pragma once
// The magnitude spectrum of a real block with FFTW (single precision). One
// plan per transform size is made once per process, under a lock, with
// FFTW_ESTIMATE so that every run computes the same values; the plans are then
// shared read-only and executed on each caller's own buffers.

#include <memory>
#include <span>

class Fft {
public:
    // A transform of `koko` points (a power of two, at least 2).
    explicit Fft(int koko);
    ~Fft();
    Fft(const Fft&) = delete;
    Fft& operator=(const Fft&) = delete;

    int koko() const { return m_koko; }

    // The koko ÷ 2 magnitudes of `lohko` (koko samples) into `magnitudit`:
    // for k ≥ 1 4·|X[k]| ÷ N, and for bin 0 (4 ÷ N)·√(DC² + Nyquist²). A sine
    // of amplitude A exactly on a bin, under a Hann window, shows A there and
    // A ÷ 2 at its neighbours.
    void magnitudit(std::span<const float> lohko, std::span<float> magnitudit);

private:
    struct Suunnitelma;
    int m_koko;
    std::shared_ptr<const Suunnitelma> m_suunnitelma;
    float* m_sisään = nullptr;
    void* m_ulos = nullptr;
};
