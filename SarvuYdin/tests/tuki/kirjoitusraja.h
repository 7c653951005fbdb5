#pragma once
// A write that fails part way, for the tests of every writer: `työ` runs in
// a forked child whose files may grow to `tavua` bytes at most (ulimit -f),
// so a write past that fails with EFBIG after a short write. The signal that
// would end the child is ignored. Needs no root and leaves the test process's
// own limits alone.

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The hint every writer gives for EFBIG, in Finnish.
inline constexpr const char* kokorajanOhje =
    "Tiedosto ylittää tiedostokoon rajan, jonka järjestelmä on asettanut tälle ohjelmalle (ulimit -f) tai jonka levyn tiedostojärjestelmä sallii. Levyllä voi silti olla tilaa.";

// The child's exit code: what `työ` returned (0 to 255), or -1 when it did
// not end by itself.
inline int kirjoitusrajalla(rlim_t tavua, const std::function<int()>& työ)
{
    const pid_t lapsi = ::fork();
    if (lapsi == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit raja{};
        ::getrlimit(RLIMIT_FSIZE, &raja);
        raja.rlim_cur = tavua;
        ::setrlimit(RLIMIT_FSIZE, &raja);
        // _exit(): the parent's exit handlers and open streams are its own.
        ::_exit(työ());
    }
    if (lapsi < 0)
        return -1;
    int tila = 0;
    while (::waitpid(lapsi, &tila, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(tila) ? WEXITSTATUS(tila) : -1;
}

// Lifts the limit again inside the child, as when room is freed.
inline void poistaKirjoitusraja()
{
    rlimit raja{};
    ::getrlimit(RLIMIT_FSIZE, &raja);
    raja.rlim_cur = raja.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &raja);
}
