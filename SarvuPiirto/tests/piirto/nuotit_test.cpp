#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuPiirto/piirto/savelgeometria.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

constexpr double skaala = 2;

Sivuasettelu asettele(const Kappale& k, Näkymä näkymä = Näkymä::melodia, std::optional<int> tahtejaRivilla = 4,
                      bool tasaiset = true)
{
    return Sivuasettelu(k, 680, näkymä, leveysFontilla(), {.tahtejaRivilla = tahtejaRivilla,
                                                           .tasaisetRivit = tasaiset});
}

// The colour at a point of a bar's own system.
QColor tahdissa(const QImage& kuva, const Tahtiasettelu& t, QPointF kohta)
{
    return väri(kuva, QPointF(t.x, t.y) + kohta, skaala);
}

// A full bar of four quarter notes.
Tahti täysi(Sävelnimi a, Sävelnimi b, Sävelnimi c, Sävelnimi d)
{
    return tahti({nuotti(a), nuotti(b), nuotti(c), nuotti(d)});
}

// Whether some pixel of a rectangle (in a bar's system) is dark, as text or lines are.
bool tummaa(const QImage& kuva, const Tahtiasettelu& t, const QRectF& alue)
{
    for (double y = alue.top(); y < alue.bottom(); y += 0.5)
        for (double x = alue.left(); x < alue.right(); x += 0.5)
            if (const QColor c = tahdissa(kuva, t, QPointF(x, y)); c.alpha() > 128 && c.lightness() < 100)
                return true;
    return false;
}

QImage piirrä(const Nuotit& n)
{
    return kuva(n.koko() / n.mittakaava, [&](QPainter& p) { n.piirrä(p); }, skaala, Qt::transparent);
}


// The centre of the first melody event's figure in a bar.
QPointF kuvionKeskipiste(const Tahtiasettelu& t, int i = 0)
{
    const Tahtiasettelu::Paikka& p = t.paikat.at(i);
    return Sävelgeometria(*p.tapahtuma.sävel(), p.x, p.leveys, *t.sävelraitaY).keskipiste;
}

} // namespace

TEST(Nuotit, JokaisenSavelnimenVariKuvionKeskella)
{
    TyhjatAsetukset asetukset;
    for (const Nuottityyli tyyli : kaikki<Nuottityyli>())
        for (const Oktaavi oktaavi : kaikki<Oktaavi>())
            for (const Sävelnimi nimi : kaikki<Sävelnimi>()) {
                const Sivuasettelu sivu = asettele(kappale({tahti({nuotti(nimi, Kesto::neljäsosa, oktaavi)})}));
                const Tahtiasettelu t = sivu.tahdit().first();
                const QImage k = piirrä(Nuotit(sivu, {.tyyli = tyyli}));
                EXPECT_TRUE(lähellä(tahdissa(k, t, kuvionKeskipiste(t)), color(nimi), 8))
                    << raakaArvo(nimi).toStdString() << ' ' << raakaArvo(oktaavi).toStdString() << ' '
                    << raakaArvo(tyyli).toStdString() << ": " << tahdissa(k, t, kuvionKeskipiste(t)).name().toStdString();
            }
}

TEST(Nuotit, TaustaKehysJaPiirtojarjestys)
{
    TyhjatAsetukset asetukset;
    using enum Sävelnimi;
    const Sivuasettelu sivu = asettele(kappale({täysi(c, d, c, d), täysi(e, f, e, f), täysi(g, a, g, a)}));
    const QList<Tahtiasettelu> tahdit = sivu.tahdit();
    ASSERT_EQ(tahdit.size(), 3);
    // Bar 2 (index 1) plays; its first event plays.
    const QImage k = piirrä(Nuotit(sivu, {.soivaTahti = 2, .soivaPaikka = Soivapaikka{1, 0},
                                          .tyyli = Nuottityyli::vapaa}));
    const QPointF tyhjä(3, 40); // left of the first slot, between the lanes' figures
    EXPECT_TRUE(lähellä(tahdissa(k, tahdit[0], tyhjä), Piirtovärit::valkoinen()));
    // The playing bar's background is light blue under the highlight band of its playing event.
    EXPECT_TRUE(lähellä(tahdissa(k, tahdit[2], tyhjä), Piirtovärit::valkoinen()));
    const Tahtiasettelu::Paikka& soiva = tahdit[1].paikat.first();
    const QColor kaista = tahdissa(k, tahdit[1], QPointF(soiva.x + 1, 5));
    EXPECT_FALSE(lähellä(kaista, Piirtovärit::soivaTausta(), 2)) << kaista.name().toStdString();
    EXPECT_TRUE(lähellä(kaista, Piirtovärit::soivaTausta(), 40)) << kaista.name().toStdString();
    const Tahtiasettelu::Paikka& toinen = tahdit[1].paikat.at(1);
    EXPECT_TRUE(lähellä(tahdissa(k, tahdit[1], QPointF(toinen.x + toinen.leveys - 1, 5)), Piirtovärit::soivaTausta(), 2));
    // The playing bar's frame is blue and 2 wide; others are dark and 1 wide.
    EXPECT_TRUE(lähellä(tahdissa(k, tahdit[1], QPointF(tahdit[1].leveys / 2, 0.25)), Piirtovärit::soivaKorostus(), 30));
    EXPECT_TRUE(lähellä(tahdissa(k, tahdit[0], QPointF(tahdit[0].leveys / 2, 0.25)), Piirtovärit::viiva(), 30));
    // Figures are drawn over the background.
    EXPECT_TRUE(lähellä(tahdissa(k, tahdit[1], kuvionKeskipiste(tahdit[1])), color(Sävelnimi::e), 8));
}

TEST(Nuotit, SoivaPaikkaEriTahdissaKuinSoivaTahti)
{
    TyhjatAsetukset asetukset;
    using enum Sävelnimi;
    const Sivuasettelu sivu = asettele(kappale({täysi(c, c, c, c), täysi(d, d, d, d), täysi(e, e, e, e)}));
    const QList<Tahtiasettelu> t = sivu.tahdit();
    // Bar 2 plays as a bar, while the event of bar index 2 is highlighted.
    const QImage k = piirrä(Nuotit(sivu, {.soivaTahti = 2, .soivaPaikka = Soivapaikka{2, 0},
                                          .tyyli = Nuottityyli::laatikot}));
    const QColor kolmas = tahdissa(k, t[2], QPointF(t[2].paikat.first().x + 2, t[2].korkeus - 5));
    EXPECT_FALSE(lähellä(kolmas, Piirtovärit::valkoinen(), 3)) << kolmas.name().toStdString();
    EXPECT_TRUE(lähellä(tahdissa(k, t[2], QPointF(t[2].leveys - 3, t[2].korkeus - 4)), Piirtovärit::valkoinen(), 2));
    EXPECT_TRUE(lähellä(tahdissa(k, t[1], QPointF(t[1].leveys - 3, t[1].korkeus - 4)), Piirtovärit::soivaTausta(), 2));
}


TEST(Nuotit, EpavarmaTahtiOnKeltainenEllei)
{
    TyhjatAsetukset asetukset;
    using enum Sävelnimi;
    // Three quarters in 4/4, followed by a full bar: the first is uncertain.
    const Sivuasettelu sivu = asettele(kappale({tahti({nuotti(c), nuotti(d), nuotti(e)}), täysi(c, c, c, c)}));
    const QList<Tahtiasettelu> t = sivu.tahdit();
    ASSERT_TRUE(t[0].epävarma);
    ASSERT_FALSE(t[1].epävarma);
    const QPointF marginaali(3, 40);
    const QImage hiljaa = piirrä(Nuotit(sivu, {.tyyli = Nuottityyli::laatikot}));
    EXPECT_TRUE(lähellä(tahdissa(hiljaa, t[0], marginaali), Piirtovärit::epävarmaTausta(), 2));
    EXPECT_TRUE(lähellä(tahdissa(hiljaa, t[1], marginaali), Piirtovärit::valkoinen(), 2));
    // An uncertain bar's event boxes stay white.
    const Tahtiasettelu::Paikka& p = t[0].paikat.first();
    EXPECT_TRUE(lähellä(tahdissa(hiljaa, t[0], QPointF(p.x + 1, 6)), Piirtovärit::valkoinen(), 2));
    const QImage soi = piirrä(Nuotit(sivu, {.soivaTahti = 1, .tyyli = Nuottityyli::laatikot}));
    EXPECT_TRUE(lähellä(tahdissa(soi, t[0], marginaali), Piirtovärit::soivaTausta(), 2));
    EXPECT_TRUE(lähellä(tahdissa(soi, t[0], QPointF(p.x + 1, 6)), Piirtovärit::soivaTausta(), 2));
}

TEST(Nuotit, TauotJaHannatKummassakinTyylissa)
{
    TyhjatAsetukset asetukset;
    // An uncertain bar (yellow) shows where the boxes are white.
    const Sivuasettelu sivu = asettele(kappale({tahti({tauko(), nuotti(Sävelnimi::f, Kesto::koko)}),
                                             tahti({nuotti(Sävelnimi::c, Kesto::koko)})}));
    const Tahtiasettelu t = sivu.tahdit().first();
    ASSERT_TRUE(t.epävarma);
    const Tahtiasettelu::Paikka& tauko = t.paikat.at(0);
    const Tahtiasettelu::Paikka& koko = t.paikat.at(1);
    const double y0 = *t.sävelraitaY;
    const QImage vapaa = piirrä(Nuotit(sivu, {.tyyli = Nuottityyli::vapaa}));
    const QImage laatikot = piirrä(Nuotit(sivu, {.tyyli = Nuottityyli::laatikot}));
    // A free rest is a white box with a dark outline on the bar's yellow.
    const QRectF laatikko = taukolaatikko(tauko.x, tauko.leveys, y0);
    EXPECT_TRUE(lähellä(tahdissa(vapaa, t, laatikko.center()), Piirtovärit::valkoinen(), 2));
    EXPECT_TRUE(lähellä(tahdissa(vapaa, t, QPointF(laatikko.center().x(), y0 + 6)), Piirtovärit::epävarmaTausta(), 2));
    EXPECT_LT(tahdissa(vapaa, t, QPointF(laatikko.center().x(), laatikko.top() + 0.1)).lightness(), 160);
    // In boxes the rest is the empty event box: white, no inner outline.
    EXPECT_TRUE(lähellä(tahdissa(laatikot, t, QPointF(laatikko.center().x(), y0 + 6)), Piirtovärit::valkoinen(), 2));
    EXPECT_TRUE(lähellä(tahdissa(laatikot, t, QPointF(laatikko.center().x(), laatikko.top() + 0.1)),
                        Piirtovärit::valkoinen(), 2));
    // The whole note's tail runs to 2 before its slot's end when free, and stays in its box in boxes.
    const QPointF hännänLoppu(koko.x + koko.leveys - 3, y0 + 21);
    EXPECT_TRUE(lähellä(tahdissa(vapaa, t, hännänLoppu), color(Sävelnimi::f), 8));
    EXPECT_FALSE(lähellä(tahdissa(laatikot, t, hännänLoppu), color(Sävelnimi::f), 40));
    EXPECT_TRUE(lähellä(tahdissa(laatikot, t, hännänLoppu - QPointF(4, 0)), color(Sävelnimi::f), 8));
}

TEST(Nuotit, SoivanTapahtumanKorostukset)
{
    TyhjatAsetukset asetukset;
    using enum Sävelnimi;
    const Sivuasettelu sivu = asettele(kappale({täysi(c, d, e, f), täysi(g, a, h, c)}));
    const Tahtiasettelu t = sivu.tahdit().first();
    const Tahtiasettelu::Paikka& p = t.paikat.at(1);
    const QImage k = piirrä(Nuotit(sivu, {.soivaTahti = 1, .soivaPaikka = Soivapaikka{0, 1},
                                          .tyyli = Nuottityyli::laatikot}));
    // The band behind the whole bar height, and the tinted box: darker inside the box than beside it.
    const QColor bändi = tahdissa(k, t, QPointF(p.x + p.leveys / 2, t.korkeus - 8));
    const QColor laatikko = tahdissa(k, t, QPointF(p.x + 2, *t.sävelraitaY + 5));
    const QColor muu = tahdissa(k, t, QPointF(t.paikat.at(3).x + 2, *t.sävelraitaY + 5));
    EXPECT_LT(bändi.blue() - bändi.red(), 255);
    EXPECT_GT(bändi.blue() - bändi.red(), Piirtovärit::soivaTausta().blue() - Piirtovärit::soivaTausta().red());
    EXPECT_LT(laatikko.red(), muu.red() - 10);
    EXPECT_TRUE(lähellä(muu, Piirtovärit::soivaTausta(), 2));
}

TEST(Nuotit, ToistomerkkiSointulehdessa)
{
    TyhjatAsetukset asetukset;
    Kappale k = kappale({tahti({tauko(Kesto::neljäsosa, QStringLiteral("yy")), tauko(), tauko(), tauko()},
                               {Tahdinsointu{0, sointu(QStringLiteral("C")), std::nullopt, std::nullopt}}),
                         tahti({tauko(Kesto::neljäsosa, QStringLiteral("kaa")), tauko(), tauko(), tauko()})});
    k.laji = Kappalelaji::sointulehti;
    const Sivuasettelu sivu = asettele(k, Näkymä::soinnut);
    const Tahtiasettelu t = sivu.tahdit().at(1);
    ASSERT_TRUE(t.toistomerkki);
    const QPointF piste(t.xIskulla(0) + 4.6, t.sointuraitaY + 3 + 4.6);
    const QImage päällä = piirrä(Nuotit(sivu));
    EXPECT_TRUE(lähellä(tahdissa(päällä, t, piste), color(Sävelnimi::c), 8));
    asetukset.varasto().aseta(Toistomerkkiasetus::avain, false);
    const QImage pois = piirrä(Nuotit(sivu));
    EXPECT_TRUE(lähellä(tahdissa(pois, t, piste), Piirtovärit::valkoinen(), 2));
    // The first bar keeps its chord box either way.
    const Tahtiasettelu e = sivu.tahdit().at(0);
    const QPointF laatikko(e.soinnut.first().x + 2, e.sointuraitaY + 5);
    EXPECT_TRUE(lähellä(tahdissa(päällä, e, laatikko), color(Sävelnimi::c), 8));
    EXPECT_TRUE(lähellä(tahdissa(pois, e, laatikko), color(Sävelnimi::c), 8));
}

TEST(Nuotit, KertausmerkitJaMaalit)
{
    TyhjatAsetukset asetukset;
    using enum Sävelnimi;
    QList<Tahti> tahdit{täysi(c, c, c, c), täysi(d, d, d, d), täysi(e, e, e, e), täysi(f, f, f, f)};
    tahdit[0].kertausAlkaa = true;
    tahdit[1].kertausLoppuu = 3;
    tahdit[1].maali = 1;
    tahdit[2].kertausAlkaa = true;
    tahdit[2].kertausLoppuu = 2;
    const Sivuasettelu sivu = asettele(kappale(tahdit));
    const QList<Tahtiasettelu> t = sivu.tahdit();
    const QImage k = piirrä(Nuotit(sivu, {.tyyli = Nuottityyli::vapaa}));
    const double m = t[0].korkeus / 2;
    // Start: the thick bar, the thin one, the dots.
    EXPECT_LT(tahdissa(k, t[0], QPointF(1.5, m)).lightness(), 80);
    EXPECT_LT(tahdissa(k, t[0], QPointF(5, m)).lightness(), 120);
    EXPECT_LT(tahdissa(k, t[0], QPointF(9.5, m - 6)).lightness(), 80);
    EXPECT_TRUE(lähellä(tahdissa(k, t[0], QPointF(9.5, m)), Qt::white, 2));
    // End of three passes: the number; of two: none.
    const QRectF luku(t[1].leveys - 20, m + 10, 16, 12);
    EXPECT_TRUE(tummaa(k, t[1], luku));
    EXPECT_FALSE(tummaa(k, t[2], QRectF(t[2].leveys - 20, m + 10, 6, 12)));
    EXPECT_LT(tahdissa(k, t[1], QPointF(t[1].leveys - 1.5, m)).lightness(), 80);
    // The ending bracket along the top, its hook down at the start and at the end of a repeat.
    EXPECT_LT(tahdissa(k, t[1], QPointF(t[1].leveys / 2, 1.5)).lightness(), 120);
    EXPECT_LT(tahdissa(k, t[1], QPointF(2, 8)).lightness(), 120);
    EXPECT_LT(tahdissa(k, t[1], QPointF(t[1].leveys - 2, 8)).lightness(), 120);
    EXPECT_TRUE(tummaa(k, t[1], QRectF(5, 3, 8, 10))); // the number 1.
}

TEST(Nuotit, RivivalintaRajataan)
{
    TyhjatAsetukset asetukset;
    using enum Sävelnimi;
    QList<Tahti> tahdit;
    for (int i = 0; i < 3; ++i) {
        tahdit.append(täysi(c, d, e, f));
        tahdit.last().rivinvaihto = i < 2;
    }
    const Sivuasettelu sivu = asettele(kappale(tahdit));
    ASSERT_EQ(sivu.rivit.size(), 3);
    EXPECT_EQ(Nuotit(sivu, {.rivit = Rivivalinta{5, 9}}).näkyvätRivit(), QList<int>({2}));
    EXPECT_EQ(Nuotit(sivu, {.rivit = Rivivalinta{-2, 1}}).näkyvätRivit(), QList<int>({0, 1}));
    EXPECT_EQ(Nuotit(sivu).näkyvätRivit(), QList<int>({0, 1, 2}));
    const Nuotit viimeinen(sivu, {.mittakaava = 2, .rivit = Rivivalinta{2, 2}});
    EXPECT_EQ(viimeinen.siirto(), sivu.rivit[2].y);
    EXPECT_EQ(viimeinen.korkeus(), sivu.rivit[2].tahdit.first().korkeus);
    EXPECT_EQ(viimeinen.koko(), QSizeF(680 * 2, 2 * sivu.rivit[2].tahdit.first().korkeus));
    EXPECT_EQ(Nuotit(sivu).korkeus(), sivu.korkeus);
    // The drawn line starts at the top.
    const QImage k = piirrä(Nuotit(sivu, {.rivit = Rivivalinta{2, 2}, .tyyli = Nuottityyli::vapaa}));
    Tahtiasettelu ylhäällä = sivu.rivit[2].tahdit.first();
    ylhäällä.y = 0;
    EXPECT_TRUE(lähellä(tahdissa(k, ylhäällä, kuvionKeskipiste(ylhäällä, 2)), color(e), 8));

    // A page without lines draws nothing, whatever range is asked.
    const Sivuasettelu tyhjä = asettele(kappale({}));
    ASSERT_TRUE(tyhjä.rivit.isEmpty());
    const Nuotit ei(tyhjä, {.rivit = Rivivalinta{0, 3}});
    EXPECT_TRUE(ei.näkyvätRivit().isEmpty());
    EXPECT_EQ(ei.korkeus(), 0);
    const QImage tyhjäKuva = kuva(QSizeF(10, 10), [&](QPainter& p) { ei.piirrä(p); }, 1, Qt::transparent);
    EXPECT_EQ(tyhjäKuva.pixelColor(5, 5).alpha(), 0);
}

TEST(Nuotit, RaitojenNimetVainNimilaidalla)
{
    TyhjatAsetukset asetukset;
    using enum Sävelnimi;
    Kappale k = kappale({täysi(c, d, e, f)});
    const Sivuasettelu yksi = asettele(k);
    EXPECT_EQ(yksi.nimilaita, 0);
    k.lisääRaita(QStringLiteral("Basso"));
    k.normalisoiRaidat();
    Sivuasettelu kaksi = asettele(k);
    ASSERT_EQ(kaksi.nimilaita, 64);
    const Tahtiasettelu t = kaksi.tahdit().first();
    const QImage nimin = piirrä(Nuotit(kaksi));
    Tahtiasettelu laita = t;
    laita.x = 0;
    EXPECT_TRUE(tummaa(nimin, laita, QRectF(0, *t.sävelraitaY, 58, 20)));
    EXPECT_TRUE(tummaa(nimin, laita, QRectF(0, t.lisäkaistat.first().y, 58, 20)));
    // A track without a name in the list gets an empty label.
    kaksi.raitojenNimet = {QStringLiteral("Melodia")};
    const QImage vajaa = piirrä(Nuotit(kaksi));
    EXPECT_TRUE(tummaa(vajaa, laita, QRectF(0, *t.sävelraitaY, 58, 20)));
    EXPECT_FALSE(tummaa(vajaa, laita, QRectF(0, t.lisäkaistat.first().y, 58, 20)));
}

TEST(Nuotit, KapeanPaikanKuviotaEiLeikata)
{
    TyhjatAsetukset asetukset;
    // Eighth notes fill their slots less the gap: the figure reaches its box's right edge.
    Tahti t = tahti({});
    for (int i = 0; i < 8; ++i)
        t.tapahtumat.append(nuotti(Sävelnimi::f, Kesto::kahdeksasosa));
    const Sivuasettelu sivu = asettele(kappale({t}), Näkymä::melodia, {}, false);
    const Tahtiasettelu a = sivu.tahdit().first();
    const Tahtiasettelu::Paikka& p = a.paikat.first();
    const Sävelgeometria g(*p.tapahtuma.sävel(), p.x, p.leveys, *a.sävelraitaY);
    ASSERT_NEAR(g.keskipiste.x() + g.leveys / 2, p.x + p.leveys - 3, 1e-9);
    const QImage k = kuva(sivu.leveys > 0 ? QSizeF(sivu.leveys, sivu.korkeus) : QSizeF(),
                          [&](QPainter& q) { Nuotit(sivu, {.tyyli = Nuottityyli::laatikot}).piirrä(q); }, 4);
    // Just inside the figure's right edge, on its centre line: the pitch colour.
    EXPECT_TRUE(lähellä(väri(k, QPointF(a.x + g.keskipiste.x() + g.leveys / 2 - 0.9, a.y + g.keskipiste.y()), 4),
                        color(Sävelnimi::f), 12));
}

// Hi-hat eighths (the great octave's cross, f sharp) between notes of other
// colours: no pixel of the cross colour lies outside its own box, in boxes
// (the box inset by 1 at the sides) or free (its slot).
TEST(Nuotit, RistiPysyyLaatikossaan)
{
    TyhjatAsetukset asetukset;
    const Tapahtuma hihat = nuotti(Sävelnimi::f, Kesto::kahdeksasosa, Oktaavi::iso, Etumerkki::ylennys);
    Tahti t = tahti({});
    for (const Sävelnimi naapuri : {Sävelnimi::c, Sävelnimi::g, Sävelnimi::h, Sävelnimi::d}) {
        t.tapahtumat.append(hihat);
        t.tapahtumat.append(nuotti(naapuri, Kesto::kahdeksasosa, Oktaavi::iso));
    }
    constexpr double tarkkuus = 4;
    for (const bool tasaiset : {true, false})
        for (const Nuottityyli tyyli : kaikki<Nuottityyli>()) {
            SCOPED_TRACE(raakaArvo(tyyli).toStdString() + (tasaiset ? " tasaiset" : " sovitetut"));
            const Sivuasettelu sivu = asettele(kappale({t, t}), Näkymä::melodia, 4, tasaiset);
            const QImage k = kuva(QSizeF(sivu.leveys, sivu.korkeus),
                                  [&](QPainter& q) { Nuotit(sivu, {.tyyli = tyyli}).piirrä(q); }, tarkkuus);
            QList<QRectF> laatikot;
            for (const Tahtiasettelu& a : sivu.tahdit())
                for (const Tahtiasettelu::Paikka& p : a.paikat)
                    if (p.tapahtuma.sävel()->oktaavi == Oktaavi::iso && p.tapahtuma.sävel()->sävelnimi == Sävelnimi::f)
                        laatikot.append(tyyli == Nuottityyli::laatikot
                                            ? QRectF(a.x + p.x - 0.5, a.y + *a.sävelraitaY + 2, p.leveys - 3.5, 38)
                                            : QRectF(a.x + p.x - 1.5, a.y + *a.sävelraitaY, p.leveys, 42));
            ASSERT_EQ(laatikot.size(), 8);
            int ristinVärisiä = 0;
            for (int y = 0; y < k.height(); ++y)
                for (int x = 0; x < k.width(); ++x) {
                    if (!lähellä(k.pixelColor(x, y), color(Sävelnimi::f), 24))
                        continue;
                    ++ristinVärisiä;
                    const QPointF kohta((x + 0.5) / tarkkuus, (y + 0.5) / tarkkuus);
                    const bool sisällä = std::any_of(laatikot.cbegin(), laatikot.cend(), [&](const QRectF& l) {
                        return l.adjusted(-0.25, -0.25, 0.25, 0.25).contains(kohta);
                    });
                    ASSERT_TRUE(sisällä) << "(" << kohta.x() << ", " << kohta.y() << ")";
                }
            EXPECT_GT(ristinVärisiä, 8 * 20); // the crosses are drawn
        }
}

// A syllable that breaks the word at an apostrophe (vaa'an) shows the hyphen
// in its place: drawn exactly as the same syllable without it.
TEST(Nuotit, TavuviivaHeittomerkinPaikalla)
{
    TyhjatAsetukset asetukset;
    const auto piirretty = [](const QString& ensimmäinen, bool tasaiset) {
        const Kappale k = kappale({tahti({nuotti(Sävelnimi::c, Kesto::puoli, Oktaavi::yksiviivainen, {}, ensimmäinen),
                                          nuotti(Sävelnimi::d, Kesto::puoli, Oktaavi::yksiviivainen, {}, QStringLiteral("an"))})});
        Kappale jatkuva = k;
        jatkuva.tahdit[0].tapahtumat[0].asetaTavu(ensimmäinen, true);
        return piirrä(Nuotit(asettele(jatkuva, Näkymä::melodia, 4, tasaiset)));
    };
    for (const bool tasaiset : {true, false}) {
        SCOPED_TRACE(tasaiset ? "tasaiset" : "sovitetut");
        const QImage ilman = piirretty(QStringLiteral("vaa"), tasaiset);
        EXPECT_EQ(piirretty(QStringLiteral("vaa'"), tasaiset), ilman);
        EXPECT_EQ(piirretty(QStringLiteral("vaa\u2019"), tasaiset), ilman);
        EXPECT_NE(piirretty(QStringLiteral("vaa:"), tasaiset), ilman); // only the apostrophe gives way
    }
}
