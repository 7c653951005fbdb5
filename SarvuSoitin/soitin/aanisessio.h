#pragma once
// The register of audio needs: whatever uses the audio device says so here
// (the sound output whenever it starts, the microphone recorder while it
// records, the playback of a recorded take). The register keeps the current
// needs, derives the audio category the process needs and counts how often a
// category was put into force. It keeps books only: Linux asks a process to
// declare no audio category, so nothing is applied to the system.
//
// Not thread-safe: it is called from the main thread alone.

#include <optional>
#include <set>

enum class Äänitarve { toisto, tallennus };

class Äänisessio {
public:
    enum class Kategoria { toisto, toistoJaTallennus };

    // The one register of the process, created on first use.
    static Äänisessio& jaettu();

    void lisää(Äänitarve tarve);
    void poista(Äänitarve tarve);
    // Puts the category that the needs call for into force; with no needs it
    // leaves the last one as it was.
    void päivitä();

    const std::set<Äänitarve>& tarpeet() const { return tarpeetNyt; }
    // The category last put into force; none before the first.
    std::optional<Kategoria> voimassa() const { return voimassaOleva; }
    bool aktiivinen() const { return onAktiivinen; }
    // Written also by the sound output when its device fails to start.
    void asetaAktiivinen(bool aktiivinen) { onAktiivinen = aktiivinen; }
    int aktivointeja() const { return aktivointimäärä; }

private:
    std::set<Äänitarve> tarpeetNyt;
    std::optional<Kategoria> voimassaOleva;
    bool onAktiivinen = false;
    int aktivointimäärä = 0;
};
