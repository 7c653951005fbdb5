#include "SarvuYdin/muokkaus/lisasakeistot.h"
#include "kieli.h"
#include "SarvuYdin/tests/asettelu/sanatesti.h"

#include <gtest/gtest.h>

using namespace sanatesti;

namespace {

// Four notes over two bars, a rest with a syllable between them and a chord.
Kappale pohja()
{
    Tahti a = tahti({nuotti(QStringLiteral("tui"), true), nuotti(QStringLiteral("ki")), tauko(QStringLiteral("x"))},
                    {vapaa(0, QStringLiteral("C"))});
    a.rivinvaihto = true;
    a.kertausAlkaa = true;
    Tahti b = tahti({nuotti(QStringLiteral("täh"), true), nuotti(QStringLiteral("ti"))});
    b.lisäraidat = QList<QList<Tapahtuma>>{{tauko()}};
    return kappale({a, b});
}

} // namespace

TEST(Lisasakeistot, TasanYhtaMontaTavua)
{
    Kappale k = pohja();
    const QList<Epävarmuus> huomautukset = lisääSäkeistötSamoillaNuoteilla(k, {{2, QStringLiteral("kissa istuu")}});
    EXPECT_TRUE(huomautukset.isEmpty());
    ASSERT_EQ(k.tahdit.size(), 4);
    EXPECT_EQ(k.tahdit[1].rivinvaihto, true); // the melody now ends its line
    EXPECT_EQ(tavut(k.tahdit[2]), (QStringList{"kis-", "sa", "∅"}));
    EXPECT_EQ(tavut(k.tahdit[3]), (QStringList{"is-", "tuu"}));
    // Chords, repeat marks and extra tracks are copied; line breaks only end the verse.
    EXPECT_EQ(k.tahdit[2].soinnut, k.tahdit[0].soinnut);
    EXPECT_EQ(k.tahdit[2].kertausAlkaa, true);
    EXPECT_EQ(k.tahdit[2].rivinvaihto, std::nullopt);
    EXPECT_EQ(k.tahdit[3].rivinvaihto, true);
    EXPECT_EQ(k.tahdit[3].lisäraidat, k.tahdit[1].lisäraidat);
    // The template keeps its syllables.
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"tui-", "ki", "x"}));
}

TEST(Lisasakeistot, LiianVahanJaLiikaaTavuja)
{
    Kappale k = pohja();
    const QList<Epävarmuus> huomautukset = lisääSäkeistötSamoillaNuoteilla(
        k, {{2, QStringLiteral("kissa")}, {3, QStringLiteral("kissa is-tuu-vat")}, {4, QStringLiteral("kissa istuu ikkunalla")}});
    ASSERT_EQ(k.tahdit.size(), 8);
    EXPECT_EQ(tavut(k.tahdit[2]), (QStringList{"kis-", "sa", "∅"}));
    EXPECT_EQ(tavut(k.tahdit[3]), (QStringList{"∅", "∅"}));
    // The last note takes its own syllable, a space, and the rest written out,
    // even when its own syllable continued a word.
    EXPECT_EQ(tavut(k.tahdit[5]), (QStringList{"is-", "tuu vat"}));
    EXPECT_EQ(tavut(k.tahdit[7]), (QStringList{"is-", "tuu ik-ku-nal-la"}));

    ASSERT_EQ(huomautukset.size(), 3);
    EXPECT_EQ(huomautukset[0].tahti, 3);
    EXPECT_EQ(huomautukset[0].lähde, Epävarmuus::Lähde::validointi);
    EXPECT_EQ(huomautukset[0].viesti,
              QStringLiteral("Säkeistössä 2 on 2 tavua mutta melodiassa 4 säveltä. Tarkista tavutus tahdista 3 alkaen."));
    EXPECT_EQ(huomautukset[1].tahti, 5);
    EXPECT_EQ(huomautukset[2].tahti, 7);
    // Remarks are returned, not stored.
    EXPECT_TRUE(k.epävarmuudet.isEmpty());
}

TEST(Lisasakeistot, HuomautuksenTahtinumerotJaKieli)
{
    Kielivalinta kieli(QStringLiteral("en"));
    QList<Tahti> tahdit;
    for (int i = 0; i < 8; ++i)
        tahdit.append(tahti({nuotti(QStringLiteral("la"))}));
    Kappale k = kappale(tahdit);
    const QList<Epävarmuus> huomautukset =
        lisääSäkeistötSamoillaNuoteilla(k, {{2, QStringLiteral("yksi")}, {3, QStringLiteral("kaksi")}});
    ASSERT_EQ(huomautukset.size(), 2);
    EXPECT_EQ(huomautukset[0].tahti, 9);
    EXPECT_EQ(huomautukset[1].tahti, 17);
    EXPECT_EQ(huomautukset[1].viesti,
              QStringLiteral("Verse 3 has 2 syllables but the melody has 8 notes. Check the syllables from bar 17 on."));
}

TEST(Lisasakeistot, TyhjatListatJaKappaleet)
{
    Kappale k = pohja();
    EXPECT_TRUE(lisääSäkeistötSamoillaNuoteilla(k, {}).isEmpty());
    EXPECT_EQ(k.tahdit.size(), 2);
    EXPECT_EQ(k.tahdit[1].rivinvaihto, true);

    Kappale tyhjä = kappale({});
    const QList<Epävarmuus> huomautukset =
        lisääSäkeistötSamoillaNuoteilla(tyhjä, {{2, QStringLiteral("la la")}, {3, QString()}});
    EXPECT_TRUE(tyhjä.tahdit.isEmpty());
    ASSERT_EQ(huomautukset.size(), 1);
    EXPECT_EQ(huomautukset[0].tahti, 1);

    // Only rests: no note to carry the syllables, which are reported.
    Kappale tauot = kappale({tahti({tauko(QStringLiteral("la"))})});
    EXPECT_EQ(lisääSäkeistötSamoillaNuoteilla(tauot, {{2, QStringLiteral("la")}}).size(), 1);
    EXPECT_EQ(tavut(tauot.tahdit[1]), QStringList{"∅"});
}
