// The real PortAudio capture path without a sound card: ALSA's file plugin
// reads its capture data from a raw file (over the null plugin), set up by an
// .asoundrc in the test's own home. Where ALSA or PortAudio cannot offer that
// device the test is skipped with the reason. Its own program, so that no
// other test has initialised ALSA with another home.

#include "SarvuSoitin/soitin/portaudiosyote.h"

#include "alsakoti.h"
#include "odotus.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

TEST(PortAudioMikrofoni, TallentaaAlsanTiedostolaitteesta)
{
    const Alsakoti koti(QStringLiteral("pcm.tiedosto {\n"
                                       "  type file\n"
                                       "  slave.pcm \"null\"\n"
                                       "  file \"/dev/null\"\n"
                                       "  infile \"%1/sisaan.raw\"\n"
                                       "  format \"raw\"\n"
                                       "}\n"
                                       "pcm.!default {\n"
                                       "  type plug\n"
                                       "  slave { pcm \"tiedosto\" format S16_LE rate 44100 channels 1 }\n"
                                       "}\n"));
    ASSERT_TRUE(koti.kelpaa);
    // A 440 Hz tone as 16-bit mono at 44 100 Hz.
    QFile raaka(koti.polku(QStringLiteral("sisaan.raw")));
    ASSERT_TRUE(raaka.open(QIODevice::WriteOnly));
    std::vector<qint16> ääni(44100);
    for (size_t i = 0; i < ääni.size(); ++i)
        ääni[i] = static_cast<qint16>(std::lround(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 44100)));
    raaka.write(reinterpret_cast<const char*>(ääni.data()), static_cast<qint64>(ääni.size() * sizeof(qint16)));
    raaka.close();

    PortAudiosyöte mikrofoni;
    const Tallennuslaite::Muoto muoto = mikrofoni.muoto();
    if (!muoto.kelpaa())
        GTEST_SKIP() << "no capture device through ALSA's file plugin here: " << mikrofoni.virhe().toStdString();
    EXPECT_DOUBLE_EQ(muoto.näytetaajuus, 44100);
    EXPECT_FALSE(mikrofoni.kuvaus().isEmpty());

    // The first buffers are kept; the device delivers faster than real time.
    constexpr int pidettävät = 2048;
    std::vector<float> alku(pidettävät * 2, 0.0f);
    std::atomic<int> saatu{0};
    const int kanavia = muoto.kanavia;
    ASSERT_TRUE(mikrofoni.käynnistä(
        [&](const float* näytteet, int kehyksiä, int k) {
            const int nyt = saatu.load();
            for (int i = 0; i < kehyksiä && nyt + i < pidettävät; ++i)
                alku[static_cast<size_t>(nyt + i)] = näytteet[static_cast<size_t>(i * k)];
            saatu.store(nyt + kehyksiä);
        },
        {}, {}))
        << mikrofoni.virhe().toStdString();
    Odotus::kunnes([&] { return saatu.load() >= pidettävät; });
    mikrofoni.pysäytä();
    ASSERT_GE(saatu.load(), pidettävät) << kanavia << " channels";
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR(alku[static_cast<size_t>(i)], ääni[static_cast<size_t>(i)] / 32768.0f, 1e-3f) << "frame " << i;
    EXPECT_GE(mikrofoni.viive(), 0);
}
