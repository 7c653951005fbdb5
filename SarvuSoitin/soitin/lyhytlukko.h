#pragma once
// The lock of the voice store: a spin lock, because the audio thread must not
// sleep in the kernel for a lock that the main thread holds for a few
// microseconds. A waiter that spins long (the main thread while a buffer is
// rendered) yields its time slice instead of burning it.

#include <atomic>
#include <thread>

class Lyhytlukko {
public:
    void lock() noexcept
    {
        for (int kierros = 0;; ++kierros) {
            if (!varattu.exchange(true, std::memory_order_acquire))
                return;
            while (varattu.load(std::memory_order_relaxed)) {
                if (++kierros > 200)
                    std::this_thread::yield();
                else
                    odotaHetki();
            }
        }
    }
    bool try_lock() noexcept { return !varattu.exchange(true, std::memory_order_acquire); }
    void unlock() noexcept { varattu.store(false, std::memory_order_release); }

private:
    static void odotaHetki() noexcept
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    std::atomic<bool> varattu{false};
};
