// Test entry for the packages that draw (the drawing package, the
// thumbnailer, and the imports, whose text-recognition tests draw their
// pictures with fonts): a GUI application on the offscreen platform (fonts
// need one), Finnish texts and settings held in memory, so no test reads or
// writes the user's settings or needs a display.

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
