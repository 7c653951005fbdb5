// A layout measured through Peruttavamittari stops at the first text it
// measures after its flag is set, in every way of laying a page out, and
// lays the page out as its own measurer would while the flag stays clear.

#include "SarvuYdin/asettelu/peruttavamittari.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/asettelu/tavumuisti.h"
#include "asettelutesti.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace asettelutesti;

namespace {

// Estimates widths, counts them, and sets the flag at the `asetaKohdalla`th.
class Laskeva : public Tekstimittari {
public:
    Laskeva(std::atomic_bool& peruttu, long asetaKohdalla) : m_peruttu(peruttu), m_kohta(asetaKohdalla) {}
    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        if (++kutsuja == m_kohta)
            m_peruttu = true;
        return m_arvio.leveys(teksti, tyyli);
    }
    mutable long kutsuja = 0;

private:
    Merkkiarvio m_arvio;
    std::atomic_bool& m_peruttu;
    long m_kohta;
};

// The same, keeping the syllables it set from one layout to the next, as the
// shared measurer of the real fonts does.
class MuistavaLaskeva : public Laskeva {
public:
    using Laskeva::Laskeva;
    const Tavumuisti* tavumuisti() const override { return &m_tavut; }

private:
    Tavumuisti m_tavut;
};

// A song of `tahteja` bars with syllables that never repeat, some too long
// for their notes, and a chord on every other bar.
Kappale laulu(int tahteja)
{
    Kappale k;
    k.nimi = QStringLiteral("Laulu");
    for (int i = 0; i < tahteja; ++i) {
        QStringList tavut;
        for (int n = 0; n < 4; ++n)
            tavut.append(QStringLiteral("ta%1").arg(4 * i + n) + QString(n == 3 ? 20 : 0, u'a'));
        Tahti t = tavuin(tavut);
        if (i % 2 == 0)
            t.soinnut.append(Tahdinsointu{0, sanatesti::sointu(QStringLiteral("Am"))});
        k.tahdit.append(t);
    }
    return k;
}

struct Tapaus {
    const char* nimi;
    Näkymä näkymä;
    Asetteluvalinnat valinnat;
};

const Tapaus tapaukset[] = {
    {"tasaiset rivit", Näkymä::melodia, {.tahtejaRivilla = 4, .tasaisetRivit = true}},
    {"sovitetut rivit", Näkymä::melodia, {.tahtejaRivilla = 4, .tasaisetRivit = false}},
    {"soinnut ja sanat", Näkymä::soinnut, {.tahtejaRivilla = 4, .tasaisetRivit = true}},
};

} // namespace

TEST(Peruttavamittari, AsetteluLoppuuSeuraavaanMittaukseenLipunNoustua)
{
    const Kappale kappale = laulu(60);
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // How many texts the whole layout measures, and the page it makes.
        std::atomic_bool eiKoskaan{false};
        auto koko = std::make_shared<Laskeva>(eiKoskaan, -1);
        const Sivuasettelu oma(kappale, 680, t.näkymä, Leveys(koko), t.valinnat);
        ASSERT_GT(koko->kutsuja, 10);
        ASSERT_EQ(oma.tahdit().size(), kappale.tahdit.size());

        for (const long kohta : {1L, koko->kutsuja / 2, koko->kutsuja - 1}) {
            SCOPED_TRACE(kohta);
            std::atomic_bool peruttu{false};
            auto mittari = std::make_shared<Laskeva>(peruttu, kohta);
            EXPECT_THROW(Sivuasettelu(kappale, 680, t.näkymä,
                                      Leveys(std::make_shared<Peruttavamittari>(mittari, peruttu)), t.valinnat),
                         Asettelukeskeytys);
            EXPECT_EQ(mittari->kutsuja, kohta) << "the layout measured on after the flag was set";
        }

        // Never set, the flag changes nothing.
        std::atomic_bool peruttu{false};
        auto mittari = std::make_shared<Laskeva>(eiKoskaan, -1);
        const Sivuasettelu peruttava(kappale, 680, t.näkymä,
                                     Leveys(std::make_shared<Peruttavamittari>(mittari, peruttu)), t.valinnat);
        EXPECT_EQ(peruttava.rivit, oma.rivit);
        EXPECT_EQ(peruttava.korkeus, oma.korkeus);
        EXPECT_EQ(peruttava.tavuKoko, oma.tavuKoko);
    }
}

TEST(Peruttavamittari, KeskenJaanytJattaaMuistiinVainValmiit)
{
    // A layout given up half-way on a worker has filled the measurer's
    // memory of syllables: the window's layout that follows with the same
    // measurer makes the page a measurer that knows nothing makes.
    const Kappale kappale = laulu(60);
    const Asetteluvalinnat valinnat{.tahtejaRivilla = 4, .tasaisetRivit = true};
    std::atomic_bool eiKoskaan{false};
    const auto kaikki = std::make_shared<MuistavaLaskeva>(eiKoskaan, -1);
    const Sivuasettelu alusta(kappale, 680, Näkymä::melodia, Leveys(kaikki), valinnat);
    ASSERT_GT(kaikki->kutsuja, 10);
    for (const long kohta : {1L, kaikki->kutsuja / 3, kaikki->kutsuja / 2, kaikki->kutsuja - 1}) {
        SCOPED_TRACE(kohta);
        std::atomic_bool peruttu{false};
        auto mittari = std::make_shared<MuistavaLaskeva>(peruttu, kohta);
        EXPECT_THROW(Sivuasettelu(kappale, 680, Näkymä::melodia,
                                  Leveys(std::make_shared<Peruttavamittari>(mittari, peruttu)), valinnat),
                     Asettelukeskeytys);
        peruttu = false;
        std::atomic_bool jatkuu{false};
        const Sivuasettelu uusi(kappale, 680, Näkymä::melodia,
                                Leveys(std::make_shared<Peruttavamittari>(mittari, jatkuu)), valinnat);
        EXPECT_EQ(uusi.rivit, alusta.rivit);
    }
}
