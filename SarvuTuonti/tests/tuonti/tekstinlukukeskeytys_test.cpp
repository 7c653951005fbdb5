// Stopping text recognition: a reading that is cancelled ends soon with
// Peruttu, the engine itself having been told; one past its time limit, or
// of a picture of mere noise, ends with the message that the picture could
// not be read.

#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QDeadlineTimer>
#include <QFuture>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>

namespace {

// The limit of every wait: far above what any machine needs.
constexpr int odotusraja = 120'000;

template <class Ehto>
bool kunnes(Ehto ehto)
{
    QDeadlineTimer loppu(odotusraja);
    while (!ehto()) {
        if (loppu.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

// A large page of small print: seconds of reading on any machine.
QImage täysiSivu()
{
    QImage kuva(2400, 3000, QImage::Format_Grayscale8);
    kuva.fill(255);
    QPainter maalari(&kuva);
    QFont fontti(QStringLiteral("DejaVu Sans"));
    fontti.setPixelSize(28);
    maalari.setFont(fontti);
    QRandomGenerator satunnainen(3);
    for (int y = 60; y < kuva.height() - 20; y += 40) {
        QString rivi;
        while (rivi.size() < 110) {
            for (int i = int(satunnainen.bounded(2, 9)); i > 0; --i)
                rivi += QChar(u'a' + satunnainen.bounded(26));
            rivi += u' ';
        }
        maalari.drawText(QPointF(40, y), rivi);
    }
    return kuva;
}

// Grey grain without any text.
QImage kohina(int koko)
{
    QImage kuva(koko, koko, QImage::Format_Grayscale8);
    QRandomGenerator satunnainen(5);
    for (int y = 0; y < koko; ++y) {
        uchar* rivi = kuva.scanLine(y);
        for (int x = 0; x < koko; ++x)
            rivi[x] = uchar(satunnainen.bounded(256));
    }
    return kuva;
}

// White with black dots of one pixel, each pixel a dot at the given chance.
QImage pisteet(int koko, double osuus)
{
    QImage kuva(koko, koko, QImage::Format_Grayscale8);
    QRandomGenerator satunnainen(9);
    const quint32 raja = quint32(osuus * double(std::numeric_limits<quint32>::max()));
    for (int y = 0; y < koko; ++y) {
        uchar* rivi = kuva.scanLine(y);
        for (int x = 0; x < koko; ++x)
            rivi[x] = satunnainen.generate() < raja ? 0 : 255;
    }
    return kuva;
}

// Pebbles: dark blobs of every size, scattered, as dark as print but no
// text; the engine reads them as letters it is unsure of.
QImage pikkukivet()
{
    QImage kuva(2000, 2000, QImage::Format_Grayscale8);
    kuva.fill(235);
    QPainter maalari(&kuva);
    maalari.setRenderHint(QPainter::Antialiasing);
    maalari.setPen(Qt::NoPen);
    QRandomGenerator satunnainen(21);
    for (int i = 0; i < 9000; ++i) {
        maalari.setBrush(QColor::fromHsv(0, 0, int(satunnainen.bounded(10, 90))));
        maalari.drawEllipse(QPointF(satunnainen.bounded(2000.0), satunnainen.bounded(2000.0)),
                            2.0 + satunnainen.bounded(12.0), 2.0 + satunnainen.bounded(12.0));
    }
    return kuva;
}

// One line of large print at a known place.
QImage sana(QSize koko, const QString& teksti, QPoint paikka)
{
    QImage kuva(koko, QImage::Format_Grayscale8);
    kuva.fill(255);
    QPainter maalari(&kuva);
    QFont fontti(QStringLiteral("DejaVu Sans"));
    fontti.setPixelSize(120);
    maalari.setFont(fontti);
    maalari.drawText(paikka, teksti);
    return kuva;
}

TEST(Tekstinlukukeskeytys, PeruttuLukuPaattyyJaMoottoriPysahtyy)
{
    const QImage kuva = täysiSivu();
    const Tekstinluku::Keskeytys keskeytys;
    // One thread of its own, which ends with the test: what the engine of a
    // cancelled reading loaded is gone with it, whatever runs after.
    QThreadPool pooli;
    pooli.setMaxThreadCount(1);
    QFuture<bool> lukeminen = QtConcurrent::run(&pooli, [&] {
        try {
            Tekstinluku::lue(kuva, {.keskeytys = keskeytys});
        } catch (const Tekstinluku::Peruttu&) {
            return true;
        }
        return false;
    });
    // Cancelled once the engine is at work and asks whether to go on.
    ASSERT_TRUE(kunnes([&] { return keskeytys.kysymyksiä() > 0 || lukeminen.isFinished(); }));
    ASSERT_FALSE(lukeminen.isFinished()) << "the page was read before it could be cancelled";
    keskeytys.peru();
    ASSERT_TRUE(kunnes([&] { return lukeminen.isFinished(); }));
    EXPECT_TRUE(lukeminen.result());
    EXPECT_TRUE(keskeytys.pysäytetty());

    // The same thread reads on with a fresh engine (which may take the
    // small letters of a lone word for capitals).
    QFuture<QString> seuraava = QtConcurrent::run(&pooli, [] {
        const QList<Tekstinluku::Rivi> rivit =
            Tekstinluku::lue(sana(QSize(1200, 300), QStringLiteral("kuusi"), QPoint(100, 200)), {});
        return rivit.isEmpty() ? QString() : rivit.first().teksti;
    });
    ASSERT_TRUE(kunnes([&] { return seuraava.isFinished(); }));
    EXPECT_EQ(seuraava.result().toLower(), QStringLiteral("kuusi"));
    pooli.waitForDone();
}

// A picture larger than the engine is given whole is read all the same,
// its boxes fractions of the whole picture.
TEST(Tekstinlukukeskeytys, SuuriKuvaLuetaanKokonaisena)
{
    const QImage kuva = sana(QSize(5000, 3000), QStringLiteral("kuusi"), QPoint(2500, 2000));
    const QList<Tekstinluku::Rivi> rivit = Tekstinluku::lue(kuva, {});
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0].teksti, QStringLiteral("kuusi"));
    ASSERT_EQ(rivit[0].sanat.size(), 1);
    ASSERT_TRUE(rivit[0].sanat[0].laatikko);
    const QRectF laatikko = *rivit[0].sanat[0].laatikko;
    // The word starts half-way across; its baseline stands a third up from the bottom.
    EXPECT_NEAR(laatikko.left(), 0.5, 0.01);
    EXPECT_NEAR(laatikko.top(), 1.0 / 3.0, 0.01);
}

TEST(Tekstinlukukeskeytys, PeruttuEnnenAlkuaEiLueMitaan)
{
    const Tekstinluku::Keskeytys keskeytys;
    keskeytys.peru();
    EXPECT_THROW(Tekstintunnistus::sanat(täysiSivu(), {.keskeytys = keskeytys}), Tekstinluku::Peruttu);
    EXPECT_EQ(keskeytys.kysymyksiä(), 0);
}

TEST(Tekstinlukukeskeytys, AikarajaJaKohinaKerrotaan)
{
    using namespace std::chrono_literals;
    struct {
        const char* nimi;
        QImage kuva;
        std::chrono::milliseconds aikaraja;
        std::optional<std::chrono::milliseconds> suoritinaikaa;
        QString ohje;
    } tapaukset[] = {
        {"aikaraja", täysiSivu(), 200ms, std::nullopt,
         QStringLiteral("Kuvan lukeminen kesti liian kauan. Kokeile pienempää tai selkeämpää kuvaa.")},
        // Processor time, which a busy machine does not spend on the
        // reading, ends a picture that has yielded no text by then.
        {"suoritinaika", pikkukivet(), Tekstintunnistus::enintäänLukuaikaa, 1ms,
         QStringLiteral("Kuvan lukeminen kesti liian kauan. Kokeile pienempää tai selkeämpää kuvaa.")},
        {"kohina", kohina(3000), Tekstintunnistus::enintäänLukuaikaa, std::nullopt,
         QStringLiteral("Kokeile tarkempaa ja paremmin valaistua kuvaa.")},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        try {
            Tekstintunnistus::sanat(t.kuva, {.aikaraja = t.aikaraja,
                                             .suoritinaikaa = t.suoritinaikaa,
                                             .sointurivitUudelleen = true});
            ADD_FAILURE() << "the picture was read";
        } catch (const Syötevirhe& virhe) {
            EXPECT_EQ(virhe.viesti(), QStringLiteral("Kuvan tekstiä ei voitu tunnistaa."));
            EXPECT_EQ(virhe.ohje(), t.ohje);
        }
    }
}

// A page whose text is being read is read to its end, whatever its
// processor time: past it the page is read whole again without the limit,
// so it comes back as it does without any limit, wherever the limit fell.
TEST(Tekstinlukukeskeytys, LuettavaSivuLuetaanLoppuunSuoritinajasta)
{
    using namespace std::chrono_literals;
    const QImage kuva = täysiSivu();
    const auto tekstit = [&](std::optional<std::chrono::milliseconds> suoritinaikaa) {
        QStringList tulos;
        for (const Tekstintunnistus::Sana& s : Tekstintunnistus::sanat(kuva, {.suoritinaikaa = suoritinaikaa}))
            tulos.append(s.teksti);
        return tulos;
    };
    const QStringList rajatta = tekstit(std::nullopt);
    const QStringList rajalla = tekstit(1ms);
    ASSERT_GT(rajatta.size(), 500);
    EXPECT_EQ(rajalla, rajatta);
}

// A large picture of sparse dots holds no text: judged as the engine would
// be given it (shrunk), it is grain or has nothing as dark as print, and
// ends before the engine's page analysis, which no cancel reaches, starts.
TEST(Tekstinlukukeskeytys, HarvatPisteetEivatPaadyMoottorille)
{
    struct {
        const char* nimi;
        double osuus;
        bool rakeita; // refused as grain; else read as a picture without text
    } tapaukset[] = {
        // At full size only about six ink edges in a hundred pixels: no grain until shrunk.
        {"3 %", 0.03, true},
        {"1 %", 0.01, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Tekstinluku::Keskeytys keskeytys;
        const QImage kuva = pisteet(6000, t.osuus);
        if (t.rakeita)
            EXPECT_THROW(Tekstinluku::lue(kuva, {.keskeytys = keskeytys}), Tekstinluku::Lukuvirhe);
        else
            EXPECT_TRUE(Tekstinluku::lue(kuva, {.keskeytys = keskeytys}).isEmpty());
        EXPECT_EQ(keskeytys.kysymyksiä(), 0) << "the engine read the dots";
    }
}

} // namespace
