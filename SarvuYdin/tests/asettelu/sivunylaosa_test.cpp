// The top of a page laid out alone: the rows it holds are those of the whole
// page, and songs far longer or wider than any view (hundreds of thousands of
// bars, a bar of a hundred thousand syllables) give just those rows.

#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "asettelutesti.h"

#include <gtest/gtest.h>

using namespace asettelutesti;
using namespace sanatesti;

namespace {

// Everything drawn of a bar, as text, so that two layouts compare field by field.
QStringList kuvaus(const Tahtiasettelu& t)
{
    QStringList k{QStringLiteral("tahti %1 x %2 y %3 leveys %4 korkeus %5 yksikkö %6 epävarma %7 toisto %8")
                      .arg(t.indeksi)
                      .arg(t.x)
                      .arg(t.y)
                      .arg(t.leveys)
                      .arg(t.korkeus)
                      .arg(t.yksikkö)
                      .arg(t.epävarma)
                      .arg(t.toistomerkki ? t.toistomerkki->nimi : QString())};
    for (const Tahtiasettelu::Paikka& p : t.paikat)
        k.append(QStringLiteral("paikka %1 %2 %3 %4").arg(p.x).arg(p.leveys).arg(p.tavurivit.join(u'|')).arg(p.tavuKoko));
    for (const Tahtiasettelu::Raitakaista& kaista : t.lisäkaistat)
        for (const Tahtiasettelu::Paikka& p : kaista.paikat)
            k.append(QStringLiteral("raita %1 %2 %3").arg(kaista.raita).arg(p.x).arg(p.leveys));
    for (const Tekstipala& p : t.tekstipalat)
        k.append(QStringLiteral("pala %1 %2 %3 %4 %5").arg(p.tapahtuma).arg(p.teksti).arg(p.rivi).arg(p.x).arg(p.leveys));
    for (const Tahtiasettelu::Sointupaikka& s : t.soinnut)
        k.append(QStringLiteral("sointu %1 %2 %3 %4").arg(s.sointu.nimi).arg(s.x).arg(s.leveys).arg(s.toisto));
    return k;
}

// The first `rivejä` rows of a layout, described.
QList<QStringList> alku(const Sivuasettelu& s, qsizetype rivejä)
{
    QList<QStringList> tulos;
    for (qsizetype r = 0; r < std::min(rivejä, s.rivit.size()); ++r)
        for (const Tahtiasettelu& t : s.rivit[r].tahdit)
            tulos.append(kuvaus(t));
    return tulos;
}

// A song of every kind of bar: syllables, chords on beats and syllables, a
// bar of the wrong length, repeats and a hand-closed line.
Kappale laulu(Kappalelaji laji)
{
    QList<Tahti> tahdit;
    for (int i = 0; i < 60; ++i) {
        Tahti t = tahti({nuotti(QStringLiteral("tui"), true), nuotti(QStringLiteral("ki")),
                         nuotti(i % 7 == 3 ? QStringLiteral("pitkätavu") : QStringLiteral("täh")),
                         nuotti(QStringLiteral("tö"), false, Kesto::kahdeksasosa),
                         nuotti(QStringLiteral("nen"), false, Kesto::kahdeksasosa)},
                        {vapaa(0, QStringLiteral("C")), sidottu(2, QStringLiteral("G7"), 2, 1)});
        if (i == 5)
            t.tapahtumat.removeLast(); // half a beat short
        if (i % 8 == 4)
            t.kertausAlkaa = true;
        if (i % 8 == 7)
            t.kertausLoppuu = 2;
        if (i == 10)
            t.rivinvaihto = true;
        tahdit.append(t);
    }
    if (laji == Kappalelaji::sointulehti)
        for (Tahti& t : tahdit)
            for (Tapahtuma& e : t.tapahtumat)
                e = tauko(e.tavu(), e.tavuJatkuu(), e.kesto());
    return kappale(tahdit, laji);
}

} // namespace

TEST(Sivunylaosa, RivitOvatKokoSivun)
{
    struct Tapaus {
        const char* nimi;
        Kappalelaji laji;
        Näkymä näkymä;
        bool tasaiset;
    };
    const Tapaus tapaukset[] = {
        {"sovitetut", Kappalelaji::sarvu, Näkymä::melodia, false},
        {"tasaiset", Kappalelaji::sarvu, Näkymä::melodia, true},
        {"nuotit", Kappalelaji::sarvu, Näkymä::nuotit, true},
        {"sointulehti tasaisin", Kappalelaji::sointulehti, Näkymä::soinnut, true},
        {"sointulehti sovitetuin", Kappalelaji::sointulehti, Näkymä::soinnut, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale k = laulu(t.laji);
        const Sivuasettelu koko(k, 272, t.näkymä, arvio(), {.tahtejaRivilla = 4, .tasaisetRivit = t.tasaiset});
        const Sivuasettelu ylä =
            Sivuasettelu::yläosa(k, 272, t.näkymä, arvio(), {.tahtejaRivilla = 4, .tasaisetRivit = t.tasaiset}, 376);
        ASSERT_GT(koko.rivit.size(), 6);
        // Rows that start above 376 points, and those only.
        ASSERT_GE(ylä.rivit.size(), 1);
        EXPECT_LT(ylä.rivit.last().y, 376);
        EXPECT_GE(koko.rivit[ylä.rivit.size()].y, 376);
        EXPECT_EQ(alku(ylä, ylä.rivit.size()), alku(koko, ylä.rivit.size()));
        EXPECT_EQ(ylä.tekstirivejä, koko.tekstirivejä);
        EXPECT_EQ(ylä.tavuKoko, koko.tavuKoko);
        EXPECT_EQ(ylä.tahtimäärä, koko.tahtimäärä);
        EXPECT_EQ(ylä.korkeus, ylä.rivit.last().y + ylä.rivit.last().tahdit.first().korkeus);
    }
}

TEST(Sivunylaosa, TyhjiaTahtejaSatojaTuhansia)
{
    // 330 000 empty bars, as a file under the thumbnailer's size limit can hold:
    // the rows in the frame are those of a page of the first 400 bars.
    const Kappale valtava = kappale(QList<Tahti>(330000, Tahti{}));
    const Kappale lyhyt = kappale(QList<Tahti>(400, Tahti{}));
    for (const bool tasaiset : {false, true}) {
        SCOPED_TRACE(tasaiset);
        const Sivuasettelu ylä = Sivuasettelu::yläosa(valtava, 272, Näkymä::melodia, arvio(),
                                                      {.tahtejaRivilla = 4, .tasaisetRivit = tasaiset}, 376);
        const Sivuasettelu vertailu(lyhyt, 272, Näkymä::melodia, arvio(), {.tahtejaRivilla = 4, .tasaisetRivit = tasaiset});
        ASSERT_GE(ylä.rivit.size(), 1);
        EXPECT_LE(ylä.rivit.size(), 8);
        EXPECT_EQ(alku(ylä, ylä.rivit.size()), alku(vertailu, ylä.rivit.size()));
    }
}

TEST(Sivunylaosa, SointulehdenTahtiSadallaTuhannellaTavulla)
{
    // A chord-sheet bar of 100 000 syllables flows over thousands of rows; the
    // top shows the first ones, as a bar of 3 000 syllables lays them out, and
    // the bar reserves no more rows than the height holds.
    const auto lehti = [](int tavuja) {
        Tahti t = tahti(QList<Tapahtuma>(tavuja, tauko(QStringLiteral("la"), false, Kesto::kahdeksasosa)),
                        {vapaa(0, QStringLiteral("Am")), sidottu(0, QStringLiteral("E7"), 40, 0)});
        return kappale({t, t}, Kappalelaji::sointulehti);
    };
    const Sivuasettelu ylä = Sivuasettelu::yläosa(lehti(100000), 272, Näkymä::soinnut, arvio(),
                                                  {.tahtejaRivilla = 4, .tasaisetRivit = true}, 376);
    const Sivuasettelu vertailu(lehti(3000), 272, Näkymä::soinnut, arvio(), {.tahtejaRivilla = 4, .tasaisetRivit = true});
    ASSERT_EQ(ylä.rivit.size(), 1);
    ASSERT_GT(vertailu.tekstirivejä, 100);
    EXPECT_GE(ylä.tekstirivejä * Mitat::tavuraita, 376);
    EXPECT_LT(ylä.tekstirivejä, 30);
    const Tahtiasettelu& a = ylä.rivit[0].tahdit[0];
    const Tahtiasettelu& b = vertailu.rivit[0].tahdit[0];
    EXPECT_EQ(a.tekstipalat, b.tekstipalat.mid(0, a.tekstipalat.size()));
    ASSERT_FALSE(a.tekstipalat.isEmpty());
    EXPECT_EQ(a.tekstipalat.last().rivi, ylä.tekstirivejä - 1);
    EXPECT_EQ(b.tekstipalat.at(a.tekstipalat.size()).rivi, ylä.tekstirivejä);
    // The chord on the 41st syllable stands where the whole bar puts it.
    ASSERT_EQ(a.soinnut.size(), 2);
    EXPECT_EQ(a.soinnut[1].x, b.soinnut[1].x);
}

namespace {

// Counts the characters it measures.
class Laskuri : public Merkkiarvio {
public:
    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        merkkejä += teksti.size();
        return Merkkiarvio::leveys(teksti, tyyli);
    }
    mutable qsizetype merkkejä = 0;
};

} // namespace

TEST(Sivunylaosa, MiljoonienKirjaintenLaulustaMitataanVainNakyva)
{
    // 10 000 bars of quarters under syllables of 200 letters that never
    // repeat (each its own order of the same letters, so all are as wide):
    // the top of its page in fitted lines is that of a page of its first 100
    // bars, and measuring it never comes near the song's eight million letters.
    const auto laulu = [](int tahteja) {
        QList<Tahti> tahdit;
        QString kirjaimet = QStringLiteral("aeiklmnorstuv").repeated(16).left(200);
        for (int i = 0; i < tahteja; ++i) {
            QStringList tavut;
            for (int n = 0; n < 4; ++n) {
                std::next_permutation(kirjaimet.begin(), kirjaimet.end());
                tavut.append(kirjaimet);
            }
            tahdit.append(tavuin(tavut));
        }
        return kappale(tahdit);
    };
    const auto laskuri = std::make_shared<Laskuri>();
    const Asetteluvalinnat valinnat{.tahtejaRivilla = 4, .tasaisetRivit = false};
    const Sivuasettelu ylä = Sivuasettelu::yläosa(laulu(10000), 272, Näkymä::melodia, Leveys(laskuri), valinnat, 376);
    const Sivuasettelu vertailu(laulu(100), 272, Näkymä::melodia, arvio(), valinnat);
    ASSERT_GE(ylä.rivit.size(), 1);
    EXPECT_LT(ylä.rivit.size(), vertailu.rivit.size());
    EXPECT_EQ(alku(ylä, ylä.rivit.size()), alku(vertailu, ylä.rivit.size()));
    EXPECT_EQ(ylä.tavuKoko, vertailu.tavuKoko);
    EXPECT_LT(laskuri->merkkejä, 1'000'000);
}
