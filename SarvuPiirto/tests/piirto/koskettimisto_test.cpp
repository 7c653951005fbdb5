#include "SarvuPiirto/piirto/koskettimisto.h"
#include "SarvuPiirto/piirto/varit.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

QList<int> midit(const QList<Koskettimisto::Kosketin>& koskettimet, bool mustat)
{
    QList<int> tulos;
    for (const auto& k : koskettimet)
        if (k.musta == mustat)
            tulos.append(k.midi);
    return tulos;
}

} // namespace

TEST(Koskettimisto, YhdenOktaavinKoskettimet)
{
    const Koskettimisto k{{Oktaavi::yksiviivainen}, {}};
    const QList<Koskettimisto::Kosketin> kaikki = k.koskettimet(QSizeF(140, 100));
    EXPECT_EQ(midit(kaikki, false), QList<int>({60, 62, 64, 65, 67, 69, 71}));
    EXPECT_EQ(midit(kaikki, true), QList<int>({61, 63, 66, 68, 70}));
    // The white keys first, the black ones after them (on top).
    EXPECT_FALSE(kaikki.at(6).musta);
    EXPECT_TRUE(kaikki.at(7).musta);
    // Key i at x = i·w + 1, w − 2 wide; a black key 0.6·w wide centred on the boundary, 0.58 of the height.
    EXPECT_EQ(kaikki.at(2).alue, QRectF(41, 0, 18, 100));
    EXPECT_EQ(kaikki.at(7).alue, QRectF(14, 0, 12, 58));
    EXPECT_EQ(kaikki.at(0).tunniste, QStringLiteral("koskettimisto.60"));
    EXPECT_EQ(kaikki.at(7).tunniste, QStringLiteral("koskettimisto.61"));
    const Koskettimisto tyhjä{{}, {}};
    EXPECT_TRUE(tyhjä.koskettimet(QSizeF(100, 100)).isEmpty());
}

TEST(Koskettimisto, OktaavitJarjestyksessaJaKuvioidenKoko)
{
    const Koskettimisto kolme{{Oktaavi::iso, Oktaavi::pieni, Oktaavi::yksiviivainen}, {}};
    const QList<Koskettimisto::Kosketin> a = kolme.koskettimet(QSizeF(510.24, 130));
    const QList<int> valkoiset = midit(a, false);
    ASSERT_EQ(valkoiset.size(), 21);
    EXPECT_EQ(valkoiset.first(), 36);
    EXPECT_EQ(valkoiset.last(), 71);
    EXPECT_NEAR(a.at(0).alue.width() + 2, 24.297, 0.001);
    EXPECT_NEAR(a.at(0).symboli.width(), 15.06, 0.01);
    EXPECT_NEAR(a.at(0).symboli.bottom(), 130 - 8, 1e-9);
    // Wide keys keep their figure at 30.
    const Koskettimisto leveä{{Oktaavi::pieni}, {}};
    EXPECT_EQ(leveä.koskettimet(QSizeF(7 * 60, 130)).at(0).symboli.width(), 30);
    // Not ascending: the three-line octave left of the great one.
    const Koskettimisto käänteinen{{Oktaavi::kolmiviivainen, Oktaavi::iso}, {}};
    const QList<int> sekaisin = midit(käänteinen.koskettimet(QSizeF(280, 80)), false);
    EXPECT_EQ(sekaisin.first(), 84);
    EXPECT_EQ(sekaisin.at(7), 36);
}

TEST(Koskettimisto, NimetRuudunlukijalle)
{
    TyhjatAsetukset asetukset;
    const Koskettimisto k{{Oktaavi::pieni}, {}};
    const QList<Koskettimisto::Kosketin> a = k.koskettimet(QSizeF(140, 100));
    EXPECT_EQ(a.at(6).nimi, QStringLiteral("H, pieni"));
    EXPECT_EQ(a.at(7).nimi, QStringLiteral("C, pieni ylennettynä"));
    {
        Kielivalinta englanniksi(QStringLiteral("en"));
        asetukset.varasto().aseta(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("en")});
        const QList<Koskettimisto::Kosketin> b = k.koskettimet(QSizeF(140, 100));
        EXPECT_EQ(b.at(6).nimi.left(3), QStringLiteral("B, "));
        EXPECT_TRUE(b.at(7).nimi.endsWith(QStringLiteral(" sharp"))) << b.at(7).nimi.toStdString();
    }
}

TEST(Koskettimisto, PainallusKerranJaMustaPaalimmaisena)
{
    QList<int> painetut;
    const Koskettimisto k{{Oktaavi::yksiviivainen}, [&](int midi) { painetut.append(midi); }};
    const QSizeF koko(140, 100);
    EXPECT_EQ(k.kosketin(koko, QPointF(20, 30))->midi, 61); // on the black key over c and d
    EXPECT_EQ(k.kosketin(koko, QPointF(25, 80))->midi, 62); // below it, the white d
    EXPECT_FALSE(k.kosketin(koko, QPointF(20, 80)));        // the gap between two white keys
    EXPECT_FALSE(k.kosketin(koko, QPointF(200, 50)));

    Kosketusseuranta seuranta(k);
    seuranta.paina(koko, QPointF(5, 80));
    EXPECT_EQ(seuranta.alhaalla(), 60);
    // Dragging onto another key does not press it; holding does not press again.
    seuranta.paina(koko, QPointF(45, 80));
    seuranta.paina(koko, QPointF(5, 80));
    seuranta.päästä();
    EXPECT_FALSE(seuranta.alhaalla());
    seuranta.paina(koko, QPointF(45, 80));
    seuranta.päästä();
    seuranta.paina(koko, QPointF(500, 80)); // outside every key
    EXPECT_EQ(painetut, QList<int>({60, 64}));
}

TEST(Koskettimisto, KuviotPiirtyvatVareissaan)
{
    // The great octave's c is a red cross, outlined thickly; the one-line f a filled blue circle.
    const QSizeF koko(7 * 40, 120);
    for (const auto& [oktaavi, nimi] : {std::pair{Oktaavi::iso, Sävelnimi::c}, std::pair{Oktaavi::yksiviivainen, Sävelnimi::f}}) {
        const Koskettimisto k{{oktaavi}, {}};
        const Koskettimisto::Kosketin avain = k.koskettimet(koko).at(int(nimi));
        const QImage kuva = piirtotesti::kuva(koko, [&](QPainter& p) { k.piirrä(p, koko); }, 2);
        EXPECT_TRUE(lähellä(väri(kuva, avain.symboli.center(), 2), color(nimi), 8));
        if (oktaavi == Oktaavi::iso) { // between the arms of the cross: the key's white
            EXPECT_TRUE(lähellä(väri(kuva, avain.symboli.center() + QPointF(0, avain.symboli.height() * 0.35), 2), Qt::white, 8));
        }
        // Held down, the white of the key is darker.
        const QImage alhaalla = piirtotesti::kuva(koko, [&](QPainter& p) { k.piirrä(p, koko, {avain.midi}); }, 2);
        const QPointF valkoinen(avain.alue.center().x(), avain.alue.bottom() - 4);
        EXPECT_LT(väri(alhaalla, valkoinen, 2).lightness(), väri(kuva, valkoinen, 2).lightness() - 20);
    }
}

TEST(Muotosymboli, TayttaaYhdeksankymmentaProsenttia)
{
    const QImage kuva = piirtotesti::kuva(QSizeF(100, 50), [](QPainter& p) {
        Muotosymboli{Sävelnimi::g, Oktaavi::pieni}.piirrä(p, QRectF(0, 0, 100, 50));
    });
    // A square of 45 × 45 centred: from 27.5 to 72.5 across, 2.5 to 47.5 down.
    EXPECT_TRUE(lähellä(väri(kuva, QPointF(30, 5)), color(Sävelnimi::g), 8));
    EXPECT_TRUE(lähellä(väri(kuva, QPointF(70, 45)), color(Sävelnimi::g), 8));
    EXPECT_TRUE(lähellä(väri(kuva, QPointF(25, 25)), Qt::white, 8));
    EXPECT_TRUE(lähellä(väri(kuva, QPointF(50, 1)), Qt::white, 8));
}
