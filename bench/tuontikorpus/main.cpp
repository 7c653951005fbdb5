// The import corpus tool.
//   tuontikorpus tee KANSIO [PERHE…]   writes the cases (file and .odotus.json)
//   tuontikorpus lue KANSIO [PERHE…]   reads every case, one line each:
//                                      family/case <TAB> oikein|väärin <TAB> what was read
// Cases are read in parallel on threads of the tool's own; the lines come
// sorted by name, so two runs compare line by line.

#include "korpus.h"

#include "SarvuTuonti/tuonti/pdfprosessi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

namespace {

using namespace Tuontikorpus;

// An empty selection means all families; names match exactly and with case.
bool valittu(const Perhe& perhe, const QStringList& valinta)
{
    return valinta.isEmpty() || valinta.contains(perhe.nimi);
}

// The bytes go to a temporary file that replaces the target only on commit, so a failed or short
// write leaves an earlier file as it was. With the direct-write fallback off, open fails rather
// than overwriting in place.
bool kirjoita(const QString& polku, const QByteArray& tavut)
{
    QSaveFile tiedosto(polku);
    tiedosto.setDirectWriteFallback(false);
    return tiedosto.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && tiedosto.write(tavut) == tavut.size()
        && tiedosto.commit();
}

int tee(const QDir& juuri, const QStringList& valinta)
{
    for (const Perhe& perhe : perheet()) {
        if (!valittu(perhe, valinta))
            continue;
        // mkpath also succeeds when the folder already exists, so a corpus can be written over an
        // earlier one.
        if (!juuri.mkpath(perhe.nimi))
            return 1;
        const QDir kansio(juuri.filePath(perhe.nimi));
        int määrä = 0;
        for (const Tapaus& tapaus : perhe.tee()) {
            const QString tiedosto = kansio.filePath(tapaus.nimi + "." + tapaus.pääte);
            // The case file goes first and its expectation second, because lue() finds cases by
            // their expectations. A failure of either ends the run with 1, and the message names
            // the case file in both cases.
            if (!kirjoita(tiedosto, tapaus.tavut)
                || !kirjoita(kansio.filePath(tapaus.nimi + ".odotus.json"),
                             QJsonDocument(tapaus.odotus).toJson(QJsonDocument::Compact))) {
                std::fprintf(stderr, "ei voitu kirjoittaa: %s\n", qPrintable(tiedosto));
                return 1;
            }
            ++määrä;
        }
        std::fprintf(stderr, "%s: %d tapausta\n", qPrintable(perhe.nimi), määrä);
    }
    return 0;
}

// The family is a pointer into the registry's vector, so no family may be added while these are in
// use.
struct Luettava {
    const Perhe* perhe;
    QString odotuspolku;
    QString tulosrivi;
};

Lukutulos lueYksi(const Luettava& luettava)
{
    // Dropping the 12 characters of the suffix leaves the case's path: K/a_001.odotus.json gives
    // K/a_001.
    const QString pohja = luettava.odotuspolku.chopped(int(QStringLiteral(".odotus.json").size()));
    QFile odotustiedosto(luettava.odotuspolku);
    if (!odotustiedosto.open(QIODevice::ReadOnly))
        return {false, "odotus puuttuu"};
    const QJsonObject odotus = QJsonDocument::fromJson(odotustiedosto.readAll()).object();
    const QFileInfo pohjatieto(pohja);
    // The expectation does not record the case file's ending, so a wildcard finds it: a_001.*
    // matches a_001.mid and also a_001.odotus.json, which the loop skips.
    const QStringList ehdokkaat = pohjatieto.dir().entryList({pohjatieto.fileName() + ".*"}, QDir::Files);
    for (const QString& nimi : ehdokkaat) {
        if (nimi.endsWith(".odotus.json"))
            continue;
        QFile tiedosto(pohjatieto.dir().filePath(nimi));
        if (!tiedosto.open(QIODevice::ReadOnly))
            break;
        // A throwing reader counts as a wrong reading. An exception that left the worker thread
        // would end the whole program.
        try {
            return luettava.perhe->lue(tiedosto.readAll(), nimi, odotus);
        } catch (const std::exception& virhe) {
            return {false, QString("poikkeus: %1").arg(QString::fromUtf8(virhe.what()))};
        }
    }
    return {false, "tiedosto puuttuu"};
}

int lue(const QDir& juuri, const QStringList& valinta)
{
    // The list is complete before the threads start; growing it later could move the elements they
    // hold references to.
    std::vector<Luettava> luettavat;
    for (const Perhe& perhe : perheet()) {
        if (!valittu(perhe, valinta))
            continue;
        const QDir kansio(juuri.filePath(perhe.nimi));
        for (const QString& nimi : kansio.entryList({"*.odotus.json"}, QDir::Files, QDir::Name))
            luettavat.push_back({&perhe, kansio.filePath(nimi), {}});
    }
    // Each fetch-and-increment hands an index to one thread only, so the rows need no lock. A
    // family's reader can run on several threads at once and must allow that.
    std::atomic<size_t> seuraava = 0;
    auto työ = [&] {
        for (size_t i = seuraava++; i < luettavat.size(); i = seuraava++) {
            Luettava& luettava = luettavat[i];
            const Lukutulos tulos = lueYksi(luettava);
            const QString nimi = luettava.perhe->nimi + "/"
                + QFileInfo(luettava.odotuspolku).fileName().chopped(int(QStringLiteral(".odotus.json").size()));
            QString selitys = tulos.selitys;
            // Tabs separate the columns and a newline ends the row, so neither may remain in the
            // description.
            selitys.replace('\t', ' ').replace('\n', ' ');
            luettava.tulosrivi = nimi + "\t" + (tulos.oikein ? "oikein" : "väärin") + "\t" + selitys;
        }
    };
    std::vector<std::thread> säikeet;
    // At most three threads: the machine the corpus is read on is shared.
    const unsigned määrä = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
    // hardware_concurrency() may return 0 when the count is unknown; the lower bound of 1 still
    // gives one worker.
    for (unsigned i = 0; i < määrä; ++i)
        säikeet.emplace_back(työ);
    // Sorting moves the rows, so every worker must have finished first.
    for (std::thread& säie : säikeet)
        säie.join();
    std::sort(luettavat.begin(), luettavat.end(),
              [](const Luettava& a, const Luettava& b) { return a.tulosrivi < b.tulosrivi; });
    for (const Luettava& luettava : luettavat)
        std::printf("%s\n", luettava.tulosrivi.toUtf8().constData());
    // Wrong readings do not change the exit code; the verdicts are only in the rows.
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts and image decoding for the photo families.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Qt picks its platform plugin during this construction, so the variable has to be set before
    // it. A value from the caller is kept.
    QGuiApplication sovellus(argc, argv);
    Nuottikuva::asetaPdfApuohjelma(QStringLiteral(TESSIVO_PDFSIVUT));
    const QStringList argumentit = sovellus.arguments().mid(1);
    // The size test comes first, so argumentit[0] is not touched on an empty list.
    if (argumentit.size() < 2 || (argumentit[0] != "tee" && argumentit[0] != "lue")) {
        std::fprintf(stderr, "käyttö: tuontikorpus tee|lue KANSIO [PERHE…]\nperheet:");
        for (const Perhe& perhe : perheet())
            std::fprintf(stderr, " %s", qPrintable(perhe.nimi));
        std::fprintf(stderr, "\n");
        return 2;
    }
    const QDir juuri(argumentit[1]);
    const QStringList valinta = argumentit.mid(2);
    return argumentit[0] == "tee" ? tee(juuri, valinta) : lue(juuri, valinta);
}
