// The helper's allocator: every allocation goes to the C library's own
// functions, and a failed one is counted; so is a mapping of writable memory
// that the system refuses for want of memory, which is how the PDF engine's
// own allocator takes its memory. The functions of this program stand in for
// the C library's in every library it loads (the PDF engine, its JPEG 2000
// decoder, Qt), as a program's own definitions do.

#include "muistivahti.h"

#include "SarvuTuonti/tuonti/muistiraja.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<quint64> epäonnistuneet{0};
static_assert(std::atomic<quint64>::is_always_lock_free, "read in a signal handler");
int kaatumiskoodi = 0;

void* laske(void* osoite, size_t koko)
{
    if (!osoite && koko > 0)
        epäonnistuneet.fetch_add(1, std::memory_order_relaxed);
    return osoite;
}

void kaatui(int signaali)
{
    if (epäonnistuneet.load(std::memory_order_relaxed) > 0)
        ::_exit(kaatumiskoodi);
    // Any other crash stays a crash.
    ::signal(signaali, SIG_DFL);
    ::raise(signaali);
}

} // namespace

#if defined(__GLIBC__) && !defined(TESSIVO_MUISTIRAJATON)

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);

void* malloc(size_t koko) noexcept
{
    return laske(__libc_malloc(koko), koko);
}

void* calloc(size_t määrä, size_t koko) noexcept
{
    return laske(__libc_calloc(määrä, koko), määrä * koko);
}

void* realloc(void* vanha, size_t koko) noexcept
{
    return laske(__libc_realloc(vanha, koko), koko);
}

void* reallocarray(void* vanha, size_t määrä, size_t koko) noexcept
{
    size_t kaikki = 0;
    if (__builtin_mul_overflow(määrä, koko, &kaikki)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(vanha, kaikki);
}

void* memalign(size_t tasaus, size_t koko) noexcept
{
    return laske(__libc_memalign(tasaus, koko), koko);
}

void* aligned_alloc(size_t tasaus, size_t koko) noexcept
{
    return memalign(tasaus, koko);
}

int posix_memalign(void** osoite, size_t tasaus, size_t koko) noexcept
{
    if (tasaus % sizeof(void*) != 0 || (tasaus & (tasaus - 1)) != 0 || tasaus == 0)
        return EINVAL;
    void* saatu = memalign(tasaus, koko);
    if (!saatu && koko > 0)
        return ENOMEM;
    *osoite = saatu;
    return 0;
}

void* valloc(size_t koko) noexcept
{
    return laske(__libc_valloc(koko), koko);
}

void* pvalloc(size_t koko) noexcept
{
    return laske(__libc_pvalloc(koko), koko);
}

// Through the system call itself: the C library's own functions are not
// public under another name. Only writable private memory counts against
// the helper's limit.
void* mmap64(void* osoite, size_t pituus, int suojaus, int liput, int tiedosto, off64_t siirto) noexcept
{
    const long tulos = ::syscall(SYS_mmap, osoite, pituus, suojaus, liput, tiedosto, siirto);
    if (tulos == -1) {
        if (errno == ENOMEM && (suojaus & PROT_WRITE) && !(liput & MAP_SHARED))
            epäonnistuneet.fetch_add(1, std::memory_order_relaxed);
        return MAP_FAILED;
    }
    return reinterpret_cast<void*>(tulos);
}

void* mmap(void* osoite, size_t pituus, int suojaus, int liput, int tiedosto, off_t siirto) noexcept
{
    return mmap64(osoite, pituus, suojaus, liput, tiedosto, siirto);
}

int mprotect(void* osoite, size_t pituus, int suojaus) noexcept
{
    const long tulos = ::syscall(SYS_mprotect, osoite, pituus, suojaus);
    if (tulos == -1 && errno == ENOMEM && (suojaus & PROT_WRITE))
        epäonnistuneet.fetch_add(1, std::memory_order_relaxed);
    return int(tulos);
}
}

#endif

namespace Muistivahti {

quint64 epäonnistuneita()
{
    return epäonnistuneet.load(std::memory_order_relaxed);
}

void kaatuminenMuistinPuutteena(int koodi)
{
    kaatumiskoodi = koodi;
    for (const int signaali : {SIGSEGV, SIGBUS, SIGILL, SIGTRAP, SIGABRT, SIGFPE})
        ::signal(signaali, kaatui);
}

} // namespace Muistivahti
