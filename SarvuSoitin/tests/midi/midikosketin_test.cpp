// The shared MIDI keyboard with a fake connection: the loan stack, the
// default receiver, releases by velocity 0, delivery on the main thread in
// arrival order, the sources and their changes, and a soft failure.

#include "SarvuSoitin/soitin/midikosketin.h"
#include "valemidiyhteys.h"

#include <QCoreApplication>
#include <QThread>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

struct Kosketin {
    Kosketin() : tila(std::make_shared<ValeMidiyhteys::Tila>()), kosketin(std::make_unique<ValeMidiyhteys>(tila)) {}

    std::shared_ptr<ValeMidiyhteys::Tila> tila;
    Midikosketin kosketin;
};

using Saadut = std::vector<std::pair<char, MidiViesti>>;

} // namespace

TEST(Midikosketin, UusinLainaajaSaaViestit)
{
    Kosketin k;
    Saadut saadut;
    k.kosketin.välitä(MidiViesti::alas(1)); // nobody listens: dropped silently
    k.kosketin.vastaanottaja = [&](const MidiViesti& v) { saadut.emplace_back('o', v); };
    const QUuid a = k.kosketin.lainaa([&](const MidiViesti& v, double) { saadut.emplace_back('a', v); });
    const QUuid b = k.kosketin.lainaaIlmanAikaa([&](const MidiViesti& v) { saadut.emplace_back('b', v); });
    EXPECT_NE(a, b);
    k.kosketin.välitä(MidiViesti::alas(60));
    k.kosketin.palauta(QUuid::createUuid());
    k.kosketin.välitä(MidiViesti::alas(61));
    k.kosketin.palauta(b);
    k.kosketin.välitä(MidiViesti::alas(62));
    k.kosketin.palauta(a);
    k.kosketin.välitä(MidiViesti::alas(63));
    EXPECT_EQ(saadut, (Saadut{{'b', MidiViesti::alas(60)}, {'b', MidiViesti::alas(61)}, {'a', MidiViesti::alas(62)},
                              {'o', MidiViesti::alas(63)}}));

    // Returning the first of two loans leaves the second receiving.
    saadut.clear();
    const QUuid c = k.kosketin.lainaa([&](const MidiViesti& v, double) { saadut.emplace_back('c', v); });
    k.kosketin.lainaa([&](const MidiViesti& v, double) { saadut.emplace_back('d', v); });
    k.kosketin.palauta(c);
    k.kosketin.välitä(MidiViesti::ylös(60));
    EXPECT_EQ(saadut, (Saadut{{'d', MidiViesti::ylös(60)}}));
    EXPECT_EQ(k.kosketin.lainoja(), 1);
}

TEST(Midikosketin, ToiseltaSaikeeltaPaasaikeeseenJarjestyksessa)
{
    Kosketin k;
    k.kosketin.käynnistä();
    ASSERT_TRUE(k.kosketin.käynnissä());
    std::vector<std::pair<MidiViesti, double>> saadut;
    bool pääsäikeessä = true;
    k.kosketin.lainaa([&](const MidiViesti& v, double aika) {
        pääsäikeessä = pääsäikeessä && QThread::currentThread() == QCoreApplication::instance()->thread();
        saadut.emplace_back(v, aika);
        if (v == MidiViesti::alas(64))
            k.kosketin.lainaa([&](const MidiViesti& w, double) { saadut.emplace_back(w, -1); });
    });
    // Three messages in one list: a note-on, a note-on of velocity 0 and a
    // controller between them; then a note-off in a list of its own.
    k.tila->lähetä({0x90, 60, 100, 0xB0, 7, 100, 0x91, 60, 0, 0x90, 64, 90, 0x90, 67, 80}, 5.0);
    k.tila->lähetä({0x80, 67, 0}, 6.0);
    EXPECT_TRUE(saadut.empty()); // nothing reaches the receivers before the main thread's turn
    QCoreApplication::processEvents();
    EXPECT_TRUE(pääsäikeessä);
    const std::vector<std::pair<MidiViesti, double>> odotetut{
        {MidiViesti::alas(60), 5.0}, {MidiViesti::ylös(60), 5.0}, {MidiViesti::alas(64), 5.0},
        // A loan made by a receiver takes effect from the next message of the list.
        {MidiViesti::alas(67), -1}, {MidiViesti::ylös(67), -1}};
    EXPECT_EQ(saadut, odotetut);
}

TEST(Midikosketin, LahteetJaNiidenMuutokset)
{
    Kosketin k;
    k.tila->lähteet = {QStringLiteral("Kosketin A")};
    int muutoksia = 0;
    k.kosketin.laitteetMuuttuivat = [&] { ++muutoksia; };
    k.kosketin.käynnistä();
    k.kosketin.käynnistä();
    EXPECT_EQ(k.tila->avauksia, 1);
    EXPECT_EQ(k.tila->yhdistyksiä, 1);
    EXPECT_EQ(k.kosketin.laitteet(), QStringList{QStringLiteral("Kosketin A")});
    EXPECT_EQ(muutoksia, 1);

    int signaaleja = 0;
    QObject::connect(k.kosketin.ilmoitin(), &MidiIlmoitin::laitteetChanged, [&] { ++signaaleja; });
    k.tila->muuta({QStringLiteral("Kosketin A"), QStringLiteral("Kosketin B")});
    QCoreApplication::processEvents();
    EXPECT_EQ(k.kosketin.laitteet().size(), 2);
    EXPECT_EQ(signaaleja, 1);
    EXPECT_EQ(k.kosketin.ilmoitin()->property("laitteet").toStringList(), k.kosketin.laitteet());
    EXPECT_EQ(k.tila->yhdistyksiä, 2);
    EXPECT_EQ(muutoksia, 2);
    // Every source is connected again, but an unchanged list tells nobody.
    k.tila->muuta({QStringLiteral("Kosketin A"), QStringLiteral("Kosketin B")});
    QCoreApplication::processEvents();
    EXPECT_EQ(k.tila->yhdistyksiä, 3);
    EXPECT_EQ(muutoksia, 2);
    EXPECT_EQ(signaaleja, 1);
}

// An unplugged keyboard leaves the list, and the system's pass-through port
// is never offered as a keyboard.
TEST(Midikosketin, IrrotettuJaLapivientiEivatOleListassa)
{
    Kosketin k;
    k.tila->lähteet = {QStringLiteral("Midi Through Port-0"), QStringLiteral("USB-kosketin MIDI 1")};
    k.kosketin.käynnistä();
    EXPECT_EQ(k.kosketin.laitteet(), QStringList{QStringLiteral("USB-kosketin MIDI 1")});
    k.tila->muuta({QStringLiteral("Midi Through Port-0")});
    QCoreApplication::processEvents();
    EXPECT_TRUE(k.kosketin.laitteet().isEmpty());
    k.tila->muuta({QStringLiteral("Midi Through Port-0"), QStringLiteral("Toinen kosketin")});
    QCoreApplication::processEvents();
    EXPECT_EQ(k.kosketin.laitteet(), QStringList{QStringLiteral("Toinen kosketin")});
}

TEST(Midikosketin, AvaamatonYhteysEpaonnistuuPehmeasti)
{
    Kosketin k;
    k.tila->avautuu = false;
    k.kosketin.käynnistä();
    EXPECT_FALSE(k.kosketin.käynnissä());
    EXPECT_TRUE(k.kosketin.laitteet().isEmpty());
    EXPECT_FALSE(k.kosketin.virhe().isEmpty());
    // Loans and direct delivery still work.
    int saatuja = 0;
    k.kosketin.lainaa([&](const MidiViesti&, double) { ++saatuja; });
    k.kosketin.välitä(MidiViesti::alas(60));
    EXPECT_EQ(saatuja, 1);
    // A later call tries again.
    k.tila->avautuu = true;
    k.kosketin.käynnistä();
    EXPECT_TRUE(k.kosketin.käynnissä());
    EXPECT_EQ(k.tila->avauksia, 2);
    EXPECT_TRUE(k.kosketin.virhe().isEmpty());
}
