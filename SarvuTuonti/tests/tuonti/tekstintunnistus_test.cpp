#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <gtest/gtest.h>

namespace {

using Tekstintunnistus::Sana;

// A reader that answers with the lines it was given, or fails.
class Kasikirjoitettu : public Tekstinluku::Lukija {
public:
    QList<Tekstinluku::Rivi> rivit;
    bool epäonnistuu = false;
    std::optional<Tekstinluku::Asetukset> pyydetty;

    QList<Tekstinluku::Rivi> lue(const QImage&, const Tekstinluku::Asetukset& asetukset) override
    {
        pyydetty = asetukset;
        if (epäonnistuu)
            throw Tekstinluku::Lukuvirhe("ei moottoria");
        return rivit;
    }
};

// Puts a scripted reader in place for one test and Tesseract back after it.
class Tekstintunnistus_ : public ::testing::Test {
protected:
    void SetUp() override { Tekstinluku::asetaLukija(lukija); }
    void TearDown() override { Tekstinluku::asetaLukija(nullptr); }

    std::shared_ptr<Kasikirjoitettu> lukija = std::make_shared<Kasikirjoitettu>();
};

Sana sana(const char* teksti, double vasen, double oikea, double keskiY, double korkeus = 0.03)
{
    return {QString::fromUtf8(teksti), vasen, oikea, keskiY, korkeus};
}

TEST_F(Tekstintunnistus_, SanatLaatikoistaJaRivinLaatikosta)
{
    const QRectF rivinLaatikko(0.1, 0.5, 0.4, 0.04);
    lukija->rivit = {{QStringLiteral("Am7  D"), rivinLaatikko,
                      {{QStringLiteral("Am7"), QRectF(0.1, 0.5, 0.1, 0.04)}, {QStringLiteral("D"), std::nullopt}}}};
    const QList<Sana> sanat = Tekstintunnistus::sanat(QImage(10, 10, QImage::Format_RGB32), false);
    ASSERT_EQ(sanat.size(), 2);
    EXPECT_EQ(sanat[0], (Sana{QStringLiteral("Am7"), 0.1, 0.2, 0.52, 0.04}));
    // Without a box of its own the word takes its line's.
    EXPECT_EQ(sanat[1], (Sana{QStringLiteral("D"), 0.1, 0.5, 0.52, 0.04}));
    ASSERT_TRUE(lukija->pyydetty.has_value());
    EXPECT_EQ(lukija->pyydetty->kielet, (QStringList{QStringLiteral("fi-FI"), QStringLiteral("en-US")}));
    EXPECT_FALSE(lukija->pyydetty->kielikorjaus);
}

TEST_F(Tekstintunnistus_, VirheetOmallaViestilla)
{
    const QImage kuva(10, 10, QImage::Format_RGB32);
    try {
        Tekstintunnistus::sanat(kuva, true);
        ADD_FAILURE();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Kuvasta ei löytynyt tekstiä."));
    }
    lukija->epäonnistuu = true;
    try {
        Tekstintunnistus::sanat(kuva, true);
        ADD_FAILURE();
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Kuvan tekstiä ei voitu tunnistaa."));
        EXPECT_EQ(v.ohje(), QStringLiteral("Kokeile tarkempaa ja paremmin valaistua kuvaa."));
    }
}

TEST(Tekstintunnistus, RivitKorkeudenJaTuoreimmanRivinMukaan)
{
    // The tall "iso" is within reach of both rows above it; it joins the more
    // recent, lower one, though its centre lies far from that row's small word.
    const QList<Sana> sanat = {sana("pieni", 0.0, 0.1, 0.40, 0.02), sana("iso", 0.5, 0.9, 0.69, 0.30),
                               sana("ylä", 0.1, 0.2, 0.80, 0.04), sana("ala", 0.1, 0.2, 0.70, 0.04)};
    const QList<Tekstintunnistus::Rivi> rivit = Tekstintunnistus::rivit(sanat);
    ASSERT_EQ(rivit.size(), 3);
    EXPECT_EQ(rivit[0].sanat, (QList<Sana>{sanat[2]}));
    EXPECT_EQ(rivit[1].sanat, (QList<Sana>{sanat[3], sanat[1]}));
    EXPECT_DOUBLE_EQ(rivit[1].keskiY, 0.695);
    EXPECT_DOUBLE_EQ(rivit[1].korkeus, 0.30);
    EXPECT_EQ(rivit[2].sanat, (QList<Sana>{sanat[0]}));
}

TEST(Tekstintunnistus, SointuriviSanojenYlle)
{
    // 'On' from 0.10 to 0.14 and 'kuusi' from 0.17 to 0.32: G at 0.18 lands over the k.
    const QList<Sana> sanarivi = {sana("On", 0.10, 0.14, 0.5), sana("kuusi", 0.17, 0.32, 0.5)};
    struct Tapaus {
        const char* nimi;
        QList<Sana> soinnut;
        const char* odotus;
    } tapaukset[] = {
        {"over the k", {sana("G", 0.18, 0.2, 0.55)}, "   G"},
        {"bar lines left out", {sana("|", 0.0, 0.01, 0.55), sana("G", 0.18, 0.2, 0.55)}, "   G"},
        {"same column pushed right", {sana("C", 0.10, 0.11, 0.55), sana("G", 0.101, 0.11, 0.55)}, "C G"},
        // w = 0.0275: one mean character past R is column n + 2.
        {"past the lyrics", {sana("D", 0.32 + 0.0275, 0.36, 0.55)}, "          D"},
        {"before the line", {sana("Am", 0.0, 0.05, 0.55)}, "Am"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(Tekstintunnistus::sovitaSointurivi(t.soinnut, sanarivi), QString::fromUtf8(t.odotus));
    }
    EXPECT_EQ(Tekstintunnistus::sovitaSointurivi({}, sanarivi), QString());
}

TEST(Tekstintunnistus, TekstiRiveistaJaKappaleenValeista)
{
    EXPECT_EQ(Tekstintunnistus::teksti({}), QString());
    EXPECT_EQ(Tekstintunnistus::teksti({sana("yksi", 0.3, 0.4, 0.5), sana("rivi", 0.1, 0.2, 0.5)}),
              QStringLiteral("rivi yksi"));
    // Rows 0.03 high, 0.05, 0.05 and 0.20 apart: an empty line before the fourth only.
    const QList<Sana> sanat = {sana("G", 0.1, 0.12, 0.90), sana("Tuuli", 0.1, 0.2, 0.85),
                               sana("kulkee", 0.1, 0.25, 0.80), sana("Toinen", 0.1, 0.2, 0.60)};
    EXPECT_EQ(Tekstintunnistus::teksti(sanat), QStringLiteral("G\nTuuli\nkulkee\n\nToinen"));
    // A chord row last, or over another chord row, is written with single spaces, "|" included.
    EXPECT_EQ(Tekstintunnistus::teksti({sana("C", 0.1, 0.12, 0.9), sana("|", 0.3, 0.31, 0.9),
                                        sana("G", 0.5, 0.52, 0.9), sana("Am", 0.1, 0.12, 0.86)}),
              QStringLiteral("C | G\nAm"));
}

TEST(Tekstintunnistus, KuvanTekstiSointulapuksi)
{
    // A photographed sheet with a chord over the second word reads back as a chord sheet.
    const QList<Sana> sanat = {sana("G", 0.10, 0.12, 0.56), sana("C", 0.40, 0.42, 0.56),
                               sana("Tuuli", 0.10, 0.30, 0.52), sana("kulkee", 0.40, 0.64, 0.52)};
    const QString teksti = Tekstintunnistus::teksti(sanat);
    EXPECT_EQ(teksti, QStringLiteral("G     C\nTuuli kulkee"));
    const Kappale kappale = Sointulappu::tuo(teksti, QString(), Tahtilaji::neljäNeljäsosaa());
    ASSERT_EQ(kappale.tahdit.size(), 2);
    EXPECT_EQ(kappale.tahdit[1].soinnut.first().sointu.nimi, QStringLiteral("C"));
}

} // namespace
