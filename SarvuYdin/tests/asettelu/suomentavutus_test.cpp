#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/asettelu/suomentavutus.h"
#include "SarvuYdin/asettelu/tekstirivitys.h"
#include "SarvuYdin/asettelu/voikkosanakirja.h"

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
        // The apostrophe ends a syllable and stays with it.
        {s("vaa'an"), l({"vaa'", "an"})},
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

// Each part of a compound is hyphenated on its own, the apostrophe ends a
// syllable, and accented vowels are vowels. The syllables always join back
// into the word as typed.
TEST(Suomentavutus, YhdyssanatHeittomerkitJaLainasanat)
{
    struct Tapaus {
        QString sana;
        QString tavut; // joined with "-"
    };
    if (!Voikkosanakirja::onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";
    const Tapaus tapaukset[] = {
        // ie, uo and yö together at the start of every part; no consonant
        // pulled across a joint, and vowels meeting at a joint apart.
        {"jouluyö", "jou-lu-yö"},
        {"Jouluyö,", "Jou-lu-yö,"},
        {"kesäyönä", "ke-sä-yö-nä"},
        {"rautatie", "rau-ta-tie"},
        {"suojatie", "suo-ja-tie"},
        {"ulkopuolella", "ul-ko-puo-lel-la"},
        {"oletusarvo", "o-le-tus-ar-vo"},
        {"valintaikkuna", "va-lin-ta-ik-ku-na"},
        {"aurinkokunta", "au-rin-ko-kun-ta"},
        {"kahdeksankymmentä", "kah-dek-san-kym-men-tä"},
        {"JOULUYÖ", "JOU-LU-YÖ"},
        // Not compounds: the rules alone, ie apart after the first syllable.
        {"rivien", "ri-vi-en"},
        {"lukien", "lu-ki-en"},
        {"maailma", "maa-il-ma"},
        {"kaupunki", "kau-pun-ki"},
        {"leuka", "leu-ka"},
        {"koulu", "kou-lu"},
        // A word the dictionary does not know falls back on the rules.
        {"lurpakotie", "lur-pa-ko-ti-e"},
        // The apostrophe, also typographic.
        {"vaa'an", "vaa'-an"},
        {"ruo'on", "ruo'-on"},
        {"rei'ittää", "rei'-it-tää"},
        {"Vaa’an", "Vaa’-an"},
        {"'", "'"},
        {"'kaa", "'kaa"},
        {"rock'n'roll", "rock'n'-roll"},
        // Accented vowels of names and loanwords.
        {"café", "ca-fé"},
        {"café", "ca-fé"},
        {"Müller", "Mül-ler"},
        {"müsli", "müs-li"},
        {"Citroën", "Cit-ro-ën"},
        {"naïvi", "na-ï-vi"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.sana.toStdString());
        const QStringList tavut = Suomentavutus::tavutaSana(t.sana);
        EXPECT_EQ(tavut.join(u'-'), t.tavut);
        EXPECT_EQ(tavut.join(QString()), t.sana);
    }
}

TEST(Suomentavutus, AksentillisetVokaalit)
{
    for (const char16_t* v : {u"é", u"è", u"ü", u"ô", u"á", u"ý", u"é", u"a", u"ä", u"å"})
        EXPECT_TRUE(Suomentavutus::onVokaali(Unicode::koottu(QString::fromUtf16(v)))) << QString::fromUtf16(v).toStdString();
    for (const char16_t* k : {u"ç", u"ñ", u"k", u"'", u"1", u"", u"ß"})
        EXPECT_FALSE(Suomentavutus::onVokaali(QString::fromUtf16(k))) << QString::fromUtf16(k).toStdString();
}

// A hostile word of many apostrophes or letters stays whole and quick.
TEST(Suomentavutus, PitkatSanatPysyvatEhjina)
{
    const QString heittomerkit = QStringLiteral("a'").repeated(20000);
    EXPECT_EQ(Suomentavutus::tavutaSana(heittomerkit).size(), 20000);
    const QString kirjaimet = QStringLiteral("kissa").repeated(5000);
    EXPECT_EQ(Suomentavutus::tavutaSana(kirjaimet).join(QString()), kirjaimet);
}

TEST(Suomentavutus, HajotetutMerkitVertautuvatKoottuina)
{
    // Decomposed letters keep their spelling in the pieces but count as vowels.
    const QString äiti = QStringLiteral("a\u0308iti");
    EXPECT_EQ(Suomentavutus::tavutaSana(äiti), (QStringList{QStringLiteral("a\u0308i"), QStringLiteral("ti")}));
    EXPECT_EQ(Suomentavutus::tavutaSana(QStringLiteral("vie\u0301")),
              (QStringList{QStringLiteral("vi"), QStringLiteral("e\u0301")}));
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

// Hyphenated lyrics show the hyphen in place of an apostrophe at a syllable
// break, as Finnish is written; the syllables keep the apostrophe, so that
// the word joins back as typed. An apostrophe that breaks no syllable stays.
TEST(Suomentavutus, ViivaHeittomerkinPaikalla)
{
    struct Tapaus {
        const char* sanat;
        const char* näytetty; // the events' texts as shown, joined
    };
    if (!Voikkosanakirja::onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";
    const Tapaus tapaukset[] = {
        {"vaa'an", "vaa-an"},
        {"rei'ittää", "rei-it-tää"},
        {"ruo'on", "ruo-on"},
        {"Vaa\u2019an", "Vaa-an"},
        {"liu\u02BCun", "liu-un"},
        {"rock'n'roll", "rock'n-roll"},
        {"don't", "don't"},
        {"'kaa", "'kaa"},
        {"vaa'an kis-sa", "vaa-an kis-sa"},
        // A hyphen typed after the apostrophe is the user's own: the apostrophe gives way to it too.
        {"vaa'-an", "vaa-an"},
    };
    for (const Tapaus& t : tapaukset) {
        const QString sanat = QString::fromUtf8(t.sanat);
        SCOPED_TRACE(sanat.toStdString());
        QString näytetty;
        QString sanoina;
        for (const Tavu& tavu : Suomentavutus::tavuta(sanat)) {
            Tapahtuma tapahtuma = Tauko{Kesto::neljäsosa};
            tapahtuma.asetaTavu(tavu.teksti, tavu.jatkuu);
            näytetty += Tekstirivitys::tapahtumanTeksti(tapahtuma) + (tavu.jatkuu ? QString() : QStringLiteral(" "));
            sanoina += tavu.teksti + (tavu.jatkuu ? QString() : QStringLiteral(" "));
        }
        EXPECT_EQ(näytetty.trimmed(), QString::fromUtf8(t.näytetty));
        EXPECT_EQ(sanoina.trimmed(), QString(sanat).remove(u'-'));
    }
}
