// Fuzz target: any bytes as an audio file, opened, measured and decoded to
// mono 22 050 Hz as the chord recognition reads it. The reader takes a path
// (FFmpeg reads local files only), so each input is written to a file of its
// own; the first byte picks the name's extension, which steers FFmpeg's
// guess of the container. Run with -max_len=65536 so that whole frames of
// the common formats fit.

#include "SarvuAani/aani/aanitiedosto.h"
#include "SarvuAani/aani/aanivirhe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <cstdint>
#include <unistd.h>

namespace {
QString polku;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader's log lines would drown the fuzzer's own.
    QLoggingCategory::setFilterRules(QStringLiteral("aani=false"));
    polku = QDir(QDir::tempPath()).filePath(QStringLiteral("sumeuta-aani-%1").arg(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t koko)
{
    static const char* const päätteet[] = {"wav", "mp3", "ogg", "flac", "m4a", "aiff", "aac", "opus"};
    const QString nimi = polku + u'.' + QLatin1String(päätteet[koko ? data[0] % 8 : 0]);
    {
        QFile tiedosto(nimi);
        if (!tiedosto.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        tiedosto.write(reinterpret_cast<const char*>(data), qint64(koko));
    }
    try {
        const Äänitiedosto ääni(nimi);
        // Longer than the recognition reads is refused before decoding there too.
        if (ääni.kesto().value_or(0) <= 600) {
            // And so is a signal that turns out longer while it is read.
            qint64 näytteitä = 0;
            (void)ääni.lue([&](std::span<const float> pala) {
                näytteitä += qint64(pala.size());
                if (näytteitä > 600 * qint64(Näytelähde::näytetaajuus))
                    throw Aanivirhe::liianPitkä(double(näytteitä) / Näytelähde::näytetaajuus);
            });
        }
    } catch (const Aanivirhe&) {
    }
    QFile::remove(nimi);
    return 0;
}
