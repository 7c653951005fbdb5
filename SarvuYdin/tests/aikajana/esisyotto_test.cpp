// The count-in before a start point, aware of a pick-up bar, and the part of
// a timeline that sounds from a start point on.

#include "aikajanatesti.h"

using namespace aikajanatesti;

namespace {

using Naksut = QList<Aikajana::Naksu>;

} // namespace

TEST(Esisyotto, NaksutJaKesto)
{
    struct Tapaus {
        const char* nimi;
        Tahtilaji tahtilaji;
        double kohotahti;
        double alku;
        Naksut naksut;
        double kesto;
    } tapaukset[] = {
        {"4/4", {4, 4}, 0, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 4},
        {"3/4", {3, 4}, 0, 0, {{0, 1}, {1, 2}, {2, 3}}, 3},
        {"6/8", {6, 8}, 0, 0, {{0, 1}, {1.5, 2}}, 3},
        {"5/8", {5, 8}, 0, 0, {{0, 1}, {0.5, 2}, {1, 3}, {1.5, 4}, {2, 5}}, 2.5},
        {"quarter pick-up", {4, 4}, 1, 0, {{0, 1}, {1, 2}, {2, 3}}, 3},
        {"three-quarter pick-up", {4, 4}, 3, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}}, 5},
        {"pick-up of 2.5", {4, 4}, 2.5, 0, {{0, 1}, {1, 2}}, 1.5},
        {"pick-up, 5e-10 late", {4, 4}, 1, 5e-10, {{0, 1}, {1, 2}, {2, 3}}, 3},
        {"pick-up, later start", {4, 4}, 1, 0.5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 4},
        {"pick-up, start not a number", {4, 4}, 1, std::nan(""), {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 4},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale k = kappale({"c8", "c8"}, Kappalelaji::sarvu, t.tahtilaji, t.kohotahti);
        const Aikajana::Esisyöttö e = minuutissa60(k).esisyöttö(t.alku);
        EXPECT_EQ(e.naksut, t.naksut);
        EXPECT_DOUBLE_EQ(e.kesto, t.kesto);
    }
    // Built from a later bar, the pick-up is not in front: a full count-in.
    const Kappale k = kappale({"c4", "c1"}, Kappalelaji::sarvu, {4, 4}, 1);
    EXPECT_EQ(minuutissa60(k, {.alkaen = 1}).esisyöttö(0).kesto, 4);
}

TEST(Esisyotto, SoivaLoppuosa)
{
    // A whole note in bar 0, two halves in bar 1, with a chord in each bar.
    Kappale k = kappale({"c1", "d2 e2"});
    k.tahdit[0].soinnut = {sointu(0, "C")};
    k.tahdit[1].soinnut = {sointu(0, "G")};
    const Aikajana a = minuutissa60(k);

    // 0.25 s of the whole note left: it sounds again at once; 0.125 s: it does not.
    const Aikajana lähes = a.soivaLoppuosa(3.75, false);
    EXPECT_EQ(ajat(lähes.sävelet), (std::vector<std::pair<double, double>>{{0, 0.25}, {0.25, 2}, {2.25, 2}}));
    EXPECT_EQ(lähes.kokonaiskesto, 4.25);
    EXPECT_EQ(lähes.sävelet.at(0).midi, 60);
    EXPECT_EQ(ajat(lähes.soinnut), (std::vector<std::pair<double, double>>{{0, 0.25}, {0.25, 4}}));
    const Aikajana ohi = a.soivaLoppuosa(3.875, false);
    EXPECT_EQ(ohi.sävelet.size(), 2);
    EXPECT_EQ(ohi.sävelet.at(0).midi, 62);

    // From 0 without count-in: every sound in place, nothing else carried.
    const Aikajana alusta = a.soivaLoppuosa(0, false);
    EXPECT_EQ(alusta.sävelet, a.sävelet);
    EXPECT_EQ(alusta.soinnut, a.soinnut);
    EXPECT_EQ(alusta.kokonaiskesto, 8);
    EXPECT_TRUE(alusta.paikat.isEmpty());
    EXPECT_TRUE(alusta.tahtienAlut().isEmpty());
    EXPECT_TRUE(alusta.sointuvaihdot.isEmpty());
    EXPECT_TRUE(alusta.säestysiskut.isEmpty());
    EXPECT_FALSE(alusta.tahti(1));
    EXPECT_EQ(alusta.tempo(), 60);
    EXPECT_EQ(alusta.esisyötönKesto(), 4);

    // With a count-in of one bar (4 s) from 4 s: d comes at 4 s.
    const Aikajana laskien = a.soivaLoppuosa(4, true);
    EXPECT_EQ(ajat(laskien.sävelet), (std::vector<std::pair<double, double>>{{4, 2}, {6, 2}}));
    EXPECT_EQ(laskien.naksut.size(), 4);
    EXPECT_EQ(laskien.kokonaiskesto, 8);

    // After the end: only the count-in.
    const Aikajana lopun = a.soivaLoppuosa(20, true);
    EXPECT_TRUE(lopun.sävelet.isEmpty());
    EXPECT_TRUE(lopun.soinnut.isEmpty());
    EXPECT_EQ(lopun.kokonaiskesto, 4);
}

TEST(Esisyotto, KohotahdinLoppuosaKantaaKohotahdin)
{
    // A partial timeline keeps the pick-up, so its own count-in knows it.
    const Kappale k = kappale({"g4", "c1"}, Kappalelaji::sarvu, {4, 4}, 1);
    const Aikajana osa = minuutissa60(k).soivaLoppuosa(0, true);
    EXPECT_EQ(osa.naksut.size(), 3);
    EXPECT_EQ(osa.kokonaiskesto, 3 + 5);
    EXPECT_EQ(osa.sävelet.at(0).alku, 3);
    EXPECT_EQ(osa.esisyöttö(0).kesto, 3);
}
