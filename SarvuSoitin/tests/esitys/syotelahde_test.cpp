// The note inputs: the MIDI keyboard's loan and held keys, the on-screen
// keyboard, and what their change callbacks are told.

#include "SarvuSoitin/soitin/syotelahde.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A keyboard that lends to one borrower at a time and sends what the test plays.
class Lainaava final : public Koskettimenlainaus {
public:
    QUuid lainaa(Lainaaja vastaanottaja) override
    {
        ++lainoja;
        tunnus = QUuid::createUuid();
        vastaanottajaNyt = std::move(vastaanottaja);
        return tunnus;
    }
    void palauta(const QUuid& t) override
    {
        ++palautuksia;
        if (t == tunnus)
            vastaanottajaNyt = nullptr;
    }
    void lähetä(const MidiViesti& v)
    {
        if (vastaanottajaNyt)
            vastaanottajaNyt(v, 0);
    }

    int lainoja = 0;
    int palautuksia = 0;
    QUuid tunnus;
    Koskettimenlainaus::Lainaaja vastaanottajaNyt;
};

Soivat soivat(std::initializer_list<int> sävelet)
{
    Soivat s;
    for (int m : sävelet)
        s.sävelet[m] = 1.0;
    return s;
}

} // namespace

TEST(MidiSyotelahde, PainallusJaPaastoKerrotaanJokaViestilla)
{
    Lainaava kosketin;
    MidiSyötelähde lähde(kosketin);
    std::vector<Soivat> kerrotut;
    lähde.muuttui = [&](const Soivat& s) { kerrotut.push_back(s); };
    EXPECT_EQ(lähde.ominaisuudet(), Syötteenominaisuudet::oletus);

    lähde.aloita();
    lähde.aloita();
    EXPECT_EQ(kosketin.lainoja, 1);
    ASSERT_TRUE(lähde.laina());
    EXPECT_EQ(*lähde.laina(), kosketin.tunnus);

    kosketin.lähetä(MidiViesti::alas(60));
    kosketin.lähetä(MidiViesti::alas(60));
    kosketin.lähetä(MidiViesti::alas(64));
    kosketin.lähetä(MidiViesti::ylös(61)); // not held: the set stays, the callback still runs
    kosketin.lähetä(MidiViesti::ylös(60));
    const std::vector<Soivat> odotetut{soivat({60}), soivat({60}), soivat({60, 64}), soivat({60, 64}),
                                       soivat({64})};
    EXPECT_EQ(kerrotut, odotetut);

    // Stopping returns the loan and forgets the keys without telling.
    lähde.lopeta();
    EXPECT_EQ(kosketin.palautuksia, 1);
    EXPECT_FALSE(lähde.laina());
    EXPECT_TRUE(lähde.pohjassa().empty());
    EXPECT_EQ(kerrotut.size(), odotetut.size());
    lähde.lopeta();
    EXPECT_EQ(kosketin.palautuksia, 1);

    // A new loan reports only the keys pressed from then on.
    lähde.aloita();
    kosketin.lähetä(MidiViesti::alas(67));
    EXPECT_EQ(kerrotut.back(), soivat({67}));
}

TEST(MidiSyotelahde, PoistunutLahdePalauttaaLainansa)
{
    Lainaava kosketin;
    auto lähde = std::make_unique<MidiSyötelähde>(kosketin);
    lähde->aloita();
    Koskettimenlainaus::Lainaaja vanha = kosketin.vastaanottajaNyt;
    lähde.reset();
    EXPECT_EQ(kosketin.palautuksia, 1);
    // A receiver kept elsewhere does nothing once its source is gone.
    vanha(MidiViesti::alas(60), 0);
}

TEST(KosketusSyotelahde, PitaaPainetut)
{
    KosketusSyötelähde lähde;
    std::vector<Soivat> kerrotut;
    lähde.paina(60); // no callback yet: kept silently
    lähde.muuttui = [&](const Soivat& s) { kerrotut.push_back(s); };
    lähde.paina(64);
    lähde.päästä(60);
    lähde.päästä(62);
    EXPECT_EQ(kerrotut, (std::vector<Soivat>{soivat({60, 64}), soivat({64}), soivat({64})}));
    lähde.aloita();
    EXPECT_EQ(lähde.pohjassa(), (std::set<int>{64}));
    lähde.lopeta();
    EXPECT_TRUE(lähde.pohjassa().empty());
    EXPECT_EQ(kerrotut.size(), 3u);

    // Equal sets of keys are equal reports, whatever the order they were pressed in.
    KosketusSyötelähde toinen;
    Soivat a;
    Soivat b;
    lähde.muuttui = [&](const Soivat& s) { a = s; };
    toinen.muuttui = [&](const Soivat& s) { b = s; };
    lähde.paina(60);
    lähde.paina(64);
    toinen.paina(64);
    toinen.paina(60);
    EXPECT_EQ(a, b);
}
