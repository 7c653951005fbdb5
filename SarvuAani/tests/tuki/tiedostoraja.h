#pragma once
// A file-size limit on the test process for the life of the value: it stands
// in for a full disk, since writes beyond it fail as they would with no space
// left (the signal that would end the process is ignored meanwhile).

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
