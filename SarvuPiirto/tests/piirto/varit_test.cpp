#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "SarvuYdin/malli/varit.h"

#include <gtest/gtest.h>

TEST(Varisavy, LukeeKuusinumeroisenHeksan)
{
    const QColor c = värisävy(QStringLiteral("#E30613"));
    EXPECT_EQ(c.red(), 227);
    EXPECT_EQ(c.green(), 6);
    EXPECT_EQ(c.blue(), 19);
    EXPECT_EQ(c.alpha(), 255);
    // An sRGB colour, not one in another colour model.
    EXPECT_EQ(c, c.toRgb());
}

TEST(Varisavy, ReunatapauksetTaulukosta)
{
    struct Tapaus {
        const char* teksti;
        QRgb odotettu;
    };
    const Tapaus tapaukset[] = {
        {"", qRgb(0, 0, 0)},
        {"#", qRgb(0, 0, 0)},
        {"#GG0000", qRgb(0, 0, 0)},
        {"#FFF", qRgb(0, 15, 255)},          // not a short form: 0x000FFF
        {"#80FF0000", qRgb(255, 0, 0)},      // the top byte is ignored
        {"#1FF0000000", qRgb(0, 0, 0)},      // more than 32 bits
        {"1FF0000", qRgb(255, 0, 0)},        // the first character is dropped whatever it is
        {"#+00FF00", qRgb(0, 255, 0)},       // a leading plus is a number's sign
        {"#+", qRgb(0, 0, 0)},
        {"# 00FF00", qRgb(0, 0, 0)},         // no blanks
        {"#0x00FF00", qRgb(0, 0, 0)},        // no C prefix
        {"#0000000000FF", qRgb(0, 0, 255)},  // leading zeros do not overflow
        {"#-1", qRgb(0, 0, 0)},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(värisävy(QString::fromUtf8(t.teksti)).rgba(), t.odotettu) << t.teksti;
}

TEST(Varisavy, SavelnimenVaritTulevatYtimenTaulukosta)
{
    for (const Sävelnimi n : kaikki<Sävelnimi>()) {
        EXPECT_EQ(color(n), QColor::fromString(väri(n))) << raakaArvo(n).toStdString();
        EXPECT_EQ(tekstiColor(n), QColor::fromString(tekstiväri(n))) << raakaArvo(n).toStdString();
    }
}

TEST(Piirtovarit, KiinteatVarit)
{
    EXPECT_EQ(Piirtovärit::viiva().rgba(), qRgb(0x33, 0x33, 0x33));
    EXPECT_EQ(Piirtovärit::muste().rgba(), qRgb(0x11, 0x11, 0x11));
    EXPECT_EQ(Piirtovärit::epävarmaTausta().rgba(), qRgb(0xFF, 0xF8, 0xCC));
    EXPECT_EQ(Piirtovärit::soivaTausta().rgba(), qRgb(0xE3, 0xF2, 0xFD));
    EXPECT_EQ(Piirtovärit::soivaKorostus().rgba(), qRgb(0x15, 0x65, 0xC0));
    EXPECT_EQ(Piirtovärit::valkoinen().rgba(), qRgb(255, 255, 255));
}
