// The MIDI keyboard menu over a fake keyboard and settings in memory: the
// label, help and heading by the connected sources, the modes offered by the
// feature level, and the choices written to the settings.

#include "SarvuSoitin/soitin/midikosketin.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/midi/midivalikko.h"
#include "kieli.h"
#include "valemidiyhteys.h"

#include <QCoreApplication>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

class MidivalikkoTesti : public ::testing::Test {
protected:
    // The menu over a keyboard with these sources (none: the sequencer does not open).
    QMenu* valikko(std::optional<QStringList> lähteet)
    {
        yhteys->avautuu = lähteet.has_value();
        yhteys->lähteet = lähteet.value_or(QStringList());
        kosketin.käynnistä();
        m_valikko.reset(Midivalikko::luo(kosketin, nullptr));
        return m_valikko.get();
    }

    // The texts of the menu's items, sections in brackets; a submenu's after "›".
    QStringList kohdat() const
    {
        QCoreApplication::processEvents();
        QStringList tulos;
        for (QAction* a : m_valikko->actions()) {
            if (a->isSeparator())
                tulos.append(u'[' + a->text() + u']');
            else if (a->menu())
                tulos.append(QStringLiteral("› ") + a->text());
            else
                tulos.append(a->text() + (a->isChecked() ? QStringLiteral(" ✓") : QString()));
        }
        return tulos;
    }

    QAction* toiminto(const QString& nimi) const
    {
        QCoreApplication::processEvents();
        return m_valikko->findChild<QAction*>(nimi);
    }

    TyhjatAsetukset asetukset;
    std::shared_ptr<ValeMidiyhteys::Tila> yhteys = std::make_shared<ValeMidiyhteys::Tila>();
    Midikosketin kosketin{std::make_unique<ValeMidiyhteys>(yhteys)};
    std::unique_ptr<QMenu> m_valikko;
};

} // namespace

TEST_F(MidivalikkoTesti, IlmanSekvensseriaEiLaitteita)
{
    QMenu* v = valikko(std::nullopt);
    EXPECT_EQ(Midivalikko::symboli(kosketin.laitteet()), QStringLiteral("pianokeys.inverse"));
    EXPECT_EQ(v->menuAction()->toolTip(), QStringLiteral("MIDI-kosketin: ei laitetta"));
    EXPECT_EQ(v->title(), QStringLiteral("MIDI"));
    EXPECT_EQ(kohdat(), (QStringList{QStringLiteral("[Ei MIDI-laitetta]"), QStringLiteral("[Syöttö]"),
                                     QStringLiteral("Sävelet ✓"), QStringLiteral("Soinnut")}));
}

TEST_F(MidivalikkoTesti, KaksiLaitetta)
{
    QMenu* v = valikko(QStringList{QStringLiteral("Piano A"), QStringLiteral("Ohjain B")});
    EXPECT_EQ(Midivalikko::symboli(kosketin.laitteet()), QStringLiteral("pianokeys"));
    EXPECT_EQ(v->menuAction()->toolTip(), QStringLiteral("MIDI-kosketin: Piano A, Ohjain B"));
    const QStringList k = kohdat();
    ASSERT_GE(k.size(), 3);
    EXPECT_EQ(k.mid(0, 3), (QStringList{QStringLiteral("[Liitetyt laitteet]"), QStringLiteral("Piano A"),
                                        QStringLiteral("Ohjain B")}));
    EXPECT_FALSE(toiminto(QStringLiteral("midi.laite"))->isEnabled());
    // A keyboard plugged out redraws the menu.
    yhteys->muuta({});
    QCoreApplication::processEvents();
    EXPECT_EQ(kohdat().first(), QStringLiteral("[Ei MIDI-laitetta]"));
    EXPECT_EQ(v->menuAction()->toolTip(), QStringLiteral("MIDI-kosketin: ei laitetta"));
}

TEST_F(MidivalikkoTesti, JakotilaTasonMukaanJaValinnatAsetuksiin)
{
    valikko(QStringList{});
    EXPECT_FALSE(toiminto(QStringLiteral("midi.tila.jaettu"))) << "the basic level offers no split mode";
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
    ASSERT_TRUE(toiminto(QStringLiteral("midi.tila.jaettu")));
    EXPECT_FALSE(toiminto(QStringLiteral("midi.jakopiste")));

    // Choosing the split mode shows the split point picker with the saved point.
    toiminto(QStringLiteral("midi.tila.jaettu"))->trigger();
    EXPECT_EQ(Asetus::teksti(QStringLiteral("midi.tila")), QStringLiteral("jaettu"));
    EXPECT_EQ(kohdat().last(), QStringLiteral("› Jakopiste"));
    QMenu* jako = toiminto(QStringLiteral("midi.jakopiste"))->menu();
    QStringList pisteet;
    for (QAction* a : jako->actions())
        pisteet.append(a->text() + (a->isChecked() ? QStringLiteral(" ✓") : QString()));
    EXPECT_EQ(pisteet, (QStringList{QStringLiteral("Jakopiste c (pieni)"), QStringLiteral("Jakopiste g (pieni)"),
                                    QStringLiteral("Jakopiste c1 (keski-c) ✓"), QStringLiteral("Jakopiste g1")}));
    toiminto(QStringLiteral("midi.jakopiste.67"))->trigger();
    EXPECT_EQ(Asetus::kokonaisluku(QStringLiteral("midi.jakopiste"), 0), 67);
    EXPECT_TRUE(toiminto(QStringLiteral("midi.jakopiste.67"))->isChecked());

    // Back at the basic level the mode in force stays offered, checked.
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("perus"));
    EXPECT_TRUE(toiminto(QStringLiteral("midi.tila.jaettu"))->isChecked());
    EXPECT_TRUE(toiminto(QStringLiteral("midi.jakopiste")));
    // Notes hide the picker and keep the split point.
    toiminto(QStringLiteral("midi.tila.sävelet"))->trigger();
    EXPECT_FALSE(toiminto(QStringLiteral("midi.jakopiste")));
    EXPECT_FALSE(toiminto(QStringLiteral("midi.tila.jaettu")));
    EXPECT_EQ(Asetus::kokonaisluku(QStringLiteral("midi.jakopiste"), 0), 67);
}

TEST(Midivalikko, JakopisteetEnglanniksi)
{
    Kielivalinta englanti(QStringLiteral("en"));
    const QList<Midivalikko::Jakopiste> pisteet = Midivalikko::jakopisteet();
    ASSERT_EQ(pisteet.size(), 4);
    EXPECT_EQ(pisteet[2].sävel, 60);
    EXPECT_EQ(pisteet[3].nimi, QStringLiteral("g1"));
    EXPECT_NE(pisteet[0].nimi, QStringLiteral("c (pieni)"));
}
