#include "SarvuYdin/asettelu/suomentavutus.h"

#include <gtest/gtest.h>

TEST(Suomentavutus, Joukot)
{
    EXPECT_EQ(Suomentavutus::vokaalit().size(), 9);
    EXPECT_EQ(Suomentavutus::diftongit().size(), 15);
    EXPECT_EQ(Suomentavutus::ensitavunDiftongit().size(), 3);
}

TEST(Suomentavutus, SanatTavuiksi)
{
    struct Tapaus {
        QString sana;
        QStringList tavut;
    };
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    const auto l = [](std::initializer_list<const char*> osat) {
        QStringList tulos;
        for (const char* o : osat)
            tulos.append(QString::fromUtf8(o));
        return tulos;
    };
    const Tapaus tapaukset[] = {
        {s("olipa"), l({"o", "li", "pa"})},
        {s("Olipa"), l({"O", "li", "pa"})},
        {s("kissa"), l({"kis", "sa"})},
        {s("lauantai"), l({"lau", "an", "tai"})},
        {s("hauis"), l({"hau", "is"})},
        {s("radio"), l({"ra", "di", "o"})},
        // ie stays together only in the first syllable.
        {s("lukien"), l({"lu", "ki", "en"})},
        {s("tie"), l({"tie"})},
        {s("tiet"), l({"tiet"})},
        {s("vietävä"), l({"vie", "tä", "vä"})},
        {s("suomi"), l({"suo", "mi"})},
        {s("maa"), l({"maa"})},
        {s("maaa"), l({"maa", "a"})},
        {s("stressi"), l({"stres", "si"})},
        {s("äiti"), l({"äi", "ti"})},
        {s("ÄITI"), l({"ÄI", "TI"})},
        // é and ü are not vowels of the rule.
        {s("café"), l({"café"})},
        {s("müsli"), l({"müsli"})},
        // The apostrophe is neither a vowel nor a letter.
        {s("vaa'an"), l({"vaa'an"})},
        {s("pst"), l({"pst"})},
        {s("123"), l({"123"})},
        {s("'"), l({"'"})},
        {s("a"), l({"a"})},
        {QString(), l({""})},
        // A digit never opens a syllable.
        {s("a1a"), l({"a1a"})},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(Suomentavutus::tavutaSana(t.sana), t.tavut) << t.sana.toStdString();
}

TEST(Suomentavutus, HajotetutMerkitVertautuvatKoottuina)
{
    // Decomposed letters keep their spelling in the pieces but count as vowels.
    const QString äiti = QStringLiteral("a\u0308iti");
    EXPECT_EQ(Suomentavutus::tavutaSana(äiti), (QStringList{QStringLiteral("a\u0308i"), QStringLiteral("ti")}));
    EXPECT_EQ(Suomentavutus::tavutaSana(QStringLiteral("vie\u0301")), (QStringList{QStringLiteral("vie\u0301")}));
}

TEST(Suomentavutus, TekstiTavuiksi)
{
    const auto teksti = [](const QList<Tavu>& tavut) {
        QStringList tulos;
        for (const Tavu& t : tavut)
            tulos.append(t.teksti + (t.jatkuu ? QStringLiteral("-") : QString()));
        return tulos.join(u'|');
    };
    EXPECT_EQ(teksti(Suomentavutus::tavuta(QStringLiteral("Olipa  kerran\tkissa"))),
              QStringLiteral("O-|li-|pa|ker-|ran|kis-|sa"));
    // Typed hyphens win, and a trailing hyphen does not carry the word on.
    EXPECT_EQ(teksti(Suomentavutus::tavuta(QStringLiteral("kis-sa on"))), QStringLiteral("kis-|sa|on"));
    EXPECT_EQ(teksti(Suomentavutus::tavuta(QStringLiteral("laa- la"))), QStringLiteral("laa|la"));
    EXPECT_EQ(teksti(Suomentavutus::tavuta(QStringLiteral("a\u0308iti"))), QStringLiteral("äi-|ti"));
    EXPECT_TRUE(Suomentavutus::tavuta(QStringLiteral("  ")).isEmpty());
}
