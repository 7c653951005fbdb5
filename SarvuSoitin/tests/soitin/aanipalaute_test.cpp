// The sound output on the manual device: playing and stopping timelines, the
// time being heard, previews, the watchdog and the spare device.

#include "SarvuSoitin/soitin/aanimuoto.h"
#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuSoitin/soitin/kasilaite.h"
#include "SarvuSoitin/soitin/portaudiolaite.h"
#include "SarvuSoitin/soitin/tyhjalaite.h"
#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/aikajana/saestys.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "odotus.h"

#include <QTemporaryDir>
#include <string_view>
#include <gtest/gtest.h>

namespace {

constexpr double R = 48000;

class AanipalauteTesti : public ::testing::Test {
protected:
    AanipalauteTesti()
        : palaute({.laite =
                       [this] {
                           ++korttiyrityksiä;
                           return std::make_unique<Käsilaite>(
                               Käsilaite::Asetukset{.näytetaajuus = R, .viive = 0.005, .avautuu = korttiAvautuu});
                       },
                   .varalaite = [] { return std::make_unique<Käsilaite>(Käsilaite::Asetukset{.näytetaajuus = 44100}); },
                   .nyt = [this] { return nyt; },
                   .sessio = &sessio,
                   .vahti = false})
    {
    }

    Käsilaite& laite() { return *static_cast<Käsilaite*>(palaute.laite()); }
    std::vector<float> renderöi(int kehyksiä) { return laite().renderöi(kehyksiä, nyt); }
    std::vector<Äänet::Ääni> soivat() const { return palaute.äänet().soivat(); }

    double nyt = 1000;
    bool korttiAvautuu = true;
    int korttiyrityksiä = 0;
    Äänisessio sessio;
    Äänipalaute palaute;
};

Aikajana yksiSävel(double alku, int midi = 69)
{
    Aikajana a;
    a.sävelet = {{.midi = midi, .alku = alku, .kesto = 1}};
    return a;
}

} // namespace

TEST_F(AanipalauteTesti, NykyhetkiIlmanLaitetta)
{
    EXPECT_EQ(palaute.nykyhetki(), 0);
    EXPECT_EQ(palaute.kello(nyt + 1), 0);
    EXPECT_EQ(palaute.laite(), nullptr) << "reading the time starts nothing";
    EXPECT_EQ(korttiyrityksiä, 0);
}

TEST_F(AanipalauteTesti, NykyhetkiLaitteella)
{
    palaute.käynnistä();
    renderöi(480); // 0 … 0.01 s, rendered at host time 1000
    nyt += 0.004;
    // The clock at the buffer's start, the host time since, less the output latency.
    EXPECT_NEAR(palaute.nykyhetki(), 0.004 - 0.005, 1e-12);
    EXPECT_NEAR(palaute.kello(nyt - 0.003), 0.001 - 0.005, 1e-12);
    EXPECT_DOUBLE_EQ(palaute.kello(nyt + 1), palaute.nykyhetki()) << "a future host time is now";
    EXPECT_NEAR(palaute.kulunut(-1), palaute.nykyhetki() + 1, 1e-12);
    nyt += 1; // the estimate runs no further than two buffers past the last one
    EXPECT_NEAR(palaute.nykyhetki(), 0.02 - 0.005, 1e-12);
}

TEST_F(AanipalauteTesti, AikajanaAlkaaEnnakonJalkeen)
{
    const double alku = palaute.soita(yksiSävel(0));
    EXPECT_EQ(alku, 0.12);
    EXPECT_EQ(palaute.toistokerta(), 1);
    EXPECT_EQ(sessio.voimassa(), Äänisessio::Kategoria::toisto);
    const auto näytteet = renderöi(int(0.2 * R));
    const size_t alkukehys = size_t(0.12 * R); // its envelope is 0 there
    for (size_t k = 0; k <= alkukehys; ++k)
        ASSERT_EQ(näytteet[k], 0.0f) << k;
    EXPECT_NE(näytteet[alkukehys + 1], 0.0f);
}

TEST_F(AanipalauteTesti, SoitaKahdesti)
{
    Aikajana ensimmäinen = yksiSävel(0);
    ensimmäinen.sävelet.append({.midi = 72, .alku = 5, .kesto = 1});
    palaute.soita(ensimmäinen);
    renderöi(int(0.2 * R));
    ASSERT_EQ(soivat().size(), 1u);
    const double alku = palaute.soita(yksiSävel(0, 60), Toistoäänet::sävelet);
    EXPECT_EQ(palaute.toistokerta(), 2);
    EXPECT_DOUBLE_EQ(alku, 0.2 + 0.12);
    // The first timeline's pending note is gone; its sounding one fades from now.
    const auto odottavat = palaute.äänet().odottavat();
    ASSERT_EQ(odottavat.size(), 1u);
    EXPECT_DOUBLE_EQ(odottavat[0].taajuus, Äänimuoto::taajuus(60));
    ASSERT_EQ(soivat().size(), 1u);
    EXPECT_NEAR(*soivat()[0].kesto, 0.2 - 0.12, 1e-9);

    palaute.pysäytä();
    palaute.pysäytä();
    EXPECT_EQ(palaute.toistokerta(), 4) << "a stop counts even with nothing playing";
    EXPECT_TRUE(palaute.äänet().odottavat().empty());
}

TEST_F(AanipalauteTesti, Esikuuntelut)
{
    palaute.soitaSävel(69, Äänimuoto::väri(Soitin::kitara), 0.35);
    ASSERT_EQ(soivat().size(), 1u);
    EXPECT_DOUBLE_EQ(soivat()[0].voimakkuus, 0.35 * 0.8);
    EXPECT_EQ(soivat()[0].palaute, 69);

    // A chord an octave up, released by the raised number; a single note
    // releases every preview, a held key none.
    const Sointu c = *sointuMerkistä(QStringLiteral("C"));
    ASSERT_EQ(midit(c), (QList<int>{48, 52, 55}));
    palaute.soitaSointu(c, true);
    auto nyt = soivat();
    ASSERT_EQ(nyt.size(), 4u);
    EXPECT_TRUE(nyt[0].kesto) << "the flag released the note first";
    EXPECT_EQ(nyt[1].palaute, 60);
    EXPECT_DOUBLE_EQ(nyt[1].taajuus, Äänimuoto::taajuus(60));
    EXPECT_EQ(nyt[3].voimakkuus, 0.18);
    palaute.päästä(64);
    EXPECT_TRUE(soivat()[2].kesto);
    EXPECT_FALSE(soivat()[3].kesto);

    palaute.soita(62, nullptr);
    EXPECT_FALSE(soivat()[3].kesto) << "a held key releases nothing";
    palaute.soitaAinoa(65, nullptr);
    for (size_t i = 0; i + 1 < soivat().size(); ++i)
        EXPECT_TRUE(soivat()[i].kesto) << i;
    EXPECT_FALSE(soivat().back().kesto);

    palaute.soitaKorkeus({Sävelnimi::f, Oktaavi::yksiviivainen, Etumerkki::ylennys}, nullptr);
    EXPECT_EQ(soivat().back().palaute, 66);
}

TEST_F(AanipalauteTesti, RaidanEsikuuntelu)
{
    struct Tapaus {
        const char* nimi;
        std::optional<Raitatieto> raita;
        int midi;
        double taajuus;
        double voimakkuus;
    };
    const auto raita = [](std::optional<QString> soitin, std::optional<double> voimakkuus) {
        return Raitatieto{QStringLiteral("R"), soitin, voimakkuus};
    };
    const std::vector<Tapaus> tapaukset{
        {"ei raitaa", std::nullopt, 69, 440, 0.35},
        {"ei voimakkuutta", raita(QStringLiteral("basso"), std::nullopt), 69, 440, 0.35 * 1.3},
        {"voimakkuus 2", raita(std::nullopt, 2), 69, 440, 0.35},
        {"voimakkuus 0,5", raita(QStringLiteral("kitara"), 0.5), 69, 440, 0.35 * 0.5 * 0.8},
        {"voimakkuus 0", raita(std::nullopt, 0), 69, 440, 0},
        {"voimakkuus −1", raita(std::nullopt, -1), 69, 440, 0},
        {"tuntematon soitin on piano", raita(QStringLiteral("urut"), std::nullopt), 69, 440, 0.35},
        {"rumpuraidan 38 on crash", raita(QStringLiteral("rummut"), std::nullopt), 38, 430, 0.35 * 0.8},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        palaute.soitaAinoa(t.midi, t.raita ? &*t.raita : nullptr);
        const Äänet::Ääni ääni = soivat().back();
        EXPECT_DOUBLE_EQ(ääni.taajuus, t.taajuus);
        EXPECT_DOUBLE_EQ(ääni.voimakkuus, t.voimakkuus);
        EXPECT_EQ(ääni.palaute, t.midi);
        EXPECT_FALSE(ääni.kesto);
    }
}

TEST_F(AanipalauteTesti, PaallaPois)
{
    palaute.asetaPäällä(false);
    const Sointu c = *sointuMerkistä(QStringLiteral("C"));
    palaute.soitaSävel(60, Sointiväri::piano(), 0.35);
    palaute.soitaAinoa(60, nullptr);
    palaute.soita(60, nullptr);
    palaute.soitaSointu(c, true);
    palaute.päästä(60);
    EXPECT_EQ(palaute.laite(), nullptr) << "not even the device starts";
    EXPECT_TRUE(soivat().empty());
    EXPECT_FALSE(sessio.voimassa());
    palaute.asetaPäällä(true);
    palaute.soita(60, nullptr);
    EXPECT_EQ(soivat().size(), 1u);
}

TEST_F(AanipalauteTesti, VahtiKaynnistaaPysahtyneen)
{
    palaute.soita(yksiSävel(1));
    renderöi(480);
    palaute.vahdi();
    EXPECT_EQ(korttiyrityksiä, 1) << "a running stream is left alone";

    laite().katkea();
    palaute.vahdi();
    EXPECT_EQ(korttiyrityksiä, 2);
    ASSERT_NE(palaute.laite(), nullptr);
    EXPECT_TRUE(palaute.laite()->käynnissä());
    // The voice store lives on: the clock and the scheduled voice.
    EXPECT_DOUBLE_EQ(palaute.äänet().kello(), 0.01);
    EXPECT_EQ(palaute.äänet().odottavat().size(), 1u);

    nyt += 0.4;
    palaute.vahdi();
    EXPECT_EQ(korttiyrityksiä, 2);
    nyt += 0.2; // no buffer for 0.6 s
    palaute.vahdi();
    EXPECT_EQ(korttiyrityksiä, 3);
    EXPECT_FALSE(palaute.varalaitteella());

    // Silent again after the restart: the card is given up for the spare,
    // which keeps the clock running, until the next try.
    nyt += 0.6;
    palaute.vahdi();
    EXPECT_EQ(korttiyrityksiä, 3);
    EXPECT_TRUE(palaute.varalaitteella());
    renderöi(441);
    EXPECT_NEAR(palaute.äänet().kello(), 0.02, 1e-12);
    palaute.vahdi();
    EXPECT_TRUE(palaute.varalaitteella());
}

TEST_F(AanipalauteTesti, VaralaiteKunKorttiEiAvaudu)
{
    korttiAvautuu = false;
    palaute.soitaSävel(69, Sointiväri::piano(), 0.35);
    ASSERT_NE(palaute.laite(), nullptr);
    EXPECT_TRUE(palaute.varalaitteella());
    EXPECT_FALSE(sessio.aktiivinen()) << "the failed start marks the register inactive";
    EXPECT_EQ(palaute.laite()->näytetaajuus(), 44100);
    renderöi(4410);
    EXPECT_NEAR(palaute.äänet().kello(), 0.1, 1e-9) << "the clock runs on the spare";

    // The sound card is tried again only after a while.
    korttiAvautuu = true;
    nyt += 1;
    palaute.soitaSävel(69, Sointiväri::piano(), 0.35);
    EXPECT_TRUE(palaute.varalaitteella());
    EXPECT_EQ(korttiyrityksiä, 1);
    EXPECT_TRUE(sessio.aktiivinen());
    nyt += 30;
    palaute.soitaSävel(69, Sointiväri::piano(), 0.35);
    EXPECT_FALSE(palaute.varalaitteella());
    EXPECT_EQ(korttiyrityksiä, 2);
    EXPECT_EQ(palaute.laite()->näytetaajuus(), R);
    EXPECT_DOUBLE_EQ(palaute.äänet().kello(), 0.1);

    // A card that dies and does not come back leaves the spare running.
    korttiAvautuu = false;
    laite().katkea();
    palaute.vahdi();
    EXPECT_TRUE(palaute.varalaitteella());
    EXPECT_TRUE(palaute.laite()->käynnissä());
}

// Whether the sound goes to the null device is told once when it starts to,
// stays through failed tries of the card, and ends when a card plays: the
// watchdog tries the card again on its own while nothing asks for sound.
TEST_F(AanipalauteTesti, TyhjaanLaitteeseenKerrotaanKerranJaKunnesKorttiSoi)
{
    std::vector<bool> kerrottu;
    QObject::connect(palaute.ilmoitin(), &AanilaiteIlmoitin::tyhjaanLaitteeseenMuuttui,
                     [&](bool tyhjään) { kerrottu.push_back(tyhjään); });
    EXPECT_FALSE(palaute.tyhjäänLaitteeseen()) << "nothing is known before the first start";

    korttiAvautuu = false;
    palaute.soitaSävel(69, Sointiväri::piano(), 0.35);
    EXPECT_TRUE(palaute.tyhjäänLaitteeseen());
    EXPECT_EQ(kerrottu, std::vector<bool>{true});

    struct Vaihe {
        const char* nimi;
        double kuluu;   // seconds since the last step
        bool avautuu;   // whether the sound card opens now
        int yrityksiä;  // tries of the card so far
        bool tyhjään;
    };
    const Vaihe vaiheet[] = {
        {"previews soon after", 1, false, 1, true},
        {"the watchdog before the next try", 10, true, 1, true},
        {"the watchdog's try fails", 25, false, 2, true},
        {"previews while the card stays away", 5, false, 2, true},
        {"the watchdog finds the card", 30, true, 3, false},
        {"and leaves it playing", 30, true, 3, false},
    };
    for (const Vaihe& v : vaiheet) {
        SCOPED_TRACE(v.nimi);
        nyt += v.kuluu;
        korttiAvautuu = v.avautuu;
        renderöi(441); // the device in use asks for a buffer, as a running stream does
        if (std::string_view(v.nimi).starts_with("previews"))
            palaute.soitaSävel(69, Sointiväri::piano(), 0.35);
        else
            palaute.vahdi();
        EXPECT_EQ(korttiyrityksiä, v.yrityksiä);
        EXPECT_EQ(palaute.tyhjäänLaitteeseen(), v.tyhjään);
        EXPECT_EQ(palaute.varalaitteella(), v.tyhjään);
        ASSERT_NE(palaute.laite(), nullptr);
        EXPECT_TRUE(palaute.laite()->käynnissä());
    }
    EXPECT_EQ(kerrottu, (std::vector<bool>{true, false})) << "each change told once";

    // The card goes again and does not come back: told again.
    korttiAvautuu = false;
    laite().katkea();
    palaute.vahdi();
    EXPECT_EQ(kerrottu, (std::vector<bool>{true, false, true}));
}

// This machine has no sound card: PortAudio finds no device (the test's home
// holds no ALSA settings), and the null device keeps the clock running in real time.
TEST(AanipalauteIlmanKorttia, TyhjaLaiteKunPortAudioEiLoydaLaitetta)
{
    QTemporaryDir koti;
    ASSERT_TRUE(koti.isValid());
    qputenv("HOME", koti.path().toUtf8());
    Äänisessio sessio;
    Äänipalaute palaute({.laite = [] { return std::make_unique<PortAudiolaite>(); },
                         .varalaite = [] { return std::make_unique<Tyhjälaite>(); },
                         .sessio = &sessio,
                         .vahti = false});
    palaute.soitaSävel(69, Sointiväri::piano(), 0.35);
    ASSERT_NE(palaute.laite(), nullptr);
    if (!palaute.varalaitteella())
        GTEST_SKIP() << "this machine has a sound card: " << palaute.laite()->nimi();
    EXPECT_FALSE(sessio.aktiivinen());
    EXPECT_TRUE(palaute.laite()->käynnissä());
    const double seinäkello = isäntäaika();
    const double alku = palaute.nykyhetki();
    // The clock runs in real time: it advances, and never ahead of the wall clock.
    ASSERT_TRUE(Odotus::kunnes([&] { return palaute.nykyhetki() - alku > 0.05; }));
    const double kulunut = isäntäaika() - seinäkello;
    EXPECT_LT(palaute.nykyhetki() - alku, kulunut + 0.1);
}

TEST(AanipalauteJaettu, YksiJaSamaEikaAvaaLaitettaEtukateen)
{
    Äänipalaute& jaettu = Äänipalaute::jaettu();
    EXPECT_EQ(&jaettu, &Äänipalaute::jaettu());
    EXPECT_TRUE(jaettu.päällä());
    EXPECT_EQ(jaettu.toistokerta(), 0);
    EXPECT_GE(jaettu.nykyhetki(), 0);
    EXPECT_EQ(jaettu.laite(), nullptr) << "the device opens with the first sound";
}
