// The program's end waits for no picture being decoded: the helper that
// decodes it is ended, and its reading ends as cancelled.

#include "SarvuTuonti/tuonti/pdfprosessi.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/perusta/taustapoolit.h"
#include "odotus.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

using namespace std::chrono_literals;

TEST(Taustapoolit, LoppuEiOdotaKuvanPurkua)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    // A decoder that never ends, and tells when it has started.
    const QString alkoi = kansio.filePath(QStringLiteral("alkoi"));
    const QString ohjelma = kansio.filePath(QStringLiteral("pdfsivut"));
    {
        QFile f(ohjelma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ncat >/dev/null\n: > '" + alkoi.toUtf8() + "'\nwhile :; do :; done\n");
    }
    QFile::setPermissions(ohjelma, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString oikea = Nuottikuva::pdfApuohjelma();
    Nuottikuva::asetaPdfApuohjelma(ohjelma);
    // The real helper, and readings, again after the test, however it ends.
    const struct Palauta {
        QString oikea;
        ~Palauta()
        {
            Nuottikuva::sallitaApuohjelmat();
            Nuottikuva::asetaPdfApuohjelma(oikea);
        }
    } palauta{oikea};

    QImage kuva(40, 20, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QByteArray png;
    QBuffer puskuri(&png);
    puskuri.open(QIODevice::WriteOnly);
    kuva.save(&puskuri, "PNG");
    enum class Loppu { kesken, luettu, peruttu, virhe };
    std::atomic<Loppu> loppu{Loppu::kesken};
    taustapooli(Taustatyö::tunnistus).start([&] {
        Nuottikuva::Sivurajat rajat;
        // Only the end can stop it.
        rajat.pdfaika.kuva = 1h;
        try {
            Nuottikuva::kuvat(png, QStringLiteral("image/png"), rajat);
            loppu = Loppu::luettu;
        } catch (const Tekstinluku::Peruttu&) {
            loppu = Loppu::peruttu;
        } catch (const Syötevirhe&) {
            loppu = Loppu::virhe;
        }
    });
    EXPECT_TRUE(Odotus::kunnes([&] { return QFile::exists(alkoi) || loppu != Loppu::kesken; }));

    std::future<void> päättyi = std::async(std::launch::async, päätäTaustatyöt);
    ASSERT_EQ(päättyi.wait_for(std::chrono::milliseconds(Odotus::raja)), std::future_status::ready);
    EXPECT_EQ(loppu, Loppu::peruttu);
}
