/*
 * Checks the whole analysis from a sample source to a Sointuanalyysi, above all when it refuses. A
 * declared duration is tested before anything is read, and an undeclared one once the samples have
 * gone by; a full analysis reads its source twice. Koelähde counts these reads and can declare a
 * duration unlike its content, while virheOf turns the expected exception into a value that can be
 * compared.
 */
#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuAani/aani/sointutunnistin.h"
#include "SarvuAani/aani/iskuntunnistus.h"
#include "aanitesti.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Samples in memory that may hide their duration, and count their reads.
class Koelähde : public Näytelähde {
public:
    Koelähde(std::vector<float> arvot, std::optional<double> kesto)
        : m_näytteet(std::move(arvot)), m_kesto(kesto)
    {
    }
    std::optional<double> kesto() const override { return m_kesto; }
    Lukutulos lue(const Kuluttaja& kuluttaja) const override
    {
        // Analysis takes the source as const, so the counter is mutable. The result of the inner
        // read is dropped in favour of katkesi, which a test may set.
        ++lukuja;
        m_näytteet.lue(kuluttaja);
        return {.katkesi = katkesi};
    }
    mutable int lukuja = 0;
    std::optional<double> katkesi;

private:
    Näytteet m_näytteet;
    std::optional<double> m_kesto;
};

Aanivirhe virheOf(const Näytelähde& lähde, const Sointutunnistin::Valinnat& valinnat = {})
{
    try {
        Sointutunnistin::analysoi(lähde, valinnat);
    } catch (const Aanivirhe& virhe) {
        return virhe;
    }
    // FAIL() returns without a value and so cannot be used here. ADD_FAILURE() marks the test
    // failed and goes on to the return below.
    ADD_FAILURE() << "ei virhettä";
    return Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
}

} // namespace

TEST(Sointutunnistin, IlmoitettuKestoTarkistetaanEnnenLukua)
{
    std::vector<double> edistys;
    const Sointutunnistin::Valinnat valinnat{.edistyminen = [&](double e) { edistys.push_back(e); }};
    // The sources are empty, so these errors can come only from the declared durations.
    Koelähde lyhyt({}, 3.9);
    EXPECT_EQ(virheOf(lyhyt, valinnat), Aanivirhe(Aanivirhe::Tapaus::liianLyhyt));
    Koelähde pitkä({}, 600.6);
    EXPECT_EQ(virheOf(pitkä, valinnat), Aanivirhe::liianPitkä(600.6));
    EXPECT_EQ(lyhyt.lukuja + pitkä.lukuja, 0);
    EXPECT_TRUE(edistys.empty());
}

TEST(Sointutunnistin, KestotonLahdeTarkistetaanLuettuna)
{
    Koelähde lähde(Aanitesti::siniaalto(440, 3.95), std::nullopt);
    EXPECT_EQ(virheOf(lähde), Aanivirhe(Aanivirhe::Tapaus::liianLyhyt));
    // The length is judged after both passes, not after the first.
    EXPECT_EQ(lähde.lukuja, 2);
    // 88 200 samples (4.0 s) pass; 87 979 (3.99 s) fail before reading.
    EXPECT_NO_THROW(Sointutunnistin::analysoi(Näytteet(Aanitesti::siniaalto(440, 4.0))));
    EXPECT_EQ(virheOf(Näytteet(std::vector<float>(87979, 0.1f))), Aanivirhe(Aanivirhe::Tapaus::liianLyhyt));
}

TEST(Sointutunnistin, KymmenenMinuuttiaKelpaaJaYliSenEi)
{
    // Exactly ten minutes: the frames span one hop more (600.0036 s), within the allowance.
    const auto sekunti = Aanitesti::siniaalto(440, 1.0, 0.1f);
    std::vector<float> x;
    x.reserve(22050 * 602);
    for (int i = 0; i < 600; ++i)
        Aanitesti::jatka(x, sekunti);
    const Sointuanalyysi a = Sointutunnistin::analysoi(Näytteet(x));
    // 13 230 000 samples make 25839 whole hops and so 25840 frames, each 512 / 22050 s.
    EXPECT_NEAR(a.kesto(), 600.0036, 1e-3);
    // A source that does not declare its length is refused once it has been read.
    for (int i = 0; i < 2; ++i)
        Aanitesti::jatka(x, sekunti);
    Koelähde pitkä(std::move(x), std::nullopt);
    const Aanivirhe virhe = virheOf(pitkä);
    EXPECT_EQ(virhe.tapaus(), Aanivirhe::Tapaus::liianPitkä);
    EXPECT_NEAR(virhe.sekuntia(), 602.0, 0.05);
    EXPECT_EQ(pitkä.lukuja, 2);
    EXPECT_EQ(virhe.syötevirhe().viesti(), QStringLiteral("Ääni on 10 min 2 s pitkä, ja yläraja on 10 min."));
    // Declared lengths: within the allowance accepted, beyond it refused unread.
    EXPECT_EQ(virheOf(Koelähde(std::vector<float>(88200, 0.0f), 600.5)), Aanivirhe(Aanivirhe::Tapaus::hiljainen));
    // The allowance ends at 600.5 s. The source above declares exactly that and is refused for
    // being silent, which shows that it got past the length check.
    EXPECT_EQ(virheOf(Koelähde({}, 600.51)), Aanivirhe::liianPitkä(600.51));
}

TEST(Sointutunnistin, LoputonLahdeKatkaistaan)
{
    // A source that never ends is refused after twice the limit, in its first pass.
    class Loputon : public Näytelähde {
    public:
        // An acceptable declared duration, so that the refusal has to come from counting the
        // samples as they arrive.
        std::optional<double> kesto() const override { return 300.0; }
        Lukutulos lue(const Kuluttaja& kuluttaja) const override
        {
            const auto pala = Aanitesti::siniaalto(440, 1.0, 0.1f);
            // Nothing in the loop ends it: control leaves only by an exception thrown from
            // kuluttaja, so lue must let that pass.
            for (;;)
                kuluttaja(pala);
        }
    };
    const Aanivirhe virhe = virheOf(Loputon());
    EXPECT_EQ(virhe.tapaus(), Aanivirhe::Tapaus::liianPitkä);
    // The samples come a second at a time, so the count may pass the limit by up to one piece.
    EXPECT_NEAR(virhe.sekuntia(), Sointutunnistin::lukuraja, 1.01);
}

TEST(Sointutunnistin, RinnakkaisetAnalyysitAntavatSamanTuloksen)
{
    const Näytteet a(Aanitesti::sointu({48, 52, 55}, 6));
    const Näytteet b(Aanitesti::naksutus(90, 6));
    const Sointuanalyysi yksinA = Sointutunnistin::analysoi(a);
    const Sointuanalyysi yksinB = Sointutunnistin::analysoi(b);
    std::optional<Sointuanalyysi> rinnakkainA, rinnakkainB;
    // Both analyses run at once on different sources. State shared between them would show as a
    // difference from the results computed alone.
    std::thread säie([&] { rinnakkainA = Sointutunnistin::analysoi(a); });
    rinnakkainB = Sointutunnistin::analysoi(b);
    // The other thread writes rinnakkainA, which may be read only after the join.
    säie.join();
    ASSERT_TRUE(rinnakkainA && rinnakkainB);
    EXPECT_EQ(rinnakkainA->kehykset, yksinA.kehykset);
    EXPECT_EQ(rinnakkainB->kehykset, yksinB.kehykset);
    EXPECT_EQ(rinnakkainB->iskut, yksinB.iskut);
}

TEST(Sointutunnistin, HiljainenAani)
{
    Koelähde lähde(std::vector<float>(220500, 0.0f), 10.0);
    EXPECT_EQ(virheOf(lähde), Aanivirhe(Aanivirhe::Tapaus::hiljainen));
    // Silence is reported only after the second pass has begun, unlike a bad declared duration.
    EXPECT_EQ(lähde.lukuja, 2);
}

TEST(Sointutunnistin, EdistyminenJaTulos)
{
    std::vector<double> edistys;
    const auto x = Aanitesti::sointu({57, 60, 64}, 6, 20);
    const Sointuanalyysi a = Sointutunnistin::analysoi(
        Näytteet(x), {.edistyminen = [&](double e) { edistys.push_back(e); }});
    ASSERT_GE(edistys.size(), 3u);
    EXPECT_TRUE(std::is_sorted(edistys.begin(), edistys.end()));
    EXPECT_NEAR(edistys[5], 0.45, 1e-9);
    EXPECT_EQ(edistys.back(), 1.0);
    // The same rule as for single frames: whole hops of 512 plus one.
    EXPECT_EQ(a.kehykset.size(), x.size() / 512 + 1);
    EXPECT_DOUBLE_EQ(a.kehysväli, 512.0 / 22050);
    EXPECT_NEAR(a.viritys, 20, 2);
    EXPECT_FALSE(a.katkesi.has_value());
}

TEST(Sointutunnistin, PeruutusPysayttaaSeuraavaanPalaan)
{
    std::atomic<bool> peruttu = false;
    std::vector<double> edistys;
    const Sointutunnistin::Valinnat valinnat{.edistyminen =
                                                 [&](double e) {
                                                     edistys.push_back(e);
                                                     // The flag is raised inside the first progress
                                                     // report. A second report or a second read would
                                                     // mean that the analysis had gone on past the next
                                                     // check.
                                                     peruttu = true;
                                                 },
                                             .peruttu = &peruttu};
    Koelähde lähde(Aanitesti::siniaalto(440, 10), 10.0);
    EXPECT_EQ(virheOf(lähde, valinnat), Aanivirhe(Aanivirhe::Tapaus::peruttu));
    EXPECT_EQ(edistys.size(), 1u);
    EXPECT_EQ(lähde.lukuja, 1);
}

TEST(Sointutunnistin, RuudukkoKohdistetaan)
{
    // Clicks every 0.5 s from 0.55 s; the grid starts at 1.0 and runs on to 20 s,
    // so fewer than half its beats fall on clicks and the latency stands.
    const auto x = Aanitesti::naksutus(120, 10, 0.55);
    const Sointuanalyysi a = Sointutunnistin::analysoi(
        Näytteet(x), {.iskut = Iskuntunnistus::ruudukko(1.0, 120, 20.0), .viive = 0.02});
    EXPECT_DOUBLE_EQ(a.tempo, 120);
    // The latency moves the beats to 1.02, 1.52 and so on. The eighteenth is at 9.52 s; the next,
    // at 10.02 s, lies beyond the frames, which end at about 10.01 s, and is dropped with the rest
    // of the grid.
    ASSERT_EQ(a.iskut.size(), 18u);
    EXPECT_DOUBLE_EQ(a.iskut.front(), 1.02);
    EXPECT_LT(a.iskut.back(), a.kesto());
    // A grid of one beat is ignored: the beats come from the audio.
    const Sointuanalyysi oma = Sointutunnistin::analysoi(Näytteet(x), {.iskut = std::vector<double>{1.0}});
    EXPECT_NEAR(oma.tempo, 120, 1.5);
}

TEST(Sointutunnistin, KatkeamiskohtaKulkeeAnalyysiin)
{
    Koelähde lähde(Aanitesti::siniaalto(440, 5), 8.0);
    // The source declares 8 s but delivers 5 and says so. The analysis succeeds with what it got
    // and hands the break point on unchanged.
    lähde.katkesi = 5.0;
    EXPECT_EQ(Sointutunnistin::analysoi(lähde).katkesi, 5.0);
}
