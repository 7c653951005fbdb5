#include "Tessivo/tests/editori/editoritesti.h"

#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// An empty chord sheet of two 4/4 bars in the chord palette, the chord place
// at the start of bar 0 as a new window shows it.
Editori sointueditori()
{
    Editori e(kappale({"r4 r4 r4 r4", "r4 r4 r4 r4"}, Kappalelaji::sointulehti));
    e.ohjain->näytetty();
    return e;
}

std::optional<double> paikanIsku(const Editori& e, int tahti)
{
    if (!e.tila().valinta || e.tila().valinta->tahti != tahti)
        return std::nullopt;
    return e.tila().valinta->sijoitus.isku;
}

} // namespace

TEST(Sointunappaimet, KirjoitettuSointuSijoittuuJaPaikkaJatkaa)
{
    Editori e = sointueditori();
    QStringList kuullut;
    e.ohjain->asetaÄänet({}, [&](const Sointu& s) { kuullut.append(s.nimi); });
    EXPECT_EQ(e.tila().paneeli, Paneeli::soinnut);
    EXPECT_EQ(paikanIsku(e, 0), 0.0);
    EXPECT_TRUE(e.paina("A m"));
    EXPECT_EQ(e.tila().sointukirjoitus.teksti, QStringLiteral("Am")); // "m" is part of the chord now
    EXPECT_TRUE(e.paina("␣"));
    EXPECT_EQ(nimet(e.kappale().tahdit.at(0).soinnut), Tekstit{"Am"});
    EXPECT_EQ(paikanIsku(e, 0), 1.0);
    EXPECT_EQ(e.dokumentti->historia().count(), 1); // the chord and the move: one step
    e.paina("F ⏎");
    EXPECT_EQ(nimet(e.kappale().tahdit.at(0).soinnut), (Tekstit{"Am", "F"}));
    EXPECT_EQ(kuullut, (QStringList{QStringLiteral("Am"), QStringLiteral("F")}));
    EXPECT_EQ(e.dokumentti->historia().count(), 2);
    e.dokumentti->historia().undo();
    EXPECT_EQ(nimet(e.kappale().tahdit.at(0).soinnut), Tekstit{"Am"});
}

TEST(Sointunappaimet, ViimeisenPaikanJalkeenTuleeUusiTahti)
{
    Editori e = sointueditori();
    e.paina("→ → → → → → → → → →"); // stops at the last place of the last bar
    EXPECT_EQ(paikanIsku(e, 1), 3.0);
    e.paina("G ⏎");
    EXPECT_EQ(e.kappale().tahdit.size(), 3);
    EXPECT_EQ(paikanIsku(e, 2), 0.0);
    EXPECT_EQ(e.dokumentti->historia().count(), 1);
    e.paina("← ← ← ← ← ← ← ← ← ← ← ← ←");
    EXPECT_EQ(paikanIsku(e, 0), 0.0);
}

TEST(Sointunappaimet, VirheellinenSointuJaPoisto)
{
    Editori e = sointueditori();
    EXPECT_FALSE(e.paina("1")); // no chord starts so, and nothing is typed
    EXPECT_TRUE(e.paina("C q"));
    EXPECT_TRUE(e.paina("⏎"));
    EXPECT_TRUE(e.tila().sointukirjoitus.virhe);
    EXPECT_EQ(e.tila().sointukirjoitus.teksti, QStringLiteral("Cq"));
    EXPECT_EQ(e.dokumentti->historia().count(), 0);
    EXPECT_TRUE(e.paina("@")); // refused while typing, but consumed
    EXPECT_EQ(e.tila().sointukirjoitus.teksti, QStringLiteral("Cq"));
    e.paina("⌫ ⌫ D ⏎ ←");
    EXPECT_EQ(nimet(e.kappale().tahdit.at(0).soinnut), Tekstit{"D"});
    EXPECT_EQ(paikanIsku(e, 0), 0.0);
    EXPECT_TRUE(e.paina("⌫"));
    EXPECT_TRUE(e.kappale().tahdit.at(0).soinnut.isEmpty());
    EXPECT_FALSE(e.paina("⌫")); // no chord left at the place
}

TEST(Sointunappaimet, EscapeJaPaneelinVaihto)
{
    Editori e = sointueditori();
    e.paina("E m");
    EXPECT_TRUE(e.paina("⎋"));
    EXPECT_TRUE(e.tila().sointukirjoitus.onTyhjä());
    EXPECT_TRUE(e.tila().valinta); // the first Escape only drops the typed chord
    e.paina("⎋");
    EXPECT_FALSE(e.tila().valinta);
    EXPECT_TRUE(e.paina("→"));
    EXPECT_EQ(paikanIsku(e, 0), 0.0);
    EXPECT_TRUE(e.paina("⌃⏎"));
    EXPECT_EQ(rivinvaihdot(e.kappale()), QList<int>{0});
    EXPECT_TRUE(e.paina("⏎")); // opens the lyrics of the place's bar
    EXPECT_EQ(e.tila().sanatMuokattavana, 0);
    EXPECT_FALSE(e.paina("M"));
    e.muutaTilaa([](Muokkaustila& t) { t.sanatMuokattavana.reset(); });
    EXPECT_TRUE(e.paina("M"));
    EXPECT_EQ(e.tila().paneeli, Paneeli::sävelet);
    EXPECT_EQ(e.tila().kohdistin, (Kohdistin{0, 0}));
}

TEST(Sointunappaimet, IlmanPaikkaaSointuTuleeViimeisenSoinnunJalkeen)
{
    Editori e = sointueditori();
    e.paina("C ␣ G ␣");
    EXPECT_EQ(paikanIsku(e, 0), 2.0);
    // m and back keep the place; Escape clears it.
    e.paina("m m");
    EXPECT_EQ(e.tila().paneeli, Paneeli::soinnut);
    EXPECT_EQ(paikanIsku(e, 0), 2.0);
    e.paina("⎋");
    ASSERT_FALSE(e.tila().valinta);
    // A chord typed now follows the last one instead of replacing the first.
    e.paina("F ⏎");
    EXPECT_EQ(nimet(e.kappale().tahdit.at(0).soinnut), (Tekstit{"C", "G", "F"}));
    EXPECT_EQ(e.kappale().tahdit.at(0).soinnut.at(2).isku, 2.0);
    EXPECT_EQ(paikanIsku(e, 0), 3.0);
    EXPECT_EQ(e.dokumentti->historia().count(), 3);
}
