#include "SarvuYdin/asettelu/tavutus.h"

#include <gtest/gtest.h>

namespace {

QList<Tavu> t(std::initializer_list<std::pair<const char16_t*, bool>> osat)
{
    QList<Tavu> tulos;
    for (const auto& [teksti, jatkuu] : osat)
        tulos.append(Tavu(QString::fromUtf16(teksti), jatkuu));
    return tulos;
}

} // namespace

TEST(Tavutus, TekstistaTavuiksi)
{
    struct Tapaus {
        QString teksti;
        QList<Tavu> tavut;
    };
    const Tapaus tapaukset[] = {
        {QStringLiteral("O-li-pa ker-ran"), t({{u"O", true}, {u"li", true}, {u"pa", false}, {u"ker", true}, {u"ran", false}})},
        {QString(), {}},
        {QStringLiteral(" \t\r\n\u00A0"), {}},
        // A trailing hyphen carries the word on, as across a bar line.
        {QStringLiteral("laa-"), t({{u"laa", true}})},
        {QStringLiteral("laa- la"), t({{u"laa", true}, {u"la", false}})},
        {QStringLiteral("--"), {}},
        {QStringLiteral("-la"), t({{u"la", false}})},
        {QStringLiteral("a--b"), t({{u"a", true}, {u"b", false}})},
        {QStringLiteral("  kissa   on "), t({{u"kissa", false}, {u"on", false}})},
        // Any White_Space character separates words: tab, line breaks, no-break space.
        {QStringLiteral("a\tb\nc\u2028d\u00A0e"), t({{u"a", false}, {u"b", false}, {u"c", false}, {u"d", false}, {u"e", false}})},
    };
    for (const Tapaus& tapaus : tapaukset)
        EXPECT_EQ(Tavutus::jaa(tapaus.teksti), tapaus.tavut) << tapaus.teksti.toStdString();
}

TEST(Tavutus, TavuistaTekstiksiJaTakaisin)
{
    const QString teksti = QStringLiteral("O-li-pa ker-ran");
    EXPECT_EQ(Tavutus::tekstiksi(Tavutus::jaa(teksti)), teksti);
    EXPECT_EQ(Tavutus::tekstiksi({}), QString());
    // The last syllable never shows its hyphen, so there and back drops it.
    EXPECT_EQ(Tavutus::tekstiksi(Tavutus::jaa(QStringLiteral("laa-"))), QStringLiteral("laa"));
    // Nothing is escaped: a syllable holding a space or a hyphen comes back as more syllables.
    const QList<Tavu> erikoiset = t({{u"a b", false}, {u"c-d", true}, {u"e", false}});
    EXPECT_EQ(Tavutus::tekstiksi(erikoiset), QStringLiteral("a b c-d-e"));
    EXPECT_EQ(Tavutus::jaa(Tavutus::tekstiksi(erikoiset)).size(), 5);
}

TEST(Tavutus, KoostettuMuoto)
{
    const QList<Tavu> tavut = Tavutus::jaa(QStringLiteral("a\u0308i-ti"));
    ASSERT_EQ(tavut.size(), 2);
    EXPECT_EQ(tavut[0].teksti, QStringLiteral("äi"));
    EXPECT_EQ(tavut[0].teksti.size(), 2); // one precomposed letter and i
    // Syllables compare by canonical equivalence.
    EXPECT_EQ(Tavu(QStringLiteral("a\u0308"), true), Tavu(QStringLiteral("ä"), true));
    EXPECT_EQ(qHash(Tavu(QStringLiteral("a\u0308"), true)), qHash(Tavu(QStringLiteral("ä"), true)));
    EXPECT_NE(Tavu(QStringLiteral("ä"), true), Tavu(QStringLiteral("ä"), false));
}
