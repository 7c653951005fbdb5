#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuPiirto/piirto/saavutettavuus.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

Tahtiasettelu::Paikka paikka(const Tapahtuma& t)
{
    return {0, t, 0, 0, 34, {}, 13};
}

} // namespace

TEST(Saavutettavuus, TapahtumanKuvaus)
{
    const Tapahtuma c1 = nuotti(Sävelnimi::c, Kesto::neljäsosa, Oktaavi::yksiviivainen, {}, QStringLiteral("la"));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(c1), true, true), QStringLiteral("c1 neljäsosa \"la\""));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(c1), true, false), QStringLiteral("c1 neljäsosa"));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(c1), false, true), QStringLiteral("la"));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(nuotti(Sävelnimi::c, Kesto::puoli, Oktaavi::kaksiviivainen, Etumerkki::alennus)),
                                    true, true),
              QStringLiteral("ces2 puolinuotti"));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(nuotti(Sävelnimi::h, Kesto::koko, Oktaavi::iso, Etumerkki::ylennys)), true, true),
              QStringLiteral("hisiso kokonuotti"));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(tauko(Kesto::kahdeksasosa)), true, true), QStringLiteral("tauko kahdeksasosa"));
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(tauko()), false, false), QString());
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(tauko()), false, true), QString());
    // An empty syllable is still a syllable after a note.
    EXPECT_EQ(Saavutettavuus::kuvaa(paikka(tauko(Kesto::neljäsosa, QString(""))), true, true),
              QStringLiteral("tauko neljäsosa \"\""));
}

TEST(Saavutettavuus, TahdinKuvaus)
{
    TyhjatAsetukset asetukset;
    Tahtiasettelu t;
    t.indeksi = 4;
    EXPECT_EQ(tahdinKuvaus(t, {}), QStringLiteral("Tahti 5"));
    t.sävelraitaY = 0;
    t.paikat = {paikka(nuotti(Sävelnimi::e, Kesto::neljäsosa, Oktaavi::pieni, {}, QStringLiteral("tuu"))), paikka(tauko())};
    Tahtiasettelu::Sointupaikka s;
    s.sointu = sointu(QStringLiteral("C7"));
    t.soinnut = {s};
    Tahtiasettelu::Raitakaista basso{1, 64, {paikka(nuotti(Sävelnimi::c, Kesto::puoli, Oktaavi::iso))}};
    t.lisäkaistat = {basso, Tahtiasettelu::Raitakaista{2, 106, {}}};
    t.kertausAlkaa = true;
    t.epävarma = true;
    EXPECT_EQ(tahdinKuvaus(t, {QStringLiteral("Melodia"), QStringLiteral("Basso")}),
              QStringLiteral("Tahti 5: soinnut C7 (Bb) +Bb: epieni neljäsosa \"tuu\", tauko neljäsosa: Basso: ciso "
                             "puolinuotti: kertaus alkaa: tarkistettava"));
    t.kestoselitys = QStringLiteral("yksi isku liian vähän");
    EXPECT_TRUE(tahdinKuvaus(t, {}).endsWith(QStringLiteral(": : ciso puolinuotti: kertaus alkaa: yksi isku liian vähän")));
    // A chord sheet's bar speaks its syllables, and a repeated chord as such.
    Tahtiasettelu lehti;
    lehti.paikat = {paikka(tauko(Kesto::neljäsosa, QStringLiteral("Il-"))), paikka(tauko())};
    lehti.toistomerkki = sointu(QStringLiteral("Am"));
    EXPECT_EQ(tahdinKuvaus(lehti, {}), QStringLiteral("Tahti 1: toisto Am: Il-"));
    {
        Kielivalinta englanniksi(QStringLiteral("en"));
        EXPECT_EQ(tahdinKuvaus(lehti, {}), QStringLiteral("Bar 1: repeat Am: Il-"));
    }
}

TEST(Saavutettavuus, PiirroksenElementitTahdeittain)
{
    TyhjatAsetukset asetukset;
    QList<Tahti> tahdit(3, tahti({nuotti(Sävelnimi::c), nuotti(Sävelnimi::d), nuotti(Sävelnimi::e), nuotti(Sävelnimi::f)}));
    tahdit[1].rivinvaihto = true;
    const Sivuasettelu a(kappale(tahdit), 680, Näkymä::melodia, leveysFontilla(),
                         {.tahtejaRivilla = 4, .tasaisetRivit = true});
    ASSERT_EQ(a.rivit.size(), 2);
    const QList<Nuotit::Saavutettava> kaikki = Nuotit(a, {.mittakaava = 2}).saavutettavat();
    ASSERT_EQ(kaikki.size(), 3);
    EXPECT_TRUE(kaikki.at(2).nimi.startsWith(QStringLiteral("Tahti 3: c1 neljäsosa")));
    const Tahtiasettelu kolmas = a.rivit.at(1).tahdit.first();
    EXPECT_EQ(kaikki.at(2).alue, QRectF(2 * kolmas.x, 2 * kolmas.y, 2 * kolmas.leveys, 2 * kolmas.korkeus));
    // With a range the first drawn line is at the top.
    const QList<Nuotit::Saavutettava> toinen = Nuotit(a, {.mittakaava = 2, .rivit = Rivivalinta{1, 1}}).saavutettavat();
    ASSERT_EQ(toinen.size(), 1);
    EXPECT_EQ(toinen.first().alue.top(), 0);
    // Named as the song names its bars, a pick-up uncounted.
    const QList<Nuotit::Saavutettava> nimetyt = Nuotit(a).saavutettavat([](int tahti) {
        return tahti == 0 ? QStringLiteral("Kohotahti") : QStringLiteral("Tahti %1").arg(tahti);
    });
    ASSERT_EQ(nimetyt.size(), 3);
    EXPECT_TRUE(nimetyt.at(0).nimi.startsWith(QStringLiteral("Kohotahti: c1 neljäsosa"))) << nimetyt.at(0).nimi.toStdString();
    EXPECT_TRUE(nimetyt.at(2).nimi.startsWith(QStringLiteral("Tahti 2: c1 neljäsosa")));
    EXPECT_EQ(nimetyt.at(2).alue, QRectF(kolmas.x, kolmas.y, kolmas.leveys, kolmas.korkeus));
}
