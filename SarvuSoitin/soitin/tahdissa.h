#pragma once
// The loop of a thread that does something at a steady pace until it is asked
// to stop: the null device's buffers, the fake microphone's input, the hand-
// over of recorded frames. After the machine slept, it carries on from now
// instead of catching up.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

template <class Kierros>
void ajaTahdissa(std::stop_token seis, std::chrono::steady_clock::duration väli, Kierros kierros)
{
    using Kello = std::chrono::steady_clock;
    std::mutex odotus;
    std::condition_variable_any herätys;
    auto seuraava = Kello::now();
    while (!seis.stop_requested()) {
        kierros();
        seuraava += väli;
        if (Kello::now() - seuraava > std::chrono::milliseconds(200))
            seuraava = Kello::now();
        std::unique_lock lukitus(odotus);
        herätys.wait_until(lukitus, seis, seuraava, [] { return false; });
    }
}
