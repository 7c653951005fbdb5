/*
 * Tests handing over from a running program to a fresh one, and what comes before it. The launch
 * tests put a small shell script in the program's place, start the waiting helper on a process id
 * and read back the arguments the script recorded. The language tests check when a change counts
 * as one, what is stored and when the user is asked. The last test covers saving edited songs and
 * collecting the paths to reopen. Dialogs are answered from queues in the fake interaction, so an
 * answer must be queued before the step that asks for it.
 */
#include "SarvuYdin/alusta/kaannos.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/sovellus/uudelleenkaynnistys.h"
#include "Tessivo/tests/tuki/avaus.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"
#include "odotus.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A stand-in for the program: it writes its arguments, one per line, to a
// file beside it. Its folder's name holds spaces, quotes and a command
// substitution, none of which may do anything.
struct Sijaisohjelma {
    QTemporaryDir juuri;
    QString kansio;
    QString ohjelma;
    QString merkki;

    Sijaisohjelma()
    {
        // The name holds no slash, so it stays a single folder. Each embedded touch has a file
        // name of its own or shares one with a song path below, and a shell that expanded it would
        // leave that file behind.
        kansio = juuri.filePath(QStringLiteral("Oma \"kansio\" 'x' $(touch murrettu) `touch murrettu2` ; a"));
        QDir().mkpath(kansio);
        ohjelma = kansio + QStringLiteral("/tessivo $(touch murrettu3)");
        merkki = juuri.filePath(QStringLiteral("merkki.txt"));
        QFile f(ohjelma);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/../merkki.txt\"\n");
        // Closing flushes the script and ends the write access; Linux refuses to execute a file
        // that is still open for writing.
        f.close();
        QFile::setPermissions(ohjelma, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QStringList argumentit() const
    {
        QFile f(merkki);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Each line ends in a newline, so the split leaves an empty last piece, which is skipped.
        // An empty argument would vanish the same way.
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    bool odotaMerkkiä(int ms) const
    {
        QDeadlineTimer raja(ms);
        while (!raja.hasExpired()) {
            // The shell creates the file on redirection, before the loop writes to it, so
            // existence alone doesn't show that arguments have arrived. A start with no arguments
            // at all would count as no start.
            if (QFile::exists(merkki) && !argumentit().isEmpty())
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    // The touch commands use relative names, so a file would land in whatever directory the shell
    // ran in; hence three places are searched.
    bool murrettu() const
    {
        for (const QString& nimi : {QStringLiteral("murrettu"), QStringLiteral("murrettu2"), QStringLiteral("murrettu3")})
            if (QFile::exists(juuri.filePath(nimi)) || QFile::exists(kansio + u'/' + nimi)
                || QFile::exists(QDir::current().filePath(nimi)))
                return true;
        return false;
    }
};

} // namespace

TEST(Uudelleenkaynnistys, ArgumentitKulkevatParametreina)
{
    // After -c and the script, sh takes the next word as $0, so the process id becomes $1, the
    // program $2 and the songs follow from $3.
    const QStringList argumentit =
        Uudelleenkaynnistys::argumentit(812, QStringLiteral("/opt/T ess/tessivo"), {QStringLiteral("/a b/c.sarvut.json")});
    EXPECT_EQ(argumentit, (QStringList{QStringLiteral("-c"), Uudelleenkaynnistys::skripti,
                                       QStringLiteral("uudelleenkaynnistys"), QStringLiteral("812"),
                                       QStringLiteral("/opt/T ess/tessivo"), QStringLiteral("/a b/c.sarvut.json")}));
    EXPECT_FALSE(Uudelleenkaynnistys::skripti.contains(u'\n'));
}

TEST(Uudelleenkaynnistys, SkriptiKaynnistaaOhjelmanVastaVanhanPaatyttya)
{
    Sijaisohjelma sijainen;
    QProcess vanha;
    // Thirty seconds far outlasts the 700 ms check below, so the process can't end by itself
    // during it.
    vanha.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(vanha.waitForStarted());

    const QStringList kappaleet{sijainen.kansio + QStringLiteral("/eka laulu.sarvut.json"),
                                QStringLiteral("/tmp/\"toinen\" $(touch murrettu).sarvut.json")};
    ASSERT_TRUE(Uudelleenkaynnistys::käynnistäOdottaja(vanha.processId(), sijainen.ohjelma, kappaleet));

    // While the old process lives, nothing starts.
    EXPECT_FALSE(sijainen.odotaMerkkiä(700));
    vanha.kill();
    // A killed child keeps its process id until its parent collects it, so the wait matters as
    // well as the kill.
    ASSERT_TRUE(vanha.waitForFinished());
    ASSERT_TRUE(sijainen.odotaMerkkiä(Odotus::raja));
    EXPECT_EQ(sijainen.argumentit(), QStringList{QStringLiteral("--")} + kappaleet);
    EXPECT_FALSE(sijainen.murrettu());
}

TEST(Uudelleenkaynnistys, PaattynytProsessiKaynnistaaHeti)
{
    Sijaisohjelma sijainen;
    // Above the largest process id Linux gives out: no such process.
    const qint64 eiOle = (qint64(1) << 22) + 1;
    ASSERT_TRUE(Uudelleenkaynnistys::käynnistäOdottaja(eiOle, sijainen.ohjelma, {}));
    ASSERT_TRUE(sijainen.odotaMerkkiä(Odotus::raja));
    // Even without songs "--" is passed, which gives odotaMerkkiä something to find.
    EXPECT_EQ(sijainen.argumentit(), QStringList{QStringLiteral("--")});
}

TEST(Uudelleenkaynnistys, KieliVaihtuuVainKunKaynnistyskieliMuuttuu)
{
    TyhjatAsetukset asetukset;
    // The application runs in Finnish here.
    EXPECT_FALSE(kieliVaihtui(Sovelluskieli::suomi));
    EXPECT_TRUE(kieliVaihtui(Sovelluskieli::englanti));
    Kielivalinta englanti(QStringLiteral("en"));
    // With "en" selected the two answers swap: Finnish is now the change and English is not.
    EXPECT_TRUE(kieliVaihtui(Sovelluskieli::suomi));
    EXPECT_FALSE(kieliVaihtui(Sovelluskieli::englanti));
}

TEST(Uudelleenkaynnistys, KielenVaihtoTallentaaJaKysyy)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    TessivoApp app;
    app.uusiKappale();
    vaihdaKieli(app, Sovelluskieli::suomi, nullptr);
    EXPECT_EQ(asetukset.varasto().arvo(QStringLiteral("AppleLanguages")).toStringList(), QStringList{QStringLiteral("fi")});
    // Lets a postponed question appear; without this turn of the event loop the empty list would
    // prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(vastaukset->kysymykset.isEmpty());

    vaihdaKieli(app, Sovelluskieli::englanti, nullptr);
    EXPECT_TRUE(vastaukset->kysymykset.isEmpty()); // asked only after the picker's change
    vastaukset->vastaukset.enqueue(false); // "Myöhemmin"
    QCoreApplication::processEvents();
    ASSERT_EQ(vastaukset->kysymykset.size(), 1);
    const Kysymys& kysymys = vastaukset->kysymykset.front();
    EXPECT_EQ(kysymys.viesti, QStringLiteral("Kieli vaihtuu uudelleenkäynnistyksessä"));
    EXPECT_EQ(kysymys.selitys, QStringLiteral("Auki olevat kappaleet tallennetaan ja avataan uudelleen."));
    EXPECT_EQ(kysymys.hyväksy, QStringLiteral("Käynnistä uudelleen"));
    EXPECT_EQ(kysymys.hylkää, QStringLiteral("Myöhemmin"));
    EXPECT_EQ(app.ikkunat().size(), 1);
    // Putting the restart off keeps the choice: the stored value has gone from "fi" to "en" while
    // the window stays open.
    EXPECT_EQ(asetukset.varasto().arvo(QStringLiteral("AppleLanguages")).toStringList(), QStringList{QStringLiteral("en")});
}

TEST(Uudelleenkaynnistys, MuutetutKappaleetTallennetaanTaiUudelleenkaynnistysPerutaan)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("laulu.sarvut.json"));
    QFile::copy(testikappale("iltalaulu"), polku);
    // QFile::copy carries over the source's permissions, so a read-only test song would give a
    // copy that can't be saved.
    QFile::setPermissions(polku, QFile::ReadOwner | QFile::WriteOwner);

    TessivoApp app;
    DokumenttiIkkuna* tallennettu = avaaJaOdota(app, polku);
    DokumenttiIkkuna* nimetön = app.uusiKappale();
    app.uusiKappale(); // unchanged and untitled: nothing to keep
    Kappale k = tallennettu->dokumentti().kappale();
    k.nimi = QStringLiteral("Ilta");
    tallennettu->dokumentti().asetaKappale(k);
    k = nimetön->dokumentti().kappale();
    k.nimi = QStringLiteral("Aamu");
    nimetön->dokumentti().asetaKappale(k);

    // The user cancels saving the untitled song: no restart, nothing closes.
    EXPECT_FALSE(app.tallennaUudelleenkäynnistystä());
    EXPECT_EQ(app.ikkunat().size(), 3);

    // One place is enough: the song opened from a file is saved back to its own path.
    vastaukset->tallennuspaikat.enqueue(kansio.filePath(QStringLiteral("aamu.sarvut.json")));
    const std::optional<QStringList> avattavat = app.tallennaUudelleenkäynnistystä();
    // An empty optional means cancelled, unlike a list that merely holds no songs.
    ASSERT_TRUE(avattavat);
    // Three windows give two paths, the opened song first; the untouched one adds none.
    EXPECT_EQ(*avattavat, (QStringList{polku, kansio.filePath(QStringLiteral("aamu.sarvut.json"))}));
    EXPECT_FALSE(tallennettu->dokumentti().onMuokattu());
    // Reading the file afresh shows that the new name reached the disk, not just the open
    // document.
    std::unique_ptr<Dokumentti> luettu(Dokumentti::avaa(polku));
    EXPECT_EQ(luettu->kappale().nimi, QStringLiteral("Ilta"));
}
