// tessivo-thumbnailer -s SIZE INPUT OUTPUT: the freedesktop thumbnailer of
// song files. Writes a PNG of the top of the song's page to OUTPUT, as high
// in pixels as SIZE; on any failure writes nothing, says why on standard
// error and exits with a non-zero status. Runs without a display.

#include "Pikkukuvat/pikkukuvat/pikkukuva.h"
#include "Pikkukuvat/pikkukuvat/pikkukuvateksti.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/malli/sovelluskieli.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>

namespace {

// Qt's own remarks (such as a missing runtime folder) are no business of the
// file manager's; only real failures reach standard error, and the log lines
// of our own, which give the system's words under a failure.
void suodata(QtMsgType tyyppi, const QMessageLogContext& yhteys, const QString& viesti)
{
    if (tyyppi == QtCriticalMsg || tyyppi == QtFatalMsg)
        QTextStream(stderr) << viesti << '\n';
    else if (tyyppi == QtWarningMsg && yhteys.category && qstrcmp(yhteys.category, Pikkukuva::loki().categoryName()) == 0)
        QTextStream(stderr) << "tessivo-thumbnailer: [" << yhteys.category << "] " << viesti << '\n';
}

int virhe(const QString& viesti, const std::optional<QString>& ohje = std::nullopt)
{
    QTextStream err(stderr);
    err << "tessivo-thumbnailer: " << viesti;
    if (ohje && !ohje->isEmpty())
        err << ' ' << *ohje;
    err << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // A file-size limit is told like a full disk, not by the end of the program.
    Ehjäkirjoitus::valmistaProsessi();
    // Never a window: the file manager runs this without asking for a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(suodata);
    QGuiApplication sovellus(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessivo"));
    QCoreApplication::setApplicationName(QStringLiteral("tessivo-thumbnailer"));

    // Settings of its own: the notation's defaults unless this file says otherwise.
    const QString asetukset = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tessivo/tessivo-thumbnailer.conf");
    Asetusvarasto::asetaNykyinen(std::make_shared<QSettingsAsetusvarasto>(asetukset));
    // The program's own rule: English wherever the program would not be Finnish.
    Kaannos::asetaKieli(käynnistyskieli());

    const QStringList argumentit = QCoreApplication::arguments();
    bool luku = false;
    const int koko = argumentit.size() == 5 && argumentit.at(1) == u"-s" ? argumentit.at(2).toInt(&luku) : 0;
    if (!luku)
        return virhe(pikkukuvateksti("Käyttö: tessivo-thumbnailer -s KOKO SYÖTE TULOSTE"));
    if (const std::optional<Syötevirhe> v = Pikkukuva::tee(argumentit.at(3), argumentit.at(4), koko))
        return virhe(v->viesti(), v->ohje());
    return 0;
}
