// The presentation's logic without a window: the rows' geometry and taps,
// row stepping, the chord view's contents and sizes, practice choices, the
// status text, the activity timer and the settings read at opening.

#include "SarvuSoitin/soitin/pallorytmi.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/esitys/esitysaktiivisuus.h"
#include "Tessivo/esitys/esitysasetukset.h"
#include "Tessivo/esitys/esityksentila.h"
#include "Tessivo/esitys/esitysmitoitus.h"
#include "Tessivo/esitys/esityspyynto.h"
#include "Tessivo/esitys/harjoitteluvalinnat.h"
#include "Tessivo/esitys/karaokegeometria.h"
#include "Tessivo/esitys/sointutilageometria.h"
#include "Tessivo/perusta/esisyotto.h"
#include "esitystesti.h"
#include "kieli.h"

#include <gtest/gtest.h>

using namespace esitystesti;

namespace {

Tahtiasettelu tahti(int indeksi, double x, double leveys = 100, double korkeus = 88)
{
    Tahtiasettelu t;
    t.indeksi = indeksi;
    t.x = x;
    t.leveys = leveys;
    t.korkeus = korkeus;
    return t;
}

// Rows of three 100-point bars each, 120 points apart.
Sivuasettelu sivu(int rivejä, double leveys = 400)
{
    // Row r holds bars 3r to 3r + 2, so bar 7 is in row 2. The bars stand at x 32, 132 and 232,
    // and each row ends at 332 whatever page width is given.
    Sivuasettelu s;
    s.leveys = leveys;
    for (int r = 0; r < rivejä; ++r)
        s.rivit.append({r * 120.0, {tahti(3 * r, 32), tahti(3 * r + 1, 132), tahti(3 * r + 2, 232)}});
    return s;
}

// Settings of their own for each test, gone after it.
struct Asetukset : ::testing::Test {
    TyhjatAsetukset asetukset;
};

} // namespace

TEST(Karaokegeometria, NykyinenRiviJaNakyvatRivit)
{
    const Sivuasettelu s = sivu(6);
    // No bar counts as row 0, and so does a bar outside the layout: six rows hold bars 0 to 17,
    // and 99 is not among them.
    EXPECT_EQ(Karaokegeometria::nykyinenRivi(s, std::nullopt), 0);
    EXPECT_EQ(Karaokegeometria::nykyinenRivi(s, 7), 2);
    EXPECT_EQ(Karaokegeometria::nykyinenRivi(s, 99), 0);
    using R = Karaokegeometria::Näkyvärivi;
    // The current row has 1, its neighbours 0.35 and the rows two away 0. Rows past either end are
    // left out, so the first and last rows list three and row 2 lists five, 0 to 4.
    EXPECT_EQ(Karaokegeometria::näkyvätRivit(s, 0), (QList<R>{{0, 1}, {1, 0.35}, {2, 0}}));
    EXPECT_EQ(Karaokegeometria::näkyvätRivit(s, 5), (QList<R>{{3, 0}, {4, 0.35}, {5, 1}}));
    EXPECT_EQ(Karaokegeometria::näkyvätRivit(s, 2).size(), 5);
    EXPECT_TRUE(Karaokegeometria::näkyvätRivit(Sivuasettelu{}, 0).isEmpty());
}

TEST(Karaokegeometria, SiirrotKeskittavatRivin)
{
    const Sivuasettelu s = sivu(4);
    // Row 2 at y 240, height 88, scale 2, area 600 high: 300 − (88 + 480).
    EXPECT_DOUBLE_EQ(Karaokegeometria::pystysiirto(s, 2, QSizeF(800, 600), 2), 300 - (88 + 480));
    // At scale 9 the row would be 88 × 9 = 792 high, more than the 600 of the area, and the shift
    // is 0.
    EXPECT_DOUBLE_EQ(Karaokegeometria::pystysiirto(s, 2, QSizeF(800, 600), 9), 0);
    // The widest row ends at 332 on a 400 page: (400 − 332) × 2 × 0.5.
    EXPECT_DOUBLE_EQ(Karaokegeometria::vaakasiirto(s, 2), 68);
    // On a 300 page the row's end at 332 lies past the edge; the negative difference gives 0, not
    // a shift the other way.
    EXPECT_DOUBLE_EQ(Karaokegeometria::vaakasiirto(sivu(4, 300), 2), 0);
    // A 400-point page at scale 2 in an 864-point area keeps 32 at each side.
    EXPECT_DOUBLE_EQ(Karaokegeometria::reunus(s, 2, QSizeF(864, 600)), 32);
    // The scaled page is 800 wide and the area 700, so no margin is left, and it does not go
    // negative.
    EXPECT_DOUBLE_EQ(Karaokegeometria::reunus(s, 2, QSizeF(700, 600)), 0);
}

TEST(Karaokegeometria, RivinKorkeusIlmanTahteja)
{
    struct Tapaus {
        Näkymä näkymä;
        double korkeus;
    };
    for (const Tapaus& t : {Tapaus{Näkymä::melodia, 88}, Tapaus{Näkymä::soinnut, 46}, Tapaus{Näkymä::nuotit, 64}}) {
        SCOPED_TRACE(int(t.näkymä));
        Sivuasettelu s;
        s.näkymä = t.näkymä;
        // A row without bars has no bar height to offer, so the height has to come from the view
        // alone.
        s.rivit.append(Riviasettelu{0, {}});
        EXPECT_DOUBLE_EQ(Karaokegeometria::rivinKorkeus(s), t.korkeus);
    }
}

TEST(Karaokegeometria, NapautusValitseeTahdin)
{
    // A tap beside the bars still picks one: x 10 is page x 5, left of the first bar, and gives
    // bar 0; x 900 is page x 450, past the end at 332, and gives bar 2. x 264 is page x 132,
    // exactly where bar 1 starts, and belongs to bar 1.
    const Riviasettelu rivi = sivu(1).rivit.first();
    struct Tapaus {
        double x;
        int tahti;
    };
    // Scale 2: window x 100 is page x 50.
    for (const Tapaus& t : {Tapaus{10, 0}, Tapaus{100, 0}, Tapaus{264, 1}, Tapaus{270, 1}, Tapaus{900, 2}}) {
        SCOPED_TRACE(t.x);
        EXPECT_EQ(Karaokegeometria::napautettuTahti(rivi, t.x, 2), t.tahti);
    }
    // Only a row without bars gives no bar.
    EXPECT_EQ(Karaokegeometria::napautettuTahti(Riviasettelu{}, 10, 2), std::nullopt);
}

TEST(Karaokegeometria, PalloJaVihjeVainKohteilla)
{
    const QList<Aikajana::Paikka> kohteet{{0, 0, 0}, {0, 1, 1}};
    const Sivuasettelu tyhjä;
    // The list has indices 0 and 1, so −1 and 2 fall just outside it. Either one gives no point.
    EXPECT_EQ(Karaokegeometria::pallonKeskipiste(kohteet, -1, 0, 0, tyhjä, false), std::nullopt);
    EXPECT_EQ(Karaokegeometria::pallonKeskipiste(kohteet, 0, 2, 0, tyhjä, false), std::nullopt);
    EXPECT_EQ(Karaokegeometria::vihjeenKeskipiste(kohteet, 2, tyhjä, false), std::nullopt);
    // Targets whose bar is not laid out place nothing either.
    EXPECT_EQ(Karaokegeometria::pallonKeskipiste(kohteet, 0, 1, 0.5, tyhjä, false), std::nullopt);
}

TEST(Rivinaskel, AskeleetRajoittuvatRiveihin)
{
    // The rows begin at bars 0, 3 and 6, and a step lands on the first bar of its target row. From
    // bar 4 a step forward gives 6, and from bar 7, already in the last row, also 6. No bar and
    // the unknown bar 42 both count as row 0, so a step forward gives 3.
    const Sivuasettelu s = sivu(3);
    struct Tapaus {
        std::optional<int> tahti;
        int askel;
        std::optional<int> kohde;
    };
    for (const Tapaus& t : {Tapaus{std::nullopt, 1, 3}, Tapaus{4, 1, 6}, Tapaus{7, 1, 6}, Tapaus{1, -1, 0},
                            Tapaus{5, -1, 0}, Tapaus{42, 1, 3}}) {
        SCOPED_TRACE(t.tahti.value_or(-1));
        EXPECT_EQ(rivinAskel(s, t.tahti, t.askel), t.kohde);
    }
    EXPECT_EQ(rivinAskel(Sivuasettelu{}, 0, 1), std::nullopt);
    Sivuasettelu tyhjäRivi = s;
    // The target row exists but has no bar to land on, and the step does not skip over it to row
    // 2.
    tyhjäRivi.rivit[1].tahdit.clear();
    EXPECT_EQ(rivinAskel(tyhjäRivi, 0, 1), std::nullopt);
}

TEST(Esitysmitoitus, VainTodelliselleKoolle)
{
    const Kappale k = laulu(8);
    EXPECT_FALSE(Esitysmitoitus::mitoita(QSizeF(0, 600), k, {}));
    EXPECT_FALSE(Esitysmitoitus::mitoita(QSizeF(800, -1), k, {}));
    // Any comparison with NaN is false, so a check written as "zero or less" would let this size
    // through.
    EXPECT_FALSE(Esitysmitoitus::mitoita(QSizeF(qQNaN(), 600), k, {}));
    const std::optional<Esitysmitoitus> m = Esitysmitoitus::mitoita(QSizeF(1280, 800), k, {.tahtejaRivilla = 4});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->koko, QSizeF(1280, 800));
    EXPECT_GE(m->mittakaava, 0.6);
    EXPECT_LE(m->mittakaava, 5);
    // Eight bars at four to a row make exactly two full rows.
    EXPECT_EQ(m->asettelu.rivijako(), (QList<QList<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}}));
}

TEST(Sointutilageometria, KokoJaSisalto)
{
    EXPECT_DOUBLE_EQ(Sointutilageometria::yksikkö(QSizeF(1000, 600)), 15);
    // 150 gives 60, which is 0.4 times the height; at the same ratio 400 would give 160, but the
    // result is 120.
    EXPECT_DOUBLE_EQ(Esisyotto::fonttikoko(150), 60);
    EXPECT_DOUBLE_EQ(Esisyotto::fonttikoko(400), 120);

    const Aikajana aikajana(laulu(2));
    // The cases below rely on exactly four chord changes, with 3 as the last index.
    ASSERT_EQ(aikajana.sointuvaihdot.size(), 4);
    // Before the first chord there is nothing current or next, yet the number of beats is already
    // known.
    const auto ennen = Sointutilageometria::sisältö(aikajana, std::nullopt, std::nullopt);
    EXPECT_FALSE(ennen.nykyinen);
    EXPECT_FALSE(ennen.seuraava);
    EXPECT_EQ(ennen.iskuja, 4);
    EXPECT_FALSE(ennen.valaistu);
    const auto keskellä = Sointutilageometria::sisältö(aikajana, 0, Aikajana::Iskukohta{0, 2});
    EXPECT_EQ(keskellä.nykyinen->nimi, QStringLiteral("C"));
    EXPECT_EQ(keskellä.seuraava->nimi, QStringLiteral("G"));
    EXPECT_EQ(keskellä.valaistu, 2);
    // The last change has no successor, so only the current chord is filled in. Index 9 is past
    // the end and gives no current chord either.
    const auto lopussa = Sointutilageometria::sisältö(aikajana, 3, std::nullopt);
    EXPECT_TRUE(lopussa.nykyinen);
    EXPECT_FALSE(lopussa.seuraava);
    EXPECT_FALSE(Sointutilageometria::sisältö(aikajana, 9, std::nullopt).nykyinen);
}

TEST(Sointutilageometria, IskujenMaaraTahtilajista)
{
    // 6/8 is counted in two beats of three eighths each, not in six; the other two give their
    // upper number.
    for (const auto& [tahtilaji, iskuja] : {std::pair{Tahtilaji{6, 8}, 2}, {Tahtilaji{3, 4}, 3}, {Tahtilaji{4, 4}, 4}}) {
        SCOPED_TRACE(iskuja);
        Kappale k = kappale(Tekstit{"c4"});
        k.tahtilaji = tahtilaji;
        EXPECT_EQ(Sointutilageometria::sisältö(Aikajana(k), std::nullopt, std::nullopt).iskuja, iskuja);
    }
}

TEST(Harjoitteluvalinnat, Odotettavat)
{
    const Kappale sointuja = laulu(2);
    Kappale ilmanSointuja = sointuja;
    for (Tahti& t : ilmanSointuja.tahdit)
        t.soinnut.clear();
    const Kappale tauot = kappale(Tekstit{"r1"});
    using O = Odotettava;
    // The first song supplies the chords and the second the melody. A choice is offered only if
    // its material exists: without chords only the melody, and with a part of nothing but rests
    // only the chords. The combined choice needs both.
    EXPECT_EQ(Harjoitteluvalinnat::odotettavat(ilmanSointuja, ilmanSointuja), QList<O>{O::melodia});
    EXPECT_EQ(Harjoitteluvalinnat::odotettavat(sointuja, sointuja), (QList<O>{O::melodia, O::soinnut, O::molemmat}));
    EXPECT_EQ(Harjoitteluvalinnat::odotettavat(sointuja, tauot), QList<O>{O::soinnut});
}

TEST(Harjoitteluvalinnat, KoskettimistonOktaavit)
{
    // Only the second note's octave varies, which puts a low note in the part without changing its
    // first note.
    const auto raita = [](Oktaavi oktaavi) {
        Kappale k = kappale(Tekstit{"c4 d4"});
        k.tahdit[0].tapahtumat[1].sävel()->oktaavi = oktaavi;
        return k;
    };
    using Ok = Oktaavi;
    struct Tapaus {
        const char* nimi;
        Odotettava odotettava;
        int raita;
        Kappale stemma;
        QList<Ok> oktaavit;
    };
    // The same low note matters in just one row, the melody of track 1, where the keyboard starts
    // from iso. With chords involved, or on track 0, the octaves stay the same in spite of it, and
    // a part without notes gets the same pair as the chords.
    const QList<Tapaus> tapaukset{
        {"soinnut", Odotettava::soinnut, 0, raita(Ok::iso), {Ok::pieni, Ok::yksiviivainen}},
        {"molemmat", Odotettava::molemmat, 1, raita(Ok::iso), {Ok::pieni, Ok::yksiviivainen}},
        {"melodia", Odotettava::melodia, 0, raita(Ok::iso), {Ok::yksiviivainen, Ok::kaksiviivainen}},
        {"iso", Odotettava::melodia, 1, raita(Ok::iso), {Ok::iso, Ok::pieni}},
        {"ilman säveliä", Odotettava::melodia, 1, kappale(Tekstit{"r4"}), {Ok::pieni, Ok::yksiviivainen}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(Harjoitteluvalinnat::koskettimistonOktaavit(t.odotettava, t.raita, t.stemma), t.oktaavit);
    }
    // The only note lies in kolmiviivainen, yet the keyboard starts one octave lower, so it still
    // shows two octaves and ends with the one needed.
    Kappale korkea = kappale(Tekstit{"c4"});
    korkea.tahdit[0].tapahtumat[0].sävel()->oktaavi = Ok::kolmiviivainen;
    EXPECT_EQ(Harjoitteluvalinnat::koskettimistonOktaavit(Odotettava::melodia, 2, korkea),
              (QList<Ok>{Ok::kaksiviivainen, Ok::kolmiviivainen}));
}

TEST(Midimuisti, PainetutJaPaastetyt)
{
    Midimuisti muisti;
    // Each call is given all the keys held at that moment and answers with the difference from the
    // call before. Against an empty memory all three count as pressed.
    auto m = muisti.muuta({{{60, 1}, {64, 1}, {67, 1}}});
    EXPECT_EQ(m.painetut, (std::set<int>{60, 64, 67}));
    EXPECT_TRUE(m.päästetyt.empty());
    // 64 is missing from the new list and so counts as released. 60 and 67 are still held and must
    // not be reported as pressed again.
    m = muisti.muuta({{{60, 1}, {67, 1}}});
    EXPECT_TRUE(m.painetut.empty());
    EXPECT_EQ(m.päästetyt, std::set<int>{64});
}

TEST(Esityksentila, KohtaTeksti)
{
    const Kappale k = laulu(2);
    EXPECT_EQ(Esityksentila::kohtaTeksti(std::nullopt, std::nullopt, k), QString());
    // Bars are counted from zero in the code and from one in the text, so index 1 reads "Tahti 2".
    EXPECT_EQ(Esityksentila::kohtaTeksti(1, std::nullopt, k), QStringLiteral("Tahti 2"));
    EXPECT_EQ(Esityksentila::kohtaTeksti(1, Aikajana::Paikka{1, 2, 0}, k), QStringLiteral("Tahti 2, lo"));
    // Place 9 does not exist in the bar, and on the next line bar 5 is not in the song. In both
    // cases the syllable is dropped and the bar from the first argument remains.
    EXPECT_EQ(Esityksentila::kohtaTeksti(1, Aikajana::Paikka{1, 9, 0}, k), QStringLiteral("Tahti 2"));
    EXPECT_EQ(Esityksentila::kohtaTeksti(1, Aikajana::Paikka{5, 0, 0}, k), QStringLiteral("Tahti 2"));
    EXPECT_EQ(Esityksentila::tilaTeksti(Esitysohjain::Tila::esisyöttö), QStringLiteral("esisyöttö"));
}

TEST(Esitysaktiivisuus, PiiloutuuVainSoidessaYliKolmenSekunnin)
{
    // The last activity is at 10 seconds, so the controls may hide once the time is past 13.
    Esitysaktiivisuus a(10);
    EXPECT_FALSE(a.piilota(13, true)); // exactly 3 does not hide
    EXPECT_FALSE(a.piilota(20, false)); // nor while not playing
    EXPECT_TRUE(a.piilota(13.01, true));
    EXPECT_FALSE(a.ohjaimetNäkyvissä());
    // The answer tells whether something changed: the controls are already hidden, so hiding them
    // again gives false. Marking activity works the same way, true at 15 when they come back and
    // false at 15.5.
    EXPECT_FALSE(a.piilota(14, true));
    EXPECT_TRUE(a.merkitse(15));
    EXPECT_FALSE(a.merkitse(15.5));
    // Counted from either mark, at most three seconds have passed, so the controls stay.
    EXPECT_FALSE(a.piilota(18, true));
}

TEST_F(Asetukset, AlussaLuettavat)
{
    Kappale k = laulu(1);
    k.tempo.reset();
    // With neither a tempo in the song nor a stored one, 100 is used. A stored 72 is taken as it
    // is, and a stored 500 is held to 200.
    EXPECT_DOUBLE_EQ(Esitysasetukset::alkutempo(k), 100);
    Asetus::aseta(Esitysasetukset::tempoAvain, 72);
    EXPECT_DOUBLE_EQ(Esitysasetukset::alkutempo(k), 72);
    Asetus::aseta(Esitysasetukset::tempoAvain, 500);
    EXPECT_DOUBLE_EQ(Esitysasetukset::alkutempo(k), 200);
    // The song's own tempo goes before the stored one, which is still 500 here.
    k.tempo = 90;
    EXPECT_DOUBLE_EQ(Esitysasetukset::alkutempo(k), 90);

    EXPECT_TRUE(Esitysasetukset::esisyöttö());
    EXPECT_EQ(Esitysasetukset::säestysvaihe(), Säestysvaihe::kolmisointu);
    // A text that is not accepted as a stage falls back to the same value as an empty store.
    Asetus::aseta(Esitysasetukset::vaiheAvain, QStringLiteral("Terssi"));
    EXPECT_EQ(Esitysasetukset::säestysvaihe(), Säestysvaihe::kolmisointu);
    Asetus::aseta(Esitysasetukset::rytmiAvain, QStringLiteral("kaksiKättä"));
    EXPECT_EQ(Esitysasetukset::säestysrytmi(), Säestysrytmi::kaksiKättä);
    Asetus::aseta(Esitysasetukset::tahtejaRivillaAvain, 1);
    EXPECT_EQ(Esitysasetukset::tahtejaRivilla(), std::nullopt);
    // Unlike the tempo, which was held to its limit, one bar to a row gives no value at all, and
    // this split point gives 60.
    Asetus::aseta(Esitysasetukset::jakopisteAvain, 500);
    EXPECT_EQ(Esitysasetukset::jakopiste(), 60);
}

TEST(EsitysPyynto, JokainenPyyntoOnOma)
{
    const Kappale k = laulu(1);
    const EsitysPyyntö a = EsitysPyyntö::uusi(k, 0);
    const EsitysPyyntö b = EsitysPyyntö::uusi(k, 0);
    // The song and the starting bar are the same, so the difference comes from the id each request
    // gets when it is made.
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.id.isNull());
    // Built anew from equal parts, a request is the same value with the same hash.
    const EsitysPyyntö sama{a.id, laulu(1), 0};
    EXPECT_EQ(sama, a);
    EXPECT_EQ(qHash(sama), qHash(a));
    // Each copy keeps the id and changes one other part, which shows that equality looks at more
    // than the id.
    EsitysPyyntö c = a;
    c.alkutahti = 1;
    EXPECT_NE(a, c);
    EsitysPyyntö d = a;
    d.kappale.nimi = QStringLiteral("Toinen");
    EXPECT_NE(a, d);
    // Unequal values may in general share a hash. The ids are equal here, so this expects the song
    // to count in the hash too.
    EXPECT_NE(qHash(d), qHash(a));
}
