// The real PortAudio path without a sound card: ALSA's file plugin over its
// null plugin as the default device, set up by an .asoundrc in the test's own
// home. Where ALSA or PortAudio cannot offer that device the test is skipped
// with the reason. Its own program, so that no other test has initialised
// ALSA with another home.

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuSoitin/soitin/portaudiolaite.h"
#include "SarvuSoitin/soitin/tyhjalaite.h"

#include "alsakoti.h"
#include "odotus.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

TEST(PortAudio, SoiAlsanTiedostolaitteeseen)
{
    const Alsakoti koti(QStringLiteral("pcm.!default {\n"
                                       "  type file\n"
                                       "  slave.pcm \"null\"\n"
                                       "  file \"%1/ulos.raw\"\n"
                                       "  format \"raw\"\n"
                                       "}\n"));
    ASSERT_TRUE(koti.kelpaa);
    const QString ulos = koti.polku(QStringLiteral("ulos.raw"));

    {
        PortAudiolaite koe;
        if (!koe.käynnistä([](float* ulos, int n, std::optional<double>, double) { std::fill(ulos, ulos + n, 0.0f); }))
            GTEST_SKIP() << "ALSA's file and null plugins do not open through PortAudio here: "
                         << koe.virhe().toStdString();
    }

    Äänisessio sessio;
    Äänipalaute palaute({.laite = [] { return std::make_unique<PortAudiolaite>(); },
                         .varalaite = [] { return std::make_unique<Tyhjälaite>(); },
                         .sessio = &sessio,
                         .vahti = false});
    palaute.soitaSävel(69, Sointiväri::piano(), 0.35);
    ASSERT_FALSE(palaute.varalaitteella());
    ASSERT_NE(palaute.laite(), nullptr);
    EXPECT_TRUE(palaute.laite()->käynnissä());
    EXPECT_GT(palaute.laite()->näytetaajuus(), 0);
    EXPECT_GE(palaute.laite()->viive(), 0);
    // The null plugin takes buffers as fast as they come: the clock runs.
    EXPECT_TRUE(Odotus::kunnes([&] { return palaute.nykyhetki() > 0.05; }));
    palaute.vahdi();
    EXPECT_TRUE(palaute.laite()->käynnissä()) << "a running stream is left alone";

    // The note reaches the file: some sample is not silence. The file plugin
    // writes a period at a time, so on a busy machine the note's first samples
    // may come a while after the clock passed it.
    const auto ääntäTiedostossa = [&] {
        QFile kirjoitettu(ulos);
        if (!kirjoitettu.open(QIODevice::ReadOnly))
            return false;
        const QByteArray tavut = kirjoitettu.read(4 << 20);
        return tavut.size() > 1000 && std::any_of(tavut.begin(), tavut.end(), [](char c) { return c != 0; });
    };
    EXPECT_TRUE(Odotus::kunnes(ääntäTiedostossa));
}
