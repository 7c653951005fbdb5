// The settings window's key-sound and MIDI sections: bound to their keys,
// following changes made elsewhere, the split mode by the feature level.

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/asetukset/asetukset.h"
#include "Tessivo/asetukset/midiasetukset.h"
#include "kieli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Gives the menu's item texts in index order, so one comparison checks the choices, their count
// and their order.
QStringList tekstit(const QComboBox* valikko)
{
    QStringList t;
    for (int i = 0; i < valikko->count(); ++i)
        t.append(valikko->itemText(i));
    return t;
}

// Builds the MIDI section and picks out its two menus. The settings member is declared before the
// box, so it is in place before the section is built and goes after it.
struct Midiosio {
    Midiosio() : laatikko(midiosio(nullptr))
    {
        const QList<QComboBox*> valikot = laatikko->findChildren<QComboBox*>();
        // The menus are told apart by their order in the section: input mode first, split point
        // second. A missing one becomes null, which the test asserts against before using it.
        syöttö = valikot.value(0);
        jakopiste = valikot.value(1);
    }
    bool jakopisteNäkyy() const
    {
        // The row is asked, because the box is not shown in the test and isVisible() would be
        // false for its children either way. The cast needs the box's layout to be a QFormLayout.
        return static_cast<QFormLayout*>(laatikko->layout())->isRowVisible(jakopiste);
    }

    TyhjatAsetukset asetukset;
    std::unique_ptr<QGroupBox> laatikko;
    QComboBox* syöttö = nullptr;
    QComboBox* jakopiste = nullptr;
};

} // namespace

TEST(Midiasetukset, SyottoTasonMukaanJaJakopiste)
{
    Midiosio o;
    ASSERT_TRUE(o.syöttö && o.jakopiste);
    EXPECT_EQ(o.laatikko->title(), QStringLiteral("MIDI-kosketin"));
    EXPECT_EQ(tekstit(o.syöttö), (QStringList{QStringLiteral("Sävelet"), QStringLiteral("Soinnut")}));
    EXPECT_EQ(o.syöttö->currentText(), QStringLiteral("Sävelet"));
    EXPECT_FALSE(o.jakopisteNäkyy());

    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
    // This stops the test on failure, since index 2 is chosen next.
    ASSERT_EQ(o.syöttö->count(), 3) << "the split mode appears at once";
    o.syöttö->setCurrentIndex(2);
    EXPECT_EQ(Asetus::teksti(QStringLiteral("midi.tila")), QStringLiteral("jaettu"));
    EXPECT_TRUE(o.jakopisteNäkyy());
    EXPECT_EQ(o.jakopiste->currentText(), QStringLiteral("c1 (keski-c)"));
    o.jakopiste->setCurrentIndex(3);
    // The menu's index 3 is stored as the note number 67, not as an index. The fallback 0 makes a
    // missing value fail.
    EXPECT_EQ(Asetus::kokonaisluku(QStringLiteral("midi.jakopiste"), 0), 67);

    // Back at the basic level the mode in force stays, selected.
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("perus"));
    // Two things can keep the third choice: the full level or the split mode being in force. Here
    // only the second holds.
    EXPECT_EQ(o.syöttö->count(), 3);
    EXPECT_EQ(o.syöttö->currentIndex(), 2);
    // A split point that is no choice selects none.
    Asetus::aseta(QStringLiteral("midi.jakopiste"), 59);
    EXPECT_EQ(o.jakopiste->currentIndex(), -1);
    // The MIDI menu's choice elsewhere shows here.
    Asetus::aseta(QStringLiteral("midi.tila"), QStringLiteral("soinnut"));
    EXPECT_EQ(o.syöttö->currentText(), QStringLiteral("Soinnut"));
    // Once the mode leaves split at the basic level, the third choice goes: 3 items become 2.
    EXPECT_EQ(o.syöttö->count(), 2);
    EXPECT_FALSE(o.jakopisteNäkyy());
}

TEST(Midiasetukset, AanipalauteKytkeeEsikuuntelun)
{
    TyhjatAsetukset asetukset;
    std::unique_ptr<QGroupBox> laatikko(ääniosio(nullptr));
    auto* ruutu = laatikko->findChild<QCheckBox*>();
    ASSERT_TRUE(ruutu);
    EXPECT_EQ(ruutu->text(), QStringLiteral("Koskettimen äänipalaute"));
    EXPECT_TRUE(ruutu->isChecked());
    // The feedback object is shared, so its state is set here instead of assumed. The click must
    // then turn it off.
    Äänipalaute::jaettu().asetaPäällä(true);
    ruutu->click();
    EXPECT_FALSE(Asetus::totuusarvo(QStringLiteral("äänipalaute"), true));
    EXPECT_FALSE(Äänipalaute::jaettu().päällä()) << "the previews stop at once";
    Asetus::aseta(QStringLiteral("äänipalaute"), true);
    EXPECT_TRUE(ruutu->isChecked());
    // The first click turns the box off and the second on again, so the shared object has to
    // follow in both directions.
    ruutu->click();
    ruutu->click();
    EXPECT_TRUE(Äänipalaute::jaettu().päällä());
}

TEST(Midiasetukset, OsiotAsetusikkunassaJarjestyksessa)
{
    TyhjatAsetukset asetukset;
    Asetukset ikkuna([](Sovelluskieli) {});
    QStringList otsikot;
    // The order checked below is the order in which findChildren meets the boxes, so it follows
    // how the window adds its sections.
    for (QGroupBox* osio : ikkuna.findChildren<QGroupBox*>())
        otsikot.append(osio->title());
    // A title that is not found gives -1. The assertion below catches that before the neighbours
    // are looked up from it.
    const qsizetype ääni = otsikot.indexOf(QStringLiteral("Ääni"));
    const qsizetype midi = otsikot.indexOf(QStringLiteral("MIDI-kosketin"));
    ASSERT_GE(ääni, 0);
    EXPECT_EQ(otsikot.value(ääni - 1), QStringLiteral("Ominaisuudet"));
    EXPECT_EQ(otsikot.value(ääni + 1), QStringLiteral("Uudet kappaleet"));
    EXPECT_EQ(midi, ääni + 2);
    EXPECT_EQ(otsikot.value(midi + 1), QStringLiteral("Sanat"));
    // The print section and the updates come before the about section, last.
    EXPECT_EQ(otsikot.mid(otsikot.size() - 3),
              (QStringList{QStringLiteral("Tuloste"), QStringLiteral("Päivitykset"), QStringLiteral("Tietoja")}));
}
