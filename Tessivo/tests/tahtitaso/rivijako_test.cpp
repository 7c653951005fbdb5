#include "Tessivo/tahtitaso/rivijako.h"

#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

// Eight bars laid out two to a line.
const QList<QList<int>> sivunRivit{{0, 1}, {2, 3}, {4, 5}, {6, 7}};

struct Raahaus {
    Kappale kappale = numeroidut(8);
    Rivijakoraahaus raahaus;
    QList<QList<int>> kirjoitukset; // the lines after each write

    explicit Raahaus(int tahti) { raahaus = Rivijakoraahaus{.tahti = tahti, .rivinKorkeus = 100}; }
    void liiku(double dx, double dy)
    {
        raahaus.liikkui(kappale, QPointF(dx, dy), sivunRivit,
                        [this](const Kappale& k) { kirjoitukset.append(rivinvaihdot(k)); });
    }
    void päästä()
    {
        raahaus.päättyi(kappale, [this](const Kappale& k) { kirjoitukset.append(rivinvaihdot(k)); });
    }
    QList<QList<int>> rivit() const { return nykyisetRivit(kappale, sivunRivit); }
};

} // namespace

TEST(Rivijako, NykyisetRivitSivultaTaiOmistaVaihdoista)
{
    Kappale k = numeroidut(5);
    const QList<QList<int>> sivu{{0, 1}, {2, 3}, {4}};
    EXPECT_EQ(nykyisetRivit(k, sivu), sivu);
    // A bar in no line of the layout ends no line.
    EXPECT_EQ(nykyisetRivit(k, {{0, 1}, {4}}), (QList<QList<int>>{{0, 1}, {2, 3, 4}}));
    k.tahdit[2].rivinvaihto = true;
    EXPECT_EQ(nykyisetRivit(k, sivu), (QList<QList<int>>{{0, 1, 2}, {3, 4}}));
    EXPECT_TRUE(päättääRivin(k, 2));
    EXPECT_FALSE(päättääRivin(k, 1));
    EXPECT_FALSE(päättääRivin(k, 9));
    EXPECT_FALSE(päättääRivin(k, -1));
    EXPECT_TRUE(nykyisetRivit(numeroidut(0), sivu).isEmpty());
}

TEST(Rivijako, RaahausSiirtaaRivinKerrallaanPyoristaen)
{
    struct Tapaus {
        double dy;
        int siirretty;
        int kirjoituksia;
    };
    const Tapaus tapaukset[] = {{149, 1, 1}, {150, 2, 2}, {-150, -1, 1}, {40, 0, 0}, {-49.9, 0, 0}, {-50, -1, 1}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.dy);
        Raahaus r(3); // bar 3 ends the second line
        r.liiku(0, t.dy);
        EXPECT_TRUE(r.raahaus.raahataan);
        EXPECT_EQ(r.raahaus.siirretty, t.siirretty); // the first line cannot move up: −150 stops after one
        EXPECT_EQ(r.kirjoitukset.size(), t.kirjoituksia);
    }
    Raahaus alas(3);
    alas.liiku(0, 150);
    const QList<QList<int>> odotettu{{0, 1}, {2}, {3, 4, 5, 6, 7}};
    EXPECT_EQ(alas.rivit(), odotettu);
}

TEST(Rivijako, EdestakainenRaahausKirjoittaaJokaisenRivinylityksen)
{
    Raahaus r(2);
    r.liiku(0, 200);
    r.liiku(0, 100);
    EXPECT_EQ(r.kirjoitukset.size(), 3); // two lines down, one back up
    EXPECT_EQ(r.raahaus.siirretty, 1);
    // Back near the start: bar 2 now opens no line of its own above it, so
    // the move up changes nothing, writes nothing and leaves the count.
    r.liiku(0, 3);
    EXPECT_EQ(r.kirjoitukset.size(), 3);
    EXPECT_EQ(r.raahaus.siirretty, 1);
    r.päästä(); // the end of a drag is no tap
    EXPECT_EQ(r.kirjoitukset.size(), 3);
    EXPECT_EQ(r.raahaus.siirretty, 0);
    EXPECT_FALSE(r.raahaus.raahataan);
}

TEST(Rivijako, NapautusVaihtaaRivinvaihdonKuudenPisteenSisalla)
{
    Raahaus r(4);
    r.liiku(6, 0); // exactly 6 points: still a tap
    r.liiku(0, -6);
    EXPECT_FALSE(r.raahaus.raahataan);
    r.päästä();
    EXPECT_EQ(rivinvaihdot(r.kappale), QList<int>{4});
    Raahaus uudelleen(4);
    uudelleen.kappale = r.kappale;
    uudelleen.päästä();
    EXPECT_TRUE(rivinvaihdot(uudelleen.kappale).isEmpty());

    // The song's last bar never keeps a break.
    Raahaus viimeinen(7);
    viimeinen.päästä();
    EXPECT_TRUE(rivinvaihdot(viimeinen.kappale).isEmpty());
    EXPECT_TRUE(viimeinen.kirjoitukset.isEmpty());

    // Beyond 6 points and back: no tap.
    Raahaus takaisin(4);
    takaisin.liiku(0, 7);
    takaisin.liiku(0, 0);
    takaisin.päästä();
    EXPECT_TRUE(takaisin.kirjoitukset.isEmpty());
}

TEST(Rivijako, RikkinainenSiirtymaTaiRivinKorkeusEiSiirra)
{
    Raahaus r(3);
    r.liiku(std::nan(""), 500);
    EXPECT_FALSE(r.raahaus.raahataan);
    r.raahaus.rivinKorkeus = 0;
    r.liiku(0, 500);
    EXPECT_TRUE(r.kirjoitukset.isEmpty());
    r.raahaus.rivinKorkeus = 1e-300;
    r.liiku(0, 1e300); // clamped: at most one move per bar
    EXPECT_LE(r.kirjoitukset.size(), 8);
}
