// The selected-note overlay: the length a handle drag snaps to (ties to the
// shorter), the adjustable action's steps, a zero width, the names of
// lengths, and the edits with the entry settings.

#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "Tessivo/tahtitaso/savelvalintakerros.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

using namespace muokkaustesti;

// Builds an overlay for the first event of bar 0. The event text sets the current length and
// leveys is its width before scaling, so together they tell how much width one unit of length
// takes.
Savelvalintakerros valinta(const char* tapahtuma, double leveys, double m = 1)
{
    Tahtiasettelu::Paikka p;
    p.indeksi = 0;
    p.tapahtuma = muokkaustesti::tapahtuma(QString::fromUtf8(tapahtuma));
    p.x = 10;
    p.leveys = leveys;
    return Savelvalintakerros{.tahti = 0, .paikka = p, .raitaY = 0, .mittakaava = m};
}

const Pituus neljäsosa{Kesto::neljäsosa, false};

// A drag changes the width, and the new width is matched to the nearest allowed length. A quarter
// 20 wide puts the dotted quarter at 30 and the midpoint at 25: a drag of 5 hits the tie and stays
// a quarter, while 6 gives the dotted one.
TEST(Savelvalintakerros, KahvanVetoNapsahtaaSallittuunPituuteen)
{
    struct Tapaus {
        const char* nimi;
        const char* tapahtuma;
        double leveys;
        double m;
        // Drag distance on the scaled view: 12 at scale 2 counts as 6.
        double d;
        Pituus odotettu;
    };
    const std::vector<Tapaus> tapaukset = {
        {"keskikohta antaa lyhyemmän", "c4", 20, 1, 5, neljäsosa},
        {"hieman yli keskikohdan", "c4", 20, 1, 6, {Kesto::neljäsosa, true}},
        {"mittakaava jakaa vedon", "c4", 20, 2, 12, {Kesto::neljäsosa, true}},
        {"kauas vasemmalle", "c4", 20, 1, -1000, {Kesto::kahdeksasosa, false}},
        {"kauas oikealle", "c4", 20, 1, 1000, {Kesto::koko, false}},
        {"tauko kuin sävel", "r2", 40, 1, -20, neljäsosa},
        {"pisteellinen kokonuotti, L = 6", "c1.", 60, 1, -20, {Kesto::koko, false}},
        {"paluu omaan pituuteen", "c4", 20, 1, 1, neljäsosa},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const std::optional<Pituus> p = valinta(t.tapahtuma, t.leveys, t.m).vedetty(t.d);
        ASSERT_TRUE(p);
        EXPECT_EQ(*p, t.odotettu);
    }
}

// Width and scale both act as divisors, so a zero in either, or a drag that is not a number, must
// give no length instead of a meaningless one.
TEST(Savelvalintakerros, NollaleveysEiAnnaPituutta)
{
    EXPECT_FALSE(valinta("c4", 0).vedetty(10));
    EXPECT_FALSE(valinta("c4", 20).vedetty(std::nan("")));
    EXPECT_FALSE(valinta("c4", 20, 0).vedetty(5));
    EXPECT_EQ(valinta("c4", 0).esikatselu(neljäsosa).width(), 0);
}

TEST(Savelvalintakerros, SäätöAskeltaaSallittujaPituuksia)
{
    EXPECT_EQ(valinta("c4", 20).säädetty(1), (Pituus{Kesto::neljäsosa, true}));
    EXPECT_EQ(valinta("c4", 20).säädetty(-1), (Pituus{Kesto::kahdeksasosa, true}));
    // The plain whole and the eighth are the ends of the range. A dotted whole is not among the
    // allowed lengths, so it has no neighbour to step to, even downwards.
    EXPECT_FALSE(valinta("c1", 80).säädetty(1));
    EXPECT_FALSE(valinta("c8", 10).säädetty(-1));
    EXPECT_FALSE(valinta("c1.", 80).säädetty(-1));
}

TEST(Savelvalintakerros, PituudenNimi)
{
    EXPECT_EQ(pituudenNimi(neljäsosa), QStringLiteral("Neljäsosa"));
    EXPECT_EQ(pituudenNimi({Kesto::neljäsosa, true}), QStringLiteral("Pisteellinen neljäsosa"));
}

TEST(Savelvalintakerros, PituusJaSäätöMuokkaavatRaitaa)
{
    Kappale k = kappale({"c4 r4 r2"});
    Muokkaustila tila;
    // The longer note takes its time from the rest after it, so the bar stays full: c4 r4 becomes
    // c2.
    valinta("c4", 20).asetaPituus({Kesto::puoli, false}, k, tila);
    EXPECT_EQ(kuvaus(k).at(0), "c2 r2");
    EXPECT_EQ(tila.asetukset.kesto, Kesto::puoli);
    // The overlay carries its own copy of the event, so after the edit a new one is built for the
    // half note.
    Savelvalintakerros v = valinta("c2", 40);
    v.säädäPituutta(-1, k, tila);
    EXPECT_EQ(kuvaus(k).at(0), "c4. r8 r2");
    // Stepping shortened the note to a dotted quarter, yet the entry duration is still the half
    // set by asetaPituus.
    EXPECT_EQ(tila.asetukset.kesto, Kesto::puoli);

    // On an extra track the edit goes to that track.
    Kappale raidat = kappale({"c4 d4 e4 f4"});
    raidat.raidat = QList<Raitatieto>{{QStringLiteral("A"), {}, {}}, {QStringLiteral("B"), {}, {}}};
    // The first extra list is track 1; track 0 is the bar's own events.
    raidat.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("g2 r2")};
    raidat.normalisoiRaidat();
    Muokkaustila toinen;
    toinen.raita = 1;
    valinta("g2", 40).asetaPituus({Kesto::koko, false}, raidat, toinen);
    EXPECT_EQ(kuvaus(raidat.tahdit.at(0).tapahtumatRaidalla(1)), "g1");
    EXPECT_EQ(kuvaus(raidat).at(0), "c4 d4 e4 f4");

    // A tap leaves no note selected and puts the cursor just after this one, at index 1.
    valinta("c4", 20).napautettu(tila);
    EXPECT_FALSE(tila.valittu);
    EXPECT_EQ(tila.kohdistin, (Kohdistin{0, 1}));
}

} // namespace

// The label stands above the lane where there is room, under it where the
// layer ends above, and within the layer sideways.
TEST(Savelvalintakerros, NimilappuPysyyNakyvissa)
{
    Savelvalintakerros v;
    v.paikka.x = 10;
    v.paikka.leveys = 20;
    v.raitaY = 30;
    v.mittakaava = 2;
    const QSizeF koko(50, 16);
    struct Rivi {
        const char* nimi;
        QRectF näkyvä;
        QPointF kulma;
    };
    // At scale 2 the note starts at x 20 and the lane at y 60. A label 16 high with a gap of 2
    // therefore begins at 42. When the visible area starts at 50 that does not fit, and the label
    // goes below. On the right the area ends at 60, so a label 50 wide is pushed back to x 10.
    const Rivi rivit[] = {
        {"tilaa yläpuolella", QRectF(-100, -100, 400, 400), QPointF(20, 42)},
        {"ensimmäinen rivi", QRectF(-100, 50, 400, 400), QPointF(20, 146)},
        {"oikea reuna", QRectF(-100, -100, 160, 400), QPointF(10, 42)},
        {"vasen reuna", QRectF(30, -100, 400, 400), QPointF(30, 42)},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        const QRectF lappu = v.nimilappu(koko, r.näkyvä);
        EXPECT_EQ(lappu.topLeft(), r.kulma);
        // The label is moved to fit, never shrunk.
        EXPECT_EQ(lappu.size(), koko);
    }
}
