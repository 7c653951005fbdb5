// The timeline's time queries, and building it from songs: tempo and metre,
// pick-up, repeats and endings, tracks with mute and solo, chord changes and
// carry-over, and the sample songs.

#include "aikajanatesti.h"

#include "SarvuYdin/malli/sarvutiedosto.h"

#include <QFile>
#include <random>
#include <cmath>
#include <limits>

using namespace aikajanatesti;

namespace {

constexpr double eiLuku = std::numeric_limits<double>::quiet_NaN();
constexpr double ääretön = std::numeric_limits<double>::infinity();

std::vector<int> tahdit(const Aikajana& a, const std::vector<double>& hetket)
{
    std::vector<int> tulos;
    for (double t : hetket)
        tulos.push_back(a.tahti(t).value_or(-1));
    return tulos;
}

} // namespace

TEST(Aikajana, TyhjaVastaaKaikkeenEi)
{
    const Aikajana tyhjä;
    const Aikajana ilmanTahteja = minuutissa60(Kappale{});
    for (const Aikajana* a : {&tyhjä, &ilmanTahteja}) {
        EXPECT_EQ(a->kokonaiskesto, 0);
        for (double t : {0.0, 1.0, -1.0, eiLuku}) {
            EXPECT_FALSE(a->paikka(t));
            EXPECT_FALSE(a->tahti(t));
            EXPECT_FALSE(a->sointu(t));
            EXPECT_FALSE(a->isku(t));
            EXPECT_FALSE(a->isku(t, 0));
        }
    }
    // A song without bars still has its tempo and metre.
    EXPECT_EQ(ilmanTahteja.tempo(), 60);
    EXPECT_EQ(ilmanTahteja.iskunKesto(), 1);
    EXPECT_EQ(ilmanTahteja.esisyötönKesto(), 4);
    EXPECT_TRUE(ilmanTahteja.paikat.isEmpty());
    EXPECT_TRUE(ilmanTahteja.tahtienAlut().isEmpty());
}

TEST(Aikajana, RajatJaToleranssit)
{
    // Bar 1's melody lasts two of its four beats.
    const Aikajana a = minuutissa60(kappale({"c4 d4 e4 f4", "g2"}));
    ASSERT_EQ(a.kokonaiskesto, 8);
    EXPECT_EQ(a.tahti(0), 0);
    EXPECT_EQ(a.paikka(0), (Aikajana::Paikka{0, 0, 0, 1}));
    EXPECT_FALSE(a.tahti(8));
    EXPECT_FALSE(a.paikka(8));
    EXPECT_FALSE(a.tahti(-1e-12));
    for (double t : {eiLuku, ääretön, -ääretön}) {
        EXPECT_FALSE(a.tahti(t));
        EXPECT_FALSE(a.paikka(t));
        EXPECT_FALSE(a.isku(t));
        EXPECT_FALSE(a.isku(t, 0));
    }
    // Up to 1e-9 s before a start belongs to what starts.
    EXPECT_EQ(a.tahti(4 - 5e-10), 1);
    EXPECT_EQ(a.tahti(4 - 2e-9), 0);
    EXPECT_EQ(a.paikka(4 - 5e-10), (Aikajana::Paikka{1, 0, 4, 2}));
    // After the bar's melody: the bar but no place.
    EXPECT_EQ(a.tahti(6.5), 1);
    EXPECT_FALSE(a.paikka(6.5));
    EXPECT_EQ(a.isku(6.5), (Aikajana::Iskukohta{1, 2}));
}

TEST(Aikajana, KertausJaIskuTahdissa)
{
    Kappale k = kappale({"c1", "d1", "e1"});
    kertaus(k, 0, 1);
    const Aikajana a = minuutissa60(k);
    EXPECT_EQ(a.kokonaiskesto, 20);
    EXPECT_EQ(tahdit(a, {0, 4.5, 8.5, 12.5, 16.5}), (std::vector<int>{0, 1, 0, 1, 2}));
    EXPECT_EQ(a.tahtienAlut(), (QMap<int, double>{{0, 0.0}, {1, 4.0}, {2, 16.0}}));
    ASSERT_EQ(a.paikat.size(), 5);
    EXPECT_EQ(a.paikat.at(2), (Aikajana::Paikka{0, 0, 8, 4}));
    // In the second pass of bar 0 the beat counts from that pass.
    EXPECT_EQ(a.isku(9.5, 0), (Aikajana::Iskukohta{0, 1}));
    EXPECT_EQ(a.isku(9.5), (Aikajana::Iskukohta{0, 1}));
    // Another bar counts from its first start, even backwards (−0.5 → 0).
    EXPECT_EQ(a.isku(9.5, 1), (Aikajana::Iskukohta{1, 5}));
    EXPECT_EQ(a.isku(3.5, 1), (Aikajana::Iskukohta{1, 0}));
    EXPECT_EQ(a.isku(1.5, 2), (Aikajana::Iskukohta{2, -14}));
    EXPECT_FALSE(a.isku(1.5, 7));
    // Outside the timeline only the bar's own start counts.
    EXPECT_EQ(a.isku(25, 2), (Aikajana::Iskukohta{2, 9}));
}

TEST(Aikajana, MaalitSoittojarjestyksessa)
{
    Kappale k = kappale({"c1", "d1", "e1", "f1"});
    kertaus(k, 0, 1);
    k.tahdit[1].maali = 1;
    k.tahdit[2].maali = 2;
    const Aikajana a = minuutissa60(k);
    EXPECT_EQ(tahdit(a, {0.5, 4.5, 8.5, 12.5, 16.5}), (std::vector<int>{0, 1, 0, 2, 3}));
    EXPECT_EQ(a.kokonaiskesto, 20);
}

TEST(Aikajana, Kohotahti)
{
    // A one-quarter pick-up in 4/4: its note is on beat 4 of a full bar.
    Kappale k = kappale({"g4", "c1", "d2 e2"}, Kappalelaji::sarvu, {4, 4}, 1);
    k.tahdit[0].soinnut = {sointu(0, "G")};
    const Aikajana a = minuutissa60(k, {.säestysrytmi = Säestysrytmi::komppi});
    EXPECT_EQ(a.kokonaiskesto, 9);
    EXPECT_EQ(a.isku(0.5), (Aikajana::Iskukohta{0, 3}));
    EXPECT_EQ(a.isku(1.5), (Aikajana::Iskukohta{1, 0}));
    ASSERT_EQ(a.säestysiskut.size(), 9);
    EXPECT_EQ(a.säestysiskut.at(0).osa, Säestysosa::oikea);
    EXPECT_EQ(a.säestysiskut.at(1).osa, Säestysosa::basso);

    // From bar 1 there is no pick-up in front; a repeat back to bar 0 still
    // gives it its own short length.
    Kappale toisto = k;
    kertaus(toisto, 0, 1);
    const Aikajana myöhemmin = minuutissa60(toisto, {.alkaen = 1});
    EXPECT_EQ(tahdit(myöhemmin, {0.5, 4.5, 5.5}), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(myöhemmin.isku(0.5), (Aikajana::Iskukohta{1, 0}));
    EXPECT_EQ(myöhemmin.kokonaiskesto, 4 + 1 + 4 + 4);
    EXPECT_EQ(myöhemmin.esisyöttö(0).naksut.size(), 4);
    // A start bar that is never played gives an empty timeline.
    const Aikajana ei = minuutissa60(k, {.alkaen = 5});
    EXPECT_EQ(ei.kokonaiskesto, 0);
    EXPECT_TRUE(ei.paikat.isEmpty());
}

TEST(Aikajana, TempoJaTahtilaji)
{
    struct Tapaus {
        Tahtilaji tahtilaji;
        std::optional<double> kappaleenTempo;
        std::optional<double> tempo;
        double odotettuTempo, isku, tahti;
        qsizetype iskuja;
    } tapaukset[] = {
        {{4, 4}, std::nullopt, 120, 120, 0.5, 2, 4},
        {{4, 4}, std::nullopt, std::nullopt, 100, 0.6, 2.4, 4},
        {{4, 4}, 90, std::nullopt, 90, 60.0 / 90, 240.0 / 90, 4},
        {{4, 4}, 90, 250, 200, 0.3, 1.2, 4},
        {{4, 4}, std::nullopt, eiLuku, 100, 0.6, 2.4, 4},
        {{6, 8}, std::nullopt, 60, 60, 1.5, 3, 2},
        {{3, 8}, std::nullopt, 60, 60, 0.5, 1.5, 3},
        {{9, 4}, std::nullopt, 60, 60, 1, 9, 9},
        {{12, 8}, std::nullopt, 60, 60, 1.5, 6, 4},
        {{5, 8}, std::nullopt, 60, 60, 0.5, 2.5, 5},
        {{2, 2}, std::nullopt, 60, 60, 2, 4, 2},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tahtilaji.nimi().toStdString());
        Kappale k = kappale({"c8"}, Kappalelaji::sarvu, t.tahtilaji);
        k.tempo = t.kappaleenTempo;
        const Aikajana a(k, {.tempo = t.tempo});
        EXPECT_DOUBLE_EQ(a.tempo(), t.odotettuTempo);
        EXPECT_DOUBLE_EQ(a.iskunKesto(), t.isku);
        EXPECT_DOUBLE_EQ(a.esisyötönKesto(), t.tahti);
        EXPECT_DOUBLE_EQ(a.kokonaiskesto, t.tahti);
        EXPECT_EQ(a.esisyöttö(0).naksut.size(), t.iskuja);
        EXPECT_EQ(a.tahtilaji(), t.tahtilaji);
    }
}

TEST(Aikajana, TempoRajatJaVastaavaHetki)
{
    const std::pair<double, double> rajat[] = {{30, 40}, {250, 200}, {200, 200}, {40, 40}, {77.5, 77.5},
                                              {ääretön, 100}, {-ääretön, 100}, {eiLuku, 100}};
    for (const auto& [tempo, odotettu] : rajat) {
        SCOPED_TRACE(tempo);
        EXPECT_EQ(Tempo::rajattu(tempo), odotettu);
    }
    EXPECT_EQ(Aikajana::vastaavaHetki(10, 100, 50), 20);
    EXPECT_EQ(Aikajana::vastaavaHetki(10, 300, 100), 20);
    EXPECT_EQ(Aikajana::vastaavaHetki(10, eiLuku, 50), 20);
}

TEST(Aikajana, TahdinPituusJaRaidat)
{
    Kappale k = kappale({"c2", "c1 d1", "c4"});
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia"), QStringLiteral("kitara"), 0.5},
                                 {QStringLiteral("Basso"), QStringLiteral("basso"), std::nullopt}};
    k.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{muokkaustesti::tapahtumat("r4 e4")};
    k.tahdit[1].lisäraidat = QList<QList<Tapahtuma>>{{}};
    k.tahdit[2].lisäraidat = QList<QList<Tapahtuma>>{muokkaustesti::tapahtumat("g1 g1")};
    const Aikajana a = minuutissa60(k);
    // Short melody: a full bar; longer melody: its length; longer track: the track's.
    EXPECT_EQ(a.tahtienAlut(), (QMap<int, double>{{0, 0.0}, {1, 4.0}, {2, 12.0}}));
    EXPECT_EQ(a.kokonaiskesto, 20);
    ASSERT_EQ(a.sävelet.size(), 7);
    // Equal starts keep the building order: the melody before track 1.
    EXPECT_EQ(a.sävelet.at(0), (Aikajana::Soiva{60, 0, 2, 0, Soitin::kitara, 0.5}));
    EXPECT_EQ(a.sävelet.at(1), (Aikajana::Soiva{64, 1, 1, 1, Soitin::basso, 1}));
    EXPECT_EQ(a.sävelet.at(4), (Aikajana::Soiva{60, 12, 1, 0, Soitin::kitara, 0.5}));
    EXPECT_EQ(a.sävelet.at(5), (Aikajana::Soiva{67, 12, 4, 1, Soitin::basso, 1}));
    EXPECT_EQ(a.paikat.size(), 4);

    // Track 1 alone: the melody's places stay, its notes go.
    const Aikajana vainBasso = minuutissa60(k, {.raidat = QSet<int>{1}});
    EXPECT_EQ(vainBasso.sävelet.size(), 3);
    EXPECT_EQ(vainBasso.paikat, a.paikat);
    for (const Aikajana::Soiva& s : vainBasso.sävelet)
        EXPECT_EQ(s.raita, 1);
    // No track: silence, with places and bar starts as before.
    const Aikajana hiljaa = minuutissa60(k, {.raidat = QSet<int>{}});
    EXPECT_TRUE(hiljaa.sävelet.isEmpty());
    EXPECT_EQ(hiljaa.paikat, a.paikat);
    EXPECT_EQ(hiljaa.kokonaiskesto, 20);
}

TEST(Aikajana, SointuvaihdotJaJatkuminen)
{
    // Bar 0: C and G on one beat (G wins), Am at the bar's end (dropped);
    // bar 1 has no chord; bar 2 starts its F on beat 2.
    Kappale k = kappale({"c1", "c1", "c1"});
    k.tahdit[0].soinnut = {sointu(2, "G"), sointu(0, "C"), sointu(0, "G"), sointu(4, "Am")};
    k.tahdit[2].soinnut = {sointu(1, "F")};
    const Aikajana pito = minuutissa60(k);
    ASSERT_EQ(pito.sointuvaihdot.size(), 3);
    EXPECT_EQ(pito.sointuvaihdot.at(0), (Aikajana::Sointuvaihto{merkki("G"), 0, 0, 2}));
    EXPECT_EQ(pito.sointuvaihdot.at(1), (Aikajana::Sointuvaihto{merkki("G"), 0, 2, 2}));
    EXPECT_EQ(pito.sointuvaihdot.at(2), (Aikajana::Sointuvaihto{merkki("F"), 2, 9, 3}));
    // A change stays in force until the next one.
    EXPECT_EQ(pito.sointu(0), 0);
    EXPECT_EQ(pito.sointu(6), 1);
    EXPECT_EQ(pito.sointu(9 - 5e-10), 2);
    // With `pito` bar 1 is silent, and so is the start of bar 2.
    EXPECT_EQ(ajat(pito.soinnut), (std::vector<std::pair<double, double>>{{0, 2}, {2, 2}, {9, 3}}));

    // With `tahdinAlku` the chord in force sounds again in each bar without
    // a chord of its own, and up to the first chord of a bar; no change is added.
    const Aikajana alku = minuutissa60(k, {.säestysrytmi = Säestysrytmi::tahdinAlku});
    EXPECT_EQ(alku.sointuvaihdot, pito.sointuvaihdot);
    EXPECT_EQ(ajat(alku.soinnut),
              (std::vector<std::pair<double, double>>{{0, 2}, {2, 2}, {4, 4}, {8, 1}, {9, 3}}));
    EXPECT_EQ(alku.säestysiskut.at(2).sointu, merkki("G"));

    // From bar 1 no chord is in force until bar 2's F.
    const Aikajana myöhemmin = minuutissa60(k, {.alkaen = 1, .säestysrytmi = Säestysrytmi::tahdinAlku});
    EXPECT_EQ(ajat(myöhemmin.soinnut), (std::vector<std::pair<double, double>>{{5, 3}}));
    EXPECT_FALSE(myöhemmin.sointu(2));
}

TEST(Aikajana, EiSointuaOnTaukoSaestyksessa)
{
    // C, then N.C. from beat 2 of bar 0; bar 1 has no chord; G in bar 2.
    Kappale k = kappale({"c1", "c1", "c1"});
    k.tahdit[0].soinnut = {sointu(0, "C"), Tahdinsointu{2, eiSointua(), std::nullopt, std::nullopt}};
    k.tahdit[2].soinnut = {sointu(0, "G")};
    for (const Säestysrytmi rytmi : {Säestysrytmi::pito, Säestysrytmi::tahdinAlku, Säestysrytmi::iskut,
                                     Säestysrytmi::kaksiKättä, Säestysrytmi::komppi}) {
        SCOPED_TRACE(int(rytmi));
        const Aikajana a = minuutissa60(k, {.säestysrytmi = rytmi});
        // The chord view shows N.C. from beat 2 on.
        ASSERT_EQ(a.sointuvaihdot.size(), 3);
        EXPECT_TRUE(onEiSointu(a.sointuvaihdot.at(1).sointu));
        // Nothing sounds and nothing is struck from N.C. until G: the C is not
        // carried into bar 1, and practice waits for no chord there.
        for (const Aikajana::SoivaSointu& s : a.soinnut)
            EXPECT_TRUE(s.alku < 2 - 1e-9 || s.alku >= 8 - 1e-9) << s.alku;
        for (const Aikajana::Säestysisku& i : a.säestysiskut)
            EXPECT_TRUE(i.alku < 2 - 1e-9 || i.alku >= 8 - 1e-9) << i.alku;
        EXPECT_FALSE(a.soinnut.isEmpty());
        EXPECT_GE(a.soinnut.last().alku, 8 - 1e-9);
    }
}

TEST(Aikajana, SaestyksenNuotitRytmeittain)
{
    Kappale k = kappale({"c1"});
    k.tahdit[0].soinnut = {sointu(0, "C")};
    const Aikajana komppi = minuutissa60(k, {.säestysrytmi = Säestysrytmi::komppi});
    ASSERT_EQ(komppi.soinnut.size(), 4);
    EXPECT_EQ(komppi.soinnut.at(0), (Aikajana::SoivaSointu{{36}, 0, 1}));
    EXPECT_EQ(komppi.soinnut.at(1), (Aikajana::SoivaSointu{{48, 52, 55}, 1, 1}));
    const Aikajana kädet = minuutissa60(k, {.säestysvaihe = Säestysvaihe::terssi,
                                              .säestysrytmi = Säestysrytmi::kaksiKättä});
    EXPECT_EQ(kädet.soinnut, (QList<Aikajana::SoivaSointu>{{{36, 48, 52}, 0, 4}}));
    EXPECT_EQ(kädet.säestysiskut.at(0).osa, Säestysosa::molemmat);

    // A suffix without a structure strikes, but only the bass hand sounds.
    k.tahdit[0].soinnut = {sointu(0, "C7alt")};
    const Aikajana tuntematon = minuutissa60(k, {.säestysrytmi = Säestysrytmi::komppi});
    EXPECT_EQ(tuntematon.säestysiskut.size(), 4);
    EXPECT_EQ(tuntematon.sointuvaihdot.size(), 1);
    EXPECT_EQ(ajat(tuntematon.soinnut), (std::vector<std::pair<double, double>>{{0, 1}, {2, 1}}));
}

TEST(Aikajana, Naytekappaleet)
{
    struct Tapaus {
        const char* tiedosto;
        std::vector<int> järjestys;
        double kesto;
    } tapaukset[] = {
        {"jaakko-kulta", {0, 0, 1, 1, 2, 2, 3, 3}, 8 * 4 * 60.0 / 112},
        {"iltalaulu", {0, 1, 2, 3, 4, 5, 6, 7}, 8 * 4 * 60.0 / 88},
        {"tuiki-tuiki-tahtonen", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12 * 4 * 60.0 / 96},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tiedosto);
        QFile tiedosto(QStringLiteral(TESSIVO_TESTIDATA "/%1.sarvut.json").arg(QString::fromUtf8(t.tiedosto)));
        ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
        const Kappale k = Sarvutiedosto::lue(tiedosto.readAll()).kappale;
        const Aikajana a(k);
        EXPECT_NEAR(a.kokonaiskesto, t.kesto, 1e-9);
        std::vector<int> järjestys;
        double edellinen = -1;
        for (const Aikajana::Paikka& p : a.paikat) {
            if (järjestys.empty() || p.indeksi == 0)
                järjestys.push_back(p.tahti);
            EXPECT_GE(p.alku, edellinen);
            edellinen = p.alku;
        }
        EXPECT_EQ(järjestys, t.järjestys);
        // Every melody note of every pass sounds, and every track's notes.
        int nuotteja = 0;
        for (const int b : t.järjestys)
            for (int r = 0; r < k.raitoja(); ++r)
                for (const Tapahtuma& e : k.tahdit.at(b).tapahtumatRaidalla(r))
                    nuotteja += e.onSävel();
        EXPECT_EQ(a.sävelet.size(), nuotteja);
        EXPECT_TRUE(std::is_sorted(a.sävelet.cbegin(), a.sävelet.cend(),
                                   [](const auto& x, const auto& y) { return x.alku < y.alku; }));
        EXPECT_FALSE(a.sointuvaihdot.isEmpty());
    }
}

TEST(Aikajana, RytmitJaVaiheetSoivatNuotteina)
{
    // One bar of C/E in 4/4: the notes each strike sounds, per rhythm and stage.
    Kappale k = kappale({"c1"});
    k.tahdit[0].soinnut = {sointu(0, "C/E")};
    using Soivat = QList<Aikajana::SoivaSointu>;
    struct Tapaus {
        Säestysrytmi rytmi;
        Säestysvaihe vaihe;
        Soivat odotetut;
    } tapaukset[] = {
        {Säestysrytmi::pito, Säestysvaihe::kolmisointu, {{{40, 48, 52, 55}, 0, 4}}},
        {Säestysrytmi::tahdinAlku, Säestysvaihe::pohjasävel, {{{48}, 0, 4}}},
        {Säestysrytmi::iskut, Säestysvaihe::terssi, {{{48, 52}, 0, 1}, {{48, 52}, 1, 1}, {{48, 52}, 2, 1}, {{48, 52}, 3, 1}}},
        {Säestysrytmi::kaksiKättä, Säestysvaihe::pohjasävel, {{{40, 48}, 0, 4}}},
        {Säestysrytmi::kaksiKättä, Säestysvaihe::kolmisointu, {{{40, 48, 52, 55}, 0, 4}}},
        {Säestysrytmi::komppi, Säestysvaihe::terssi, {{{40}, 0, 1}, {{48, 52}, 1, 1}, {{40}, 2, 1}, {{48, 52}, 3, 1}}},
        {Säestysrytmi::komppi, Säestysvaihe::kolmisointu,
         {{{40}, 0, 1}, {{48, 52, 55}, 1, 1}, {{40}, 2, 1}, {{48, 52, 55}, 3, 1}}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(raakaArvo(t.rytmi).toStdString() + " " + raakaArvo(t.vaihe).toStdString());
        const Aikajana a = minuutissa60(k, {.säestysvaihe = t.vaihe, .säestysrytmi = t.rytmi});
        EXPECT_EQ(a.soinnut, t.odotetut);
        EXPECT_EQ(a.säestysiskut.size(), t.odotetut.size());
    }
}

TEST(Aikajana, HakuVastaaLapikayntia)
{
    // Random songs with repeats and chords: every query agrees with a plain
    // walk through the lists it searches.
    std::mt19937 satunnainen(13);
    const char* tapahtumat[] = {"c4", "d8", "r4", "e2", "f8.", "r8", "g4.", "a1"};
    for (int kierros = 0; kierros < 20; ++kierros) {
        SCOPED_TRACE(kierros);
        Tekstit tahdit;
        for (int b = 0; b < 12; ++b) {
            std::string tahti;
            for (int i = int(satunnainen() % 5); i > 0; --i)
                tahti += std::string(tapahtumat[satunnainen() % 8]) + " ";
            tahdit.push_back(tahti);
        }
        Kappale k = kappale(tahdit, Kappalelaji::sarvu, {4, 4}, kierros % 3 == 0 ? 1.5 : 0);
        for (int b = 0; b < 12; ++b)
            for (int s = int(satunnainen() % 3); s > 0; --s)
                k.tahdit[b].soinnut.append(sointu(double(satunnainen() % 9) * 0.5, "Am"));
        kertaus(k, 2, 4, 3);
        const Aikajana a(k, {.alkaen = int(satunnainen() % 3), .säestysrytmi = Säestysrytmi::tahdinAlku});
        std::uniform_real_distribution<double> hetki(-1, a.kokonaiskesto + 1);
        for (int i = 0; i < 300; ++i) {
            const double t = hetki(satunnainen);
            std::optional<Aikajana::Paikka> paikka;
            for (const Aikajana::Paikka& p : a.paikat)
                if (p.alku <= t + 1e-9)
                    paikka = t < p.alku + p.kesto && t >= 0 && t < a.kokonaiskesto ? std::optional(p) : std::nullopt;
            EXPECT_EQ(a.paikka(t), paikka) << t;
            std::optional<int> vaihto;
            for (int j = 0; j < a.sointuvaihdot.size(); ++j)
                if (a.sointuvaihdot.at(j).alku <= t + 1e-9 && t >= 0 && t < a.kokonaiskesto)
                    vaihto = j;
            EXPECT_EQ(a.sointu(t), vaihto) << t;
            if (paikka) {
                EXPECT_EQ(a.tahti(t), paikka->tahti);
                EXPECT_EQ(a.isku(t)->tahti, paikka->tahti);
            }
        }
    }
}
