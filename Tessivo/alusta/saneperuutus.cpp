#include "Tessivo/alusta/saneperuutus.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <cstring>

// A backend runs each scan's reader on a thread of its own, which turns on
// asynchronous cancellation, and sane_cancel() closes the pipe the reader
// writes to and then cancels it. Asynchronous cancellation ends a thread at
// any instruction, also inside the C library while it holds a lock: a reader
// woken by the closed pipe calls strerror() for its message, which reads the
// translations under the C library's locale lock, and a reader takes and
// frees its buffer under a memory arena's lock. A reader ended there leaves
// the lock held for ever, and the next reader's end, the next change of
// locale and the process's own exit (a library's destructor frees its
// locale) wait for it.
//
// So a backend that asks for asynchronous cancellation gets deferred
// cancellation: its reader then ends at its next cancellation point (the
// write() blocked on the full pipe, a sleep, a wait for the device), where
// the C library holds nothing, and sane_cancel() still waits for it to end.
// Other callers get what they ask for. The executable exports this function
// (the link option in Tessivo/CMakeLists.txt), so the backends, loaded later
// by the SANE library, bind to it before the C library's.

namespace {

using Peruutustapa = int (*)(int, int*);

Peruutustapa kirjastonPeruutustapa()
{
    static const auto kirjaston = reinterpret_cast<Peruutustapa>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return kirjaston;
}

// True for code in a SANE backend: every backend is a library named
// libsane-<name>, wherever it is installed.
bool saneTaustaosassa(const void* osoite)
{
    Dl_info tieto{};
    if (dladdr(osoite, &tieto) == 0 || !tieto.dli_fname)
        return false;
    const char* kauttaviiva = std::strrchr(tieto.dli_fname, '/');
    const char* nimi = kauttaviiva ? kauttaviiva + 1 : tieto.dli_fname;
    return std::strncmp(nimi, "libsane-", std::strlen("libsane-")) == 0;
}

} // namespace

extern "C" int pthread_setcanceltype(int tapa, int* vanha)
{
    const Peruutustapa kirjaston = kirjastonPeruutustapa();
    if (!kirjaston)
        return ENOSYS;
    if (tapa == PTHREAD_CANCEL_ASYNCHRONOUS && saneTaustaosassa(__builtin_return_address(0)))
        tapa = PTHREAD_CANCEL_DEFERRED;
    return kirjaston(tapa, vanha);
}

bool SanePeruutus::lykätty()
{
    return dlsym(RTLD_DEFAULT, "pthread_setcanceltype") == reinterpret_cast<void*>(&pthread_setcanceltype);
}
