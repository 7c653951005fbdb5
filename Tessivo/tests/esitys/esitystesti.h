#pragma once
// A presentation window of tests: it plays on a device whose clock the test
// moves, keeps its activity by a clock the test moves, borrows a MIDI
// keyboard the test plays, and its key sounds and display-sleep requests
// are recorded.

#include "SarvuSoitin/soitin/koskettimenlainaus.h"
#include "SarvuYdin/tests/aikajana/aikajanatesti.h"
#include "Tessivo/esitys/esikuuntelu.h"
#include "Tessivo/esitys/esitysnakyma.h"
#include "Tessivo/esitys/hereillapito.h"
#include "valetoistolaite.h"

#include <QUuid>
#include <memory>
#include <string>
#include <vector>

namespace esitystesti {

using aikajanatesti::kappale;
using aikajanatesti::sointu;
using aikajanatesti::Tekstit;

class ValeKosketin final : public Koskettimenlainaus {
public:
    QUuid lainaa(Lainaaja vastaanottaja) override
    {
        const QUuid tunnus = QUuid::createUuid();
        lainat.push_back({tunnus, std::move(vastaanottaja)});
        return tunnus;
    }
    void palauta(const QUuid& tunnus) override
    {
        std::erase_if(lainat, [&](const auto& l) { return l.first == tunnus; });
    }
    void paina(int midi) { lähetä(MidiViesti::alas(midi)); }
    void päästä(int midi) { lähetä(MidiViesti::ylös(midi)); }
    void lähetä(const MidiViesti& viesti)
    {
        if (!lainat.empty())
            lainat.back().second(viesti, 0);
    }
    std::vector<std::pair<QUuid, Lainaaja>> lainat;
};

class ValeEsikuuntelu final : public Esikuuntelu {
public:
    void soita(int midi) override { kutsut.push_back("soita " + std::to_string(midi)); }
    void päästä(int midi) override { kutsut.push_back("päästä " + std::to_string(midi)); }
    void soitaSävel(int midi) override { kutsut.push_back("soitaSävel " + std::to_string(midi)); }
    std::vector<std::string> kutsut;
};

class ValeHereilläpito final : public Hereilläpito {
public:
    int aloita(const QString& syy) override
    {
        syyt.push_back(syy);
        avoimet.push_back(++seuraava);
        return seuraava;
    }
    void lopeta(int merkki) override
    {
        std::erase(avoimet, merkki);
        ++lopetuksia;
    }
    std::vector<QString> syyt;
    std::vector<int> avoimet;
    int lopetuksia = 0;
    int seuraava = 0;
};

// Songs in 4/4 of `tahteja` bars of quarter notes c d e f with syllables, each bar with a C chord.
inline Kappale laulu(int tahteja)
{
    Kappale k = kappale(Tekstit(size_t(tahteja), "c4:la d4:li e4:lo f4:lu"));
    for (Tahti& t : k.tahdit)
        t.soinnut = {sointu(0, "C"), sointu(2, "G")};
    k.tempo = 60;
    return k;
}

struct Esitys {
    explicit Esitys(const Kappale& k, int alkutahti = 0)
    {
        laite.viive = 0;
        ikkuna = std::make_unique<EsitysNakyma>(EsitysPyyntö::uusi(k, alkutahti),
                                                Esitysympäristö{.soitin = &laite,
                                                                .kosketin = &kosketin,
                                                                .käynnistäMidi = [this] { ++midiKäynnistyksiä; },
                                                                .esikuuntelu = &esikuuntelu,
                                                                .hereillä = &hereillä,
                                                                .kello = [this] { return kello; },
                                                                .lopeta = [this] {
                                                                    ++lopetuksia;
                                                                    return lopetusSallitaan;
                                                                }});
        ikkuna->setAttribute(Qt::WA_DeleteOnClose, false);
        ikkuna->show();
    }
    Esitysohjain& ohjain() { return ikkuna->ohjain(); }
    // Moves the device clock to `t` seconds after the last playback's start, and runs one frame.
    void kohtaan(double t)
    {
        laite.nyt = laite.soitot.back().alku + t;
        kello = laite.nyt;
        ikkuna->kehys();
    }
    void näppäin(int näppäin, Qt::KeyboardModifiers muuntimet = Qt::NoModifier);

    Valetoistolaite laite;
    ValeKosketin kosketin;
    ValeEsikuuntelu esikuuntelu;
    ValeHereilläpito hereillä;
    double kello = 100;
    int midiKäynnistyksiä = 0;
    int lopetuksia = 0;            // the program was asked to quit
    bool lopetusSallitaan = true;  // the answer: false when the user keeps a song open
    std::unique_ptr<EsitysNakyma> ikkuna;
};

} // namespace esitystesti
