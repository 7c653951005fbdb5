// Test entry of the imports: a GUI application, since the text-recognition
// tests draw their pictures with fonts; Finnish texts and settings held in
// memory, so no test reads or writes the user's settings.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/kaannos.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Without a display, also when CTest lists the cases.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication sovellus(argc, argv);
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    Kaannos::asetaKieli(QStringLiteral("fi"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
