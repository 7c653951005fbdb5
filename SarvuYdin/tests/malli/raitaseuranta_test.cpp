// Where a remembered track is after a change of the song: the changes a
// track menu, undo and an import make, one row each.

#include "SarvuYdin/malli/raitaseuranta.h"
#include "kieli.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

Tapahtuma raidanNuotti(Sävelnimi nimi)
{
    Sävel s;
    s.sävelnimi = nimi;
    return s;
}

// The melody and three extra tracks, each with notes of its own in two bars.
Kappale neljäRaitaa()
{
    Kappale k;
    k.tahdit = {Tahti{}, Tahti{}};
    for (Tahti& t : k.tahdit)
        t.tapahtumat = {raidanNuotti(Sävelnimi::c)};
    const std::pair<const char*, Sävelnimi> raidat[] = {
        {"Basso", Sävelnimi::d}, {"Rummut", Sävelnimi::e}, {"Huilu", Sävelnimi::f}};
    for (const auto& [nimi, sävel] : raidat) {
        const int raita = *k.lisääRaita(QString::fromUtf8(nimi));
        for (Tahti& t : k.tahdit)
            t.asetaTapahtumat({raidanNuotti(sävel)}, raita);
    }
    return k;
}

} // namespace

TEST(Raitaseuranta, RaitaLoytyyMuutoksenJalkeen)
{
    TyhjatAsetukset asetukset;
    const Kappale alku = neljäRaitaa();
    struct Tapaus {
        const char* nimi;
        int raita; // the remembered track of `alku`
        std::function<void(Kappale&)> muutos;
        std::optional<int> paikka;
    };
    const Tapaus tapaukset[] = {
        {"siirto ylös", 2, [](Kappale& k) { k.siirräRaitaa(2, -1); }, 1},
        {"siirto alas", 2, [](Kappale& k) { k.siirräRaitaa(2, 1); }, 3},
        {"toinen siirtyy sen paikalle", 1, [](Kappale& k) { k.siirräRaitaa(2, -1); }, 2},
        {"muiden siirto", 0, [](Kappale& k) { k.siirräRaitaa(3, -1); }, 0},
        {"uusi nimi", 2, [](Kappale& k) { k.nimeäRaita(2, QStringLiteral("Lyömäsoittimet")); }, 2},
        {"uusi sävel", 2, [](Kappale& k) { k.tahdit[1].asetaTapahtumat({raidanNuotti(Sävelnimi::a)}, 2); }, 2},
        {"soitin", 3, [](Kappale& k) { k.asetaSoitin(3, Soitin::nokkahuilu); }, 3},
        {"edeltävä poistetaan", 3, [](Kappale& k) { k.poistaRaita(1); }, 2},
        {"seuraava poistetaan", 1, [](Kappale& k) { k.poistaRaita(3); }, 1},
        {"se itse poistetaan", 2, [](Kappale& k) { k.poistaRaita(2); }, std::nullopt},
        {"raita lisätään", 3, [](Kappale& k) { k.lisääRaita(QStringLiteral("Uusi")); }, 3},
        {"kaikki lisäraidat poistetaan", 1,
         [](Kappale& k) {
             k.poistaRaita(3);
             k.poistaRaita(2);
             k.poistaRaita(1);
         },
         std::nullopt},
        {"melodia jää", 0,
         [](Kappale& k) {
             k.poistaRaita(3);
             k.poistaRaita(2);
             k.poistaRaita(1);
         },
         0},
        {"toinen kappale", 2, [](Kappale& k) { k = Kappale{}; }, std::nullopt},
        {"ei raitaa", 7, [](Kappale&) {}, std::nullopt},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale jälkeen = alku;
        t.muutos(jälkeen);
        jälkeen.normalisoiRaidat();
        EXPECT_EQ(seuraaRaitaa(alku, jälkeen, t.raita), t.paikka);
        if (t.paikka) {
            EXPECT_EQ(jälkeen.tahdit[0].tapahtumatRaidalla(*t.paikka).value(0).sävel()->sävelnimi,
                      alku.tahdit[0].tapahtumatRaidalla(t.raita).value(0).sävel()->sävelnimi);
        }
    }
}

// Undo is the song before the change: every change followed there and back
// comes home, and a deleted track is found again by its content.
TEST(Raitaseuranta, KumoaminenPalauttaaRaidan)
{
    TyhjatAsetukset asetukset;
    const Kappale alku = neljäRaitaa();
    Kappale siirretty = alku;
    siirretty.siirräRaitaa(2, 1);
    ASSERT_EQ(seuraaRaitaa(alku, siirretty, 2), 3);
    EXPECT_EQ(seuraaRaitaa(siirretty, alku, 3), 2);

    Kappale poistettu = alku;
    poistettu.poistaRaita(1);
    ASSERT_EQ(seuraaRaitaa(alku, poistettu, 3), 2);
    EXPECT_EQ(seuraaRaitaa(poistettu, alku, 2), 3);

    const std::optional<Raidansisältö> rummut = raidanSisältö(alku, 2);
    ASSERT_TRUE(rummut);
    Kappale ilmanRumpuja = alku;
    ilmanRumpuja.poistaRaita(2);
    EXPECT_EQ(raitaSisällöltä(ilmanRumpuja, *rummut, -1), std::nullopt);
    EXPECT_EQ(raitaSisällöltä(alku, *rummut, -1), 2);
    // Two equal tracks: the wished place when it is one of them.
    Kappale kaksoset = alku;
    kaksoset.lisääRaita(rummut->tieto.nimi);
    for (Tahti& t : kaksoset.tahdit)
        t.asetaTapahtumat(t.tapahtumatRaidalla(2), 4);
    EXPECT_EQ(raitaSisällöltä(kaksoset, *rummut, 4), 4);
    EXPECT_EQ(raitaSisällöltä(kaksoset, *rummut, -1), 2);
}
