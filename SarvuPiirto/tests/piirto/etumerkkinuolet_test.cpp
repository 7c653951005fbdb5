// Accidental arrows on short notes: whole with their heads, inside their own
// slot in both note styles, never reaching a neighbour, and visible on a
// figure of their own colour.

#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuPiirto/piirto/savelgeometria.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/malli/enumeraatiot.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

// Bars of eight eighths in every pitch, octave and accidental, and a bar of
// quarters and eighths mixed, with or without syllables.
Kappale kahdeksasosat(bool tavut)
{
    QList<Tahti> tahdit;
    for (const Etumerkki e : {Etumerkki::ylennys, Etumerkki::alennus})
        for (const Oktaavi o : kaikki<Oktaavi>()) {
            QList<Tapahtuma> tapahtumat;
            for (const Sävelnimi n : kaikki<Sävelnimi>())
                tapahtumat.append(nuotti(n, Kesto::kahdeksasosa, o, e,
                                         tavut ? std::optional<QString>(QStringLiteral("la")) : std::nullopt));
            tapahtumat.append(nuotti(Sävelnimi::g, Kesto::kahdeksasosa, o, e));
            tahdit.append(tahti(tapahtumat));
        }
    tahdit.append(tahti({nuotti(Sävelnimi::h, Kesto::kahdeksasosa, Oktaavi::yksiviivainen, Etumerkki::alennus),
                         nuotti(Sävelnimi::c, Kesto::kahdeksasosa, Oktaavi::kaksiviivainen, Etumerkki::ylennys),
                         nuotti(Sävelnimi::g, Kesto::neljäsosa, Oktaavi::pieni, Etumerkki::ylennys),
                         nuotti(Sävelnimi::a, Kesto::kahdeksasosa, Oktaavi::yksiviivainen, Etumerkki::alennus),
                         nuotti(Sävelnimi::e, Kesto::kahdeksasosa, Oktaavi::yksiviivainen, Etumerkki::alennus),
                         nuotti(Sävelnimi::d, Kesto::neljäsosa, Oktaavi::yksiviivainen, Etumerkki::alennus)}));
    return kappale(tahdit);
}

bool sisällä(const QRectF& alue, QPointF p)
{
    constexpr double e = 1e-9;
    return p.x() >= alue.left() - e && p.x() <= alue.right() + e && p.y() >= alue.top() - e
        && p.y() <= alue.bottom() + e;
}

double vasenReuna(const Sävelgeometria::Nuoli& n)
{
    double x = n.alku.x();
    for (const QPointF& p : n.kärkikolmio)
        x = std::min(x, p.x());
    return x;
}

double oikeaReuna(const Sävelgeometria::Nuoli& n)
{
    double x = n.alku.x();
    for (const QPointF& p : n.kärkikolmio)
        x = std::max(x, p.x());
    return x;
}

// The head's length along the shaft and its area.
double kärjenPituus(const Sävelgeometria::Nuoli& n)
{
    const QPointF kanta = (n.kärkikolmio.at(1) + n.kärkikolmio.at(2)) / 2;
    return std::hypot(n.kärki.x() - kanta.x(), n.kärki.y() - kanta.y());
}

double kärjenAla(const Sävelgeometria::Nuoli& n)
{
    const QPointF a = n.kärkikolmio.at(0), b = n.kärkikolmio.at(1), c = n.kärkikolmio.at(2);
    return std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
}

} // namespace

TEST(Etumerkkinuolet, KahdeksasosienNuoletKokonaisinaOmassaPaikassaan)
{
    TyhjatAsetukset asetukset;
    // Fitted and even lines at the page width, and even lines at a narrow
    // page, where eighths get slots of about 14.
    struct Tapaus {
        const char* nimi;
        double leveys;
        bool tasaiset;
        bool tavut;
    };
    const Tapaus tapaukset[] = {{"sovitetut", 680, false, false},
                                {"sovitetut tavuin", 680, false, true},
                                {"tasaiset", 680, true, false},
                                {"tasaiset kapea", 480, true, true}};
    int nuolia = 0;
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        const Sivuasettelu sivu(kahdeksasosat(tapaus.tavut), tapaus.leveys, Näkymä::melodia, leveysFontilla(),
                                {.tahtejaRivilla = 4, .tasaisetRivit = tapaus.tasaiset});
        for (const Tahtiasettelu& t : sivu.tahdit()) {
            std::optional<double> edellisenOikea;
            for (const Tahtiasettelu::Paikka& p : t.paikat) {
                ASSERT_GE(p.leveys, Mitat::pieninPaikka);
                const Sävel& s = *p.tapahtuma.sävel();
                SCOPED_TRACE(QStringLiteral("tahti %1, paikka %2 (x %3, leveys %4)")
                                 .arg(t.indeksi).arg(p.indeksi).arg(p.x).arg(p.leveys).toStdString());
                const Sävelgeometria g(s, p.x, p.leveys, 0);
                ASSERT_TRUE(g.nuoli);
                const Sävelgeometria::Nuoli& n = *g.nuoli;
                ++nuolia;
                // Whole: a head of three corners with a real length and area,
                // its tip at the shaft's end, on the accidental's side, upwards.
                ASSERT_EQ(n.kärkikolmio.size(), 3);
                EXPECT_EQ(n.kärkikolmio.at(0), n.kärki);
                EXPECT_EQ(n.alku, g.keskipiste);
                EXPECT_GE(kärjenPituus(n), 2.5);
                EXPECT_GT(kärjenAla(n), 2);
                EXPECT_GE(n.alku.y() - n.kärki.y(), 5);
                EXPECT_EQ(n.kärki.x() > n.alku.x(), s.etumerkki == Etumerkki::ylennys);
                // Inside the slot's arrow room, which lies inside the event box
                // of the box style (inset by the outline) and inside the slot.
                const QRectF tila = nuolenTila(p.x, p.leveys, 0);
                const QRectF laatikko(p.x - 1.5, 2, std::max(0.0, p.leveys - 1.5), 38);
                EXPECT_TRUE(laatikko.adjusted(2, 0, -2, 0).contains(tila));
                EXPECT_GE(tila.left(), p.x - 1.5);
                EXPECT_LE(tila.right(), p.x + p.leveys - 3);
                EXPECT_TRUE(sisällä(tila, n.alku));
                for (const QPointF& kulma : n.kärkikolmio)
                    EXPECT_TRUE(sisällä(tila, kulma)) << kulma.x() << ", " << kulma.y();
                // Never across the neighbour's arrow.
                if (edellisenOikea) {
                    EXPECT_LT(*edellisenOikea + 2, vasenReuna(n));
                }
                edellisenOikea = oikeaReuna(n);
            }
        }
    }
    EXPECT_EQ(nuolia, 4 * (10 * 8 + 6));
}

TEST(Etumerkkinuolet, TaysiNuoliKunSeMahtuu)
{
    // A quarter note's slot holds the full arrow, rise 19 and head 6.
    for (const Etumerkki e : {Etumerkki::ylennys, Etumerkki::alennus}) {
        const Sävel s = *nuotti(Sävelnimi::c, Kesto::neljäsosa, Oktaavi::yksiviivainen, e).sävel();
        const Sävelgeometria g(s, 0, 34, 0);
        EXPECT_EQ(*g.nuoli, etumerkkinuoli(e, g.keskipiste, 19, 6));
    }
    // An eighth in a slot of 17: shortened to the slot's room, the head less than the shaft.
    const Sävel kahdeksasosa = *nuotti(Sävelnimi::c, Kesto::kahdeksasosa, Oktaavi::yksiviivainen, Etumerkki::ylennys).sävel();
    const Sävelgeometria kapea(kahdeksasosa, 0, 17, 0);
    const double nousu = kapea.nuoli->alku.y() - kapea.nuoli->kärki.y();
    EXPECT_NEAR(kapea.nuoli->kärki.x(), nuolenTila(0, 17, 0).right(), 1e-9);
    EXPECT_LT(nousu, 19);
    EXPECT_GT(kärjenPituus(*kapea.nuoli) / nousu, 6.0 / 19);
    // The narrowest slot that the layout gives a note still has a whole arrow.
    for (const Etumerkki e : {Etumerkki::ylennys, Etumerkki::alennus}) {
        const Sävel s = *nuotti(Sävelnimi::g, Kesto::kahdeksasosa, Oktaavi::yksiviivainen, e).sävel();
        const Sävelgeometria g(s, 0, Mitat::pieninPaikka, 0);
        EXPECT_GE(kärjenPituus(*g.nuoli), 2);
        EXPECT_GE(g.nuoli->alku.y() - g.nuoli->kärki.y(), 4);
    }
    // A centre outside the room gives no arrow to speak of, and no NaN.
    const Sävelgeometria::Nuoli ulkona = sovitettuNuoli(Etumerkki::ylennys, QPointF(50, 21), QRectF(0, 2, 10, 38));
    EXPECT_EQ(ulkona.kärki, QPointF(50, 21));
    for (const QPointF& p : ulkona.kärkikolmio)
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
}

TEST(Etumerkkinuolet, NuoliNakyyMolemmissaTyyleissaJaMustallaKuviolla)
{
    TyhjatAsetukset asetukset;
    // A bar of g-sharp eighths (black figures) and b-flats, at 4× for clear pixels.
    QList<Tapahtuma> tapahtumat;
    for (int i = 0; i < 4; ++i) {
        tapahtumat.append(nuotti(Sävelnimi::g, Kesto::kahdeksasosa, Oktaavi::yksiviivainen, Etumerkki::ylennys));
        tapahtumat.append(nuotti(Sävelnimi::h, Kesto::kahdeksasosa, Oktaavi::yksiviivainen, Etumerkki::alennus));
    }
    const Sivuasettelu sivu(kappale({tahti(tapahtumat)}), 680, Näkymä::melodia, leveysFontilla(),
                            {.tahtejaRivilla = 4, .tasaisetRivit = false});
    const Tahtiasettelu& t = sivu.rivit.first().tahdit.first();
    constexpr double skaala = 4;
    for (const Nuottityyli tyyli : {Nuottityyli::laatikot, Nuottityyli::vapaa}) {
        SCOPED_TRACE(raakaArvo(tyyli).toStdString());
        const Nuotit nuotit(sivu, {.tyyli = tyyli});
        const QImage kuva = piirtotesti::kuva(nuotit.koko(), [&](QPainter& p) { nuotit.piirrä(p); }, skaala);
        for (const Tahtiasettelu::Paikka& p : t.paikat) {
            SCOPED_TRACE(p.indeksi);
            const Sävelgeometria g(*p.tapahtuma.sävel(), t.x + p.x, p.leveys, t.y + *t.sävelraitaY);
            const Sävelgeometria::Nuoli& n = *g.nuoli;
            // The head is drawn: black at its centroid.
            const QPointF keskus = (n.kärkikolmio.at(0) + n.kärkikolmio.at(1) + n.kärkikolmio.at(2)) / 3;
            EXPECT_LT(väri(kuva, keskus, skaala).lightness(), 90);
            // On the black figure the shaft has a light rim: beside the shaft,
            // half a point off, inside the figure, it is light.
            const QPointF suunta = (n.kärki - n.alku) / std::hypot(n.kärki.x() - n.alku.x(), n.kärki.y() - n.alku.y());
            const QPointF sivulle(-suunta.y(), suunta.x());
            const QPointF kohta = n.alku + 3 * suunta + 1.35 * sivulle;
            if (p.tapahtuma.sävel()->sävelnimi == Sävelnimi::g) {
                EXPECT_GT(väri(kuva, kohta, skaala).lightness(), 150) << kohta.x() << ", " << kohta.y();
            }
        }
    }
}
