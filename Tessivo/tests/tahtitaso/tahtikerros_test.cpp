// The bar layer's hit tests and taps on bars laid out as the page lays them
// out: lanes, events with their closed tap ranges, cursor places, the miss
// just below a lane, the syllable strip in each placement mode, chord
// places and chord names, at scale 1 and 2.

#include "SarvuPiirto/piirto/savelgeometria.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/tahtitaso/tahtikerros.h"

#include <gtest/gtest.h>

namespace {

using namespace muokkaustesti;

Tahtiasettelu asettele(const Kappale& k, int tahti, Asetteluvalinnat valinnat = {})
{
    const Sivuasettelu sivu(k, 680, Näkymä::melodia, leveysFontilla(), valinnat);
    for (const Tahtiasettelu& t : sivu.tahdit())
        if (t.indeksi == tahti)
            return t;
    ADD_FAILURE() << "tahti " << tahti << " puuttuu";
    return {};
}

// A tap's point in the middle of an event's tap range.
double keskellä(const Tahtiasettelu::Paikka& p)
{
    const Napautusalue a = napautusalue(p.tapahtuma, p.x, p.leveys);
    return (a.alku + a.loppu) / 2;
}

struct Napautukset : testing::TestWithParam<double> {
    double m = GetParam();
    Kappale kappale = kappale_();
    Tahtiasettelu tahti = asettele(kappale, 1);
    Tahtikerros kerros{tahti, m};
    Muokkaustila tila;
    Kerrosasetukset asetukset;

    static Kappale kappale_()
    {
        Kappale k = muokkaustesti::kappale({"c4 d4 e4 f4", "g4:täh- a8 h8 c2:ti", "c1"});
        return k;
    }
    void napauta(double x, double y) { kerros.napautus(QPointF(x * m, y * m), kappale, tila, asetukset); }
    double kaistanY() const { return *tahti.sävelraitaY; }
};

TEST_P(Napautukset, TapahtumanValintaJaKohdistin)
{
    const QList<Tahtiasettelu::Paikka>& p = tahti.paikat;
    ASSERT_EQ(p.size(), 4);
    tila.valinta = Paikkavalinta{.tahti = 0, .sijoitus = {}};
    tila.sanatMuokattavana = 2;
    tila.tahtialue = Tahtialue(0, 2);
    tila.paneeli = Paneeli::soinnut;
    napauta(keskellä(p.at(1)), kaistanY() + 20);
    EXPECT_EQ(tila.valittu, (Sävelvalinta{1, 1}));
    EXPECT_EQ(tila.asetukset.kesto, Kesto::kahdeksasosa);
    EXPECT_EQ(tila.paneeli, Paneeli::sävelet);
    EXPECT_FALSE(tila.valinta);
    EXPECT_FALSE(tila.sanatMuokattavana);
    EXPECT_FALSE(tila.tahtialue);

    // Both ends of a tap range belong to it.
    for (const bool loppu : {false, true}) {
        const Napautusalue a = napautusalue(p.at(3).tapahtuma, p.at(3).x, p.at(3).leveys);
        tila.valittu.reset();
        napauta(loppu ? a.loppu : a.alku, kaistanY() + 1);
        EXPECT_EQ(tila.valittu, (Sävelvalinta{1, 3})) << (loppu ? "loppu" : "alku");
    }
    EXPECT_EQ(tila.asetukset.kesto, Kesto::puoli);

    // A tap on the selected event: the cursor after it; again: selected again.
    napauta(keskellä(p.at(3)), kaistanY() + 20);
    EXPECT_FALSE(tila.valittu);
    EXPECT_EQ(tila.kohdistin, (Kohdistin{1, 4}));
    napauta(keskellä(p.at(3)), kaistanY() + 20);
    EXPECT_EQ(tila.valittu, (Sävelvalinta{1, 3}));
}

TEST_P(Napautukset, KohdistinKaistanTyhjäänKohtaan)
{
    // Right of the middle of the last event, outside its tap range.
    const Tahtiasettelu::Paikka& viimeinen = tahti.paikat.last();
    const double x = viimeinen.x + viimeinen.leveys - 0.5;
    ASSERT_FALSE(napautusalue(viimeinen.tapahtuma, viimeinen.x, viimeinen.leveys).sisältää(x));
    napauta(x, kaistanY() + 5);
    EXPECT_EQ(tila.kohdistin, (Kohdistin{1, 4}));
    EXPECT_FALSE(tila.valittu);
    ASSERT_TRUE(kerros.kohdistimenX(tila));
    EXPECT_DOUBLE_EQ(*kerros.kohdistimenX(tila), std::min(tahti.leveys - 3, viimeinen.x + viimeinen.leveys));
    // Not drawn while a note is selected or the chord palette shows.
    Muokkaustila valittu = tila;
    valittu.valittu = Sävelvalinta{1, 0};
    EXPECT_FALSE(kerros.kohdistimenX(valittu));
    valittu = tila;
    valittu.paneeli = Paneeli::soinnut;
    EXPECT_FALSE(kerros.kohdistimenX(valittu));

    // An empty lane: position 0, drawn at the margin.
    Kappale tyhjä = muokkaustesti::kappale({"", "c4"});
    const Tahtiasettelu t = asettele(tyhjä, 0);
    const Tahtikerros k(t, m);
    Muokkaustila s;
    k.napautus(QPointF((t.leveys / 2) * m, (*t.sävelraitaY + 10) * m), tyhjä, s, asetukset);
    EXPECT_EQ(s.kohdistin, (Kohdistin{0, 0}));
    EXPECT_EQ(k.kohdistimenX(s), t.sisennys);
}

TEST_P(Napautukset, KaistanAlapuolellaEiOleKaistaa)
{
    EXPECT_TRUE(kerros.kaistaKohdassa(kaistanY()));
    EXPECT_TRUE(kerros.kaistaKohdassa(kaistanY() + 41.999));
    EXPECT_FALSE(kerros.kaistaKohdassa(kaistanY() + 42));
    EXPECT_FALSE(kerros.kaistaKohdassa(kaistanY() - 0.001));
    tila.kohdistin = Kohdistin{0, 0};
    napauta(keskellä(tahti.paikat.at(0)), kaistanY() + 42);
    EXPECT_FALSE(tila.valittu);
    EXPECT_EQ(tila.kohdistin, (Kohdistin{0, 0}));
}

TEST_P(Napautukset, TavukaistaAvaaSanatTaiValitseeSointupaikan)
{
    const double y = tahti.tavuraitaY + 2;
    // The default mode: the lyrics field, even though the bar has lyrics.
    napauta(tahti.leveys / 2, y);
    EXPECT_EQ(tila.sanatMuokattavana, 1);
    EXPECT_FALSE(tila.valinta);

    // Syllable placement stored but not shown at the basic level: still the field.
    tila = Muokkaustila();
    asetukset.sijoittelutapa = Sijoittelutapa::tavulle;
    napauta(tahti.leveys / 2, y);
    EXPECT_EQ(tila.sanatMuokattavana, 1);

    // Shown at every level: a chord place on a syllable.
    tila = Muokkaustila();
    asetukset.taso = Ominaisuustaso::kaikki;
    napauta(tahti.leveys / 2, y);
    EXPECT_FALSE(tila.sanatMuokattavana);
    ASSERT_TRUE(tila.valinta);
    EXPECT_EQ(tila.valinta->tahti, 1);
    EXPECT_EQ(tila.paneeli, Paneeli::soinnut);
}

TEST_P(Napautukset, SointupaikkaValitaanJaToinenNapautusPoistaa)
{
    const double y = tahti.sointuraitaY + 10;
    tila.sanatMuokattavana = 1;
    napauta(tahti.xIskulla(2) + 1, y);
    ASSERT_TRUE(tila.valinta);
    EXPECT_EQ(tila.valinta->sijoitus.isku, 2);
    EXPECT_FALSE(tila.sanatMuokattavana);
    EXPECT_EQ(tila.paneeli, Paneeli::soinnut);
    napauta(tahti.xIskulla(2) + 1, y);
    EXPECT_FALSE(tila.valinta);
    napauta(tahti.xIskulla(2) + 1, y);
    napauta(tahti.xIskulla(0) + 1, y);
    ASSERT_TRUE(tila.valinta);
    EXPECT_EQ(tila.valinta->sijoitus.isku, 0);
}

TEST_P(Napautukset, SointulehdenTyhjäTahtiAvaaSanatSointukaistanYläpuolella)
{
    Kappale lehti = muokkaustesti::kappale({"r4 r4 r4 r4", "r4 r4 r4 r4"}, Kappalelaji::sointulehti);
    const Tahtiasettelu t = asettele(lehti, 0, {.melodiaSointulehteen = false});
    const Tahtikerros k(t, m);
    Muokkaustila s;
    k.napautus(QPointF(10 * m, 1 * m), lehti, s, asetukset);
    EXPECT_EQ(s.sanatMuokattavana, 0);
    // In a song with notes a tap outside the lanes and the syllable strip: a chord place.
    const Tahtiasettelu nuotit = asettele(kappale, 0);
    const double y = nuotit.korkeus - 0.5;
    ASSERT_GE(y, nuotit.sointuraitaY);
    const Tahtikerros n(nuotit, m);
    Muokkaustila u;
    n.napautus(QPointF(10 * m, y * m), kappale, u, asetukset);
    EXPECT_FALSE(u.sanatMuokattavana);
    EXPECT_TRUE(u.valinta);
}

TEST_P(Napautukset, SoinnunNimiValitseeSenPaikanAnkkureineen)
{
    kappale.tahdit[1].soinnut = {sidottu(1, QStringLiteral("Am"), 0, 2)};
    tahti = asettele(kappale, 1);
    kerros = Tahtikerros(tahti, m);
    ASSERT_EQ(tahti.soinnut.size(), 1);
    const QRectF alue = kerros.sointupaikanAlue(0);
    EXPECT_EQ(kerros.sointupaikkaKohdassa(alue.center()), 0);
    EXPECT_FALSE(kerros.sointupaikkaKohdassa(alue.bottomRight() + QPointF(1, 1)));
    tila.paneeli = Paneeli::sävelet;
    kerros.valitseSoinnunPaikka(tahti.soinnut.at(0).isku, kappale, tila);
    ASSERT_TRUE(tila.valinta);
    EXPECT_EQ(tila.valinta->sijoitus.tavuankkuri, (Tavuankkuri{0, 2}));
    EXPECT_EQ(tila.paneeli, Paneeli::sävelet);
    // A highlight on a syllable anchor is 30 wide.
    EXPECT_DOUBLE_EQ(kerros.valitunPaikanAlue(kappale, tila, asetukset).width(), 30 * m);
}

TEST_P(Napautukset, ValitunPaikanKorostusUlottuuTahdinLoppuun)
{
    tila.valinta = Paikkavalinta{.tahti = 1, .sijoitus = {.isku = 3, .tavuankkuri = {}, .osuus = {}}};
    QRectF a = kerros.valitunPaikanAlue(kappale, tila, asetukset);
    EXPECT_NEAR(a.right(), std::max(tahti.xIskulla(3) + 30, tahti.leveys - 6) * m, 1e-9);
    tila.valinta->sijoitus.isku = 0;
    a = kerros.valitunPaikanAlue(kappale, tila, asetukset);
    EXPECT_NEAR(a.width(), std::max(30.0, tahti.xIskulla(1) - tahti.xIskulla(0)) * m, 1e-9);
    EXPECT_NEAR(a.top(), (tahti.sointuraitaY + 1) * m, 1e-9);
    EXPECT_NEAR(a.height(), 22 * m, 1e-9);
}

TEST_P(Napautukset, LisäraidanKaistaVaihtaaRaidan)
{
    Kappale k = muokkaustesti::kappale({"c4 d4 e4 f4"});
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia"), {}, {}}, {QStringLiteral("Basso"), {}, {}}};
    k.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("c2")};
    k.normalisoiRaidat();
    const Tahtiasettelu t = asettele(k, 0);
    ASSERT_EQ(t.lisäkaistat.size(), 1);
    const Tahtikerros kk(t, m);
    Muokkaustila s;
    s.kohdistin = Kohdistin{0, 4};
    s.valittu = Sävelvalinta{0, 2};
    const Tahtiasettelu::Raitakaista& kaista = t.lisäkaistat.at(0);
    // Right of the only event: the cursor in the bass lane, after the event.
    kk.napautus(QPointF((t.leveys - 4) * m, (kaista.y + 20) * m), k, s, asetukset);
    EXPECT_EQ(s.raita, 1);
    EXPECT_FALSE(s.valittu);
    EXPECT_EQ(s.kohdistin, (Kohdistin{0, 1}));
    kk.napautus(QPointF(keskellä(kaista.paikat.at(0)) * m, (kaista.y + 20) * m), k, s, asetukset);
    EXPECT_EQ(s.valittu, (Sävelvalinta{0, 0}));
    EXPECT_EQ(s.asetukset.kesto, Kesto::puoli);
}

TEST_P(Napautukset, SanakentänRivit)
{
    Tahtiasettelu t = tahti;
    for (const auto& [korkeus, rivit] : std::vector<std::pair<double, int>>{{66, 3}, {32.9, 1}, {33, 2}, {0, 1}}) {
        t.tavuraitaKorkeus = korkeus;
        EXPECT_EQ(Tahtikerros(t, m).sanakentänRivit(), rivit) << korkeus;
    }
}

INSTANTIATE_TEST_SUITE_P(Mittakaavat, Napautukset, testing::Values(1.0, 2.0));

} // namespace
