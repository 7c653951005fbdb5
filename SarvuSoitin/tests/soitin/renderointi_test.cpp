// A sample song rendered offline and checked by independent tools: aubio's
// onset detector finds the notes where the timeline starts them, and its
// pitch tracker hears each note's MIDI number. Set TESSIVO_KUUNTELU to a
// folder to keep the WAV file for listening.

#include "SarvuSoitin/soitin/toistoaanet.h"
#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "soitintesti.h"
#include "wavtiedosto.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int wavTaajuus = 44100;

// The lines of a tool's output as rows of numbers; none when the tool fails.
std::optional<std::vector<std::vector<double>>> aja(const QString& ohjelma, const QStringList& argumentit)
{
    QProcess prosessi;
    prosessi.start(ohjelma, argumentit);
    if (!prosessi.waitForFinished(60000) || prosessi.exitCode() != 0)
        return std::nullopt;
    std::vector<std::vector<double>> rivit;
    for (const QByteArray& rivi : prosessi.readAllStandardOutput().split('\n')) {
        std::vector<double> luvut;
        for (const QByteArray& osa : rivi.simplified().split(' ')) {
            bool ok = false;
            const double luku = osa.toDouble(&ok);
            if (ok)
                luvut.push_back(luku);
        }
        if (!luvut.empty())
            rivit.push_back(luvut);
    }
    return rivit;
}

} // namespace

TEST(Renderointi, NaytekappaleAubionKuulemana)
{
    const QString onsetit = QStandardPaths::findExecutable(QStringLiteral("aubioonset"));
    const QString korkeudet = QStandardPaths::findExecutable(QStringLiteral("aubiopitch"));
    if (onsetit.isEmpty() || korkeudet.isEmpty())
        GTEST_SKIP() << "aubio-tools is not installed";

    QFile tiedosto(QStringLiteral(TESSIVO_LAHDE "/SarvuYdin/tests/data/tuiki-tuiki-tahtonen.sarvut.json"));
    ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
    const Kappale kappale = Sarvutiedosto::lue(tiedosto.readAll()).kappale;
    // The melody alone, so that the pitch tracker hears one note at a time.
    const Aikajana aikajana(kappale, {.raidat = QSet<int>{0}});
    ASSERT_GE(aikajana.sävelet.size(), 20);
    const std::vector<float> näytteet = Soitintesti::renderöiAikajana(aikajana, Toistoäänet::sävelet, wavTaajuus);
    for (const float n : näytteet)
        ASSERT_TRUE(n >= -1.0f && n <= 1.0f);

    QTemporaryDir kansio;
    const QString kuuntelu = qEnvironmentVariable("TESSIVO_KUUNTELU");
    const QString wav = QDir(kuuntelu.isEmpty() ? kansio.path() : kuuntelu).filePath(QStringLiteral("tuiki.wav"));
    ASSERT_TRUE(kirjoitaWav(wav, näytteet, wavTaajuus));

    const auto löydetyt = aja(onsetit, {QStringLiteral("-i"), wav});
    ASSERT_TRUE(löydetyt);
    std::vector<double> alut;
    for (const auto& rivi : *löydetyt)
        alut.push_back(rivi[0]);
    // Every note starts where an onset is heard (the detector reports a few
    // milliseconds late), and nearly every onset belongs to a note.
    int tunnistamatta = 0;
    for (const Aikajana::Soiva& s : aikajana.sävelet) {
        const bool löytyi = std::any_of(alut.begin(), alut.end(),
                                        [&](double a) { return a > s.alku - 0.01 && a < s.alku + 0.04; });
        if (!löytyi) {
            ++tunnistamatta;
            ADD_FAILURE() << "no onset for the note at " << s.alku << " s";
        }
    }
    int ylimääräisiä = 0;
    for (const double a : alut)
        if (std::none_of(aikajana.sävelet.begin(), aikajana.sävelet.end(),
                         [&](const Aikajana::Soiva& s) { return a > s.alku - 0.01 && a < s.alku + 0.04; }))
            ++ylimääräisiä;
    EXPECT_LE(ylimääräisiä, aikajana.sävelet.size() / 10);

    const auto käyrä = aja(korkeudet, {QStringLiteral("-i"), wav, QStringLiteral("-u"), QStringLiteral("midi")});
    ASSERT_TRUE(käyrä);
    int kuultuja = 0;
    for (const Aikajana::Soiva& s : aikajana.sävelet) {
        // The steady middle of the note.
        std::vector<double> arvot;
        for (const auto& rivi : *käyrä)
            if (rivi.size() >= 2 && rivi[0] > s.alku + 0.05 && rivi[0] < s.alku + s.kesto - 0.05 && rivi[1] > 0)
                arvot.push_back(rivi[1]);
        if (arvot.size() < 3)
            continue;
        ++kuultuja;
        std::nth_element(arvot.begin(), arvot.begin() + std::ptrdiff_t(arvot.size() / 2), arvot.end());
        EXPECT_NEAR(arvot[arvot.size() / 2], s.midi, 0.5) << "the note at " << s.alku << " s";
    }
    EXPECT_GE(kuultuja, aikajana.sävelet.size() * 8 / 10) << "most notes are long enough to measure";
}
