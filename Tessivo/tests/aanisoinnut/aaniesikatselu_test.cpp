/*
 * Tests the preview that turns a chord analysis into editable text and then into a song. uusi()
 * builds the view from a ready analysis, so no sound is read; the tests then change time
 * signature, tempo grid or text through the widgets or the view's methods and read the result from
 * rakennaKappale() or from `tuodut`, which the import callback fills. rakennaKappale() yields
 * either a song or an input error, and std::get throws on the wrong one.
 */
#include "SarvuAani/aani/savellajiarvio.h"
#include "Tessivo/aanisoinnut/aaniesikatselu.h"
#include "Tessivo/aanisoinnut/esikatselusivu.h"
#include "aanisointutesti.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

class AaniEsikatselu_ : public ::testing::Test {
protected:
    std::vector<Kappale> tuodut;

    std::unique_ptr<AaniEsikatselu> uusi(Tahtilaji tahtilaji = Tahtilaji::neljäNeljäsosaa(),
                                         Sointuanalyysi analyysi = Aanisointutesti::analyysi())
    {
        auto näkymä = std::make_unique<AaniEsikatselu>(std::move(analyysi), QStringLiteral("Laulu"), tahtilaji,
                                                       [this](const Kappale& k) { tuodut.push_back(k); });
        näkymä->resize(900, 600);
        return näkymä;
    }
    template <class T>
    static T* osa(const AaniEsikatselu& näkymä, const char* nimi)
    {
        // Finds a widget by object name; a wrong name gives null, which the tests would
        // dereference.
        return näkymä.findChild<T*>(QString::fromLatin1(nimi));
    }
};

TEST_F(AaniEsikatselu_, AvautuuAlkutahtilajissaJaKirjoittaaSoinnut)
{
    auto näkymä = uusi({3, 4});
    EXPECT_EQ(näkymä->tahtilaji(), (Tahtilaji{3, 4}));
    EXPECT_FALSE(näkymä->teksti().isEmpty());
    EXPECT_TRUE(osa<QPushButton>(*näkymä, "aani-tuo")->isEnabled());

    auto nelijako = uusi();
    const QString teksti = nelijako->teksti();
    for (const char* sointu : {"C", "G", "Am", "F"})
        EXPECT_TRUE(teksti.contains(QString::fromLatin1(sointu))) << sointu << " in " << teksti.toStdString();
}

TEST_F(AaniEsikatselu_, TahtilajinVaihtoRajaaSiirronJaKirjoittaaTekstinUudelleen)
{
    auto näkymä = uusi();
    auto* siirto = osa<QSpinBox>(*näkymä, "aani-siirto");
    // The box counts from one and siirto() from zero, so 4 in the box is a shift of 3.
    siirto->setValue(4);
    EXPECT_EQ(näkymä->siirto(), 3);
    näkymä->asetaTeksti(QStringLiteral("C | C | C | C"));
    // A bar of three beats allows shifts 0 to 2, so 3 is cut to 2 and the box shows 3. One beat
    // leaves shift 0 alone, with the box fixed at 1.
    näkymä->asetaTahtilaji({3, 4});
    EXPECT_EQ(näkymä->siirto(), 2);
    EXPECT_EQ(siirto->value(), 3);
    EXPECT_EQ(siirto->maximum(), 3);
    EXPECT_NE(näkymä->teksti(), QStringLiteral("C | C | C | C")) << "the edit is replaced";

    näkymä->asetaTahtilaji({1, 4});
    EXPECT_EQ(siirto->minimum(), 1);
    EXPECT_EQ(siirto->maximum(), 1);
    EXPECT_EQ(näkymä->siirto(), 0);
}

TEST_F(AaniEsikatselu_, TemporuudukotJaSavellaji)
{
    Sointuanalyysi analyysi = Aanisointutesti::analyysi();
    analyysi.tempo = 96.4;
    auto näkymä = uusi(Tahtilaji::neljäNeljäsosaa(), analyysi);
    auto* puolita = osa<QPushButton>(*näkymä, "aani-puolita");
    auto* tuplaa = osa<QPushButton>(*näkymä, "aani-tuplaa");
    // Rebuilds the song at each call, so it reads the key under the current tempo grid.
    const auto sävellaji = [&] { return std::get<Kappale>(näkymä->rakennaKappale()).sävellaji; };
    const Sävellaji tunnistettu = sävellaji();
    EXPECT_EQ(näkymä->näytettäväTempo(), 96);

    puolita->click();
    EXPECT_EQ(näkymä->tempokerroin(), -1);
    // Scaling comes before rounding: 96.4 / 2 = 48.2 shows 48, and 96.4 × 2 = 192.8 shows 193,
    // where doubling the rounded 96 would give 192.
    EXPECT_EQ(näkymä->näytettäväTempo(), 48);
    EXPECT_FALSE(puolita->isEnabled());
    EXPECT_EQ(sävellaji(), tunnistettu);

    // Two clicks, because the first only returns from half (-1) to the recognised grid (0).
    tuplaa->click();
    tuplaa->click();
    EXPECT_EQ(näkymä->tempokerroin(), 1);
    EXPECT_EQ(näkymä->näytettäväTempo(), 193);
    EXPECT_FALSE(tuplaa->isEnabled());
    EXPECT_TRUE(puolita->isEnabled());
    EXPECT_EQ(sävellaji(), tunnistettu);

    puolita->click();
    EXPECT_EQ(näkymä->tempokerroin(), 0) << "from double back to the recognised grid";

    analyysi.tempo = 120.5;
    // An exact half rounds up, so 120.5 shows 121.
    EXPECT_EQ(uusi(Tahtilaji::neljäNeljäsosaa(), analyysi)->näytettäväTempo(), 121);
}

TEST_F(AaniEsikatselu_, TyhjaTekstiEstaaTuonnin)
{
    auto näkymä = uusi();
    // A child widget counts as visible only once its window is shown, and the error label is
    // checked for that below.
    näkymä->show();
    osa<QPlainTextEdit>(*näkymä, "aani-sointukulku")->clear();
    EXPECT_FALSE(osa<QPushButton>(*näkymä, "aani-tuo")->isEnabled());
    auto* virhe = osa<QLabel>(*näkymä, "aani-virhe");
    EXPECT_TRUE(virhe->isVisible());
    EXPECT_TRUE(virhe->text().contains(std::get<Syötevirhe>(näkymä->rakennaKappale()).viesti()));
    EXPECT_FALSE(näkymä->findChild<Esikatselusivu*>()->sivu()) << "the preview is empty";
    // Importing directly must refuse as well, not just the disabled button.
    EXPECT_FALSE(näkymä->tuoKappale());
    EXPECT_TRUE(tuodut.empty());
}

TEST_F(AaniEsikatselu_, TuoRakentaaSointulehdenKorjatustaTekstista)
{
    auto näkymä = uusi();
    näkymä->show();
    EXPECT_TRUE(näkymä->findChild<Esikatselusivu*>()->sivu()) << "the page shows the song";
    // Replaces the recognised text, so the imported song must follow the edit: three separators
    // make four bars.
    osa<QPlainTextEdit>(*näkymä, "aani-sointukulku")->setPlainText(QStringLiteral("C | G | Am | Dm7"));
    osa<QPushButton>(*näkymä, "aani-tuo")->click();
    ASSERT_EQ(tuodut.size(), 1u);
    const Kappale& kappale = tuodut.front();
    EXPECT_EQ(kappale.laji, Kappalelaji::sointulehti);
    EXPECT_EQ(kappale.nimi, QStringLiteral("Laulu"));
    EXPECT_EQ(kappale.tahtilaji, Tahtilaji::neljäNeljäsosaa());
    ASSERT_EQ(kappale.tahdit.size(), 4u);
    // Stops the test here if the bar has no chord, since first() needs a non-empty list.
    ASSERT_FALSE(kappale.tahdit[3].soinnut.isEmpty());
    EXPECT_EQ(kappale.tahdit[3].soinnut.first().sointu.nimi, QStringLiteral("Dm7"));
}

} // namespace
