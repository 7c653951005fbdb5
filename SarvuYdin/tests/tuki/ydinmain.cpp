// Test entry for packages without a GUI: a core application, Finnish texts and
// settings held in memory, so no test reads or writes the user's settings.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/kaannos.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication sovellus(argc, argv);
    Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
    Kaannos::asetaKieli(QStringLiteral("fi"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
