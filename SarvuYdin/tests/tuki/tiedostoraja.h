#pragma once
// A file-size limit (ulimit -f) on the whole test process for the life of the
// value, for writers that work on other threads: writes beyond it fail with
// EFBIG after a short write, as the program sees them (the signal that would
// end the process is ignored meanwhile). kirjoitusrajalla() keeps the limit
// to a child instead.

#include <csignal>
#include <sys/resource.h>

class Tiedostoraja {
public:
    explicit Tiedostoraja(rlim_t tavua)
    {
        getrlimit(RLIMIT_FSIZE, &m_vanha);
        m_vanhaSignaali = std::signal(SIGXFSZ, SIG_IGN);
        rlimit uusi = m_vanha;
        uusi.rlim_cur = tavua;
        setrlimit(RLIMIT_FSIZE, &uusi);
    }
    ~Tiedostoraja()
    {
        setrlimit(RLIMIT_FSIZE, &m_vanha);
        std::signal(SIGXFSZ, m_vanhaSignaali);
    }
    Tiedostoraja(const Tiedostoraja&) = delete;
    Tiedostoraja& operator=(const Tiedostoraja&) = delete;

private:
    rlimit m_vanha{};
    void (*m_vanhaSignaali)(int) = nullptr;
};
