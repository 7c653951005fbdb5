// The recording buffer: key messages in clock seconds become presses in
// quarter notes, and the take ends after two silent bars or 128 bars.

#include "aikajanatesti.h"

#include "SarvuYdin/aikajana/nauhoite.h"

#include <limits>

using Rytmikvantisointi::Painallus;

TEST(Nauhoite, PainalluksetNeljasosina)
{
    // 120 quarter notes per minute, the first bar starting at 10 s.
    Nauhoite n(10, 120, {4, 4});
    EXPECT_EQ(n.neljäsosina(11), 2);
    n.käsittele(MidiViesti::alas(60), 9.5);
    n.käsittele(MidiViesti::ylös(60), 11);
    EXPECT_EQ(n.valmiit(), (QList<Painallus>{{-1, 2, 60}}));
    EXPECT_EQ(n.viimeisin(), 11);

    // A release of a key that is not held changes nothing at all.
    n.käsittele(MidiViesti::ylös(64), 12.5);
    EXPECT_EQ(n.valmiit().size(), 1);
    EXPECT_EQ(n.viimeisin(), 11);
    // Neither does a time that is not a number.
    n.käsittele(MidiViesti::alas(64), std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(n.painetut().isEmpty());

    // A held key ends at the time asked, without changing the buffer.
    n.käsittele(MidiViesti::alas(67), 12);
    EXPECT_EQ(n.keskeneräiset(13), (QList<Painallus>{{-1, 2, 60}, {4, 6, 67}}));
    EXPECT_EQ(n.keskeneräiset(14), (QList<Painallus>{{-1, 2, 60}, {4, 8, 67}}));
    EXPECT_EQ(n.päätä(14), n.keskeneräiset(14));
    // A time before the press gives a press of no length.
    EXPECT_EQ(n.keskeneräiset(11).last(), (Painallus{4, 4, 67}));
    EXPECT_EQ(n.valmiit().size(), 1);
    EXPECT_EQ(n.painetut().size(), 1);
}

TEST(Nauhoite, KaksiPainallustaIlmanNostoa)
{
    Nauhoite n(0, 60, {4, 4});
    n.käsittele(MidiViesti::alas(62), 1);
    n.käsittele(MidiViesti::alas(62), 2);
    n.käsittele(MidiViesti::ylös(62), 3);
    EXPECT_EQ(n.valmiit(), (QList<Painallus>{{1, 2, 62}, {2, 3, 62}}));
    EXPECT_TRUE(n.painetut().isEmpty());
    // Equal starts: finished presses first, then held keys in key order.
    Nauhoite m(0, 60, {4, 4});
    m.käsittele(MidiViesti::alas(72), 1);
    m.käsittele(MidiViesti::alas(60), 1);
    m.käsittele(MidiViesti::alas(64), 1);
    m.käsittele(MidiViesti::ylös(64), 2);
    EXPECT_EQ(m.keskeneräiset(3), (QList<Painallus>{{1, 2, 64}, {1, 3, 60}, {1, 3, 72}}));
}

TEST(Nauhoite, HiljaisuusJaPituus)
{
    // 4/4 at 120: a bar lasts 2 s.
    const double alku = 100;
    Nauhoite n(alku, 120, {4, 4});
    EXPECT_FALSE(n.hiljaisuusTäynnä(alku + 4 - 1e-8));
    EXPECT_TRUE(n.hiljaisuusTäynnä(alku + 4 - 5e-10));
    // A press during the count-in does not move silence before the start.
    n.käsittele(MidiViesti::alas(60), alku - 1);
    EXPECT_FALSE(n.hiljaisuusTäynnä(alku + 10));
    n.käsittele(MidiViesti::ylös(60), alku - 0.5);
    EXPECT_TRUE(n.hiljaisuusTäynnä(alku + 4));
    n.käsittele(MidiViesti::alas(60), alku + 2);
    n.käsittele(MidiViesti::ylös(60), alku + 3);
    EXPECT_FALSE(n.hiljaisuusTäynnä(alku + 6.9));
    EXPECT_TRUE(n.hiljaisuusTäynnä(alku + 7));

    EXPECT_FALSE(n.täynnä(alku + 256 - 1e-8));
    EXPECT_TRUE(n.täynnä(alku + 256));
    EXPECT_EQ(Nauhoite::enimmäistahdit, 128);
    EXPECT_EQ(Nauhoite::hiljaisetTahdit, 2);
}
