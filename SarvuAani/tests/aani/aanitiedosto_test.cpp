#include "SarvuAani/aani/aanitiedosto.h"
#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuAani/aani/naytteet.h"
#include "SarvuAani/aani/sointutunnistin.h"
#include "aanitesti.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sys/stat.h>

namespace {

// Audio files for the whole suite, made with ffmpeg and sox: ten seconds of a
// 440 Hz sine (amplitude 1/8) in several containers, and damaged copies.
class Aanitiedosto : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        kansio = std::make_unique<QTemporaryDir>();
        if (!Aanitesti::löytyy(QStringLiteral("ffmpeg")) || !Aanitesti::löytyy(QStringLiteral("sox")))
            return;
        // Each case runs in a process of its own, and encoding takes seconds:
        // the files are made once per build folder and each process works on
        // copies of its own, since some cases write and remove files.
        const QDir yhteinen(jaetutTiedostot());
        for (const QString& nimi : yhteinen.entryList(QDir::Files))
            QFile::copy(yhteinen.filePath(nimi), polku(nimi));
    }

    // The shared folder of made files, made if it is not there yet. A process
    // makes them in a folder of its own and renames it into place, so a
    // parallel run never sees a half-made folder.
    static QString jaetutTiedostot()
    {
        // The number changes whenever teeTiedostot() makes other files.
        const QString valmis = QDir::current().absoluteFilePath(QStringLiteral("aanitiedostot-1"));
        if (QFileInfo::exists(valmis))
            return valmis;
        QTemporaryDir uusi(QDir::current().absoluteFilePath(QStringLiteral("aanitiedostot-XXXXXX")));
        teeTiedostot(uusi.path());
        if (QDir().rename(uusi.path(), valmis))
            uusi.setAutoRemove(false);
        return valmis; // made by this process or by one that was first
    }

    static void teeTiedostot(const QString& kohde)
    {
        const auto polku = [&](const QString& nimi) { return QDir(kohde).filePath(nimi); };
        const auto kirjoita = [&](const QString& nimi, const QByteArray& sisältö) {
            QFile tiedosto(polku(nimi));
            if (tiedosto.open(QIODevice::WriteOnly))
                tiedosto.write(sisältö);
        };
        const auto ffmpeg = [&](const QStringList& lähde, const QStringList& koodaus, const QString& nimi) {
            Aanitesti::aja(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + lähde
                                                         + koodaus + QStringList{polku(nimi)});
        };
        // Both channels carry the whole sine (ffmpeg's own up-mix would lower them by 3 dB).
        const QStringList sini = {"-f", "lavfi", "-i", "sine=frequency=440:duration=10", "-af", "pan=stereo|c0=c0|c1=c0"};
        ffmpeg(sini, {"-ar", "44100", "-c:a", "libmp3lame", "-b:a", "128k"}, "sini.mp3");
        ffmpeg(sini, {"-ar", "44100", "-c:a", "aac", "-movflags", "+faststart"}, "sini.m4a");
        ffmpeg(sini, {"-ar", "44100"}, "sini.wav");
        ffmpeg(sini, {"-ar", "44100", "-c:a", "aac", "-f", "adts"}, "sini.aac");
        ffmpeg({"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo"}, {"-t", "0"}, "tyhja.wav");
        Aanitesti::aja(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", "2", polku("sini.aiff"), "synth", "10",
                                              "sine", "440", "vol", "0.125"});
        Aanitesti::aja(QStringLiteral("sox"), {"-n", "-r", "48000", "-c", "1", polku("sini.flac"), "synth", "10",
                                              "sine", "440", "vol", "0.125"});
        Aanitesti::aja(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", "1", polku("sini.ogg"), "synth", "10",
                                              "sine", "440", "vol", "0.125"});
        kirjoita("nolla.mp3", {});
        kirjoita("teksti.mp3", "Tämä on tekstiä eikä ääntä.\n");
        for (const char* nimi : {"sini.mp3", "sini.m4a"}) {
            QFile tiedosto(polku(nimi));
            if (!tiedosto.open(QIODevice::ReadOnly))
                continue;
            const QByteArray sisältö = tiedosto.readAll();
            kirjoita(QStringLiteral("katkaistu60-") + nimi, sisältö.left(sisältö.size() * 6 / 10));
            kirjoita(QStringLiteral("katkaistu30-") + nimi, sisältö.left(sisältö.size() * 3 / 10));
            // Two kilobytes of noise in the middle of the file.
            QByteArray vioitettu = sisältö;
            for (qsizetype i = 0; i < 2048; ++i)
                vioitettu[vioitettu.size() / 2 + i] = char((i * 7919 + 13) & 0xff);
            kirjoita(QStringLiteral("vioitettu-") + nimi, vioitettu);
        }
        QFile ogg(polku("sini.ogg"));
        if (ogg.open(QIODevice::ReadOnly)) {
            const QByteArray sisältö = ogg.readAll();
            kirjoita(QStringLiteral("katkaistu60-sini.ogg"), sisältö.left(sisältö.size() * 6 / 10));
        }
    }
    static void TearDownTestSuite() { kansio.reset(); }

    void SetUp() override
    {
        VAADI_OHJELMA("ffmpeg");
        VAADI_OHJELMA("sox");
    }

    static QString polku(const QString& nimi) { return kansio->filePath(nimi); }
    static void kirjoita(const QString& nimi, const QByteArray& sisältö)
    {
        QFile tiedosto(polku(nimi));
        if (tiedosto.open(QIODevice::WriteOnly))
            tiedosto.write(sisältö);
    }

    struct Luettu {
        std::vector<float> näytteet;
        std::vector<size_t> palat;
        Näytelähde::Lukutulos tulos;
    };
    static Luettu lue(const Näytelähde& lähde)
    {
        Luettu luettu;
        luettu.tulos = lähde.lue([&](std::span<const float> pala) {
            luettu.palat.push_back(pala.size());
            luettu.näytteet.insert(luettu.näytteet.end(), pala.begin(), pala.end());
        });
        return luettu;
    }

    static Aanivirhe::Tapaus avauksenVirhe(const QString& nimi)
    {
        try {
            Äänitiedosto tiedosto(polku(nimi));
        } catch (const Aanivirhe& virhe) {
            return virhe.tapaus();
        }
        ADD_FAILURE() << "avautui: " << nimi.toStdString();
        return Aanivirhe::Tapaus::peruttu;
    }

    static inline std::unique_ptr<QTemporaryDir> kansio;
};

// Crossings of zero upwards per second: the frequency of a clean tone.
double nollanylityksiäSekunnissa(const std::vector<float>& x)
{
    int ylityksiä = 0;
    for (size_t i = 1; i < x.size(); ++i)
        ylityksiä += x[i - 1] < 0 && x[i] >= 0;
    return ylityksiä / (static_cast<double>(x.size()) / Aanitesti::taajuus);
}

// The log lines of the category "aani" while the object lives.
class Lokikuuntelija {
public:
    Lokikuuntelija() { s_rivit.clear(), m_edellinen = qInstallMessageHandler(&kuuntele); }
    ~Lokikuuntelija() { qInstallMessageHandler(m_edellinen); }
    static inline QStringList s_rivit;

private:
    static void kuuntele(QtMsgType, const QMessageLogContext& yhteys, const QString& rivi)
    {
        if (yhteys.category && QLatin1String(yhteys.category) == QLatin1String("aani"))
            s_rivit.append(rivi);
    }
    QtMessageHandler m_edellinen;
};

} // namespace

TEST_F(Aanitiedosto, TavallisetMuodotMonoksi22050Hertsiin)
{
    for (const char* nimi : {"sini.mp3", "sini.m4a", "sini.aac", "sini.wav", "sini.aiff", "sini.flac", "sini.ogg"}) {
        SCOPED_TRACE(nimi);
        const Äänitiedosto tiedosto(polku(nimi));
        ASSERT_TRUE(tiedosto.kesto().has_value());
        EXPECT_NEAR(*tiedosto.kesto(), 10, 0.1);
        const Luettu luettu = lue(tiedosto);
        EXPECT_FALSE(luettu.tulos.katkesi.has_value());
        EXPECT_NEAR(static_cast<double>(luettu.näytteet.size()), 10 * 22050, 0.01 * 10 * 22050);
        EXPECT_NEAR(nollanylityksiäSekunnissa(luettu.näytteet), 440, 5);
        const float huippu = *std::max_element(luettu.näytteet.begin(), luettu.näytteet.end());
        EXPECT_NEAR(huippu, 0.125, 0.03);
        for (size_t pala : luettu.palat) {
            EXPECT_GT(pala, 0u);
            EXPECT_LE(pala, static_cast<size_t>(Äänitiedosto::palanKoko));
        }
    }
}

TEST_F(Aanitiedosto, KaksiLukuaAntavatSamatNaytteet)
{
    const Äänitiedosto tiedosto(polku("sini.mp3"));
    EXPECT_EQ(lue(tiedosto).näytteet, lue(tiedosto).näytteet);
}

TEST_F(Aanitiedosto, LukukelvottomatTiedostot)
{
    Lokikuuntelija loki;
    EXPECT_EQ(avauksenVirhe("nolla.mp3"), Aanivirhe::Tapaus::eiLuettavissa);
    EXPECT_EQ(avauksenVirhe("teksti.mp3"), Aanivirhe::Tapaus::eiLuettavissa);
    EXPECT_EQ(avauksenVirhe("puuttuu.wav"), Aanivirhe::Tapaus::eiLuettavissa);
    EXPECT_EQ(avauksenVirhe("tyhja.wav"), Aanivirhe::Tapaus::eiLuettavissa);
    ASSERT_EQ(loki.s_rivit.size(), 4);
    EXPECT_TRUE(loki.s_rivit[1].startsWith(QStringLiteral("Äänitiedostoa ei voitu avata: teksti.mp3: ")))
        << loki.s_rivit[1].toStdString();
    EXPECT_EQ(loki.s_rivit[3], QStringLiteral("Äänitiedosto on tyhjä: tyhja.wav, 0 kehystä"));
}

TEST_F(Aanitiedosto, NimiOnAinaPaikallinenTiedosto)
{
    // Names that FFmpeg would otherwise read as another protocol or a pattern.
    for (const char* nimi : {"concat:sini.wav", "sini%d.wav", "http:x.wav"}) {
        SCOPED_TRACE(nimi);
        ASSERT_TRUE(QFile::copy(polku("sini.wav"), polku(nimi)));
        EXPECT_NEAR(*Äänitiedosto(polku(nimi)).kesto(), 10, 0.01);
    }
    EXPECT_EQ(avauksenVirhe("concat:puuttuu.wav|sini.wav"), Aanivirhe::Tapaus::eiLuettavissa);
}

TEST_F(Aanitiedosto, KadonnutTiedostoEiLuettavissa)
{
    QFile::copy(polku("sini.wav"), polku("kadonnut.wav"));
    const Äänitiedosto tiedosto(polku("kadonnut.wav"));
    QFile::remove(polku("kadonnut.wav"));
    try {
        lue(tiedosto);
        ADD_FAILURE() << "luettiin";
    } catch (const Aanivirhe& virhe) {
        EXPECT_EQ(virhe.tapaus(), Aanivirhe::Tapaus::eiLuettavissa);
    }
}

TEST_F(Aanitiedosto, KuluttajanVirheKulkeeSellaisenaan)
{
    const Äänitiedosto tiedosto(polku("sini.wav"));
    int kutsuja = 0;
    try {
        tiedosto.lue([&](std::span<const float>) {
            if (++kutsuja == 3)
                throw Aanivirhe::liianPitkä(1234);
        });
        ADD_FAILURE() << "ei virhettä";
    } catch (const Aanivirhe& virhe) {
        EXPECT_EQ(virhe, Aanivirhe::liianPitkä(1234));
    }
    EXPECT_EQ(kutsuja, 3);
}

TEST_F(Aanitiedosto, KeskeltaKatkennutTiedosto)
{
    // Most of the file read: the signal ends where the file breaks off, and the read says so.
    for (const char* nimi : {"katkaistu60-sini.mp3", "katkaistu60-sini.m4a"}) {
        SCOPED_TRACE(nimi);
        const Äänitiedosto tiedosto(polku(nimi));
        const Luettu luettu = lue(tiedosto);
        ASSERT_TRUE(luettu.tulos.katkesi.has_value());
        EXPECT_NEAR(*luettu.tulos.katkesi, 6, 0.5);
        EXPECT_NEAR(static_cast<double>(luettu.näytteet.size()) / 22050, *luettu.tulos.katkesi, 0.01);
        // The analysis carries the place on to the chord sheet.
        EXPECT_EQ(Sointutunnistin::analysoi(tiedosto).katkesi, luettu.tulos.katkesi);
    }
    // Ogg is measured by its last page: only the missing end-of-stream mark
    // tells that the file broke off.
    {
        SCOPED_TRACE("katkaistu60-sini.ogg");
        const Äänitiedosto tiedosto(polku("katkaistu60-sini.ogg"));
        const Luettu luettu = lue(tiedosto);
        ASSERT_TRUE(luettu.tulos.katkesi.has_value());
        EXPECT_NEAR(*luettu.tulos.katkesi, 6, 1.5);
        EXPECT_NEAR(static_cast<double>(luettu.näytteet.size()) / 22050, *luettu.tulos.katkesi, 0.01);
    }
    // Less than half read: the file is unreadable.
    for (const char* nimi : {"katkaistu30-sini.mp3", "katkaistu30-sini.m4a"}) {
        SCOPED_TRACE(nimi);
        try {
            lue(Äänitiedosto(polku(nimi)));
            ADD_FAILURE() << "luettiin";
        } catch (const Aanivirhe& virhe) {
            EXPECT_EQ(virhe.tapaus(), Aanivirhe::Tapaus::eiLuettavissa);
        }
    }
}

TEST_F(Aanitiedosto, YksittainenVaurioOhitetaan)
{
    // A short damaged stretch is skipped as players skip it: the rest is read.
    for (const char* nimi : {"vioitettu-sini.mp3", "vioitettu-sini.m4a"}) {
        SCOPED_TRACE(nimi);
        const Luettu luettu = lue(Äänitiedosto(polku(nimi)));
        EXPECT_FALSE(luettu.tulos.katkesi.has_value());
        EXPECT_GT(static_cast<double>(luettu.näytteet.size()) / 22050, 9.5);
    }
}

TEST_F(Aanitiedosto, SatunnaisetTavutEivatKaadaEivatkaJumita)
{
    // Files of noise under audio names: each either reads or is refused as unreadable.
    unsigned siemen = 12345;
    for (int i = 0; i < 24; ++i) {
        QByteArray tavut(100 + (i * 997) % 20000, Qt::Uninitialized);
        for (char& tavu : tavut) {
            siemen = siemen * 1103515245u + 12345u;
            tavu = char(siemen >> 16);
        }
        // Some start like a real container.
        if (i % 3 == 1)
            tavut.replace(0, 4, "RIFF");
        if (i % 3 == 2)
            tavut.replace(0, 3, "ID3");
        const QString nimi = QStringLiteral("kohina%1.%2").arg(i).arg(i % 2 ? "wav" : "mp3");
        kirjoita(nimi, tavut);
        SCOPED_TRACE(nimi.toStdString());
        try {
            const Äänitiedosto tiedosto(polku(nimi));
            lue(tiedosto);
        } catch (const Aanivirhe& virhe) {
            EXPECT_EQ(virhe.tapaus(), Aanivirhe::Tapaus::eiLuettavissa);
        }
    }
}

namespace {

// A 16-bit PCM WAV file written byte by byte: `kanavia` channels at `taajuus`
// Hz, whose data chunk declares `kehyksiä` frames and holds the first
// `mukana` of them. Channel `soiva` carries a 440 Hz sine of amplitude 0.5,
// the others silence.
QByteArray wav(int kanavia, int taajuus, qint64 kehyksiä, qint64 mukana, int soiva = 0)
{
    QByteArray tavut;
    const auto luku = [&](quint32 arvo, int tavuja) {
        for (int i = 0; i < tavuja; ++i)
            tavut.append(char((arvo >> (8 * i)) & 0xff));
    };
    const quint32 dataa = quint32(kehyksiä * kanavia * 2);
    tavut.append("RIFF");
    luku(36 + dataa, 4);
    tavut.append("WAVEfmt ");
    luku(16, 4);
    luku(1, 2); // PCM
    luku(quint32(kanavia), 2);
    luku(quint32(taajuus), 4);
    luku(quint32(taajuus * kanavia * 2), 4);
    luku(quint32(kanavia * 2), 2);
    luku(16, 2);
    tavut.append("data");
    luku(dataa, 4);
    for (qint64 i = 0; i < mukana; ++i)
        for (int k = 0; k < kanavia; ++k)
            luku(k == soiva ? quint32(qint16(std::lround(16384 * std::sin(2 * M_PI * 440 * double(i) / taajuus))))
                            : 0,
                 2);
    return tavut;
}

class Aanitiedostorajat : public ::testing::Test {
protected:
    QTemporaryDir kansio;
    QString tiedosto(const QString& nimi, const QByteArray& tavut)
    {
        QFile f(kansio.filePath(nimi));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tavut);
        return f.fileName();
    }
};

} // namespace

TEST_F(Aanitiedostorajat, NaytetaajuusRajojenUlkopuoleltaEiLuettavissa)
{
    Lokikuuntelija loki;
    // 1 224 bytes at 1 Hz would be 590 s of sound to resample.
    const QByteArray hertsi = wav(1, 1, 590, 590);
    ASSERT_EQ(hertsi.size(), 1224);
    struct Tapaus {
        const char* nimi;
        QByteArray tavut;
        bool luettavissa;
    } tapaukset[] = {
        {"1hz.wav", hertsi, false},
        {"3999hz.wav", wav(1, 3999, 5 * 3999, 5 * 3999), false},
        {"4000hz.wav", wav(1, 4000, 5 * 4000, 5 * 4000), true},
        {"768000hz.wav", wav(1, 768000, 5 * 768000, 5 * 768000), true},
        // Found by fuzzing: 84 MHz held the resampler's set-up for 20 s.
        {"84mhz.wav", wav(1, 83'894'080, 1000, 1000), false},
        {"768001hz.wav", wav(1, 768001, 1000, 1000), false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = tiedosto(QString::fromUtf8(t.nimi), t.tavut);
        try {
            const Äänitiedosto ääni(polku);
            EXPECT_TRUE(t.luettavissa);
            EXPECT_NEAR(*ääni.kesto(), 5, 1e-9);
        } catch (const Aanivirhe& virhe) {
            EXPECT_FALSE(t.luettavissa);
            EXPECT_EQ(virhe.tapaus(), Aanivirhe::Tapaus::eiLuettavissa);
        }
    }
    EXPECT_EQ(loki.s_rivit.filter(QStringLiteral("näytetaajuus on liian pieni")).size(), 2) << loki.s_rivit.join(u'\n').toStdString();
    EXPECT_EQ(loki.s_rivit.filter(QStringLiteral("näytetaajuus on liian suuri")).size(), 2) << loki.s_rivit.join(u'\n').toStdString();
}

TEST_F(Aanitiedostorajat, FifoEiJumita)
{
    // Nobody writes to it: opening it as a file would wait forever.
    const QString fifo = kansio.filePath(QStringLiteral("putki.wav"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& polku : {fifo, kansio.path()}) {
        SCOPED_TRACE(polku.toStdString());
        try {
            Äänitiedosto ääni(polku);
            ADD_FAILURE() << "avautui";
        } catch (const Aanivirhe& virhe) {
            EXPECT_EQ(virhe.tapaus(), Aanivirhe::Tapaus::eiLuettavissa);
        }
    }
}

// A WAV file whose header promises more than the file holds was cut short
// (a copy or a recording that broke off): what it holds is read, however
// much was promised, and the read tells where it broke off.
TEST_F(Aanitiedostorajat, KatkennutWavKertooKohdan)
{
    struct Tapaus {
        const char* nimi;
        qint64 kehyksiä; // declared, of 16-bit mono at 8 kHz
        qint64 mukana;   // there
        std::optional<double> katkesi;
    } tapaukset[] = {
        {"whole", 80000, 80000, std::nullopt},
        {"six seconds of ten", 80000, 48000, 6.0},
        {"three seconds of ten", 80000, 24000, 3.0},
        {"thirty seconds of ten minutes", 600 * 8000, 30 * 8000, 30.0},
        {"thirty seconds of an hour", 3600 * 8000, 30 * 8000, 30.0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = tiedosto(QStringLiteral("katkaistu.wav"), wav(1, 8000, t.kehyksiä, t.mukana));
        const Äänitiedosto ääni(polku);
        EXPECT_NEAR(*ääni.kesto(), double(t.mukana) / 8000, 0.01);
        std::vector<float> näytteet;
        const Näytelähde::Lukutulos tulos =
            ääni.lue([&](std::span<const float> pala) { näytteet.insert(näytteet.end(), pala.begin(), pala.end()); });
        ASSERT_EQ(tulos.katkesi.has_value(), t.katkesi.has_value());
        if (t.katkesi) {
            EXPECT_NEAR(*tulos.katkesi, *t.katkesi, 0.01);
            // The chord sheet gets the remark from the analysis (of 4 s or more).
            if (*t.katkesi >= 4) {
                EXPECT_EQ(Sointutunnistin::analysoi(ääni).katkesi, tulos.katkesi);
            }
        }
        EXPECT_NEAR(double(näytteet.size()) / 22050, double(t.mukana) / 8000, 0.01);
        EXPECT_NEAR(nollanylityksiäSekunnissa(näytteet), 440, 5);
    }
}

// A recorder that could not go back to write the size leaves a placeholder
// in the header: the largest size it can write, about 4 GiB or 2 GiB, or
// either less its header. The file is read for what it holds, and nothing
// is said of it breaking off.
TEST_F(Aanitiedostorajat, NeljanGiganOtsakeLuetaanSiitaMitaTiedostossaOn)
{
    struct Tapaus {
        const char* nimi;
        qint64 kehyksiä; // declared, of 16-bit mono at 8 kHz
    } tapaukset[] = {
        {"0xFFFFFF00 bytes", 0x7FFFFF80},
        {"0xFFFFFFFE bytes", 0x7FFFFFFF},
        {"2 GiB", 0x40000000},
        {"0x7FFFFFFE bytes", 0x3FFFFFFF},
        {"2 GiB less a header of 44 bytes", (0x80000000LL - 44) / 2},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = tiedosto(QStringLiteral("nelja-gigaa.wav"), wav(1, 8000, t.kehyksiä, 30 * 8000));
        const Äänitiedosto ääni(polku);
        EXPECT_NEAR(*ääni.kesto(), 30, 0.01);
        std::vector<float> näytteet;
        const Näytelähde::Lukutulos tulos =
            ääni.lue([&](std::span<const float> pala) { näytteet.insert(näytteet.end(), pala.begin(), pala.end()); });
        EXPECT_FALSE(tulos.katkesi.has_value());
        EXPECT_NEAR(double(näytteet.size()) / 22050, 30, 0.01);
        EXPECT_NEAR(nollanylityksiäSekunnissa(näytteet), 440, 5);
    }
}

TEST_F(Aanitiedostorajat, YliKuusikymmentaneljaaKanavaaSekoitetaan)
{
    // 65 channels, only the last sounding: its sine comes through, at a
    // 65th of its level, as every channel weighs the same.
    const QString polku = tiedosto(QStringLiteral("65.wav"), wav(65, 8000, 8000, 8000, 64));
    const Äänitiedosto ääni(polku);
    std::vector<float> näytteet;
    EXPECT_FALSE(ääni.lue([&](std::span<const float> pala) { näytteet.insert(näytteet.end(), pala.begin(), pala.end()); })
                     .katkesi.has_value());
    EXPECT_NEAR(double(näytteet.size()), 22050, 22050 * 0.01);
    EXPECT_NEAR(nollanylityksiäSekunnissa(näytteet), 440, 5);
    EXPECT_NEAR(*std::max_element(näytteet.begin(), näytteet.end()), 0.5 / 65, 0.1 / 65);
}

TEST(Naytteet, SekunninPalat)
{
    const Näytteet näytteet(std::vector<float>(50000, 0.25f));
    EXPECT_DOUBLE_EQ(*näytteet.kesto(), 50000.0 / 22050);
    std::vector<size_t> palat;
    näytteet.lue([&](std::span<const float> pala) { palat.push_back(pala.size()); });
    EXPECT_EQ(palat, (std::vector<size_t>{22050, 22050, 5900}));
    const Näytteet tyhjä({});
    EXPECT_EQ(*tyhjä.kesto(), 0);
    tyhjä.lue([](std::span<const float>) { ADD_FAILURE() << "pala tyhjästä"; });
}
