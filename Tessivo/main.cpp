// Tessivo: the program's entry. Installs the interface language before any
// window exists, hands the files to a Tessivo that already runs, or else
// settles the feature level, creates the updater and opens the windows.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/alusta/muistinpalautus.h"
#include "SarvuYdin/malli/sovelluskieli.h"
#include "Tessivo/jakaminen/pdfvienti.h"
#include "Tessivo/ohje/nimettykomento.h"
#include "Tessivo/sovellus/ilmentyma.h"
#include "Tessivo/sovellus/kaynnistys.h"
#include "Tessivo/sovellus/luovutusodotus.h"
#include "Tessivo/perusta/asetustenkirjoitus.h"
#include "Tessivo/perusta/koontitiedot.h"
#include "Tessivo/perusta/paivittaja.h"
#include "Tessivo/sovellus/tessivoapp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QSessionManager>
#include <QTimer>

int main(int argc, char** argv)
{
    // A file-size limit is told like a full disk, not by the end of the program.
    Ehjäkirjoitus::valmistaProsessi();
    // The page is laid out again on every edit: its memory is reused, not
    // handed back to the system and taken again each time.
    Muistinpalautus::pidäVapautettuMuisti();
    QApplication::setOrganizationName(QStringLiteral("Tessivo"));
    QApplication::setApplicationName(QStringLiteral("Tessivo"));
    QApplication::setApplicationVersion(koontiversio());
    QApplication sovellus(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tessivo"));
    QApplication::setDesktopFileName(QStringLiteral("com.orvastiworks.tessivo"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.orvastiworks.tessivo")));
    // The application decides itself when it ends: after its last song window.
    QApplication::setQuitOnLastWindowClosed(false);

    asennaKieli(käynnistyskieli());

    QCommandLineParser komentorivi;
    komentorivi.addHelpOption();
    komentorivi.addVersionOption();
    komentorivi.addPositionalArgument(QStringLiteral("tiedostot"), QString(), QStringLiteral("[*.sarvut.json…]"));
    // Opens a window or menu by its command's name, as a click would: the
    // guide's picture script photographs each window this way.
    const QCommandLineOption komento(QStringLiteral("komento"),
                                     QStringLiteral("Runs the named command of the first window (such as valikko.asetukset)."),
                                     QStringLiteral("nimi"));
    komentorivi.addOption(komento);
    komentorivi.process(sovellus);
    const QStringList tiedostot = komentorivi.positionalArguments();

    Ilmentyma ilmentymä;
    if (const std::optional<int> loppu = luovutaKäynnissäolevalle(ilmentymä, tiedostot))
        return *loppu;
    // Export folders of earlier runs that ended without removing theirs.
    Pdfvienti::siivoaVanhat(QDir::tempPath());

    Paivittaja::jaettu().käynnistä();
    TessivoApp app;
    kerroAsetustenKirjoitusvirheistä(Asetusvarasto::nykyinen(), &app);
    // A start whose files could none be read ends as a failure, as it did
    // when they were read before the event loop. A song handed over by
    // another start in the meantime keeps the program.
    QObject::connect(
        &app, &TessivoApp::viimeinenSuljettu, &sovellus,
        [&app] {
            if (app.ikkunat().isEmpty() && !app.avataan())
                QCoreApplication::exit(app.onNäyttänytIkkunan() ? 0 : 1);
        },
        Qt::QueuedConnection);
    QObject::connect(&ilmentymä, &Ilmentyma::avausPyydetty, &app, [&app](const QStringList& pyydetyt) {
        if (pyydetyt.isEmpty())
            app.uusiKappale();
        else
            app.avaaTiedostot(pyydetyt);
    });
    // The desktop session is ending: each changed song is saved, discarded or
    // kept, and a kept one stops the logout.
    QObject::connect(&sovellus, &QGuiApplication::commitDataRequest, &app, [&app](QSessionManager& istunto) {
        if (!istunto.allowsInteraction())
            return;
        const bool valmis = app.kysyMuutetut();
        istunto.release();
        if (!valmis)
            istunto.cancel();
    });
    if (!app.käynnistä(tiedostot))
        return 1;
    if (const QString nimi = komentorivi.value(komento); !nimi.isEmpty())
        QTimer::singleShot(0, &app, [nimi] {
            for (QWidget* ikkuna : QApplication::topLevelWidgets())
                if (ikkuna->objectName() == u"editori" && ikkuna->isVisible() && ajaNimettyKomento(*ikkuna, nimi))
                    return;
            qWarning("No command %s", qPrintable(nimi));
        });
    return sovellus.exec();
}
