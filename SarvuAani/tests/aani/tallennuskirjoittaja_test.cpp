/*
 * Writes buffers straight to Tallennuskirjoittaja, with no recorder around it, and reads the files
 * back with libsndfile. The tests check the mono mix, the level, the count of frames, closing, and
 * what remains when writing fails midway or at the start. Disk errors are brought about with
 * Tiedostoraja, a limit on file size that holds for a block. The binary also replaces close(), so
 * that one test can see whether a descriptor is closed twice.
 */
#include "SarvuAani/aani/tallennuskirjoittaja.h"
#include "tiedostoraja.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sndfile.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Stands in for another thread that opens a file at the moment a watched
// descriptor is closed: the new file gets the freed number, as it would.
struct Sulkemisvahti {
    // The descriptor to wait for; -1 when nothing is watched.
    int seurattu = -1;
    // The descriptor opened in its place, or -1 if that has not happened. The test has to close
    // it.
    int toinen = -1;
};
Sulkemisvahti sulkemisvahti;

} // namespace

// Every close() of this test binary and the libraries it loads passes here.
extern "C" int close(int kuvaaja)
{
    // RTLD_NEXT finds the close() that this one hides; a plain call would come back here without
    // end. It is looked up once.
    static const auto oikea = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "close"));
    const int tulos = oikea(kuvaaja);
    // A successful close disarms the watch whether or not the number matches, so the watched
    // descriptor must be the first one closed after arming. A failed close leaves the watch armed.
    if (tulos == 0 && kuvaaja == std::exchange(sulkemisvahti.seurattu, -1))
        sulkemisvahti.toinen = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return tulos;
}

namespace {

// What libsndfile reads back from a take file.
struct Luettu {
    SF_INFO muoto{};
    std::vector<float> näytteet;
};

// Empty if libsndfile does not accept the file, which is how the tests notice a broken header.
std::optional<Luettu> lue(const QString& polku)
{
    Luettu luettu;
    SNDFILE* tiedosto = sf_open(QFile::encodeName(polku).constData(), SFM_READ, &luettu.muoto);
    if (!tiedosto)
        return std::nullopt;
    // The samples are interleaved, so the space needed is frames times channels.
    luettu.näytteet.resize(static_cast<size_t>(luettu.muoto.frames * luettu.muoto.channels));
    sf_readf_float(tiedosto, luettu.näytteet.data(), luettu.muoto.frames);
    sf_close(tiedosto);
    return luettu;
}

class Tallennuskirjoittaja_ : public ::testing::Test {
protected:
    QTemporaryDir kansio;
    Tallennuskirjoittaja::Asetukset asetukset(double näytetaajuus = 44100) const
    {
        return {.näytetaajuus = näytetaajuus, .kansio = kansio.path()};
    }
};

TEST_F(Tallennuskirjoittaja_, KirjoittaaMonoCaf16bittisenaSyotteenTaajuudella)
{
    struct Tapaus {
        double näytetaajuus;
        int kanavia;
        std::int64_t kehyksiä;
    };
    // The lengths also cover a last buffer that is not full: 12345 frames go in as twelve buffers
    // of 1000 and one of 345.
    for (const Tapaus tapaus : {Tapaus{44100, 2, 88200}, Tapaus{48000, 1, 12345}, Tapaus{22050, 4, 4096}}) {
        SCOPED_TRACE(testing::Message() << tapaus.näytetaajuus << " Hz, " << tapaus.kanavia << " kanavaa");
        Tallennuskirjoittaja kirjoittaja(asetukset(tapaus.näytetaajuus));
        const QFileInfo tiedosto(kirjoittaja.url());
        // A UUID in capital letters between a fixed prefix and ending. The removal of old takes
        // recognizes its files by that prefix and the lower-case ending, so a change here must be
        // made there too.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^tallenne-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.caf$"))
                        .match(tiedosto.fileName())
                        .hasMatch())
            << qPrintable(tiedosto.fileName());
        EXPECT_EQ(tiedosto.absolutePath(), QDir(kansio.path()).absolutePath());

        // A ramp, every channel alike, in buffers of 1000 frames.
        std::vector<float> odotettu;
        for (std::int64_t alku = 0; alku < tapaus.kehyksiä; alku += 1000) {
            std::vector<float> lomitettu;
            for (std::int64_t i = alku; i < std::min(alku + 1000, tapaus.kehyksiä); ++i) {
                // Runs from -0.5 to 0.495 and starts again every 200 frames. With the channels
                // alike, their mean is x itself, so the same ramp is expected from the mono file.
                const float x = static_cast<float>(i % 200) / 200 - 0.5f;
                odotettu.push_back(x);
                lomitettu.insert(lomitettu.end(), static_cast<size_t>(tapaus.kanavia), x);
            }
            kirjoittaja.kirjoita({.näytteet = lomitettu, .kanavia = tapaus.kanavia});
        }
        // Counted in frames, not in samples of the separate channels: 88200 for the stereo case.
        EXPECT_EQ(kirjoittaja.näytteitä(), tapaus.kehyksiä);
        EXPECT_DOUBLE_EQ(kirjoittaja.kesto(), static_cast<double>(tapaus.kehyksiä) / tapaus.näytetaajuus);
        kirjoittaja.sulje();
        EXPECT_FALSE(kirjoittaja.kirjoitusvirhe());

        EXPECT_EQ(QFileInfo(kirjoittaja.url()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
        const auto luettu = lue(kirjoittaja.url());
        ASSERT_TRUE(luettu);
        EXPECT_EQ(luettu->muoto.format, SF_FORMAT_CAF | SF_FORMAT_PCM_16);
        EXPECT_EQ(luettu->muoto.channels, 1);
        EXPECT_EQ(luettu->muoto.samplerate, static_cast<int>(tapaus.näytetaajuus));
        EXPECT_EQ(luettu->muoto.frames, tapaus.kehyksiä);
        ASSERT_EQ(luettu->näytteet.size(), odotettu.size());
        // One step of 16 bits is allowed for rounding, and a little for the float arithmetic.
        for (size_t i = 0; i < odotettu.size(); ++i)
            ASSERT_NEAR(luettu->näytteet[i], odotettu[i], 1.0 / 32768 + 1e-6) << "näyte " << i;
    }
}

TEST(MonoNaytteet, SekoitusJaTaso)
{
    struct Tapaus {
        const char* nimi;
        std::vector<float> lomitettu;
        int kanavia;
        std::vector<float> mono;
    };
    // A mono sample is the mean of its frame, (0.3 + 0.6 + 0.9) / 3 = 0.6. Of three samples in two
    // channels only the first pair is a frame, and the third is dropped. Zero channels must give
    // an empty result, not a division by zero.
    const Tapaus tapaukset[] = {
        {"vastakkaiset kanavat kumoutuvat", {0.5f, -0.5f, 0.5f, -0.5f}, 2, {0.0f, 0.0f}},
        {"yksi kanava sellaisenaan", {1.0f, -1.0f, 0.25f}, 1, {1.0f, -1.0f, 0.25f}},
        {"kolmen kanavan keskiarvo", {0.3f, 0.6f, 0.9f}, 3, {0.6f}},
        {"vajaa kehys jää pois", {0.2f, 0.4f, 0.6f}, 2, {0.3f}},
        {"ei kanavia", {0.5f}, 0, {}},
        {"ei kehyksiä", {}, 2, {}},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        const auto mono = monoNäytteet({.näytteet = tapaus.lomitettu, .kanavia = tapaus.kanavia});
        ASSERT_EQ(mono.size(), tapaus.mono.size());
        for (size_t i = 0; i < mono.size(); ++i)
            EXPECT_FLOAT_EQ(mono[i], tapaus.mono[i]);
    }
}

TEST_F(Tallennuskirjoittaja_, TasoOnViimeisenPuskurinRmsJaTyhjaPuskuriEiMuutaSita)
{
    Tallennuskirjoittaja kirjoittaja(asetukset());
    const std::vector<float> täysi = {1.0f, -1.0f};
    kirjoittaja.kirjoita({.näytteet = täysi});
    EXPECT_FLOAT_EQ(kirjoittaja.taso(), 1.0f);
    // The level is taken from the mono mix: the channels cancel out, so it is 0 although neither
    // channel is silent.
    const std::vector<float> kumoutuva = {0.5f, -0.5f};
    kirjoittaja.kirjoita({.näytteet = kumoutuva, .kanavia = 2});
    EXPECT_FLOAT_EQ(kirjoittaja.taso(), 0.0f);
    kirjoittaja.kirjoita({.näytteet = täysi});
    kirjoittaja.kirjoita({.näytteet = {}, .kanavia = 2});
    EXPECT_FLOAT_EQ(kirjoittaja.taso(), 1.0f);
    // Frames so far: 2 + 1 + 2 + 0. A buffer without a channel count is taken as mono.
    EXPECT_EQ(kirjoittaja.näytteitä(), 5);
}

TEST_F(Tallennuskirjoittaja_, PuskuriSulkemisenJalkeenEiMuutaMitaan)
{
    Tallennuskirjoittaja kirjoittaja(asetukset());
    const std::vector<float> hiljainen(4410, 0.1f);
    kirjoittaja.kirjoita({.näytteet = hiljainen});
    kirjoittaja.sulje();
    // Read after closing, when the file has its final size.
    const qint64 koko = QFileInfo(kirjoittaja.url()).size();

    // Louder than the first buffer, so that the level would give away a buffer let through.
    const std::vector<float> kova(4410, 0.9f);
    kirjoittaja.kirjoita({.näytteet = kova});
    EXPECT_EQ(kirjoittaja.näytteitä(), 4410);
    EXPECT_NEAR(kirjoittaja.taso(), 0.1f, 1e-5);
    EXPECT_DOUBLE_EQ(kirjoittaja.kesto(), 0.1);
    EXPECT_EQ(QFileInfo(kirjoittaja.url()).size(), koko);
    // A second close is allowed and must leave the file readable.
    kirjoittaja.sulje();
    ASSERT_TRUE(lue(kirjoittaja.url()));
    EXPECT_EQ(lue(kirjoittaja.url())->muoto.frames, 4410);
}

TEST_F(Tallennuskirjoittaja_, KirjoitusvirhePysayttaaTallenteenJaSailyttaaKirjoitetun)
{
    Tallennuskirjoittaja kirjoittaja(asetukset());
    const std::vector<float> puskuri(4096, 0.25f);
    {
        // The writer is made before the limit, so its header is in place. A buffer takes 8192
        // bytes and twelve take 98304, more than the 65536 allowed, so the error comes partway.
        const Tiedostoraja raja(64 * 1024);
        for (int i = 0; i < 12; ++i)
            kirjoittaja.kirjoita({.näytteet = puskuri});
    }
    ASSERT_TRUE(kirjoittaja.kirjoitusvirhe());
    EXPECT_EQ(kirjoittaja.kirjoitusvirhe()->tapaus(), Aanivirhe::Tapaus::tallennusKatkesi);
    // Must count only frames that reached the file, since the length of the take is computed from
    // it.
    const std::int64_t kirjoitettu = kirjoittaja.näytteitä();
    EXPECT_GT(kirjoitettu, 4096 * 4);
    EXPECT_LT(kirjoitettu, 4096 * 12);

    // Later buffers are dropped, also once space is back.
    kirjoittaja.kirjoita({.näytteet = puskuri});
    EXPECT_EQ(kirjoittaja.näytteitä(), kirjoitettu);
    kirjoittaja.sulje();

    // The file is whole and as long as the take claims.
    const auto luettu = lue(kirjoittaja.url());
    ASSERT_TRUE(luettu);
    EXPECT_EQ(luettu->muoto.frames, kirjoitettu);
    EXPECT_NEAR(luettu->näytteet.back(), 0.25f, 1e-4);
}

// A take that cannot begin says why: a device rate that is no rate is the
// microphone's fault; a missing folder or a full disk is the file's, told
// with its cause and folder. Nothing is left behind.
TEST_F(Tallennuskirjoittaja_, TiedostoaEiVoiLuodaKertooSyyn)
{
    const QString puuttuva = QDir(kansio.path()).filePath("puuttuu/syvemmalla");
    // RLIM_INFINITY sets no limit, so those rows fail for their own reason. NaN has a row of its
    // own because comparisons with it are false, and a test for "zero or less" would let it
    // through.
    const struct {
        const char* nimi;
        double näytetaajuus;
        QString kansio;
        rlim_t raja;
        Aanivirhe odotettu;
    } tapaukset[] = {
        {"no such folder", 44100, puuttuva, RLIM_INFINITY, Aanivirhe::tallennettaEiLuotu(ENOENT, puuttuva)},
        {"a full disk", 44100, kansio.path(), 0, Aanivirhe::tallennettaEiLuotu(EFBIG, kansio.path())},
        {"no rate", 0, kansio.path(), RLIM_INFINITY, Aanivirhe(Aanivirhe::Tapaus::mikrofoniaEiOle)},
        {"a rate that is no number", std::nan(""), kansio.path(), RLIM_INFINITY, Aanivirhe(Aanivirhe::Tapaus::mikrofoniaEiOle)},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        try {
            // Destroyed when the exception leaves the block, so the checks after it run without
            // the limit.
            const Tiedostoraja raja(t.raja);
            Tallennuskirjoittaja kirjoittaja({.näytetaajuus = t.näytetaajuus, .kansio = t.kansio});
            ADD_FAILURE() << "kirjoittaja syntyi";
        } catch (const Aanivirhe& virhe) {
            EXPECT_EQ(virhe, t.odotettu) << virhe.what() << " " << virhe.numero();
        }
        // Holds for the missing folder too: the writer must not create it.
        EXPECT_TRUE(QDir(kansio.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
}

// A take whose header cannot be written closes its descriptor once: a file
// opened under the freed number meanwhile stays open.
TEST_F(Tallennuskirjoittaja_, EpaonnistunutAloitusSulkeeKuvaajanKerran)
{
    // The writer's file gets the lowest free number, this one.
    const int vapaa = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(vapaa, 0);
    ::close(vapaa);
    // Armed only after the probe is closed, as that close would otherwise set the watch off
    // itself.
    sulkemisvahti = {.seurattu = vapaa, .toinen = -1};
    try {
        const Tiedostoraja raja(0);
        Tallennuskirjoittaja kirjoittaja(asetukset());
        ADD_FAILURE() << "kirjoittaja syntyi";
    } catch (const Aanivirhe& virhe) {
        EXPECT_EQ(virhe, Aanivirhe::tallennettaEiLuotu(EFBIG, kansio.path()));
    }
    // If the take's descriptor was never closed, the watch would still be armed and would react to
    // a close in a later test.
    sulkemisvahti.seurattu = -1;
    ASSERT_EQ(sulkemisvahti.toinen, vapaa) << "the take's descriptor was closed and its number reused";
    // F_GETFD fails on a closed descriptor. A second close by the writer would have hit this file,
    // which now has the number.
    EXPECT_NE(::fcntl(sulkemisvahti.toinen, F_GETFD), -1) << "the other file was closed too";
    ::close(sulkemisvahti.toinen);
    EXPECT_TRUE(QDir(kansio.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
