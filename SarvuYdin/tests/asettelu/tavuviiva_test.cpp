// The hyphen between two syllables of a word is always drawn and never covers
// a letter: it stands at the slot boundary where there is room, moves into
// the middle of the gap between the texts where a syllable fills its slot, or
// beside its syllable before the bar line; the layout sets the syllables
// beside it smaller, or cuts them, to leave that gap. No text reaches over its
// neighbour or the bar line.

#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/asettelu/tavuviiva.h"
#include "SarvuYdin/asettelu/tavutus.h"
#include "SarvuYdin/asettelu/tekstirivitys.h"
#include "asettelutesti.h"
#include "ruutumittari.h"

#include <gtest/gtest.h>

using namespace asettelutesti;

namespace {

// Where a slot's row of text is drawn: centred in the slot.
std::pair<double, double> reunat(const Tahtiasettelu::Paikka& p, qsizetype rivi, const Leveys& m)
{
    const QString teksti = rivi == p.tavurivit.size() - 1
        ? Tavutus::viivanEdellä(p.tavurivit.at(rivi), p.tapahtuma.tavuJatkuu())
        : p.tavurivit.at(rivi);
    const double puoli = m.koolla(p.tavuKoko).tekstinLeveys(teksti) / 2;
    return {p.x + p.leveys / 2 - puoli, p.x + p.leveys / 2 + puoli};
}

} // namespace

TEST(Tavuviiva, AinaTavujenValissaJaVainSiella)
{
    struct Tapaus {
        const char* nimi;
        QString sanat;
        Kesto kesto;
        bool tasaiset;
        bool rajalla; // the first hyphen stands at the slot boundary on the reference page
    };
    const Tapaus tapaukset[] = {
        {"kis-sa neljäsosin", QStringLiteral("kis-sa on"), Kesto::neljäsosa, true, true},
        {"a-bove kahdeksasosin", QStringLiteral("a-bove the-re a-bove the-re"), Kesto::kahdeksasosa, true, false},
        {"leveä seuraava tavu", QStringLiteral("a-bvvvvvvvve"), Kesto::kahdeksasosa, true, false},
        {"hieman liian leveä seuraava tavu", QStringLiteral("i-aaa"), Kesto::kahdeksasosa, true, false},
        {"kauppatorilla", QStringLiteral("kaup-pa-to-ril-la hyp-py-nen sii-hen"), Kesto::kahdeksasosa, true, false},
        {"Mississippi", QStringLiteral("Mis-sis-sip-pi-joel-la"), Kesto::kahdeksasosa, true, false},
        {"kellojen kahdeksasosat", QStringLiteral("kel-lo-ja kel-lo-ja soi-vat soi-vat"), Kesto::kahdeksasosa, true,
         false},
        // A typed hyphen keeps the long word whole under one eighth.
        {"leijailevat maa-", QStringLiteral("leijailevat maa-"), Kesto::kahdeksasosa, true, false},
        // Fitted lines leave room for the hyphen beside each syllable.
        {"sovitetut rivit", QStringLiteral("a-bove kaup-pa-to-ril-la"), Kesto::kahdeksasosa, false, false},
        // Syllables cut into many rows under quarters, the last row of one
        // drawn without its apostrophe.
        {"katkaistut tavut", QStringLiteral("Aaltoffeaaltoffeaaltoffeaaltoffeaaltoffe'-Oaoaoaoaoaoaoaoaoaoaoa-ta"),
         Kesto::neljäsosa, true, false},
    };
    // Measured by estimate, and as a font engine measures, where a syllable
    // too long for its note is cut by its letters' pairs and its rows keep
    // the widths found then.
    for (const Leveys& m : {arvio(), Leveys(std::make_shared<Ruutumittari>())}) {
        // The reference page, pages zoomed in that still hold four bars a line,
        // and one zoomed in further, with narrower notes still.
        for (const double leveys : {680.0, 600.0, 560.0, 440.0}) {
            for (const Tapaus& t : tapaukset) {
                SCOPED_TRACE(std::string(t.nimi) + " " + std::to_string(leveys));
                Tahti tahti_ = sanoin(t.sanat, t.kesto);
                const Sivuasettelu sivu(sanatesti::kappale({tahti_, tahti_, tahti_, tahti_}), leveys, Näkymä::melodia, m,
                                        {.tahtejaRivilla = 4, .tasaisetRivit = t.tasaiset});
                // Even lines take fewer bars rather than set a syllable smaller or
                // cut it: only a bar alone on its line holds one that is.
                if (t.tasaiset) {
                    for (const Riviasettelu& rivi : sivu.rivit) {
                        ASSERT_LE(rivi.tahdit.size(), 4);
                        for (const Tahtiasettelu& tahti : rivi.tahdit)
                            for (const Tahtiasettelu::Paikka& p : tahti.paikat) {
                                const bool kokonaan = p.tavuKoko == sivu.tavuKoko
                                    && p.tavurivit == QStringList{*p.tapahtuma.tavu()};
                                EXPECT_TRUE(kokonaan || rivi.tahdit.size() == 1)
                                    << p.tavurivit.join(u'|').toStdString() << " " << p.tavuKoko;
                            }
                    }
                }
                const Tahtiasettelu tahti = sivu.tahdit().first();
                const Leveys sivunMitoitus = m.koolla(sivu.tavuKoko);
                qsizetype rivejä = 0;
                for (const Tahtiasettelu::Paikka& p : tahti.paikat)
                    rivejä = std::max(rivejä, p.tavurivit.size());
                // No text reaches over another one or over the bar's edges.
                for (qsizetype rivi = 0; rivi < rivejä; ++rivi) {
                    double edellinen = 0;
                    for (const Tahtiasettelu::Paikka& p : tahti.paikat) {
                        if (rivi >= p.tavurivit.size())
                            continue;
                        const auto [vasen, oikea] = reunat(p, rivi, m);
                        EXPECT_GE(vasen, edellinen - 1e-9) << p.indeksi << " " << p.tavurivit.at(rivi).toStdString();
                        EXPECT_LE(oikea, tahti.leveys + 1e-9) << p.indeksi;
                        edellinen = oikea;
                    }
                }
                for (int i = 0; i < tahti.paikat.size(); ++i) {
                    SCOPED_TRACE(i);
                    const Tahtiasettelu::Paikka& p = tahti.paikat.at(i);
                    const std::optional<double> x = Tavuviiva::x(tahti, i, sivunMitoitus);
                    if (!p.tapahtuma.tavuJatkuu()) {
                        EXPECT_FALSE(x);
                        continue;
                    }
                    // Every split word shows its hyphen, on no letter.
                    ASSERT_TRUE(x);
                    const double puoli =
                        m.koolla(Tavuviiva::koko(tahti, i, sivu.tavuKoko)).tekstinLeveys(Tavuviiva::merkki) / 2;
                    const qsizetype rivi = p.tavurivit.size() - 1;
                    const double alku = reunat(p, rivi, m).second;
                    double loppu = tahti.leveys;
                    if (i + 1 < tahti.paikat.size() && rivi < tahti.paikat.at(i + 1).tavurivit.size())
                        loppu = reunat(tahti.paikat.at(i + 1), rivi, m).first;
                    EXPECT_GE(*x - puoli, alku - 1e-9);
                    EXPECT_LE(*x + puoli, loppu + 1e-9);
                    // Moved, it stands in the middle of the gap to the next text, or
                    // beside its syllable before the bar line.
                    if (*x != p.x + p.leveys) {
                        const bool viimeinen = loppu == tahti.leveys;
                        EXPECT_NEAR(*x, viimeinen ? alku + puoli : (alku + loppu) / 2, 1e-9);
                    }
                    if (i == 0 && t.rajalla && leveys == 680) {
                        EXPECT_EQ(x, std::optional(p.x + p.leveys));
                    }
                }
                // Every syllable shows, whole or cut.
                for (const Tahtiasettelu::Paikka& p : tahti.paikat)
                    if (p.tapahtuma.tavu() && !p.tapahtuma.tavu()->isEmpty()) {
                        ASSERT_FALSE(p.tavurivit.isEmpty());
                        EXPECT_FALSE(p.tavurivit.first().isEmpty()) << p.indeksi;
                    }
                // The events keep their whole syllables, for the screen reader.
                for (int i = 0; i < tahti.paikat.size(); ++i)
                    EXPECT_EQ(tahti.paikat.at(i).tapahtuma, tahti_.tapahtumat.at(i));
            }
        }
    }
}

TEST(Tavuviiva, LiianPitkaTavuKatkaistaanEllipsiin)
{
    // A typed hyphen turns automatic hyphenation off: the long word sits under
    // one eighth. Its line gives it room, fewer bars wide, and it reads whole.
    const Leveys m = arvio();
    Tahti tahti_ = sanoin(QStringLiteral("leijailevat maa- la la la la la la"), Kesto::kahdeksasosa);
    Sivuasettelu sivu(sanatesti::kappale({tahti_, tahti_}), 680, Näkymä::melodia, m, {.tahtejaRivilla = 4});
    EXPECT_EQ(sivu.rivijako(), (QList<QList<int>>{{0}, {1}}));
    Tahtiasettelu tahti = sivu.tahdit().first();
    EXPECT_EQ(tahti.paikat.at(0).tavurivit, QStringList{QStringLiteral("leijailevat")});
    EXPECT_EQ(tahti.paikat.at(0).tavuKoko, 13);

    // One too long even for a bar alone on its line is set at the smallest
    // size and cut to its slot; the next syllable stays clear of it.
    const QString sana = QStringLiteral("epäjärjestelmällistyttämättömyydellänsäkäänköhän");
    tahti_ = sanoin(sana + QStringLiteral(" maa- la la la la la la"), Kesto::kahdeksasosa);
    sivu = Sivuasettelu(sanatesti::kappale({tahti_, tahti_}), 680, Näkymä::melodia, m, {.tahtejaRivilla = 4});
    EXPECT_EQ(sivu.rivijako(), (QList<QList<int>>{{0}, {1}}));
    tahti = sivu.tahdit().first();
    const Tahtiasettelu::Paikka& pitkä = tahti.paikat.at(0);
    ASSERT_EQ(pitkä.tavurivit.size(), 1);
    EXPECT_TRUE(pitkä.tavurivit.first().endsWith(Tekstirivitys::ellipsi)) << pitkä.tavurivit.first().toStdString();
    EXPECT_TRUE(sana.startsWith(pitkä.tavurivit.first().chopped(1)));
    EXPECT_EQ(pitkä.tavuKoko, Leveys::pieninTavuKoko);
    EXPECT_EQ(pitkä.tapahtuma.tavu(), sana);
    // "maa-" under the second eighth stays whole, keeps its hyphen, and the
    // cut word ends before it.
    const Tahtiasettelu::Paikka& maa = tahti.paikat.at(1);
    EXPECT_EQ(maa.tavurivit, QStringList{QStringLiteral("maa")});
    EXPECT_GE(reunat(pitkä, 0, m).first, 1);
    EXPECT_LE(reunat(pitkä, 0, m).second + 2, reunat(maa, 0, m).first + 1e-9);
    EXPECT_TRUE(Tavuviiva::x(tahti, 1, m.koolla(sivu.tavuKoko)));
}

TEST(Tavuviiva, EiViivaaIlmanJatkuvaaTavua)
{
    const Sivuasettelu sivu(sanatesti::kappale({sanoin(QStringLiteral("kis-sa"), Kesto::neljäsosa)}), 680,
                            Näkymä::melodia, arvio());
    const Tahtiasettelu tahti = sivu.tahdit().first();
    EXPECT_TRUE(Tavuviiva::x(tahti, 0, arvio()));
    for (const int paikka : {1, 2, -1, 100})
        EXPECT_FALSE(Tavuviiva::x(tahti, paikka, arvio())) << paikka;
    // The last syllable of a bar that continues into the next: at the boundary,
    // before the bar line.
    const Sivuasettelu jatkuu(sanatesti::kappale({sanoin(QStringLiteral("kis-sa kis-"), Kesto::neljäsosa)}), 680,
                              Näkymä::melodia, arvio());
    const Tahtiasettelu t = jatkuu.tahdit().first();
    const std::optional<double> x = Tavuviiva::x(t, 2, arvio());
    ASSERT_TRUE(x);
    EXPECT_LE(*x, t.leveys);
}

TEST(Tavuviiva, ViivaPieneneeTavujenMukana)
{
    Tahtiasettelu tahti;
    tahti.leveys = 100;
    const auto paikka = [](int i, double x, const QString& tavu, bool jatkuu, double koko) {
        return Tahtiasettelu::Paikka{i, sanatesti::nuotti(tavu, jatkuu, Kesto::kahdeksasosa), 0.5 * i, x, 20,
                                     {tavu}, koko};
    };
    tahti.paikat = {paikka(0, 6, QStringLiteral("a"), true, 13), paikka(1, 26, QStringLiteral("b"), true, 11.5),
                    paikka(2, 46, QStringLiteral("c"), false, 13)};
    EXPECT_EQ(Tavuviiva::koko(tahti, 0, 13), 11.5);
    EXPECT_EQ(Tavuviiva::koko(tahti, 1, 13), 11.5);
    EXPECT_EQ(Tavuviiva::koko(tahti, 1, 10.5), 10.5); // never above the page's size
    tahti.paikat[1].tavurivit.clear();                 // the next text decides
    EXPECT_EQ(Tavuviiva::koko(tahti, 0, 13), 13);
    EXPECT_EQ(Tavuviiva::koko(tahti, 9, 13), 13);
}

TEST(Tavuviiva, LeikatunTavunRivitKuinMitattuina)
{
    // Syllables cut into rows under quarters keep their rows' widths from the
    // cut; the bar then makes room exactly as when every row is measured:
    // last rows of every length before a hyphen and the next syllable, one
    // drawn without its apostrophe.
    const auto mittari = std::make_shared<Ruutumittari>();
    const Leveys m(mittari);
    const QString sana = QStringLiteral("Aaltoffemmiilaaltoffe");
    QList<Tahti> tahdit;
    for (int pituus = 20; pituus < 80; pituus += 3) {
        QString pitkä = sana.repeated(4).left(pituus);
        if (pituus % 2 == 0)
            pitkä += u'\'';
        tahdit.append(sanoin(pitkä + QStringLiteral("-") + sana.repeated(3).left(pituus + 7) + QStringLiteral("-tai ")
                                 + sana.repeated(3).left(100 - pituus) + QStringLiteral("-mi"),
                             Kesto::neljäsosa));
    }
    const Sivuasettelu sivu(sanatesti::kappale(tahdit), 680, Näkymä::melodia, m, {.tahtejaRivilla = 4});
    const Leveys sivunMitoitus = m.koolla(sivu.tavuKoko);
    int katkaistuja = 0;
    for (const Tahtiasettelu& tahti : sivu.tahdit()) {
        SCOPED_TRACE(tahti.indeksi);
        Tahtiasettelu mitattu = tahti;
        for (Tahtiasettelu::Paikka& p : mitattu.paikat) {
            const Tavuasettelu tavu = tasarivienTavu(p.tapahtuma, p.leveys, sivunMitoitus);
            katkaistuja += tavu.mitat.isEmpty() ? 0 : 1;
            p.tavurivit = tavu.rivit;
            p.tavuKoko = tavu.koko;
        }
        Tavuviiva::teeTilaa(mitattu, sivunMitoitus);
        for (int i = 0; i < tahti.paikat.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tahti.paikat.at(i).tavurivit, mitattu.paikat.at(i).tavurivit);
            EXPECT_EQ(tahti.paikat.at(i).tavuKoko, mitattu.paikat.at(i).tavuKoko);
        }
    }
    EXPECT_GT(katkaistuja, 40);
}
