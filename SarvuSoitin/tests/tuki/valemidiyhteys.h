#pragma once
// A MIDI connection of tests: its sources are a list the test sets, and the
// test sends bytes and setup changes from a thread of its own, as the
// sequencer's receive thread would.

#include "SarvuSoitin/soitin/midiyhteys.h"

#include <memory>
#include <mutex>
#include <thread>

class ValeMidiyhteys final : public Midiyhteys {
public:
    // What the test keeps after handing the connection to the keyboard.
    struct Tila {
        std::mutex lukko;
        Vastaanotin vastaanotin;
        Muutos muutos;
        QStringList lähteet;
        bool avautuu = true;
        int avauksia = 0;
        int yhdistyksiä = 0;

        // Sends the bytes as one event list from another thread and waits for it.
        void lähetä(std::vector<std::uint8_t> tavut, double aika)
        {
            std::thread([this, tavut, aika] {
                std::vector<Saapunut> saapuneet;
                pura(tavut, aika, saapuneet);
                const std::lock_guard lukittu(lukko);
                if (!saapuneet.empty() && vastaanotin)
                    vastaanotin(std::move(saapuneet));
            }).join();
        }
        // A source was plugged in or out.
        void muuta(QStringList uudet)
        {
            {
                const std::lock_guard lukittu(lukko);
                lähteet = std::move(uudet);
            }
            std::thread([this] {
                const std::lock_guard lukittu(lukko);
                if (muutos)
                    muutos();
            }).join();
        }
    };

    explicit ValeMidiyhteys(std::shared_ptr<Tila> tila) : tila(std::move(tila)) {}

    bool avaa(Vastaanotin vastaanotin, Muutos muutos) override
    {
        const std::lock_guard lukittu(tila->lukko);
        ++tila->avauksia;
        if (!tila->avautuu)
            return false;
        tila->vastaanotin = std::move(vastaanotin);
        tila->muutos = std::move(muutos);
        return true;
    }
    QStringList yhdistä() override
    {
        const std::lock_guard lukittu(tila->lukko);
        ++tila->yhdistyksiä;
        return tila->lähteet;
    }
    QString virhe() const override { return tila->avautuu ? QString() : QStringLiteral("ei sekvensseriä"); }

private:
    std::shared_ptr<Tila> tila;
};
