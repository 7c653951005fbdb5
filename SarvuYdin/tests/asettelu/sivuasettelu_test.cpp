#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/asettelu/tavuviiva.h"
#include "SarvuYdin/malli/tahdinpituus.h"
#include "asettelutesti.h"
#include "kieli.h"

#include <gtest/gtest.h>

using namespace asettelutesti;
using namespace sanatesti;
using Rivit = QList<QList<int>>;

namespace {

Sivuasettelu tasaisin(const Kappale& k, Näkymä näkymä = Näkymä::melodia, int tahtejaRivilla = 4)
{
    return Sivuasettelu(k, 680, näkymä, arvio(), {.tahtejaRivilla = tahtejaRivilla, .tasaisetRivit = true});
}

Sivuasettelu sovitetuin(const Kappale& k, std::optional<int> tahtejaRivilla = 4, Näkymä näkymä = Näkymä::melodia,
                        double leveys = 680)
{
    return Sivuasettelu(k, leveys, näkymä, arvio(), {.tahtejaRivilla = tahtejaRivilla, .tasaisetRivit = false});
}

Kappale kolmiraitainen(int tahtejä)
{
    Kappale k = kappale(monta(tahtejä, nuotteja(4)));
    k.lisääRaita(QStringLiteral("Basso"));
    k.lisääRaita(QStringLiteral("Kitara"));
    return k;
}

QList<bool> epävarmat(const Sivuasettelu& s)
{
    QList<bool> tulos;
    for (const Tahtiasettelu& t : s.tahdit())
        tulos.append(t.epävarma);
    return tulos;
}

} // namespace

TEST(Sivuasettelu, SointulehtiSointunakymaan)
{
    const Kappale lehti = kappale(monta(2, nuotteja(4)), Kappalelaji::sointulehti);
    EXPECT_EQ(Sivuasettelu(lehti, 680, Näkymä::melodia, arvio()).näkymä, Näkymä::soinnut);
    EXPECT_EQ(Sivuasettelu(lehti, 680, Näkymä::nuotit, arvio()).näkymä, Näkymä::soinnut);
    EXPECT_EQ(Sivuasettelu(lehti, 680, Näkymä::nuotit, arvio(), {.melodiaSointulehteen = true}).näkymä, Näkymä::nuotit);
    EXPECT_EQ(Sivuasettelu(kappale({nuotteja(4)}), 680, Näkymä::nuotit, arvio()).näkymä, Näkymä::nuotit);
}

TEST(Sivuasettelu, YksiraitainenMelodia)
{
    Kielivalinta kieli("en");
    const Sivuasettelu s = tasaisin(kappale(monta(12, nuotteja(4))));
    EXPECT_EQ(s.nimilaita, 0);
    EXPECT_EQ(s.raitojenNimet, QStringList{QStringLiteral("Melody")});
    ASSERT_EQ(s.rivit.size(), 3);
    EXPECT_EQ(s.rivit[1].y, 100);
    EXPECT_EQ(s.rivit[2].y, 200);
    EXPECT_EQ(s.korkeus, 288);
    EXPECT_EQ(s.rivijako(), (Rivit{{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}}));
    const Tahtiasettelu& t = s.rivit[1].tahdit[2];
    EXPECT_EQ(t.indeksi, 6);
    EXPECT_EQ(t.x, 340);
    EXPECT_EQ(t.y, 100);
    EXPECT_EQ(t.korkeus, 88);
    EXPECT_EQ(t.sävelraitaY, 0.0);
    EXPECT_EQ(t.tavuraitaY, 42);
    EXPECT_EQ(t.tavuraitaKorkeus, 22);
    EXPECT_EQ(t.sointuraitaY, 64);
    EXPECT_TRUE(t.lisäkaistat.isEmpty());
    EXPECT_EQ(s.tahdit().size(), 12);
    EXPECT_EQ(s.tahdit()[6].indeksi, 6);
}

TEST(Sivuasettelu, RaidatKolmessaNakymassa)
{
    const Kappale k = kolmiraitainen(2);
    const Sivuasettelu melodia = tasaisin(k);
    EXPECT_EQ(melodia.nimilaita, 64);
    EXPECT_EQ(melodia.raitojenNimet,
              (QStringList{Kappale::oletusMelodianNimi(), QStringLiteral("Basso"), QStringLiteral("Kitara")}));
    const Tahtiasettelu& a = melodia.rivit[0].tahdit[0];
    EXPECT_EQ(a.x, 64);
    EXPECT_EQ(a.leveys, (680 - 64) / 4.0);
    EXPECT_EQ(a.korkeus, 172);
    ASSERT_EQ(a.lisäkaistat.size(), 2);
    EXPECT_EQ(a.lisäkaistat[0].raita, 1);
    EXPECT_EQ(a.lisäkaistat[0].y, 64);
    EXPECT_EQ(a.lisäkaistat[1].raita, 2);
    EXPECT_EQ(a.lisäkaistat[1].y, 106);
    EXPECT_EQ(a.sointuraitaY, 148);
    EXPECT_EQ(melodia.korkeus, 172);

    const Sivuasettelu soinnut = tasaisin(k, Näkymä::soinnut);
    EXPECT_EQ(soinnut.nimilaita, 0);
    EXPECT_EQ(soinnut.raitojenNimet.size(), 3);
    const Tahtiasettelu& b = soinnut.rivit[0].tahdit[0];
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.sävelraitaY, std::nullopt);
    EXPECT_EQ(b.tavuraitaY, 0);
    EXPECT_EQ(b.sointuraitaY, 22);
    EXPECT_EQ(b.korkeus, 46);
    EXPECT_TRUE(b.lisäkaistat.isEmpty());

    Kappale soinnuin = k;
    soinnuin.tahdit[0].soinnut = {vapaa(0, QStringLiteral("C"))};
    const Sivuasettelu nuotit = tasaisin(soinnuin, Näkymä::nuotit);
    const Tahtiasettelu& c = nuotit.rivit[0].tahdit[0];
    EXPECT_EQ(c.korkeus, 3 * 42 + 22);
    EXPECT_EQ(c.lisäkaistat.size(), 2);
    EXPECT_TRUE(c.soinnut.isEmpty());
    EXPECT_EQ(tasaisin(soinnuin).rivit[0].tahdit[0].soinnut.size(), 1);
}

TEST(Sivuasettelu, LisaraitojenPaikatTasaisellaRuudukolla)
{
    Kappale k = kappale({tavuin({QString(10, u'm'), {}, {}, {}})});
    k.lisääRaita(QStringLiteral("Basso"));
    k.tahdit[0].asetaTapahtumat({nuotti(), nuotti(std::nullopt, false, Kesto::puoli, true)}, 1);
    const Tahtiasettelu t = sovitetuin(k).tahdit().first();
    EXPECT_EQ(t.paikat[1].x, t.sisennys + t.paikat[0].leveys);
    EXPECT_EQ(t.paikat[0].tavurivit, QStringList{QString(10, u'm')});
    const QList<Tahtiasettelu::Paikka>& basso = t.lisäkaistat[0].paikat;
    ASSERT_EQ(basso.size(), 2);
    EXPECT_EQ(basso[1].indeksi, 1);
    EXPECT_EQ(basso[1].isku, 1);
    EXPECT_EQ(basso[1].x, t.sisennys + t.yksikkö);
    EXPECT_EQ(basso[1].leveys, 3 * t.yksikkö);
}

TEST(Sivuasettelu, KertausmerkkienReunat)
{
    QList<Tahti> tahdit = monta(4, nuotteja(4));
    tahdit[0].kertausAlkaa = true;
    tahdit[1].kertausLoppuu = 2;
    tahdit[2].maali = 1;
    const Sivuasettelu s = tasaisin(kappale(tahdit));
    const QList<Tahtiasettelu> a = s.tahdit();
    EXPECT_EQ(a[0].sisennys, 14);
    EXPECT_TRUE(a[0].kertausAlkaa);
    EXPECT_EQ(a[0].yksikkö, (170 - 14 - 6) / 4.0);
    EXPECT_EQ(a[1].sisennys, 6);
    EXPECT_EQ(a[1].kertausLoppuu, 2);
    EXPECT_EQ(a[1].yksikkö, (170 - 6 - 14) / 4.0);
    EXPECT_EQ(a[2].sisennys, 14);
    EXPECT_EQ(a[2].maali, 1);
    EXPECT_EQ(a[3].sisennys, 6);
    EXPECT_EQ(a[0].paikat[0].x, 14);
}

TEST(Sivuasettelu, TasaisetRivitJaYksikot)
{
    const Kappale k = kappale({nuotteja(4), nuotteja(2), nuotteja(5), nuotteja(4)});
    const Sivuasettelu s = tasaisin(k);
    EXPECT_EQ(s.tahtimäärä, (Tahtimäärä{4, 4, std::nullopt}));
    EXPECT_TRUE(s.ylileveätRivit.isEmpty());
    const QList<Tahtiasettelu> a = s.tahdit();
    for (const Tahtiasettelu& t : a)
        EXPECT_EQ(t.leveys, 170);
    EXPECT_EQ(a[0].yksikkö, 39.5);
    EXPECT_EQ(a[1].yksikkö, 39.5); // a short bar is spread as if it were full
    EXPECT_EQ(a[2].yksikkö, 158 / 5.0);
    EXPECT_EQ(a[2].paikat[4].x, 6 + 4 * 158 / 5.0);

    // A pick-up of one quarter is as wide as any bar, its quarter over all of it.
    Kappale kohotahdilla = kappale({nuotteja(1), nuotteja(4)}, Kappalelaji::sarvu, {4, 4}, 1);
    const QList<Tahtiasettelu> b = tasaisin(kohotahdilla).tahdit();
    EXPECT_EQ(b[0].leveys, 170);
    EXPECT_EQ(b[0].yksikkö, 158);
    kohotahdilla.kohotahti = 0;
    EXPECT_EQ(tasaisin(kohotahdilla).tahdit()[0].yksikkö, 39.5);

    // Three per line, with an explicit break after bar 1.
    QList<Tahti> katkottu = katkoin(monta(6, nuotteja(4)), {1});
    const Sivuasettelu kolme = tasaisin(kappale(katkottu), Näkymä::melodia, 3);
    EXPECT_EQ(kolme.rivijako(), (Rivit{{0, 1}, {2, 3, 4}, {5}}));
    EXPECT_DOUBLE_EQ(kolme.rivit[0].tahdit[1].x, 680 / 3.0);
    EXPECT_EQ(kolme.tahtimäärä->tahtejaRivilla, 3);
}

TEST(Sivuasettelu, TasaistenRivienMaaraPieneneeLyhyilleNuoteille)
{
    // A 4/2 bar of eighths: too narrow at four per line, three granted.
    Kappale k = kappale(monta(4, nuotteja(16, Kesto::kahdeksasosa)), Kappalelaji::sarvu, {4, 2});
    Sivuasettelu s = tasaisin(k);
    EXPECT_EQ(s.tahtimäärä, (Tahtimäärä{3, 4, 0}));
    EXPECT_EQ(s.rivijako(), (Rivit{{0, 1, 2}, {3}}));
    EXPECT_DOUBLE_EQ(s.rivit[0].tahdit[0].leveys, 680 / 3.0);
    // The chord view has no notes to check.
    k.laji = Kappalelaji::sointulehti;
    s = tasaisin(k);
    EXPECT_EQ(s.tahtimäärä, (Tahtimäärä{4, 4, std::nullopt}));
    // The count is decided at the reference width, whatever width is shown.
    k.laji = Kappalelaji::sarvu;
    s = Sivuasettelu(k, 1360, Näkymä::melodia, arvio(), {.tahtejaRivilla = 4, .tasaisetRivit = true});
    EXPECT_EQ(s.tahtimäärä->tahtejaRivilla, 3);
    EXPECT_DOUBLE_EQ(s.rivit[0].tahdit[0].leveys, 1360 / 3.0);
}

// Zoomed in, the page is narrower than the reference: even lines hold fewer
// bars, and a quarter note stays about as wide as on the reference page,
// never under the narrowest quarter. At the reference width and wider the
// lines are those of the printout.
TEST(Sivuasettelu, KapeaSivuPitaaNeljasosanLeveana)
{
    Kappale kaksiraitainen = kappale(monta(8, nuotteja(4)));
    kaksiraitainen.lisääRaita(QStringLiteral("Basso"));
    for (Tahti& t : kaksiraitainen.tahdit)
        t.lisäraidat = QList<QList<Tapahtuma>>{nuotteja(4).tapahtumat};
    struct Tapaus {
        const char* nimi;
        Kappale kappale;
        Näkymä näkymä;
    };
    const Tapaus tapaukset[] = {
        {"yksi raita", kappale(monta(8, nuotteja(4))), Näkymä::melodia},
        {"yksi raita ilman sointuja", kappale(monta(8, nuotteja(4))), Näkymä::nuotit},
        {"kaksi raitaa", kaksiraitainen, Näkymä::melodia},
    };
    const auto neljäsosa = [](const Sivuasettelu& s) {
        const QList<Tahtiasettelu> tahdit = s.tahdit();
        double kapein = std::numeric_limits<double>::infinity();
        for (const Tahtiasettelu& t : tahdit)
            kapein = std::min(kapein, t.yksikkö);
        return kapein;
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Sivuasettelu vertailu = tasaisin(t.kappale, t.näkymä);
        ASSERT_EQ(vertailu.rivit.first().tahdit.size(), 4);
        const double vertailuNeljäsosa = neljäsosa(vertailu);
        for (const double osuus : {1 / 2.0, 2 / 3.0}) {
            SCOPED_TRACE(osuus);
            const Sivuasettelu kapea(t.kappale, 680 * osuus, t.näkymä, arvio(),
                                     {.tahtejaRivilla = 4, .tasaisetRivit = true});
            EXPECT_LT(kapea.rivit.first().tahdit.size(), 4);
            EXPECT_EQ(kapea.tahtimäärä->tahtejaRivilla, kapea.rivit.first().tahdit.size());
            EXPECT_EQ(kapea.tahtimäärä->pyydetty, 4);
            EXPECT_EQ(kapea.tahtimäärä->esteenä, std::nullopt); // the zoom blames no bar
            EXPECT_GE(neljäsosa(kapea), 0.8 * vertailuNeljäsosa);
            EXPECT_GE(neljäsosa(kapea), Leveys::pieninYksikkö);
            // The bars share the page's width equally.
            for (const Tahtiasettelu& tahti : kapea.tahdit())
                EXPECT_NEAR(tahti.leveys, (680 * osuus - kapea.nimilaita) / kapea.tahtimäärä->tahtejaRivilla, 1e-9);
        }
        for (const double leveys : {680.0, 1360.0}) {
            const Sivuasettelu leveä(t.kappale, leveys, t.näkymä, arvio(), {.tahtejaRivilla = 4, .tasaisetRivit = true});
            EXPECT_EQ(leveä.rivijako(), vertailu.rivijako()) << leveys;
        }
    }
    // The chord view keeps its bars per line at any width: its bars hold text.
    const Kappale lehti = kappale(monta(8, nuotteja(4)), Kappalelaji::sointulehti);
    EXPECT_EQ(Sivuasettelu(lehti, 340, Näkymä::soinnut, arvio(), {.tahtejaRivilla = 4, .tasaisetRivit = true})
                  .rivijako(),
              tasaisin(lehti, Näkymä::soinnut).rivijako());
}

// A syllable too wide for its note gives its line fewer, wider bars before it
// is set smaller; only a bar alone on its line shrinks, wraps or cuts it.
TEST(Sivuasettelu, TasaistenRivienTavutKutistuvatJaRivittyvat)
{
    // Six a's under a quarter: 42.9 points at 13 in 37.5 of room at four bars
    // a line. At three a line the quarter has 51.7, and the word stays whole.
    Kappale k = kappale({tavuin({QString(6, u'a'), QStringLiteral("la"), {}, {}}), nuotteja(4), nuotteja(4),
                         nuotteja(4), nuotteja(4)});
    Sivuasettelu s = tasaisin(k);
    EXPECT_EQ(s.rivijako(), (Rivit{{0, 1, 2}, {3, 4}}));
    EXPECT_EQ(s.tahtimäärä, (Tahtimäärä{4, 4, std::nullopt})); // the notes would allow four
    QList<Tahtiasettelu> a = s.tahdit();
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(a[i].leveys, 680 / 3.0) << i;
    EXPECT_EQ(a[3].leveys, 170); // the section's short last line keeps the cells of four
    EXPECT_EQ(a[0].paikat[0].tavurivit, QStringList{QString(6, u'a')});
    EXPECT_EQ(a[0].paikat[0].tavuKoko, 13);
    EXPECT_EQ(a[0].paikat[1].tavurivit, QStringList{QStringLiteral("la")});
    EXPECT_TRUE(a[0].paikat[2].tavurivit.isEmpty());
    EXPECT_EQ(s.tekstirivejä, 1);
    EXPECT_EQ(s.tavuKoko, 13);

    // Twenty-six a's (185.9 points) do not fit a quarter even of a bar alone
    // on its line (165 of room): set smaller there, at 11.5.
    k.tahdit[0] = tavuin({QString(26, u'a'), {}, {}, {}});
    s = tasaisin(k);
    EXPECT_EQ(s.rivijako(), (Rivit{{0}, {1, 2, 3, 4}}));
    a = s.tahdit();
    EXPECT_EQ(a[0].leveys, 680);
    EXPECT_EQ(a[0].paikat[0].tavurivit, QStringList{QString(26, u'a')});
    EXPECT_DOUBLE_EQ(a[0].paikat[0].tavuKoko, 11.5);
    EXPECT_EQ(a[1].leveys, 170);

    // Thirty-three a's do not fit even at 10: broken over two rows at 13, and
    // every bar of the page reserves two lyric rows.
    k.tahdit[0] = tavuin({QString(33, u'a'), {}, {}, {}});
    s = tasaisin(k);
    EXPECT_EQ(s.tahdit()[0].paikat[0].tavurivit.size(), 2);
    EXPECT_EQ(s.tekstirivejä, 2);
    for (const Tahtiasettelu& t : s.tahdit()) {
        EXPECT_EQ(t.tavuraitaKorkeus, 44);
        EXPECT_EQ(t.korkeus, 42 + 44 + 24);
        EXPECT_EQ(t.sointuraitaY, 86);
    }

    // Under an eighth the word stays on one row at 10, reaching into the room
    // its neighbours leave, and is cut where it would cross the bar line.
    k.tahdit[0] = nuotteja(8, Kesto::kahdeksasosa);
    k.tahdit[0].tapahtumat[0] = nuotti(QString(33, u'a'), false, Kesto::kahdeksasosa);
    s = tasaisin(k);
    EXPECT_EQ(s.rivijako().first(), QList<int>{0});
    const Tahtiasettelu::Paikka kahdeksasosa = s.tahdit()[0].paikat[0];
    ASSERT_EQ(kahdeksasosa.tavurivit.size(), 1);
    EXPECT_TRUE(kahdeksasosa.tavurivit.first().endsWith(Tekstirivitys::ellipsi));
    const double puoli = arvio().koolla(10).tekstinLeveys(kahdeksasosa.tavurivit.first()) / 2;
    EXPECT_GE(kahdeksasosa.x + kahdeksasosa.leveys / 2 - puoli, 1);
    EXPECT_GT(2 * puoli, kahdeksasosa.leveys);
    EXPECT_EQ(kahdeksasosa.tavuKoko, 10);
    EXPECT_EQ(s.tekstirivejä, 1);
}

// Lines of eighths under Finnish words: each line takes as many bars as its
// syllables leave room for, all of them whole at the page's size, with room
// for every hyphen; a line whose syllables fit keeps four bars.
TEST(Sivuasettelu, SanatMahtuvatKokonaisinaRiviinTaiVahempiinTahtiin)
{
    const auto kahdeksasosin = [](const QString& sanat) {
        QList<Tapahtuma> tapahtumat;
        for (const QString& sana : sanat.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList tavut = sana.split(u'-');
            for (qsizetype i = 0; i < tavut.size(); ++i)
                tapahtumat.append(nuotti(tavut.at(i), i + 1 < tavut.size(), Kesto::kahdeksasosa));
        }
        return tahti(tapahtumat);
    };
    const Tahti lyhyet = kahdeksasosin(QStringLiteral("la la la la la la la la"));
    const Tahti pitkät = kahdeksasosin(QStringLiteral("lei-jai-le-vat il-man ym-pä-ri"));
    const Kappale k = kappale({lyhyet, lyhyet, lyhyet, lyhyet, pitkät, lyhyet, lyhyet, lyhyet, lyhyet});
    const Leveys m = arvio();
    for (const double leveys : {680.0, 560.0}) {
        SCOPED_TRACE(leveys);
        const Sivuasettelu s(k, leveys, Näkymä::melodia, m, {.tahtejaRivilla = 4, .tasaisetRivit = true});
        // "man" (25.4 points by the estimate) needs more than the 24.8 that an
        // eighth leaves at three bars a line: the long words' bar shares a line
        // of two, and the next line again takes four.
        EXPECT_EQ(s.rivijako(), (Rivit{{0, 1, 2, 3}, {4, 5}, {6, 7, 8}}));
        for (const Riviasettelu& rivi : s.rivit) {
            double x = 0;
            for (const Tahtiasettelu& t : rivi.tahdit) {
                EXPECT_NEAR(t.leveys, leveys / (rivi.tahdit.first().indeksi == 4 ? 2 : 4), 1e-9) << t.indeksi;
                x += t.leveys;
                EXPECT_TRUE(Tavuviiva::mahtuvat(t, m)) << t.indeksi;
                for (const Tahtiasettelu::Paikka& p : t.paikat) {
                    EXPECT_EQ(p.tavuKoko, 13) << t.indeksi;
                    EXPECT_EQ(p.tavurivit, QStringList{*p.tapahtuma.tavu()}) << t.indeksi;
                }
            }
            EXPECT_LE(x, leveys + 1e-9);
        }
    }
}

TEST(Sivuasettelu, SovitetutRivit)
{
    // Requests of 0 and 3: the grid unit 34 unchanged, four 148-point bars per line.
    const QString pitkä = QStringLiteral("aaaaai");
    const Kappale lyhyet = kappale(monta(6, tavuin({QStringLiteral("la"), QStringLiteral("lo"), {}, {}})));
    for (const std::optional<int> pyyntö : {std::optional<int>(0), std::optional<int>(3), std::optional<int>()}) {
        const Sivuasettelu s = sovitetuin(lyhyet, pyyntö);
        EXPECT_EQ(s.rivijako(), (Rivit{{0, 1, 2, 3}, {4, 5}}));
        EXPECT_EQ(s.tahtimäärä, std::nullopt);
        EXPECT_EQ(s.tahdit()[0].leveys, 148);
        EXPECT_EQ(s.tahdit()[0].yksikkö, 34);
    }
    // Even lines asked for but not at least 2 bars: fitted.
    EXPECT_EQ(tasaisin(lyhyet, Näkymä::melodia, 1).tahtimäärä, std::nullopt);

    // Syllables that need 44 points a quarter at 13: four bars per line only at size 11.
    const Kappale pitkät = kappale(monta(5, tavuin({pitkä, pitkä, pitkä, pitkä})));
    Sivuasettelu s = sovitetuin(pitkät, 4);
    EXPECT_EQ(s.tavuKoko, 11);
    EXPECT_EQ(s.tekstirivejä, 1);
    EXPECT_EQ(s.rivijako(), (Rivit{{0, 1, 2, 3}, {4}}));
    const Tahtiasettelu::Paikka p = s.tahdit()[0].paikat[0];
    EXPECT_EQ(p.tavurivit, QStringList{pitkä});
    EXPECT_EQ(p.tavuKoko, 11);
    EXPECT_EQ(p.leveys, 38);
    EXPECT_EQ(s.tahdit()[0].leveys, 4 * 38 + 12);
    // Three bars per line keep size 13.
    s = sovitetuin(pitkät, 3);
    EXPECT_EQ(s.tavuKoko, 13);
    EXPECT_EQ(s.rivijako(), (Rivit{{0, 1, 2}, {3, 4}}));

    // A syllable wider than its note's time widens its slot and the bar.
    const Kappale yksi = kappale({tavuin({QString(10, u'm'), {}, {}, {}})});
    s = sovitetuin(yksi, 0);
    const Tahtiasettelu t = s.tahdit()[0];
    const double tavu = arvio().tavunLeveys(QString(10, u'm'), false);
    EXPECT_DOUBLE_EQ(t.paikat[0].leveys, std::max(tavu, t.yksikkö));
}

TEST(Sivuasettelu, SovitettujenRivienKatkotJaYlileveys)
{
    // A break after bar 0 ends the line there; the next line starts afresh.
    const Kappale katkottu = kappale(katkoin(monta(6, nuotteja(4)), {0}));
    EXPECT_EQ(sovitetuin(katkottu, 0).rivijako(), (Rivit{{0}, {1, 2, 3, 4}, {5}}));
    EXPECT_TRUE(sovitetuin(katkottu, 0).ylileveätRivit.isEmpty());
    // Six bars closed into one line: the units shrink as far as they may; the
    // line, still wider than the page, breaks by width and is reported.
    const Kappale kuusi = kappale(katkoin(monta(7, tavuin({QString(4, u'm'), {}, {}, {}})), {5}));
    const Sivuasettelu s = sovitetuin(kuusi, 0);
    EXPECT_EQ(s.rivijako(), (Rivit{{0, 1, 2}, {3, 4, 5}, {6}}));
    EXPECT_EQ(s.ylileveätRivit, (Rivit{{0, 1, 2, 3, 4, 5}}));
    // Narrower than 680: fewer bars per line at the same units.
    EXPECT_EQ(sovitetuin(kappale(monta(4, nuotteja(4))), 0, Näkymä::melodia, 300).rivijako(),
              (Rivit{{0, 1}, {2, 3}}));
}

TEST(Sivuasettelu, YlileveaTahtiUlottuuSivunLeveydenYli)
{
    // Fitted lines keep each syllable whole on one line: a bar of long ones
    // stands alone on its row, wider than the page, and the page reaches as
    // far. So do chords too wide for the last bar of an even line.
    const QString pitkä = QString(193, u'm');
    Tahti levein = tavuin({pitkä, pitkä, {}, {}});
    Tahti soinnuin = nuotteja(4);
    for (int i = 0; i < 4; ++i)
        soinnuin.soinnut.append(vapaa(i, QStringLiteral("Cmaj7(#11)")));
    const struct {
        const char* nimi;
        Sivuasettelu sivu;
    } tapaukset[] = {
        {"fitted", sovitetuin(kappale({nuotteja(4), levein, nuotteja(4)}), 4)},
        {"fitted, narrow", sovitetuin(kappale({levein, nuotteja(4)}), 0, Näkymä::melodia, 300)},
        {"even", tasaisin(kappale({nuotteja(4), nuotteja(4), nuotteja(4), soinnuin}))},
        {"plain", sovitetuin(kappale(monta(6, nuotteja(4))), 4)},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Sivuasettelu& s = t.sivu;
        double oikea = s.leveys;
        for (const Tahtiasettelu& a : s.tahdit()) {
            EXPECT_LE(a.x + a.leveys, s.ulottuma());
            oikea = std::max(oikea, a.x + a.leveys);
            for (const Tahtiasettelu::Sointupaikka& p : a.soinnut) {
                EXPECT_LE(a.x + p.x + p.leveys, s.ulottuma());
                oikea = std::max(oikea, a.x + p.x + p.leveys);
            }
        }
        EXPECT_EQ(s.ulottuma(), oikea);
        EXPECT_EQ(s.ulottuma() > s.leveys, std::string(t.nimi) != "plain");
    }
}

TEST(Sivuasettelu, TyhjaKappale)
{
    const Sivuasettelu s = tasaisin(Kappale{});
    EXPECT_TRUE(s.rivit.isEmpty());
    EXPECT_EQ(s.korkeus, 88);
    EXPECT_EQ(s.tekstirivejä, 1);
    EXPECT_EQ(s.tahtimäärä, (Tahtimäärä{4, 4, std::nullopt}));
    EXPECT_TRUE(s.tahdit().isEmpty());
    EXPECT_TRUE(s.rivijako().isEmpty());
    const Sivuasettelu t = sovitetuin(Kappale{});
    EXPECT_TRUE(t.rivit.isEmpty());
    EXPECT_EQ(t.korkeus, 88);
    EXPECT_EQ(t.leveys, 680);
}

TEST(Sivuasettelu, MerkitytTahdit)
{
    // Bar 1 is empty, bar 2 holds five quarters, the unfinished last bar three.
    Kappale k = kappale({nuotteja(4), Tahti{}, nuotteja(5), nuotteja(4), nuotteja(3)});
    EXPECT_EQ(epävarmat(tasaisin(k)), (QList<bool>{false, false, true, false, false}));
    const QList<Tahtiasettelu> a = tasaisin(k).tahdit();
    EXPECT_EQ(a[2].kestoselitys, kestoselitys(k, 2));
    EXPECT_TRUE(a[2].kestoselitys.has_value());
    EXPECT_EQ(a[0].kestoselitys, std::nullopt);
    EXPECT_EQ(a[4].kestoselitys, std::nullopt);

    // A last bar that is too long is marked.
    k.tahdit[4] = nuotteja(5);
    EXPECT_TRUE(tasaisin(k).tahdit()[4].epävarma);

    // A stored remark marks any bar; one without a bar marks nothing.
    k.epävarmuudet = {Epävarmuus{2, QStringLiteral("tuotu"), Epävarmuus::Lähde::ai},
                      Epävarmuus{std::nullopt, QStringLiteral("koko kappale"), Epävarmuus::Lähde::ai},
                      Epävarmuus{99, QStringLiteral("ohi"), Epävarmuus::Lähde::ai}};
    const QList<Tahtiasettelu> b = tasaisin(k).tahdit();
    EXPECT_EQ(epävarmat(tasaisin(k)), (QList<bool>{false, true, true, false, true}));
    // An empty bar marked for another reason carries no length remark.
    EXPECT_EQ(b[1].kestoselitys, std::nullopt);

    // A repeat left open marks its bar, whatever its length.
    Kappale kertaus = kappale(monta(3, nuotteja(4)));
    kertaus.tahdit[1].kertausAlkaa = true;
    EXPECT_EQ(epävarmat(tasaisin(kertaus)), (QList<bool>{false, true, false}));
}

TEST(Sivuasettelu, MaalienSulut)
{
    QList<Tahti> tahdit = monta(5, nuotteja(4));
    tahdit[1].maali = 1;
    tahdit[2].maali = 1;
    tahdit[3].maali = 2;
    const QList<Tahtiasettelu> a = tasaisin(kappale(tahdit)).tahdit();
    EXPECT_FALSE(a[0].maaliAlkaa || a[0].maaliLoppuu);
    EXPECT_TRUE(a[1].maaliAlkaa);
    EXPECT_FALSE(a[1].maaliLoppuu);
    EXPECT_FALSE(a[2].maaliAlkaa);
    EXPECT_TRUE(a[2].maaliLoppuu);
    EXPECT_TRUE(a[3].maaliAlkaa && a[3].maaliLoppuu);
    EXPECT_FALSE(a[4].maaliAlkaa || a[4].maaliLoppuu);

    // Same ending, but a repeat starts between: two brackets; the song's ends close them.
    tahdit = monta(3, nuotteja(4));
    tahdit[0].maali = 1;
    tahdit[1].maali = 1;
    tahdit[1].kertausAlkaa = true;
    tahdit[2].maali = 1;
    const QList<Tahtiasettelu> b = tasaisin(kappale(tahdit)).tahdit();
    EXPECT_TRUE(b[0].maaliAlkaa && b[0].maaliLoppuu);
    EXPECT_TRUE(b[1].maaliAlkaa);
    EXPECT_FALSE(b[1].maaliLoppuu);
    EXPECT_TRUE(b[2].maaliLoppuu);
}

TEST(Sivuasettelu, SamanIskunSoinnutLasketaan)
{
    // Chords within 1e-6 of a beat share it, each counting the earlier ones;
    // the window is open, and its neighbours need not share with each other.
    // A few chords and a bar of many (counted another way) agree.
    const QList<double> iskut{1, 0, 1 + 5e-7, 1 - 5e-7, 1 + 1e-6, 1 + 1.4e-6, 0, 2, 1, 1 + 2e-6};
    for (const int kertaa : {1, 3}) {
        SCOPED_TRACE(kertaa);
        Tahti t = nuotteja(4);
        QList<double> kaikki;
        for (int k = 0; k < kertaa; ++k)
            kaikki.append(iskut);
        for (const double isku : kaikki)
            t.soinnut.append(vapaa(isku, QStringLiteral("C")));
        const Tahtiasettelu a = sovitetuin(kappale({t}), 0).tahdit()[0];
        ASSERT_EQ(a.soinnut.size(), kaikki.size());
        for (qsizetype j = 0; j < kaikki.size(); ++j) {
            SCOPED_TRACE(j);
            int odotettu = 0;
            for (qsizetype e = 0; e < j; ++e)
                if (std::fabs(kaikki[e] - kaikki[j]) < kestoToleranssi)
                    ++odotettu;
            EXPECT_EQ(a.soinnut[j].toisto, odotettu);
        }
        EXPECT_EQ(a.soinnut[6].toisto, 1); // the second chord on 0
        EXPECT_EQ(a.soinnut[9].toisto, 1); // 1 + 2e-6 shares with 1 + 1.4e-6 only
    }

    // A file's bar of thousands of chords over four beats: the nth chord on a
    // beat counts n − 1 before it.
    Tahti suuri = nuotteja(4);
    for (int i = 0; i < 20000; ++i)
        suuri.soinnut.append(vapaa(i % 4, QStringLiteral("G")));
    const Tahtiasettelu b = sovitetuin(kappale({suuri}), 0).tahdit()[0];
    ASSERT_EQ(b.soinnut.size(), 20000);
    int väärin = 0;
    for (int i = 0; i < 20000; ++i)
        väärin += b.soinnut[i].toisto != i / 4 || b.soinnut[i].x != b.soinnut[i % 4].x;
    EXPECT_EQ(väärin, 0);
}

TEST(Sivuasettelu, SointupaikatIskuillaJaOsuuksilla)
{
    const Leveys m = arvio();
    Tahti t = nuotteja(4);
    t.soinnut = {vapaa(2, QStringLiteral("G7")), vapaa(0, QStringLiteral("Am")), vapaa(0, QStringLiteral("F")),
                 vapaa(1, QStringLiteral("C"), 1.0), sidottu(3, QStringLiteral("D"), 3, 0)};
    const Kappale k = kappale({t});

    // Fitted lines: no spreading; two chords on one beat share x.
    const Tahtiasettelu a = sovitetuin(k, 0).tahdit()[0];
    ASSERT_EQ(a.soinnut.size(), 5);
    EXPECT_EQ(a.soinnut[0].x, a.xIskulla(2));
    EXPECT_EQ(a.soinnut[0].tapa, Sijoittelutapa::iskulle);
    EXPECT_EQ(a.soinnut[1].toisto, 0);
    EXPECT_EQ(a.soinnut[2].toisto, 1);
    EXPECT_EQ(a.soinnut[1].x, a.soinnut[2].x);
    EXPECT_EQ(a.soinnut[2].tunniste(), (Tahtiasettelu::Sointutunniste{0, 1}));
    // A share of 1.0 ends at the end margin.
    EXPECT_EQ(a.soinnut[3].tapa, Sijoittelutapa::vapaasti);
    EXPECT_EQ(a.soinnut[3].x, a.leveys - a.soinnut[3].leveys - 6);
    // Anchors are not consulted without lyric pieces: the beat places the chord.
    EXPECT_EQ(a.soinnut[4].tapa, Sijoittelutapa::tavulle);
    EXPECT_EQ(a.soinnut[4].x, std::min(a.xIskulla(3), a.leveys - a.soinnut[4].leveys - 6));
    EXPECT_EQ(a.soinnut[1].leveys, m.sointulaatikonLeveys(a.soinnut[1].sointu));
    EXPECT_EQ(a.soinnut[1].nimenLeveys, 30);

    // Even lines: spread apart, in x order, gaps of at least 2.
    const Tahtiasettelu b = tasaisin(k).tahdit()[0];
    ASSERT_EQ(b.soinnut.size(), 5);
    EXPECT_EQ(b.soinnut[0].sointu.nimi, QStringLiteral("Am"));
    EXPECT_EQ(b.soinnut[1].sointu.nimi, QStringLiteral("F"));
    EXPECT_EQ(b.soinnut[1].toisto, 1);
    for (int i = 1; i < b.soinnut.size(); ++i)
        EXPECT_GE(b.soinnut[i].x, b.soinnut[i - 1].x + b.soinnut[i - 1].leveys + 2 - 1e-9);
    EXPECT_GE(b.soinnut[0].x, 0);
}

TEST(Sivuasettelu, LiianLeveatSoinnutEivatMenePaallekkain)
{
    Tahti t = nuotteja(4);
    for (int i = 0; i < 4; ++i)
        t.soinnut.append(vapaa(i, QStringLiteral("Cmaj7(#11)")));
    const Tahtiasettelu a = tasaisin(kappale({t})).tahdit()[0];
    EXPECT_EQ(a.soinnut.first().x, 0);
    for (int i = 1; i < a.soinnut.size(); ++i)
        EXPECT_DOUBLE_EQ(a.soinnut[i].x, a.soinnut[i - 1].x + a.soinnut[i - 1].leveys + 2);
    EXPECT_GT(a.soinnut.last().x + a.soinnut.last().leveys, a.leveys - 6);
}

TEST(Sivuasettelu, SointulehdenTekstiJaToistomerkit)
{
    const Leveys m = arvio();
    Tahti lause = tahti({tauko(QStringLiteral("kissa")), tauko(QStringLiteral("istuu")),
                         tauko(QStringLiteral("ikkunalla")), tauko(QStringLiteral("katsellen"))},
                        {sidottu(0, QStringLiteral("C"), 3, 0)});
    Tahti toinen = tahti({tauko(), tauko(), tauko(), tauko()});
    Tahti kolmas = tahti({tauko(), tauko(), tauko(), tauko()}, {vapaa(0, QStringLiteral("G"))});
    const Kappale k = kappale({lause, toinen, kolmas}, Kappalelaji::sointulehti);

    const Sivuasettelu s = tasaisin(k);
    EXPECT_EQ(s.tekstirivejä, 2);
    const Tahtiasettelu a = s.tahdit()[0];
    // The lyrics flow over the bar, shifted by the margin; no syllable lines under the events.
    ASSERT_FALSE(a.tekstipalat.isEmpty());
    EXPECT_EQ(a.tekstipalat.first().x, 6);
    EXPECT_EQ(a.tekstipalat.last().teksti, QStringLiteral("katsellen"));
    EXPECT_EQ(a.tekstipalat.last().rivi, 1);
    EXPECT_TRUE(a.paikat[0].tavurivit.isEmpty());
    // The anchored chord stands over its character, on the second row's start.
    EXPECT_EQ(a.soinnut[0].x, 6);
    EXPECT_EQ(a.tavuraitaKorkeus, 44);
    EXPECT_EQ(a.sointuraitaY, 44);
    // The chord in force is repeated by bar 1, not by bar 2, which has its own.
    EXPECT_EQ(a.toistomerkki, std::nullopt);
    EXPECT_EQ(s.tahdit()[1].toistomerkki, sointu(QStringLiteral("C")));
    EXPECT_EQ(s.tahdit()[2].toistomerkki, std::nullopt);
    // Not in the other views.
    EXPECT_EQ(Sivuasettelu(k, 680, Näkymä::melodia, m, {.melodiaSointulehteen = true}).tahdit()[1].toistomerkki,
              std::nullopt);
    // Fitted lines keep no pieces and one text row.
    const Sivuasettelu v = sovitetuin(k, 0);
    EXPECT_TRUE(v.tahdit()[0].tekstipalat.isEmpty());
    EXPECT_EQ(v.tekstirivejä, 1);
    EXPECT_EQ(v.tahdit()[0].paikat[0].tavurivit, QStringList{QStringLiteral("kissa")});
    // There each word keeps room for itself: "ikkunalla" is wider than a
    // quarter and would otherwise run into "katsellen".
    // tahdit() returns a new list: the places are copied out of it.
    const QList<Tahtiasettelu::Paikka> paikat = v.tahdit()[0].paikat;
    for (qsizetype i = 0; i + 1 < paikat.size(); ++i) {
        SCOPED_TRACE(paikat[i].tavurivit.join(u' ').toStdString());
        const double sana = m.koolla(v.tavuKoko).tavunLeveys(paikat[i].tapahtuma.tavu(), false);
        EXPECT_GE(paikat[i + 1].x, paikat[i].x + sana - 1e-9);
    }
    EXPECT_GT(paikat[2].leveys, paikat[0].leveys);
}

TEST(Sivuasettelu, OudotKappaleetJaLeveydet)
{
    // Songs built in memory beyond what a file may hold, and odd widths: the
    // layout ends and places every bar once.
    QList<Kappale> kappaleet;
    for (const Tahtilaji laji : {Tahtilaji{0, 4}, Tahtilaji{4, 0}, Tahtilaji{1000000, 1}, Tahtilaji{-3, 4}})
        kappaleet.append(kappale({tavuin({QStringLiteral("la"), QStringLiteral("lo")}), Tahti{}}, Kappalelaji::sarvu,
                                 laji));
    Kappale kohotahti = kappale({nuotteja(1), nuotteja(4)});
    for (const double pituus : {std::nan(""), std::numeric_limits<double>::infinity(), -2.0, 1e12}) {
        kohotahti.kohotahti = pituus;
        kappaleet.append(kohotahti);
    }
    Kappale lehti = kappaleet.first();
    lehti.laji = Kappalelaji::sointulehti;
    kappaleet.append(lehti);

    for (const Kappale& k : kappaleet)
        for (const double leveys : {680.0, 0.0, -100.0, 1e9})
            for (const std::optional<int> pyyntö : {std::optional<int>(4), std::optional<int>(0),
                                                     std::optional<int>(std::numeric_limits<int>::max())})
                for (const bool tasaiset : {true, false})
                    for (const Näkymä n : kaikki<Näkymä>()) {
                        const Sivuasettelu s(k, leveys, n, arvio(),
                                             {.tahtejaRivilla = pyyntö, .tasaisetRivit = tasaiset});
                        QList<int> kaikki;
                        for (const QList<int>& rivi : s.rivijako())
                            kaikki.append(rivi);
                        EXPECT_EQ(kaikki, (QList<int>{0, 1}));
                        EXPECT_GE(s.tekstirivejä, 1);
                    }
}

// An empty track printed as its own part, or laid out as the edited melody,
// marks no bar, though the bars hold chords and the other tracks' notes.
TEST(Sivuasettelu, TyhjanRaidanTahdetEivatOleEpavarmoja)
{
    Kappale k = kappale(monta(4, nuotteja(4)));
    for (Tahti& t : k.tahdit)
        t.soinnut = {Tahdinsointu{0, Sointu{Sävelnimi::f}}};
    k.lisääRaita(QStringLiteral("Basso"));
    for (const Kappale& osa : {k.stemma(1), k.vaihdettu(1)}) {
        EXPECT_EQ(epävarmat(tasaisin(osa)), QList<bool>(4, false));
        EXPECT_EQ(epävarmat(sovitetuin(osa)), QList<bool>(4, false));
    }
    EXPECT_EQ(epävarmat(tasaisin(k)), QList<bool>(4, false));
}

// One grossly over-full bar (forty eighths in 4/4) in a song of 200 bars:
// even lines keep four bars to a line everywhere else, the bar standing alone
// on a line the whole width wide, and no notice blames it.
TEST(Sivuasettelu, YlitaysiTahtiEiKavennaMuitaRiveja)
{
    const Kappale siisti = kappale(monta(200, nuotteja(8, Kesto::kahdeksasosa)));
    Kappale virheellinen = siisti;
    virheellinen.tahdit[101] = nuotteja(40, Kesto::kahdeksasosa);

    const Sivuasettelu ennen = tasaisin(siisti);
    const Sivuasettelu s = tasaisin(virheellinen);
    Rivit odotettu = ennen.rivijako();
    ASSERT_EQ(odotettu.size(), 50);
    ASSERT_EQ(odotettu[25], (QList<int>{100, 101, 102, 103}));
    odotettu.replace(25, QList<int>{100});
    odotettu.insert(26, QList<int>{101});
    odotettu.insert(27, QList<int>{102, 103});
    EXPECT_EQ(s.rivijako(), odotettu);
    EXPECT_EQ(s.tahtimäärä, (Tahtimäärä{4, 4, std::nullopt}));
    const QList<Tahtiasettelu> a = s.tahdit();
    EXPECT_DOUBLE_EQ(a[101].leveys, 680);
    EXPECT_DOUBLE_EQ(a[100].leveys, 170);
    EXPECT_DOUBLE_EQ(a[102].leveys, 170);
    EXPECT_TRUE(a[101].epävarma);
    // Its eighths get what the whole width gives: (680 − 12) ÷ 20 × 0.5.
    EXPECT_NEAR(a[101].paikat[0].leveys, 16.7, 1e-9);

    // A bar too dense without being over-full still narrows every line.
    Kappale tiheä = kappale(monta(8, nuotteja(4)), Kappalelaji::sarvu, {4, 2});
    tiheä.tahdit[3] = nuotteja(16, Kesto::kahdeksasosa);
    EXPECT_EQ(tasaisin(tiheä).tahtimäärä, (Tahtimäärä{3, 4, 3}));
}

// The same in fitted lines that must shrink to keep four bars of 5/4 on a line.
TEST(Sivuasettelu, YlitaysiTahtiEiKavennaSovitettujaRiveja)
{
    const Kappale siisti = kappale(monta(200, nuotteja(5)), Kappalelaji::sarvu, {5, 4});
    Kappale virheellinen = siisti;
    virheellinen.tahdit[101] = nuotteja(40);

    const Rivit ennen = sovitetuin(siisti).rivijako();
    const Rivit rivit = sovitetuin(virheellinen).rivijako();
    ASSERT_EQ(ennen.size(), 50);
    EXPECT_EQ(rivit.mid(0, 25), ennen.mid(0, 25));
    const auto omalla = std::find_if(rivit.cbegin(), rivit.cend(), [](const QList<int>& r) { return r.contains(101); });
    ASSERT_NE(omalla, rivit.cend());
    EXPECT_EQ(*omalla, QList<int>{101});
    // Every other line but the one cut short before it and the song's last holds four bars.
    const qsizetype o = omalla - rivit.cbegin();
    for (qsizetype r = 0; r + 1 < rivit.size(); ++r) {
        if (r != o && r != o - 1) {
            EXPECT_EQ(rivit[r].size(), 4) << r;
        }
    }
}
