// A PDF or a picture read in the helper process: a document the PDF engine
// never finishes loading is refused with a message, a helper gone wrong
// likewise, one that swells past the helper's memory too, a scan that the
// engine could not draw whole is told as such, and a cancelled reading ends
// its helper; no helper outlives its reading.

#include "SarvuTuonti/tuonti/pdfprosessi.h"
#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using namespace std::chrono_literals;

// The limit of every wait: far above what any machine needs.
constexpr auto odotusraja = 120s;

const QString pdfTyyppi = QStringLiteral("application/pdf");
const QString keskenViesti = QStringLiteral("PDF-tiedostoa ei voitu avata, koska sen lukeminen ei päättynyt.");
const QString kuvaKeskenViesti = QStringLiteral("Kuvaa ei voitu avata, koska sen lukeminen ei päättynyt.");

// Whether the message tells that the helper ran out of its memory.
bool muistiLoppui(const Syötevirhe& virhe)
{
    return virhe.viesti().contains(u"enemmän muistia kuin");
}

// A PDF of the given objects, numbered from 1, with its cross-reference
// table; object 1 is the catalogue.
QByteArray pdfOlioista(const QList<QByteArray>& oliot)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> paikat;
    for (int i = 0; i < int(oliot.size()); ++i) {
        paikat.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + oliot[i] + "\nendobj\n";
    }
    const qsizetype taulukko = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(paikat.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype paikka : paikat)
        pdf += QByteArray::number(paikka).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(paikat.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(taulukko) + "\n%%EOF\n";
    return pdf;
}

// A PDF whose page tree lists itself among its kids beside one real page.
QByteArray itseäänLuettelevaPdf()
{
    return pdfOlioista({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 100] >>",
    });
}

// A stream object: its dictionary's entries and its bytes.
QByteArray virta(const QByteArray& sanakirja, const QByteArray& tavut)
{
    return "<< " + sanakirja + " /Length " + QByteArray::number(tavut.size()) + " >>\nstream\n" + tavut
           + "\nendstream";
}

// `toistoja` times `pala` as a zlib stream, made without ever holding the
// whole: a block of about a megabyte is deflated once, flushed so that the
// next starts afresh, and its bytes repeated; a stream of a megabyte that
// inflates to a gigabyte.
QByteArray pakattuToisto(const QByteArray& pala, qint64 toistoja)
{
    QByteArray lohko;
    while (lohko.size() < (1 << 20))
        lohko += pala;
    const qint64 lohkoja = std::max<qint64>(1, toistoja * pala.size() / lohko.size());
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray pakattu(qsizetype(deflateBound(&z, uLong(lohko.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(lohko.data());
    z.avail_in = uInt(lohko.size());
    z.next_out = reinterpret_cast<Bytef*>(pakattu.data());
    z.avail_out = uInt(pakattu.size());
    deflate(&z, Z_FULL_FLUSH);
    pakattu.truncate(pakattu.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    const uLong lohkonSumma = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(lohko.constData()),
                                      uInt(lohko.size()));
    uLong summa = adler32(0, nullptr, 0);
    QByteArray ulos("\x78\xda");
    for (qint64 i = 0; i < lohkoja; ++i) {
        ulos += pakattu;
        summa = adler32_combine(summa, lohkonSumma, z_off_t(lohko.size()));
    }
    ulos += QByteArray("\x03\x00", 2); // an empty last block
    for (int siirto = 24; siirto >= 0; siirto -= 8)
        ulos += char((summa >> siirto) & 0xff);
    return ulos;
}

// One A4 page with the given contents and form objects (named X0, X1, …,
// objects 5 on).
QByteArray sivunPdf(const QByteArray& sisältö, const QList<QByteArray>& lomakkeet = {})
{
    QByteArray nimet;
    for (int i = 0; i < int(lomakkeet.size()); ++i)
        nimet += "/X" + QByteArray::number(i) + ' ' + QByteArray::number(5 + i) + " 0 R ";
    QList<QByteArray> oliot = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /XObject << "
            + nimet + ">> >> >>",
        sisältö,
    };
    oliot += lomakkeet;
    return pdfOlioista(oliot);
}

// Documents of a few kilobytes to a megabyte built to swell in the engine.
struct Paisuva {
    const char* nimi;
    QByteArray pdf;
};

QList<Paisuva> paisuvatPdft()
{
    // Forms that each draw the one below ten times, nine deep.
    QList<QByteArray> lomakkeet = {virta("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 1 1 re f")};
    for (int i = 1; i < 10; ++i) {
        QByteArray piirrä;
        for (int j = 0; j < 10; ++j)
            piirrä += "q 1 0 0 1 " + QByteArray::number(j) + " 0 cm /X" + QByteArray::number(i - 1) + " Do Q\n";
        lomakkeet.append(virta("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /X"
                                   + QByteArray::number(i - 1) + ' ' + QByteArray::number(4 + i) + " 0 R >> >>",
                               piirrä));
    }
    return {
        {"a page's contents that inflate to a gigabyte of NULs",
         sivunPdf(virta("/Filter /FlateDecode", pakattuToisto(QByteArray(1 << 20, '\0'), 1024)))},
        {"forms nested in forms", sivunPdf(virta("", "/X9 Do"), lomakkeet)},
        {"a long stream of drawing operators",
         sivunPdf(virta("/Filter /FlateDecode", pakattuToisto("1 1 m 2 2 l S 3 3 5 5 re f\n", 20'000'000)))},
    };
}

QByteArray kolmeSivua()
{
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    QPdfWriter kirjoitin(&puskuri);
    kirjoitin.setPageSize(QPageSize(QSizeF(600, 60), QPageSize::Point));
    QPainter piirtäjä(&kirjoitin);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            kirjoitin.newPage();
        piirtäjä.drawText(QPointF(100, 30), QString::number(i + 1));
    }
    piirtäjä.end();
    return tavut;
}

// The processes this one has started that still exist, ended ones not yet
// waited for included.
QList<pid_t> lapset()
{
    QList<pid_t> tulos;
    const QStringList kansiot = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& kansio : kansiot) {
        bool luku = false;
        const pid_t pid = kansio.toInt(&luku);
        if (!luku)
            continue;
        QFile tila(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!tila.open(QIODevice::ReadOnly))
            continue;
        const QByteArray rivi = tila.readAll();
        // After the name in parentheses: the state, then the parent.
        const QList<QByteArray> kentät = rivi.mid(rivi.lastIndexOf(')') + 2).split(' ');
        if (kentät.size() > 1 && kentät[1].toInt() == getpid())
            tulos.append(pid);
    }
    return tulos;
}

qsizetype säikeitä()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

class Pdfprosessi : public ::testing::Test {
protected:
    void TearDown() override { Nuottikuva::asetaPdfApuohjelma(QStringLiteral(TESSIVO_PDFSIVUT)); }
};

TEST_F(Pdfprosessi, SivupuuJokaLuetteleeItsensaHylataanEikaMitaanJaaPyorimaan)
{
    // A good document first, so that whatever Qt starts once is there
    // before the threads are counted.
    EXPECT_EQ(Nuottikuva::kuvat(kolmeSivua(), pdfTyyppi).size(), 3);
    const qsizetype säikeitäEnnen = säikeitä();
    // A shorter limit than the program's, for a faster test: the document
    // never loads, however long it is given.
    Nuottikuva::Sivurajat rajat;
    rajat.pdfaika.lataus = 500ms;
    int sivuja = 0;
    try {
        Nuottikuva::käySivut(itseäänLuettelevaPdf(), pdfTyyppi, [&](const QImage&) { ++sivuja; }, rajat);
        ADD_FAILURE() << "the document was not refused";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), keskenViesti);
        EXPECT_EQ(virhe.ohje(), QStringLiteral("Tiedosto voi olla vioittunut. Lataa tai tallenna se uudelleen."));
    }
    EXPECT_EQ(sivuja, 0);
    EXPECT_TRUE(lapset().isEmpty());
    EXPECT_LE(säikeitä(), säikeitäEnnen);
}

TEST_F(Pdfprosessi, PeruutusLopettaaApuohjelmanHeti)
{
    struct Tapaus {
        const char* nimi;
        QByteArray pdf;
        // Whether the test cancels from the page handler, or from outside
        // once the helper runs.
        bool sivulta;
    } tapaukset[] = {
        {"while the document loads for ever", itseäänLuettelevaPdf(), false},
        {"while a page is handled", kolmeSivua(), true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Nuottikuva::Sivurajat rajat;
        // No time limit ends the helper before the test does.
        rajat.pdfaika = {.lataus = 1h, .sivu = 1h};
        int sivuja = 0;
        std::future<void> luku = std::async(std::launch::async, [&] {
            Nuottikuva::käySivut(t.pdf, pdfTyyppi, [&](const QImage&) {
                ++sivuja;
                if (t.sivulta)
                    rajat.keskeytys.peru();
            }, rajat);
        });
        if (!t.sivulta) {
            const QDeadlineTimer loppu(odotusraja);
            while (lapset().isEmpty() && !loppu.hasExpired())
                QThread::msleep(5);
            ASSERT_FALSE(lapset().isEmpty());
            rajat.keskeytys.peru();
        }
        ASSERT_EQ(luku.wait_for(odotusraja), std::future_status::ready);
        EXPECT_THROW(luku.get(), Tekstinluku::Peruttu);
        EXPECT_EQ(sivuja, t.sivulta ? 1 : 0);
        EXPECT_TRUE(lapset().isEmpty());
    }
}

// Whatever the helper does wrong, the reading ends with a message, and the
// helper is gone.
TEST_F(Pdfprosessi, VirheellinenApuohjelmaHylataan)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    struct Tapaus {
        const char* nimi;
        const char* ohjelma; // a shell script
        const char* viesti;
        int sivuja;
    } tapaukset[] = {
        {"ends without answering", "exit 0", "PDF-tiedostoa ei voitu avata, koska sen lukeminen ei päättynyt.", 0},
        {"crashes after a page",
         "cat >/dev/null; printf 'LS\\000\\000\\000\\001\\000\\000\\000\\001abcd'; kill -SEGV $$",
         "PDF-tiedostoa ei voitu avata, koska sen lukeminen ei päättynyt.", 1},
        {"answers what it may not", "cat >/dev/null; printf 'LX'",
         "PDF-tiedostoa ei voitu avata, koska sen lukeminen ei päättynyt.", 0},
        {"spins without answering", "cat >/dev/null; while :; do :; done",
         "PDF-tiedostoa ei voitu avata, koska sen lukeminen ei päättynyt.", 0},
        {"is missing", nullptr, "PDF-tiedostoja ei voi lukea, koska apuohjelma tessivo-pdfsivut puuttuu.", 0},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kansio.filePath(QString::fromUtf8(t.nimi));
        if (t.ohjelma) {
            QFile ohjelma(polku);
            ASSERT_TRUE(ohjelma.open(QIODevice::WriteOnly));
            ohjelma.write(QByteArray("#!/bin/sh\n") + t.ohjelma + '\n');
            ohjelma.close();
            ohjelma.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        Nuottikuva::asetaPdfApuohjelma(polku);
        Nuottikuva::Sivurajat rajat;
        rajat.pdfaika.lataus = 500ms;
        int sivuja = 0;
        try {
            Nuottikuva::käySivut(kolmeSivua(), pdfTyyppi, [&](const QImage&) { ++sivuja; }, rajat);
            ADD_FAILURE() << "the reading was not refused";
        } catch (const Syötevirhe& virhe) {
            EXPECT_EQ(virhe.viesti(), QString::fromUtf8(t.viesti));
        }
        EXPECT_EQ(sivuja, t.sivuja);
        EXPECT_TRUE(lapset().isEmpty());
    }
}

} // namespace

namespace {

// The most any process this one has started and waited for has held in
// memory at once, in bytes.
qint64 lastenHuippumuisti()
{
    rusage käyttö{};
    ::getrusage(RUSAGE_CHILDREN, &käyttö);
    return qint64(käyttö.ru_maxrss) * 1024;
}

} // namespace

// Documents built to swell in the PDF engine (a stream that inflates to a
// gigabyte, forms nested in forms, a long run of drawing operators) end the
// helper at its memory limit, and the reading is refused as unreadable;
// whether the limit or the processor time ends it first, no helper has held
// more than the limit. Each document is a case of its own: on a busy
// machine one takes a minute.
class PaisuvaPdf : public Pdfprosessi, public ::testing::WithParamInterface<int> {};

TEST_P(PaisuvaPdf, PysahtyyMuistirajaan)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' helper runs without a memory limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers' helper runs without a memory limit";
#endif
#endif
    // The limit holds the memory the helper writes to; the code of the
    // libraries it maps and reads comes on top of it.
    const qint64 raja = Nuottikuva::enintäänPdfMuistia + 128LL * 1024 * 1024;
    const Paisuva t = paisuvatPdft().at(GetParam());
    SCOPED_TRACE(t.nimi);
    int sivuja = 0;
    try {
        Nuottikuva::käySivut(t.pdf, pdfTyyppi, [&](const QImage&) { ++sivuja; });
        ADD_FAILURE() << "the document was read";
    } catch (const Syötevirhe& virhe) {
        EXPECT_TRUE(virhe.viesti() == keskenViesti || muistiLoppui(virhe)) << virhe.viesti().toStdString();
    }
    EXPECT_EQ(sivuja, 0);
    EXPECT_TRUE(lapset().isEmpty());
    EXPECT_LT(lastenHuippumuisti(), raja);
}

INSTANTIATE_TEST_SUITE_P(Pdfprosessi, PaisuvaPdf, ::testing::Range(0, 3));

namespace {

// A scan in colour of `leveys` × `korkeus` pixels as JPEG 2000, made by
// OpenJPEG's encoder: rows of black marks like print on off-white paper.
QByteArray jpeg2000Skannaus(int leveys, int korkeus)
{
    QImage kuva(leveys, korkeus, QImage::Format_RGB888);
    kuva.fill(QColor(235, 232, 225));
    QPainter piirtäjä(&kuva);
    for (int y = korkeus / 10; y < korkeus * 9 / 10; y += korkeus / 30)
        for (int x = leveys / 10; x < leveys * 9 / 10; x += leveys / 20)
            if ((x * 7 + y * 13) % 5 < 3)
                piirtäjä.fillRect(x, y, leveys / 40, korkeus / 80, Qt::black);
    piirtäjä.end();
    QTemporaryDir kansio;
    const QString raaka = kansio.filePath(QStringLiteral("skannaus.ppm"));
    const QString jp2 = kansio.filePath(QStringLiteral("skannaus.jp2"));
    EXPECT_TRUE(kuva.save(raaka, "PPM"));
    kuva = QImage();
    QProcess kooderi;
    kooderi.start(QStringLiteral("opj_compress"), {QStringLiteral("-i"), raaka, QStringLiteral("-o"), jp2,
                                                   QStringLiteral("-r"), QStringLiteral("40")});
    EXPECT_TRUE(kooderi.waitForFinished(-1)) << "opj_compress (libopenjp2-tools) is missing";
    QFile tiedosto(jp2);
    EXPECT_TRUE(tiedosto.open(QIODevice::ReadOnly));
    return tiedosto.readAll();
}

// A PDF of `sivuja` pages, each a picture of its own with the scan's bytes,
// at `dpi` dots per inch.
QByteArray skannattuPdf(const QByteArray& jp2, QSize koko, int dpi, int sivuja)
{
    const QByteArray leveys = QByteArray::number(koko.width() * 72.0 / dpi, 'f', 2);
    const QByteArray korkeus = QByteArray::number(koko.height() * 72.0 / dpi, 'f', 2);
    QByteArray lapset;
    QList<QByteArray> sivut;
    for (int i = 0; i < sivuja; ++i) {
        const int sivu = 3 + 3 * i;
        lapset += QByteArray::number(sivu) + " 0 R ";
        sivut += {"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + leveys + ' ' + korkeus + "] /Contents "
                      + QByteArray::number(sivu + 1) + " 0 R /Resources << /XObject << /Kuva "
                      + QByteArray::number(sivu + 2) + " 0 R >> >> >>",
                  virta("", "q " + leveys + " 0 0 " + korkeus + " 0 0 cm /Kuva Do Q"),
                  virta("/Type /XObject /Subtype /Image /Width " + QByteArray::number(koko.width()) + " /Height "
                            + QByteArray::number(koko.height()) + " /Filter /JPXDecode",
                        jp2)};
    }
    return pdfOlioista(QList<QByteArray>{"<< /Type /Catalog /Pages 2 0 R >>",
                                         "<< /Type /Pages /Kids [" + lapset + "] /Count "
                                             + QByteArray::number(sivuja) + " >>"}
                       + sivut);
}

// The share of a page's pixels that are dark, as print is.
double tummaOsuus(const QImage& sivu)
{
    const QImage harmaa = sivu.convertToFormat(QImage::Format_Grayscale8);
    qint64 tummia = 0;
    for (int y = 0; y < harmaa.height(); ++y)
        for (int x = 0; x < harmaa.width(); ++x)
            tummia += harmaa.constScanLine(y)[x] < 100;
    return double(tummia) / (double(harmaa.width()) * harmaa.height());
}

// Reads the `sivuja` pages of a scan, each of which must carry its print: a
// page drawn without its picture would be blank.
void luePrintti(const QByteArray& pdf, int sivuja)
{
    std::vector<double> tummat;
    Nuottikuva::käySivut(pdf, pdfTyyppi, [&](const QImage& sivu) { tummat.push_back(tummaOsuus(sivu)); });
    ASSERT_EQ(tummat.size(), size_t(sivuja));
    // Some seven in a hundred pixels are marks.
    for (const double osuus : tummat)
        EXPECT_GT(osuus, 0.03);
    EXPECT_TRUE(lapset().isEmpty());
}

} // namespace

// An A4 scan of 600 dpi in colour, whose JPEG 2000 pictures the engine
// decodes whole, comes with its print on every page; where the helper's
// memory is too small for the picture, the page is refused with a message
// that says so, never handed on blank.
TEST_F(Pdfprosessi, A4Jpeg2000SkannausLuetaanTaiSenMuistinpuuteKerrotaan)
{
    const QSize koko(4960, 7016);
    const QByteArray jp2 = jpeg2000Skannaus(koko.width(), koko.height());
    ASSERT_FALSE(jp2.isEmpty());
    const QByteArray pdf = skannattuPdf(jp2, koko, 600, 3);
    luePrintti(pdf, 3);
#if !defined(__SANITIZE_ADDRESS__)
    Nuottikuva::Sivurajat rajat;
    rajat.pdfMuistia = 256LL * 1024 * 1024;
    int sivuja = 0;
    try {
        Nuottikuva::käySivut(pdf, pdfTyyppi, [&](const QImage&) { ++sivuja; }, rajat);
        ADD_FAILURE() << "the scan was read";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("PDF-tiedoston sivua 1 ei voitu piirtää kokonaan, koska sen kuvat "
                                                 "vaativat enemmän muistia kuin sivun piirtämiseen on varattu "
                                                 "(256 Mt)."));
        EXPECT_EQ(virhe.ohje(), QStringLiteral("Skannaa sivut pienemmällä tarkkuudella, esimerkiksi 300 dpi:llä."));
    }
    EXPECT_EQ(sivuja, 0);
    EXPECT_TRUE(lapset().isEmpty());
#endif
}

TEST_F(Pdfprosessi, UsLegalJpeg2000SkannausLuetaan)
{
    const QSize koko(5100, 8400);
    const QByteArray jp2 = jpeg2000Skannaus(koko.width(), koko.height());
    ASSERT_FALSE(jp2.isEmpty());
    luePrintti(skannattuPdf(jp2, koko, 600, 1), 1);
}

namespace {

// A progressive JPEG of `koko` whose last scan is repeated until it has
// `skannauksia` scans: a file of a few hundred kilobytes that keeps the
// decoder busy for a minute.
QByteArray toistuvaJpeg(QSize koko, int skannauksia)
{
    QImage kuva(koko, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QPainter piirtäjä(&kuva);
    piirtäjä.drawText(kuva.rect(), Qt::AlignCenter, QStringLiteral("C G Am F"));
    piirtäjä.end();
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    QImageWriter kirjoitin(&puskuri, "jpeg");
    kirjoitin.setProgressiveScanWrite(true);
    EXPECT_TRUE(kirjoitin.write(kuva));
    // The markers: each segment after the start tells its length; a scan's
    // coded data runs to the next marker that is not a restart or a stuffed
    // byte.
    QList<qsizetype> skannaukset;
    qsizetype kohta = 2;
    while (kohta + 4 <= tavut.size() && uchar(tavut[kohta]) == 0xff && uchar(tavut[kohta + 1]) != 0xd9) {
        const uchar merkki = uchar(tavut[kohta + 1]);
        const int pituus = (uchar(tavut[kohta + 2]) << 8) | uchar(tavut[kohta + 3]);
        if (merkki == 0xda)
            skannaukset.append(kohta);
        kohta += 2 + pituus;
        if (merkki != 0xda)
            continue;
        while (kohta + 1 < tavut.size()
               && !(uchar(tavut[kohta]) == 0xff && uchar(tavut[kohta + 1]) != 0
                    && (uchar(tavut[kohta + 1]) < 0xd0 || uchar(tavut[kohta + 1]) > 0xd7)))
            ++kohta;
    }
    EXPECT_FALSE(skannaukset.isEmpty());
    EXPECT_EQ(tavut.mid(kohta, 2), QByteArray("\xff\xd9"));
    const QByteArray viimeinen = tavut.mid(skannaukset.last(), kohta - skannaukset.last());
    QByteArray toistettu = tavut.left(kohta);
    for (qsizetype i = skannaukset.size(); i < skannauksia; ++i)
        toistettu += viimeinen;
    return toistettu + "\xff\xd9";
}

} // namespace

// A JPEG that keeps its decoder busy for a minute is refused within the
// picture's processor time, and a cancel or the program's end stops its
// decoding at once: no decoder runs on where nothing can stop it.
TEST_F(Pdfprosessi, RaskasJpegHylataanJaSenPurkuLoppuuPerutessa)
{
    const QByteArray jpeg = toistuvaJpeg({6000, 6600}, 2000);
    const QString jpegTyyppi = QStringLiteral("image/jpeg");
    try {
        const QList<QImage> kuvat = Nuottikuva::kuvat(jpeg, jpegTyyppi);
        ADD_FAILURE() << "the picture was read";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), kuvaKeskenViesti);
    }
    EXPECT_TRUE(lapset().isEmpty());

    struct Tapaus {
        const char* nimi;
        std::function<void(const Nuottikuva::Sivurajat&)> pysäytä;
    } tapaukset[] = {
        {"cancelled", [](const Nuottikuva::Sivurajat& rajat) { rajat.keskeytys.peru(); }},
        {"at the program's end", [](const Nuottikuva::Sivurajat&) { Nuottikuva::lopetaApuohjelmat(); }},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Readings run again after the case, however it ends.
        const struct Salli {
            ~Salli() { Nuottikuva::sallitaApuohjelmat(); }
        } salli;
        Nuottikuva::Sivurajat rajat;
        // No time limit ends the helper before the test does.
        rajat.pdfaika.kuva = 1h;
        std::future<QList<QImage>> luku =
            std::async(std::launch::async, [&] { return Nuottikuva::kuvat(jpeg, jpegTyyppi, rajat); });
        const QDeadlineTimer loppu(odotusraja);
        while (lapset().isEmpty() && !loppu.hasExpired())
            QThread::msleep(5);
        EXPECT_FALSE(lapset().isEmpty());
        t.pysäytä(rajat);
        ASSERT_EQ(luku.wait_for(odotusraja), std::future_status::ready);
        EXPECT_THROW(luku.get(), Tekstinluku::Peruttu);
        EXPECT_TRUE(lapset().isEmpty());
    }
    // Readings run again after the end's case.
    EXPECT_EQ(Nuottikuva::kuvat(kolmeSivua(), pdfTyyppi).size(), 3);
}

// A picture whose pixels do not fit in the helper's memory is refused with
// a message that says so.
TEST_F(Pdfprosessi, KuvaJokaEiMahduMuistiinKerrotaan)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' helper runs without a memory limit";
#endif
    QImage kuva(6000, 4000, QImage::Format_ARGB32);
    kuva.fill(Qt::white);
    QByteArray png;
    QBuffer puskuri(&png);
    puskuri.open(QIODevice::WriteOnly);
    ASSERT_TRUE(kuva.save(&puskuri, "PNG"));
    Nuottikuva::Sivurajat rajat;
    rajat.pdfMuistia = 64LL * 1024 * 1024;
    try {
        Nuottikuva::kuvat(png, QStringLiteral("image/png"), rajat);
        ADD_FAILURE() << "the picture was read";
    } catch (const Syötevirhe& virhe) {
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Kuvaa ei voitu avata, koska sen purkaminen vaatii enemmän muistia "
                                                 "kuin siihen on varattu (64 Mt)."));
    }
    EXPECT_TRUE(lapset().isEmpty());
    // With the usual memory it reads.
    EXPECT_EQ(Nuottikuva::kuvat(png, QStringLiteral("image/png")).size(), 1);
}
