/*
 * Stores a newly chosen interface language and, when the application would then run in another
 * language than now, asks on a later turn of the event loop whether to restart. A yes saves the
 * songs, hands their paths to a detached shell script and closes the windows; the script polls
 * this process and starts the program again once it is gone. The order matters: a cancelled save
 * or a script that fails to start returns before a window is closed.
 */
#include "Tessivo/sovellus/uudelleenkaynnistys.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/kaynnistys.h"
#include "Tessivo/sovellus/tessivoapp.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace Uudelleenkaynnistys {

// The exec replaces the shell with the program and so ends the loop. If the process outlives all
// 150 tests, about 30 s (150 × 0.2), the script ends without starting anything.
const QString skripti = QStringLiteral(
    "p=\"$1\"; o=\"$2\"; shift 2; for i in $(seq 150); do kill -0 \"$p\" 2>/dev/null || exec \"$o\" -- \"$@\"; "
    "sleep 0.2; done");

QStringList argumentit(qint64 prosessi, const QString& ohjelma, const QStringList& kappaleet)
{
    return QStringList{QStringLiteral("-c"), skripti, nimi, QString::number(prosessi), ohjelma} + kappaleet;
}

bool käynnistäOdottaja(qint64 prosessi, const QString& ohjelma, const QStringList& kappaleet)
{
    return QProcess::startDetached(QStringLiteral("/bin/sh"), argumentit(prosessi, ohjelma, kappaleet));
}

} // namespace Uudelleenkaynnistys

bool kieliVaihtui(Sovelluskieli valinta)
{
    // When kieli() gives no language the result counts as "en", so a run already in "en" reports
    // no change.
    const QString odotettu =
        kieli(valinta, QLocale::system().uiLanguages(), sovelluksenLokalisaatiot()).value_or(QStringLiteral("en"));
    return odotettu != Kaannos::kieli();
}

void vaihdaKieli(TessivoApp& sovellus, Sovelluskieli valinta, QWidget* isäntä)
{
    tallenna(valinta);
    if (!kieliVaihtui(valinta))
        return;
    // Asked once the settings window has handled its own change.
    QPointer<TessivoApp> app(&sovellus);
    // The window may be gone before the timer fires; the pointer then reads null and the question
    // is asked without a parent.
    QPointer<QWidget> ikkuna(isäntä);
    QTimer::singleShot(0, &sovellus, [app, ikkuna] {
        if (app)
            kysyUudelleenkäynnistystä(*app, ikkuna);
    });
}

void kysyUudelleenkäynnistystä(TessivoApp& sovellus, QWidget* isäntä)
{
    const Kysymys kysymys{tessivoteksti("Kieli vaihtuu uudelleenkäynnistyksessä"),
                          tessivoteksti("Auki olevat kappaleet tallennetaan ja avataan uudelleen."),
                          tessivoteksti("Käynnistä uudelleen"), tessivoteksti("Myöhemmin")};
    if (Vuorovaikutus::nykyinen().kysy(isäntä, kysymys))
        käynnistäUudelleen(sovellus);
}

bool käynnistäUudelleen(TessivoApp& sovellus)
{
    const std::optional<QStringList> kappaleet = sovellus.tallennaUudelleenkäynnistystä();
    if (!kappaleet)
        return false;
    if (!Uudelleenkaynnistys::käynnistäOdottaja(QCoreApplication::applicationPid(),
                                                QCoreApplication::applicationFilePath(), *kappaleet))
        return false;
    // Every song is saved: the windows close without asking.
    const QList<DokumenttiIkkuna*> ikkunat = sovellus.ikkunat();
    // ikkunat() returns a reference to the application's own list, so the loop walks a copy that
    // closing windows cannot change.
    for (DokumenttiIkkuna* ikkuna : ikkunat)
        ikkuna->suljeKysymättä();
    return true;
}

// The application's side of the language change lives with the relaunch it
// may start, so the application's own file need not include this one.
void TessivoApp::vaihdaKieli(Sovelluskieli valinta, QWidget* isäntä)
{
    ::vaihdaKieli(*this, valinta, isäntä);
}
