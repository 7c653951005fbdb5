// Test entry of the application: a widget application on the offscreen
// platform, Finnish texts, settings and secrets held in memory and dialogs
// answered by the tests, so no test reads the user's settings or keyring or
// waits for a person.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/kaannos.h"
#include "Tessivo/tests/tuki/valesalaisuudet.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include <QApplication>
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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
