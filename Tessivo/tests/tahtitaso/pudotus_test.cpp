// Drops on a laid-out bar: a dragged note moves before the cursor place
// under the drop and stays selected, a dragged chord moves to the place
// under the drop, a typed chord symbol is placed, and everything else,
// including notes that are gone and indices no song has, is refused.

#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/tahtitaso/pudotus.h"
#include "Tessivo/tahtitaso/raahausteksti.h"
#include "Tessivo/tahtitaso/tahtikerros.h"
#include "Tessivo/tahtitaso/tahtipuhe.h"

#include <gtest/gtest.h>

namespace {

using namespace muokkaustesti;

struct Pudotus : testing::Test {
    Kappale kappale = muokkaustesti::kappale({"c4 d4 e4 f4", "g4 a4 h4 c4"});
    Muokkaustila tila;
    Kerrosasetukset asetukset;

    Tahtikerros kerros(int tahti, double m = 1)
    {
        const Sivuasettelu sivu(kappale, 680, Näkymä::melodia, leveysFontilla());
        for (const Tahtiasettelu& t : sivu.tahdit())
            if (t.indeksi == tahti)
                return Tahtikerros(t, m);
        return Tahtikerros({}, m);
    }
    // Scaled x just left of the middle of event i of bar `tahti`.
    QPointF ennen(const Tahtikerros& k, int i)
    {
        const Tahtiasettelu::Paikka& p = k.tahti().paikat.at(i);
        return QPointF((p.x + 1) * k.mittakaava(), (*k.tahti().sävelraitaY + 10) * k.mittakaava());
    }
};

TEST_F(Pudotus, SävelSiirtyyJaPysyyValittuna)
{
    // Right after its own place in the same bar: the order stays.
    tila.paneeli = Paneeli::soinnut;
    tila.kohdistin = Kohdistin{1, 0};
    const Tahtikerros k = kerros(0, 2);
    EXPECT_TRUE(pudota(k, {sävelenRaahausteksti(0, 1)}, ennen(k, 2), kappale, tila, asetukset));
    EXPECT_EQ(kuvaus(kappale).at(0), "c4 d4 e4 f4");
    EXPECT_EQ(tila.valittu, (Sävelvalinta{0, 1}));
    EXPECT_EQ(tila.paneeli, Paneeli::soinnut);
    EXPECT_EQ(tila.kohdistin, (Kohdistin{1, 0}));
    // To the front of the next bar.
    const Tahtikerros k1 = kerros(1);
    EXPECT_TRUE(pudota(k1, {sävelenRaahausteksti(0, 3), QStringLiteral("muu")}, ennen(k1, 0), kappale, tila, asetukset));
    EXPECT_EQ(kuvaus(kappale), (Tekstit{"c4 d4 e4", "f4 g4 a4 h4 c4"}));
    EXPECT_EQ(tila.valittu, (Sävelvalinta{1, 0}));
}

TEST_F(Pudotus, PuuttuvaSävelTaiVierasTekstiHylätään)
{
    const Kappale ennenPudotusta = kappale;
    const Tahtikerros k = kerros(0);
    for (const QString& teksti :
         {sävelenRaahausteksti(0, 9), sävelenRaahausteksti(5, 0), sävelenRaahausteksti(-1, 0),
          QStringLiteral("sarvut-sävel:99999999999:0"), QStringLiteral("tavallinen sana"), QString(),
          QString(1000, u'C'), soinnunRaahausteksti(99999999999, 0, QStringLiteral("C"))}) {
        SCOPED_TRACE(teksti.left(40).toStdString());
        tila = Muokkaustila();
        EXPECT_FALSE(pudota(k, {teksti}, ennen(k, 1), kappale, tila, asetukset));
        EXPECT_EQ(kappale, ennenPudotusta);
        EXPECT_FALSE(tila.valittu);
        EXPECT_FALSE(tila.valinta);
    }
    EXPECT_FALSE(pudota(k, {}, ennen(k, 1), kappale, tila, asetukset));
}

TEST_F(Pudotus, SointuSiirtyyJaKirjoitettuSointuSijoittuu)
{
    kappale.tahdit[0].soinnut = {vapaa(0, QStringLiteral("Am"))};
    const Tahtikerros k1 = kerros(1);
    const QPointF kolmas(k1.tahti().xIskulla(2) + 1, k1.tahti().sointuraitaY + 10);
    // The payload's name is not consulted: the chord at bar 0, beat 0 moves.
    EXPECT_TRUE(pudota(k1, {soinnunRaahausteksti(0, 0, QStringLiteral("G7"))}, kolmas, kappale, tila, asetukset));
    EXPECT_TRUE(kappale.tahdit.at(0).soinnut.isEmpty());
    ASSERT_EQ(kappale.tahdit.at(1).soinnut.size(), 1);
    EXPECT_EQ(kappale.tahdit.at(1).soinnut.at(0).sointu.nimi, QStringLiteral("Am"));
    EXPECT_EQ(kappale.tahdit.at(1).soinnut.at(0).isku, 2);
    ASSERT_TRUE(tila.valinta);
    EXPECT_EQ(tila.valinta->tahti, 1);

    tila = Muokkaustila();
    EXPECT_TRUE(pudota(k1, {QStringLiteral("F#m7")}, QPointF(k1.tahti().xIskulla(0) + 1, kolmas.y()), kappale, tila,
                       asetukset));
    ASSERT_EQ(kappale.tahdit.at(1).soinnut.size(), 2);
    EXPECT_EQ(kappale.tahdit.at(1).soinnut.at(0).sointu.nimi, QStringLiteral("F#m7"));
    EXPECT_EQ(tila.valinta->sijoitus.isku, 0);
}

TEST_F(Pudotus, TahdinPuhe)
{
    kappale.tahdit[0] = muokkaustesti::tahti("c4:la e2.:lo", {vapaa(0, QStringLiteral("C"))});
    const Tahtikerros k = kerros(0);
    // The drawing's description of the bar, named as the song names it.
    const QStringList osat = tahdinPuheNimi(k.tahti(), kappale, {QStringLiteral("Melodia")}).split(QStringLiteral(": "));
    ASSERT_EQ(osat.size(), 3);
    EXPECT_EQ(osat.at(0), kappale.tahdinNimi(0));
    EXPECT_EQ(osat.at(1), QStringLiteral("soinnut C"));
    EXPECT_EQ(osat.at(2), QStringLiteral("yksiviivainen c, neljäsosa \"la\", yksiviivainen e, puolinuotti \"lo\""));

    tila.valinta = Paikkavalinta{.tahti = 0, .sijoitus = {.isku = 1.5, .tavuankkuri = {}, .osuus = {}}};
    EXPECT_EQ(tahdinPuheArvo(k, tila), QStringLiteral("Valittu isku 2,5"));
    tila.valittu = Sävelvalinta{0, 1};
    EXPECT_EQ(tahdinPuheArvo(k, tila), QStringLiteral("Valittu sävel 2"));
    tila.tahtialue = Tahtialue(0, 0);
    EXPECT_EQ(tahdinPuheArvo(k, tila), QStringLiteral("Tahti valittu"));
}

} // namespace
