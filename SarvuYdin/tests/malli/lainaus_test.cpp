/*
 * Checks that input quoted in an error message is shortened to a bounded length. The table calls
 * Lainaus::lainattu directly; the second test reaches the same limit through Sointukulku::jäsennä
 * and the Syötevirhe it throws.
 */
#include "SarvuYdin/malli/lainaus.h"
#include "SarvuYdin/malli/sointukulku.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <gtest/gtest.h>

namespace {

TEST(Lainaus, PitkaKatkaistaanLyhytPysyy)
{
    const QString sata = QString(100, u'x');
    struct {
        const char* nimi;
        QString teksti;
        QString odotettu;
    } tapaukset[] = {
        {"short", QStringLiteral("IBM037"), QStringLiteral("IBM037")},
        {"empty", QString(), QString()},
        {"exactly the limit", QString(Lainaus::enintäänMerkkejä, u'a'), QString(Lainaus::enintäänMerkkejä, u'a')},
        {"one past the limit", QString(Lainaus::enintäänMerkkejä + 1, u'a'),
         QString(Lainaus::enintäänMerkkejä, u'a') + u'…'},
        {"a megabyte", QString(1'000'000, u'k'), QString(Lainaus::enintäänMerkkejä, u'k') + u'…'},
        {"line breaks", QStringLiteral("a\nb\tc\u2028d"), QStringLiteral("a b c d")},
        // Characters, not code units: a letter with its marks is one.
        {"combining marks", QStringLiteral("e\u0301").repeated(50),
         QStringLiteral("e\u0301").repeated(Lainaus::enintäänMerkkejä) + u'…'},
        {"a pile of marks on one letter", u'a' + QString(100'000, QChar(0x0301)),
         u'a' + QString(Lainaus::enintäänMerkkejä * 8 - 1, QChar(0x0301)) + u'…'},
        {"emoji", QString::fromUtf8("😀").repeated(50), QString::fromUtf8("😀").repeated(Lainaus::enintäänMerkkejä) + u'…'},
    };
    // Two limits apply: enintäänMerkkejä visible characters, and eight code units for each of them
    // in total. The second stops the pile of marks, where one letter and limit × 8 - 1 marks fill
    // the allowance. The ellipsis comes on top of the limit, and line breaks and tabs turn into
    // spaces.
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(Lainaus::lainattu(t.teksti), t.odotettu);
    }
}

// A chord progression typed or pasted with a megabyte in one symbol names
// only its start.
TEST(Lainaus, SointukulunVirheLainaaAlun)
{
    try {
        (void)Sointukulku::jäsennä(QStringLiteral("C | X") + QString(1'000'000, u'7'), {4, 4});
        ADD_FAILURE() << "read";
    } catch (const Syötevirhe& virhe) {
        // The X is the first quoted character, so one fewer sevens fit before the ellipsis.
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tahdissa 2 on sointumerkki \"X%1…\", jota ei tunnistettu.")
                                      .arg(QString(Lainaus::enintäänMerkkejä - 1, u'7')));
    }
}

} // namespace
