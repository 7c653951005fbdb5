#include "SarvuTuonti/tuonti/pdfprosessi.h"

#include "SarvuTuonti/tuonti/muistiraja.h"
#include "SarvuTuonti/tuonti/pdfsivut.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>

#include <atomic>
#include <sys/resource.h>
#include <unistd.h>

namespace Nuottikuva {

namespace {

const QString ohjelmanNimi = QStringLiteral("tessivo-pdfsivut");
// How long the reader waits for the helper at a time before it looks again
// whether the reading was cancelled or the helper has used up its time.
constexpr int katseväli = 50; // ms

QMutex asetetunLukko;
QString asetettu;
// Set once the program ends (lopetaApuohjelmat()).
std::atomic<bool> lopetettu{false};
// How the helper ends when it runs out of its memory (tessivo-pdfsivut).
constexpr int muistiLoppuiKoodi = 3;

// The processor time that the process `pid` has used, its threads together;
// zero once it is gone.
std::chrono::nanoseconds suoritinaika(qint64 pid)
{
    QFile tila(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!tila.open(QIODevice::ReadOnly))
        return {};
    const QByteArray rivi = tila.readAll();
    // The name in parentheses may hold spaces; the fields after it are
    // numbered from the state, the third: user time is the 14th, system time the 15th.
    const qsizetype loppu = rivi.lastIndexOf(')');
    const QList<QByteArray> kentät = rivi.mid(loppu + 2).split(' ');
    if (loppu < 0 || kentät.size() < 13)
        return {};
    const qint64 tikit = kentät[11].toLongLong() + kentät[12].toLongLong();
    return std::chrono::nanoseconds(tikit * (1'000'000'000 / sysconf(_SC_CLK_TCK)));
}

// In the helper, between fork and exec: its memory is bounded, so that a
// document built to swell (a stream that inflates to gigabytes, forms nested
// in forms) ends it instead of the machine's memory; and a helper that ends
// so leaves no core file. Only what is safe after fork() is called here.
void rajoitaApuohjelma(qint64 muistia)
{
    const rlimit ydin{0, 0};
    ::setrlimit(RLIMIT_CORE, &ydin);
#ifndef TESSIVO_MUISTIRAJATON
    // The data limit counts the memory the helper writes to (its heap and
    // anonymous mappings), not the libraries it maps or address space that
    // the allocator only reserves.
    const rlimit data{rlim_t(muistia), rlim_t(muistia)};
    ::setrlimit(RLIMIT_DATA, &data);
#else
    Q_UNUSED(muistia);
#endif
}

Syötevirhe keskeneräinen(Apulaji laji)
{
    if (laji == Apulaji::kuva)
        return Syötevirhe(tuontiteksti("Kuvaa ei voitu avata, koska sen lukeminen ei päättynyt."),
                          tuontiteksti("Kuva voi olla vioittunut tai tallennettu raskaasti purettavaksi. Tallenna se uudelleen tavallisena JPEG- tai PNG-kuvana."));
    return Syötevirhe(tuontiteksti("PDF-tiedostoa ei voitu avata, koska sen lukeminen ei päättynyt."),
                      tuontiteksti("Tiedosto voi olla vioittunut. Lataa tai tallenna se uudelleen."));
}

// The helper ran out of its memory: on the page `sivu` (from 1) when the
// engine said so there, else somewhere in the file.
Syötevirhe muistiLoppui(Apulaji laji, const Sivurajat& rajat, std::optional<int> sivu)
{
    const QString megatavuja = QString::number(rajat.pdfMuistia / (1024 * 1024));
    if (laji == Apulaji::kuva)
        return Syötevirhe(tuontiteksti("Kuvaa ei voitu avata, koska sen purkaminen vaatii enemmän muistia kuin siihen on varattu (%1 Mt).", megatavuja),
                          tuontiteksti("Tallenna kuva pienempänä tai tavallisena JPEG- tai PNG-kuvana."));
    const QString ohje = tuontiteksti("Skannaa sivut pienemmällä tarkkuudella, esimerkiksi 300 dpi:llä.");
    if (sivu)
        return Syötevirhe(tuontiteksti("PDF-tiedoston sivua %1 ei voitu piirtää kokonaan, koska sen kuvat vaativat enemmän muistia kuin sivun piirtämiseen on varattu (%2 Mt).",
                                       QString::number(*sivu), megatavuja),
                          ohje);
    return Syötevirhe(tuontiteksti("PDF-tiedostoa ei voitu avata, koska sen lukeminen vaatii enemmän muistia kuin siihen on varattu (%1 Mt).", megatavuja),
                      ohje);
}

// Ends the helper however the reading ends, and waits until it is gone.
struct Lopetus {
    QProcess& apu;
    ~Lopetus()
    {
        if (apu.state() != QProcess::NotRunning) {
            apu.kill();
            apu.waitForFinished(-1);
        }
    }
};

} // namespace

QString pdfApuohjelma()
{
    {
        const QMutexLocker lukko(&asetetunLukko);
        if (!asetettu.isEmpty())
            return asetettu;
    }
    const QString kansio = QCoreApplication::applicationDirPath();
    QStringList ehdokkaat;
    // Without an application there is no program's folder to look in.
    if (!kansio.isEmpty())
        ehdokkaat = {kansio + u'/' + ohjelmanNimi,
                     kansio + QStringLiteral("/" TESSIVO_APUOHJELMAT_OHJELMASTA "/") + ohjelmanNimi};
    ehdokkaat.append(QStringLiteral(TESSIVO_APUOHJELMAT "/") + ohjelmanNimi);
    for (const QString& ehdokas : ehdokkaat) {
        const QFileInfo tiedot(ehdokas);
        if (tiedot.isFile() && tiedot.isExecutable())
            return tiedot.absoluteFilePath();
    }
    return {};
}

void asetaPdfApuohjelma(const QString& polku)
{
    const QMutexLocker lukko(&asetetunLukko);
    asetettu = polku;
}

void lopetaApuohjelmat()
{
    lopetettu = true;
}

void sallitaApuohjelmat()
{
    lopetettu = false;
}

void käyApuohjelmanSivut(const QByteArray& tavut, Apulaji laji, const std::function<void(const QImage&)>& sivulle,
                         const Sivurajat& rajat)
{
    const QString ohjelma = pdfApuohjelma();
    const Syötevirhe puuttuu =
        laji == Apulaji::kuva
            ? Syötevirhe(tuontiteksti("Kuvia ei voi lukea, koska apuohjelma %1 puuttuu.", ohjelmanNimi),
                         tuontiteksti("Asenna Tessivo uudelleen."))
            : Syötevirhe(tuontiteksti("PDF-tiedostoja ei voi lukea, koska apuohjelma %1 puuttuu.", ohjelmanNimi),
                         tuontiteksti("Asenna Tessivo uudelleen."));
    if (ohjelma.isEmpty())
        throw puuttuu;
    const auto peruttu = [&] { return rajat.keskeytys.peruttu() || lopetettu; };
    if (peruttu())
        throw Tekstinluku::Peruttu();
    QProcess apu;
    // The helper's complaints belong in the program's own log.
    apu.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    apu.setChildProcessModifier([muistia = rajat.pdfMuistia] { rajoitaApuohjelma(muistia); });
    apu.start(ohjelma, {});
    const Lopetus lopetus{apu};
    if (!apu.waitForStarted(-1))
        throw puuttuu;
    const qint64 pid = apu.processId();
    apu.write(pyynnönOtsake(laji, rajat));
    apu.write(tavut);
    apu.closeWriteChannel();

    Sivuvastaus vastaus(laji, rajat);
    // A picture has one time for all its work, a PDF one to load and then
    // each page anew.
    std::chrono::nanoseconds raja = laji == Apulaji::kuva
                                        ? std::chrono::nanoseconds(rajat.pdfaika.kuva)
                                        : rajat.pdfaika.lataus + rajat.pdfaika.latausMegatavulta * tavut.size() / (1 << 20);
    std::chrono::nanoseconds alku = suoritinaika(pid);
    QByteArray saatu;
    QByteArrayView lukematta;
    for (;;) {
        if (peruttu())
            throw Tekstinluku::Peruttu();
        if (lukematta.isEmpty()) {
            saatu = apu.read(1 << 20);
            lukematta = saatu;
        }
        if (lukematta.isEmpty()) {
            // A helper that ended before the end of its answer has crashed,
            // or ended for want of memory.
            if (apu.state() == QProcess::NotRunning) {
                if (apu.exitStatus() == QProcess::NormalExit && apu.exitCode() == muistiLoppuiKoodi)
                    throw muistiLoppui(laji, rajat, std::nullopt);
                throw keskeneräinen(laji);
            }
            apu.waitForReadyRead(katseväli);
            if (suoritinaika(pid) - alku > raja)
                throw keskeneräinen(laji);
            continue;
        }
        Sivuvastaus::Viesti viesti;
        try {
            viesti = vastaus.lue(lukematta);
        } catch (const Vastausvirhe&) {
            throw keskeneräinen(laji);
        }
        if (viesti == Sivuvastaus::Viesti::kesken)
            continue;
        if (viesti == Sivuvastaus::Viesti::valmis)
            return;
        if (viesti == Sivuvastaus::Viesti::muistiLoppui)
            throw muistiLoppui(laji, rajat, laji == Apulaji::pdf ? std::optional(vastaus.sivuja()) : std::nullopt);
        if (laji == Apulaji::pdf) {
            // Each page has the same time again, counted from the previous
            // one: the helper renders the next page while this one is handled.
            raja = rajat.pdfaika.sivu;
            alku = suoritinaika(pid);
        }
        if (viesti == Sivuvastaus::Viesti::sivu)
            sivulle(vastaus.otaSivu());
    }
}

} // namespace Nuottikuva
