/*
 * Checks the geometry of a drawn note and the painting built on it. A Sävelgeometria is computed
 * from a note, its slot's x and width and the lane's top, and the figure, tail, arrow and outline
 * path follow from these. Exact numbers are tested first, then images painted at 4 pixels per unit
 * are sampled. Many of the numbers start from a quarter note in a slot 34 wide at x 0, whose
 * figure is 24 by 24 with its centre at (15.5, 21).
 */
#include "SarvuPiirto/piirto/savelgeometria.h"
#include "SarvuPiirto/piirto/varit.h"
#include "piirtotesti.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using piirtotesti::nuotti;

namespace {

// Leaves the note name at its default, as size, shape and position are tested without it. The
// painting test sets a name itself, for the colour.
Sävel sävel(Kesto kesto, bool piste = false, std::optional<Etumerkki> etumerkki = std::nullopt,
            Oktaavi oktaavi = Oktaavi::yksiviivainen)
{
    Sävel s;
    s.kesto = kesto;
    s.pisteellinen = piste;
    s.etumerkki = etumerkki;
    s.oktaavi = oktaavi;
    return s;
}

} // namespace

TEST(Savelgeometria, LeveydetKeskipisteetJaHannat)
{
    const Sävelgeometria neljäsosa(sävel(Kesto::neljäsosa), 0, 34, 0);
    EXPECT_EQ(neljäsosa.leveys, 24);
    EXPECT_EQ(neljäsosa.korkeus, 24);
    // The slot less 3 leaves 31. The figure stops at 24 and stands in the middle of that room, at
    // 31 / 2 = 15.5.
    EXPECT_EQ(neljäsosa.keskipiste, QPointF(15.5, 21));
    EXPECT_FALSE(neljäsosa.häntä);
    EXPECT_FALSE(neljäsosa.nuoli);

    const Sävelgeometria kahdeksasosa(sävel(Kesto::kahdeksasosa), 0, 17, 0);
    // A slot of 17 less 3 leaves 14, too little for 24, so the figure shrinks to 14 and its centre
    // is at 7.
    EXPECT_EQ(kahdeksasosa.leveys, 14);
    EXPECT_EQ(kahdeksasosa.keskipiste.x(), 7);

    const Sävelgeometria koko(sävel(Kesto::koko), 0, 136, 0);
    EXPECT_EQ(koko.leveys, 24);
    // A note with a tail has its figure at the slot's start, so the centre is at 24 / 2 = 12.
    EXPECT_EQ(koko.keskipiste.x(), 12);
    ASSERT_TRUE(koko.häntä);
    // The tail runs from the figure's centre to 2 before the slot's end: 136 - 2 - 12 = 122. Its
    // height of 11 is split evenly about the centre line, so it starts at 21 - 5.5 = 15.5. The
    // dotted half below follows the same rule, 102 - 2 - 12 = 88.
    EXPECT_EQ(*koko.häntä, QRectF(12, 15.5, 122, 11));
    EXPECT_EQ(koko.häntä->right(), 134);

    const Sävelgeometria pisteellinen(sävel(Kesto::puoli, true), 0, 102, 0);
    ASSERT_TRUE(pisteellinen.häntä);
    EXPECT_EQ(pisteellinen.häntä->width(), 88);

    // The lane's top moves everything down; a slot's x moves it right.
    const Sävelgeometria siirretty(sävel(Kesto::neljäsosa), 10, 34, 42);
    EXPECT_EQ(siirretty.keskipiste, QPointF(25.5, 63));
}

TEST(Savelgeometria, KapeaPaikkaEiAnnaNegatiivistaLeveytta)
{
    // None of these widths is more than the 3 taken off a slot, so the remainder would be zero or
    // negative. It must be held at 0, with the figure's centre at the slot's start.
    for (const double leveys : {0.0, 1.0, 2.9, 3.0}) {
        const Sävelgeometria g(sävel(Kesto::neljäsosa), 5, leveys, 0);
        EXPECT_EQ(g.leveys, 0) << leveys;
        EXPECT_EQ(g.keskipiste.x(), 5) << leveys;
        const Sävelgeometria h(sävel(Kesto::puoli), 5, leveys, 0);
        EXPECT_EQ(h.leveys, 0) << leveys;
        EXPECT_GE(h.häntä->width(), 0) << leveys;
        const Napautusalue tauko = napautusalue(piirtotesti::tauko(), 5, leveys);
        // A rest with no width can still be tapped, 2 to either side of x: 5 - 2 = 3 and 5 + 2 =
        // 7.
        EXPECT_EQ(tauko, (Napautusalue{3, 7})) << leveys;
        EXPECT_EQ(taukolaatikko(5, leveys, 0).width(), 0) << leveys;
    }
}

TEST(Savelgeometria, MuotoTuleeOktaavista)
{
    const std::pair<Oktaavi, Muoto> parit[] = {{Oktaavi::iso, Muoto::risti},
                                               {Oktaavi::pieni, Muoto::neliö},
                                               {Oktaavi::yksiviivainen, Muoto::ympyrä},
                                               {Oktaavi::kaksiviivainen, Muoto::kolmio},
                                               {Oktaavi::kolmiviivainen, Muoto::vinoneliö}};
    for (const auto& [oktaavi, muoto] : parit)
        EXPECT_EQ(Sävelgeometria(sävel(Kesto::neljäsosa, false, std::nullopt, oktaavi), 0, 34, 0).muoto, muoto);
}

TEST(Savelgeometria, EtumerkkinuoletNousevatKeskipisteesta)
{
    const Sävelgeometria ylennetty(sävel(Kesto::neljäsosa, false, Etumerkki::ylennys), 0, 34, 0);
    ASSERT_TRUE(ylennetty.nuoli);
    const Sävelgeometria::Nuoli& n = *ylennetty.nuoli;
    EXPECT_EQ(n.alku, QPointF(15.5, 21));
    // The tip lies 11.4 to the right of the centre and 19 above it: 15.5 + 11.4 = 26.9 and 21 - 19
    // = 2. The hypotenuse of these is the 22.16 checked below.
    EXPECT_NEAR(n.kärki.x(), 26.9, 1e-9);
    EXPECT_NEAR(n.kärki.y(), 2, 1e-9);
    EXPECT_NEAR(std::hypot(n.kärki.x() - n.alku.x(), n.kärki.y() - n.alku.y()), 22.16, 0.01);
    ASSERT_EQ(n.kärkikolmio.size(), 3);
    EXPECT_EQ(n.kärkikolmio.at(0), n.kärki);
    // The two base corners lie 0.6 × 6 to either side of the shaft, 6 below the tip.
    const QPointF a = n.kärkikolmio.at(1), b = n.kärkikolmio.at(2);
    // Going 6 back from the tip along the shaft gives about (23.81, 7.15). The corners are 3.6
    // away from there at right angles, which is (3.09, 1.85), so they fall at (26.90, 9.00) and
    // (20.73, 5.29).
    EXPECT_NEAR(a.x(), 26.9, 0.01);
    EXPECT_NEAR(a.y(), 9.0, 0.1);
    EXPECT_NEAR(b.x(), 20.73, 0.01);
    EXPECT_NEAR(b.y(), 5.29, 0.01);

    const Sävelgeometria alennettu(sävel(Kesto::neljäsosa, false, Etumerkki::alennus), 0, 34, 0);
    // A flat mirrors the arrow about the centre, 15.5 - 11.4 = 4.1, and keeps the tip's height.
    EXPECT_NEAR(alennettu.nuoli->kärki.x(), 4.1, 1e-9);
    EXPECT_NEAR(alennettu.nuoli->kärki.y(), 2, 1e-9);

    // The smaller arrows keep the slant of the large one, 0.6 across for each 1 up: 4.2 by 7 here
    // and 4.8 by 8 for the flat below.
    const Sävelgeometria::Nuoli pohja = pohjasävelenNuoli(Etumerkki::ylennys, QRectF(0, 6, 60, 18), 40);
    EXPECT_EQ(pohja.alku, QPointF(12, 8));
    EXPECT_NEAR(pohja.kärki.x(), 16.2, 1e-9);
    EXPECT_NEAR(pohja.kärki.y(), 1, 1e-9);
    const Sävelgeometria::Nuoli poikkeus = poikkeussävelenNuoli(Etumerkki::alennus, QPointF(4, 10));
    EXPECT_NEAR(poikkeus.kärki.x(), 4 - 4.8, 1e-9);
    EXPECT_NEAR(poikkeus.kärki.y(), 2, 1e-9);
}

TEST(Savelgeometria, TaukolaatikkoJaNapautusalueet)
{
    EXPECT_EQ(taukolaatikko(0, 34, 0), QRectF(0, 14, 31, 14));
    // The area reaches 2 beyond a width of 24 at the slot's start, from -2 to 26, and does not
    // follow the rest's box, which is 31 wide.
    EXPECT_EQ(napautusalue(piirtotesti::tauko(), 0, 34), (Napautusalue{-2, 26}));
    // A quarter note's area is centred like its figure: 15.5 less and plus 14, which is half of 24
    // and the margin of 2.
    EXPECT_EQ(napautusalue(nuotti(Sävelnimi::c), 0, 34), (Napautusalue{1.5, 29.5}));
    // A half note's figure sits at the slot's start; its tail is not a hit.
    EXPECT_EQ(napautusalue(nuotti(Sävelnimi::c, Kesto::puoli), 0, 68), (Napautusalue{-2, 26}));
    EXPECT_TRUE(napautusalue(nuotti(Sävelnimi::c), 0, 34).sisältää(29.5));
    EXPECT_FALSE(napautusalue(nuotti(Sävelnimi::c), 0, 34).sisältää(29.6));
}

TEST(Savelgeometria, YhtasuuruusVertaaNuolenKarjen)
{
    const Sävelgeometria a(sävel(Kesto::neljäsosa, false, Etumerkki::ylennys), 0, 34, 0);
    Sävelgeometria b = a;
    EXPECT_EQ(a, b);
    // A thousandth on one corner of the arrowhead must be noticed, so the comparison has to reach
    // these points and not stop at size and centre.
    b.nuoli->kärkikolmio[2] += QPointF(0.001, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Sävelgeometria(sävel(Kesto::neljäsosa), 0, 34, 0), Sävelgeometria(sävel(Kesto::neljäsosa), 0, 34, 0));
}

TEST(Savelgeometria, Polut)
{
    Sävelgeometria g(sävel(Kesto::neljäsosa), 0, 34, 0);
    // Half of 24 off the centre gives the top left corner: 15.5 - 12 = 3.5 and 21 - 12 = 9.
    EXPECT_EQ(g.polku().boundingRect(), QRectF(3.5, 9, 24, 24));
    g.muoto = Muoto::kolmio;
    const QPainterPath kolmio = g.polku();
    EXPECT_TRUE(kolmio.contains(QPointF(15.5, 30)));
    EXPECT_FALSE(kolmio.contains(QPointF(5, 12))); // apex up: the top corners are outside
    g.muoto = Muoto::vinoneliö;
    // The point (5, 12) is inside the figure's bounds but near a corner, so it tells a diamond
    // from a square.
    EXPECT_FALSE(g.polku().contains(QPointF(5, 12)));
    EXPECT_TRUE(g.polku().contains(QPointF(15.5, 21)));
    g.muoto = Muoto::risti;
    // Each diagonal is one move and one line, and a closed shape would need more elements.
    EXPECT_EQ(g.polku().elementCount(), 4); // two open diagonals
}

TEST(Savelgeometria, PiirtaaHannanKuvionJaNuolen)
{
    // A whole d (brown) of the small octave (a square) with a sharp, at 4× for clear pixels.
    const Sävel s = [] {
        Sävel s = sävel(Kesto::koko, false, Etumerkki::ylennys, Oktaavi::pieni);
        s.sävelnimi = Sävelnimi::d;
        return s;
    }();
    // The sampled points follow from the geometry: the square covers 0 to 24 across and 9 to 33
    // down, and the tail covers 15.5 to 26.5 down and ends at 134.
    const QImage kuva = piirtotesti::kuva(QSizeF(140, 44), [&](QPainter& p) { piirräSävel(s, 0, 136, 0, p); }, 4);
    // Used to find the arrow. Four fifths of the way from (12, 21) to (23.4, 2) is about (21.1,
    // 5.8), clear of the square's top at 9.
    const Sävelgeometria g(s, 0, 136, 0);
    const QColor ruskea = color(Sävelnimi::d);
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(6, 30), 4), ruskea)); // inside the square
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(100, 21), 4), ruskea)); // the tail
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(100, 30), 4), Qt::white)); // below the tail
    EXPECT_TRUE(piirtotesti::lähellä(piirtotesti::väri(kuva, QPointF(135, 21), 4), Qt::white)); // past its end
    // The arrow is black along its shaft, above the figure.
    EXPECT_LT(piirtotesti::väri(kuva, (g.nuoli->alku * 0.2 + g.nuoli->kärki * 0.8), 4).lightness(), 60);
}

// A cross (the lowest octave: a drum track's hi-hat) is drawn whole inside
// its box, its round-capped strokes included, and no smaller than its room
// needs: in the box style within the event box less 1 at the sides, freely
// within its slot. Painted without any clip, no pixel leaves the room.
TEST(Savelgeometria, RistiPiirtyyKokonaanLaatikkoonsa)
{
    struct Tapaus {
        Kesto kesto;
        bool piste;
        double leveys; // the slot
    };
    // The slots go from 158 down to 4, where 1 is left for the figure, so ample, tight and almost
    // no room are all tried.
    const Tapaus tapaukset[] = {
        {Kesto::kahdeksasosa, false, 19.75}, {Kesto::kahdeksasosa, false, 12}, {Kesto::kahdeksasosa, true, 29.6},
        {Kesto::neljäsosa, false, 18},       {Kesto::neljäsosa, false, 39.5}, {Kesto::neljäsosa, false, 34},
        {Kesto::puoli, false, 79},           {Kesto::koko, false, 158},        {Kesto::kahdeksasosa, false, 4},
    };
    // Turns the cross's lines into the outline that a round-capped pen covers, so the bounds
    // include the half stroke beyond the line ends.
    QPainterPathStroker kynä;
    kynä.setWidth(ristinViiva);
    kynä.setCapStyle(Qt::RoundCap);
    for (const Tapaus& t : tapaukset)
        for (const bool laatikoissa : {true, false}) {
            SCOPED_TRACE(std::to_string(int(t.kesto)) + (t.piste ? "." : "") + " / " + std::to_string(t.leveys) +
                         (laatikoissa ? " laatikot" : " vapaa"));
            // Starting at 10 leaves white paper on the left, and the image goes on for 10 past the
            // slot, so ink that strays sideways is still seen.
            const double x = 10;
            const Sävel s = sävel(t.kesto, t.piste, std::nullopt, Oktaavi::iso);
            const Sävelgeometria g(s, x, t.leveys, 0);
            ASSERT_EQ(g.muoto, Muoto::risti);
            // For the slot of 79 the box runs from 8.5 to 86 and the room within it from 9.5 to
            // 85. Without boxes the room is 8.5 to 87.5 and the full 42 high.
            const QRectF tila = laatikoissa ? QRectF(x - 1.5, 2, std::max(0.0, t.leveys - 1.5), 38).adjusted(1, 0, -1, 0)
                                            : QRectF(x - 1.5, 0, t.leveys, 42);
            const QRectF viivat = kynä.createStroke(ristinViivat(g, tila)).boundingRect();
            if (g.leveys >= ristinViiva) { // a narrower room trims the stroke itself
                // The stroker draws a round cap as a polygon a hair outside its circle.
                constexpr double hius = 0.01;
                EXPECT_GE(viivat.left(), tila.left() - hius);
                EXPECT_LE(viivat.right(), tila.right() + hius);
                EXPECT_GE(viivat.top(), tila.top() - hius);
                EXPECT_LE(viivat.bottom(), tila.bottom() + hius);
                // As wide as the figure wherever the room allows, at most 1 less.
                EXPECT_GE(viivat.width(), g.leveys - 1 - 1e-6) << g.leveys;
            }

            const QImage kuva = piirtotesti::kuva(
                QSizeF(x + t.leveys + 10, 44),
                [&](QPainter& p) { piirräSävel(s, x, t.leveys, 0, p, laatikoissa ? std::optional(tila) : std::nullopt); },
                4);
            // Counts inked pixels outside the room. (px + 0.5) / 4 is a pixel's centre in drawing
            // units, and the room is widened by 0.25, one pixel at this scale, so that smoothed
            // edges are not counted.
            int ulkona = 0;
            for (int py = 0; py < kuva.height(); ++py)
                for (int px = 0; px < kuva.width(); ++px)
                    if (!piirtotesti::lähellä(QColor(kuva.pixel(px, py)), Qt::white, 8)
                        && !tila.adjusted(-0.25, -0.25, 0.25, 0.25).contains(QPointF((px + 0.5) / 4, (py + 0.5) / 4)))
                        ++ulkona;
            EXPECT_EQ(ulkona, 0);
        }
}
