// The MIDI keyboard on the real ALSA sequencer: a note sent from a client of
// the test's own reaches the keyboard's receiver. Where the machine has no
// sequencer, the keyboard starts without devices and the rest is skipped.

#include "SarvuSoitin/soitin/alsamidiyhteys.h"
#include "SarvuSoitin/soitin/midikosketin.h"
#include "odotus.h"

#include <QCoreApplication>
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <filesystem>

TEST(AlsaMidi, IlmanSekvensseriaEiLaitteita)
{
    if (std::filesystem::exists("/dev/snd/seq"))
        GTEST_SKIP() << "this machine has an ALSA sequencer";
    Midikosketin kosketin(std::make_unique<AlsaMidiyhteys>());
    kosketin.käynnistä();
    EXPECT_FALSE(kosketin.käynnissä());
    EXPECT_TRUE(kosketin.laitteet().isEmpty());
    EXPECT_FALSE(kosketin.virhe().isEmpty());
}

TEST(AlsaMidi, LahetettySavelSaapuu)
{
    if (!std::filesystem::exists("/dev/snd/seq"))
        GTEST_SKIP() << "no /dev/snd/seq: the ALSA sequencer is not available here (load snd-seq to run this test)";

    snd_seq_t* lähettäjä = nullptr;
    ASSERT_GE(snd_seq_open(&lähettäjä, "default", SND_SEQ_OPEN_OUTPUT, 0), 0);
    snd_seq_set_client_name(lähettäjä, "Tessivon testi");
    const int portti = snd_seq_create_simple_port(lähettäjä, "Ulos", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    ASSERT_GE(portti, 0);

    Midikosketin kosketin(std::make_unique<AlsaMidiyhteys>());
    kosketin.käynnistä();
    ASSERT_TRUE(kosketin.käynnissä()) << kosketin.virhe().toStdString();
    EXPECT_TRUE(kosketin.laitteet().contains(QStringLiteral("Ulos")));
    std::vector<MidiViesti> saadut;
    kosketin.vastaanottaja = [&](const MidiViesti& v) { saadut.push_back(v); };

    for (const auto& [sävel, voima] : {std::pair{60, 100}, std::pair{60, 0}}) {
        snd_seq_event_t tapahtuma;
        snd_seq_ev_clear(&tapahtuma);
        snd_seq_ev_set_source(&tapahtuma, portti);
        snd_seq_ev_set_subs(&tapahtuma);
        snd_seq_ev_set_direct(&tapahtuma);
        snd_seq_ev_set_noteon(&tapahtuma, 0, sävel, voima);
        ASSERT_GE(snd_seq_event_output_direct(lähettäjä, &tapahtuma), 0);
    }
    Odotus::kunnes([&] { return saadut.size() >= 2; });
    EXPECT_EQ(saadut, (std::vector<MidiViesti>{MidiViesti::alas(60), MidiViesti::ylös(60)}));
    snd_seq_close(lähettäjä);
}

// The system's announcements of a keyboard plugged in or out rebuild the
// list; note and other events do not.
TEST(AlsaMidi, IlmoituksetJotkaMuuttavatLahteita)
{
    struct Rivi {
        int tyyppi;
        bool muuttaa;
    };
    const Rivi rivit[] = {
        {SND_SEQ_EVENT_PORT_START, true},   {SND_SEQ_EVENT_PORT_EXIT, true},    {SND_SEQ_EVENT_PORT_CHANGE, true},
        {SND_SEQ_EVENT_CLIENT_START, true}, {SND_SEQ_EVENT_CLIENT_EXIT, true},  {SND_SEQ_EVENT_CLIENT_CHANGE, true},
        {SND_SEQ_EVENT_NOTEON, false},      {SND_SEQ_EVENT_CONTROLLER, false},  {SND_SEQ_EVENT_PORT_SUBSCRIBED, false},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.tyyppi);
        EXPECT_EQ(AlsaMidiyhteys::muuttaaLähteitä(r.tyyppi), r.muuttaa);
    }
}
