#pragma once
// When the recovery copy of a changed song is due: a few seconds after the
// typing stops, and while it goes on, never later than a fixed time after
// the oldest change that no copy holds yet, so that a crash loses at most
// the last seconds of work. Only times: any clock can step it.

#include <chrono>
#include <optional>

class Kopiorytmi {
public:
    using Aika = std::chrono::steady_clock::time_point;
    struct Ajat {
        std::chrono::milliseconds viive{std::chrono::seconds(3)};   // after the last change
        std::chrono::milliseconds enintään{std::chrono::seconds(8)}; // after the oldest change not copied
    };

    explicit Kopiorytmi(Ajat ajat) : m_ajat(ajat) {}

    // A change at `nyt` that no copy holds yet.
    void muuttui(Aika nyt);
    // Every change so far is in a copy (one was just taken), or needs none
    // (the song was saved, its changes undone).
    void tallessa();
    // When the next copy is due; none while no change waits for one.
    std::optional<Aika> erääntyy() const;

private:
    Ajat m_ajat;
    std::optional<Aika> m_vanhin; // the oldest change not copied
    Aika m_uusin{};               // the newest change
};
