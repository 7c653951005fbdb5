// Test entry of the application: a widget application on the offscreen
// platform, Finnish texts, settings and secrets held in memory and dialogs
// answered by the tests, so no test reads the user's settings, keyring or
// scanners or waits for a person.

#include "SarvuTuonti/tuonti/pdfprosessi.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/kaannos.h"
#include "Tessivo/tests/tuki/valesalaisuudet.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Also when CTest lists the cases, outside the tests' own environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication sovellus(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>());
    // Never the keyring of the person running the tests.
    Salaisuusvarasto::asetaJaettu(std::make_shared<Valesalaisuudet>());
    Kaannos::asetaKieli(QStringLiteral("fi"));
    Nuottikuva::asetaPdfApuohjelma(QStringLiteral(TESSIVO_PDFSIVUT));
    // Never the machine's scanners either: a window whose scanner menu is
    // opened searches an empty SANE configuration (without a separator at
    // the end only this folder is read) instead of loading every backend of
    // the system, some of which look for scanners on the network.
    const QTemporaryDir skannerit;
    if (skannerit.isValid())
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(skannerit.path()));
    // Recovery copies of the songs the tests change go to a folder of the
    // run's own, never among the user's, and are not offered to the user's Tessivo.
    const QTemporaryDir tila;
    if (tila.isValid() && !qEnvironmentVariableIsSet("TESSIVO_TESTIN_TILA"))
        qputenv("XDG_STATE_HOME", QFile::encodeName(tila.path()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
