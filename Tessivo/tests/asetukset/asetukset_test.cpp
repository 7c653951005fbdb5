/*
 * Checks the settings form in both directions: a control changed by the user must write its key
 * through Asetus, and a key written through Asetus must show in the control. The fixture gives
 * each test its own form and records the languages that the form passes to its callback. Tests
 * begin by expecting defaults, so no stored value may carry over from one to the next. The pickers
 * are also driven on their own, without a form, for their lists, languages and limits. The last
 * tests compare the version label with the build file and git, and send a wheel event to a picker.
 */
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/malli/savellajiteksti.h"
#include "Tessivo/asetukset/asetukset.h"
#include "Tessivo/valitsimet/savellajivalinta.h"
#include "Tessivo/valitsimet/tahtilajivalinta.h"
#include "Tessivo/valitsimet/tempovalinta.h"
#include "kieli.h"

#include <QApplication>
#include <QCheckBox>
#include <QWheelEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/qtestspontaneevent.h>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Members are built from top to bottom and destroyed in reverse, so their order matters: the
// settings object must be in place before the window reads its first values, and `kielet` must
// exist for as long as the window's callback can append to it.
class AsetuksetTest : public ::testing::Test {
protected:
    template <class W>
    W* hae(const QString& nimi)
    {
        // A miss is recorded as a failure but does not stop the test, and null is returned.
        // Callers therefore need an ASSERT of their own before they use the pointer.
        W* w = ikkuna.findChild<W*>(nimi);
        EXPECT_NE(w, nullptr) << nimi.toStdString();
        return w;
    }

    TyhjatAsetukset asetukset;
    QList<Sovelluskieli> kielet;
    Asetukset ikkuna{[this](Sovelluskieli k) { kielet.append(k); }};
};

} // namespace

// Each control shows its default, writes its key when changed, and shows a
// value written elsewhere.
TEST_F(AsetuksetTest, ValintaruudutKirjoittavatJaSeuraavatAvaintaan)
{
    // `oletus` serves twice: as the state expected at the start and as the fallback when the key
    // is read back.
    struct Tapaus {
        const char* nimi;
        QString avain;
        bool oletus;
    };
    for (const Tapaus& t : {Tapaus{"asetukset.tavutus", u"sanat.tavutus"_qs, true},
                            Tapaus{"asetukset.toistomerkki", u"nuotit.toistomerkki"_qs, true},
                            Tapaus{"asettelu.tasaisetRivit", u"asettelu.tasaisetRivit"_qs, true},
                            Tapaus{"asetukset.tulostaSanat", u"tuloste.sanat"_qs, true},
                            Tapaus{"asetukset.opaste", u"tuloste.opaste"_qs, false}}) {
        SCOPED_TRACE(t.nimi);
        auto* ruutu = hae<QCheckBox>(QString::fromUtf8(t.nimi));
        ASSERT_NE(ruutu, nullptr);
        EXPECT_EQ(ruutu->isChecked(), t.oletus);
        ruutu->click();
        // The fallback is the old state, so a click that wrote nothing is caught: for
        // "sanat.tavutus" a missing key would read as true where false is expected.
        EXPECT_EQ(Asetus::totuusarvo(t.avain, t.oletus), !t.oletus);
        // Puts the default back through the store instead of a second click, so the box has to
        // follow a change it did not make.
        Asetus::aseta(t.avain, t.oletus);
        EXPECT_EQ(ruutu->isChecked(), t.oletus);
    }
}

TEST_F(AsetuksetTest, ValikotKirjoittavatJaSeuraavatAvaintaan)
{
    auto* tyyli = hae<QComboBox>(u"asetukset.nuottityyli"_qs);
    auto* rivit = hae<QComboBox>(u"asettelu.tahtejaRivilla"_qs);
    auto* tasaiset = hae<QCheckBox>(u"asettelu.tasaisetRivit"_qs);
    ASSERT_TRUE(tyyli && rivit && tasaiset);

    EXPECT_EQ(tyyli->currentText(), u"Jokainen nuotti omassa laatikossaan"_qs);
    tyyli->setCurrentIndex(0);
    EXPECT_EQ(Asetus::teksti(u"nuotit.tyyli"_qs), u"vapaa"_qs);
    // Moves the picker from 0 back to 1 by the key alone.
    Asetus::aseta(u"nuotit.tyyli"_qs, u"laatikot"_qs);
    EXPECT_EQ(tyyli->currentIndex(), 1);
    Asetus::aseta(u"nuotit.tyyli"_qs, u"pyöreät"_qs); // no such style: the default
    EXPECT_EQ(tyyli->currentIndex(), 1);

    EXPECT_EQ(rivit->currentText(), u"Vähintään 4"_qs);
    EXPECT_TRUE(tasaiset->isEnabled());
    // Index 0 stores the number 0, and at 0 the even rows box is greyed out without losing its
    // tick.
    rivit->setCurrentIndex(0);
    EXPECT_EQ(Asetus::kokonaisluku(u"asettelu.tahtejaRivilla"_qs), 0);
    EXPECT_FALSE(tasaiset->isEnabled());
    EXPECT_TRUE(tasaiset->isChecked()); // the stored value stays
    Asetus::aseta(u"asettelu.tahtejaRivilla"_qs, 3);
    EXPECT_EQ(rivit->currentText(), u"Vähintään 3"_qs);
    EXPECT_TRUE(tasaiset->isEnabled());
    Asetus::aseta(u"asettelu.tahtejaRivilla"_qs, 2); // matches no item, stays stored
    EXPECT_EQ(rivit->currentIndex(), -1);
    // The box follows the stored number, not the picker's index: 2 is above 0, so it stays enabled
    // although no row is selected.
    EXPECT_TRUE(tasaiset->isEnabled());
    EXPECT_EQ(Asetus::kokonaisluku(u"asettelu.tahtejaRivilla"_qs), 2);
}

TEST_F(AsetuksetTest, TulosteenSisaltoKirjoitetaanJaSeurataan)
{
    auto* sisältö = hae<QComboBox>(u"asetukset.tulosteenSisalto"_qs);
    ASSERT_NE(sisältö, nullptr);
    EXPECT_EQ(sisältö->currentText(), u"Nuotit ja soinnut"_qs);
    sisältö->setCurrentIndex(2);
    EXPECT_EQ(Asetus::teksti(u"tuloste.sisältö"_qs), u"soinnut"_qs);
    // Leaves the picker off its default, so that the unknown text below has to move it back
    // visibly.
    Asetus::aseta(u"tuloste.sisältö"_qs, u"nuotit"_qs);
    EXPECT_EQ(sisältö->currentText(), u"Nuotit"_qs);
    Asetus::aseta(u"tuloste.sisältö"_qs, u"kaikki"_qs); // no such content: the default
    EXPECT_EQ(sisältö->currentText(), u"Nuotit ja soinnut"_qs);
}

TEST_F(AsetuksetTest, OminaisuustasoKirjoitetaanJaSeurataan)
{
    auto* perus = hae<QPushButton>(u"asetukset.ominaisuudet.perus"_qs);
    auto* kaikki = hae<QPushButton>(u"asetukset.ominaisuudet.kaikki"_qs);
    auto* tahtilaji = hae<TahtilajiValinta>(u"asetukset.tahtilaji"_qs);
    ASSERT_TRUE(perus && kaikki && tahtilaji);
    EXPECT_TRUE(perus->isChecked());
    EXPECT_EQ(tahtilaji->count(), 4);
    kaikki->click();
    EXPECT_EQ(Asetus::teksti(ominaisuustasonAvain), u"kaikki"_qs);
    EXPECT_EQ(tahtilaji->count(), 8); // the time signatures follow the level at once
    // One write must move both buttons, checking one and releasing the other, and shorten the time
    // signature list from 8 to 4 again.
    Asetus::aseta(ominaisuustasonAvain, u"perus"_qs);
    EXPECT_TRUE(perus->isChecked());
    EXPECT_FALSE(kaikki->isChecked());
    EXPECT_EQ(tahtilaji->count(), 4);
}

// Any one of the three pickers stores all three defaults together.
TEST_F(AsetuksetTest, UudenKappaleenOletuksetTallennetaanYhdessa)
{
    auto* tahtilaji = hae<TahtilajiValinta>(u"asetukset.tahtilaji"_qs);
    auto* sävellaji = hae<SavellajiValinta>(u"asetukset.savellaji"_qs);
    // Looked up by type alone, so a miss is reported first by the ASSERT below.
    auto* tempovalinta = ikkuna.findChild<TempoValinta*>();
    auto* tempoarvo = hae<QLabel>(u"asetukset.tempoarvo"_qs);
    ASSERT_TRUE(tahtilaji && sävellaji && tempovalinta && tempoarvo);
    EXPECT_EQ(tahtilaji->currentText(), u"4/4"_qs);
    EXPECT_EQ(sävellaji->currentText(), u"C"_qs);
    EXPECT_EQ(tempoarvo->text(), u"♩ = 100"_qs);

    // Picked by its text, because header rows in the list shift the indexes. The stored form
    // differs from the shown one: "G" is saved as "g-duuri".
    sävellaji->setCurrentIndex(sävellaji->findText(u"G"_qs));
    EXPECT_EQ(Asetus::teksti(u"oletus.savellaji"_qs), u"g-duuri"_qs);
    EXPECT_EQ(Asetus::teksti(u"oletus.tahtilaji"_qs), u"4/4"_qs);
    EXPECT_EQ(Asetus::luku(u"tempo"_qs), 100.0);

    tempovalinta->askella(1);
    EXPECT_EQ(Asetus::luku(u"tempo"_qs), 104.0);
    EXPECT_EQ(tempoarvo->text(), u"♩ = 104"_qs);
    tahtilaji->setCurrentIndex(tahtilaji->findText(u"3/4"_qs));
    EXPECT_EQ(Asetus::teksti(u"oletus.tahtilaji"_qs), u"3/4"_qs);
    EXPECT_EQ(Asetus::teksti(u"oletus.savellaji"_qs), u"g-duuri"_qs);
    EXPECT_EQ(Asetus::luku(u"tempo"_qs), 104.0);

    // Saved elsewhere (the song inspector): shown here, and kept by the next change.
    Asetus::aseta(u"oletus.tahtilaji"_qs, u"6/8"_qs);
    Asetus::aseta(u"oletus.savellaji"_qs, u"a-molli"_qs);
    Asetus::aseta(u"tempo"_qs, 198.0);
    EXPECT_EQ(tahtilaji->currentText(), u"6/8"_qs);
    EXPECT_EQ(sävellaji->currentText(), u"Am"_qs);
    // The step saves all three values, so the pickers must already have taken in the outside ones:
    // a stale 3/4 or G would overwrite 6/8 and A minor here.
    tempovalinta->askella(1);
    EXPECT_EQ(Asetus::luku(u"tempo"_qs), 200.0); // held within 40 to 200
    EXPECT_EQ(Asetus::teksti(u"oletus.tahtilaji"_qs), u"6/8"_qs);
    EXPECT_EQ(Asetus::teksti(u"oletus.savellaji"_qs), u"a-molli"_qs);
}

TEST(Valitsimet, TahtilajiPerustasollaTarjoaaValitunHarvinaisenJaMuutenEiValintaa)
{
    TahtilajiValinta valinta;
    valinta.asetaTaso(Ominaisuustaso::perus);
    valinta.asetaTahtilaji({5, 4});
    // The order counts too: 5/4 is placed between 4/4 and 6/8, as a fifth row beside the basic
    // four.
    EXPECT_EQ(valinta.valinnat(), (QList<Tahtilaji>{{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 8}}));
    EXPECT_EQ(valinta.currentText(), u"5/4"_qs);
    // 7/8 gets no row of its own. The row for 5/4 goes as well, which leaves four rows and none
    // selected.
    valinta.asetaTahtilaji({7, 8});
    EXPECT_EQ(valinta.count(), 4);
    EXPECT_EQ(valinta.currentIndex(), -1);
}

TEST(Valitsimet, SavellajitDuurinJaMollinAllaKielenKirjaimin)
{
    {
        SavellajiValinta valinta;
        // Row 0 is a header, 1 to 12 are the major keys, 13 is the second header and 14 to 25 are
        // the minor keys.
        EXPECT_EQ(valinta.count(), 26); // two headers and 24 keys
        EXPECT_EQ(valinta.itemText(0), u"Duuri"_qs);
        EXPECT_EQ(valinta.itemText(13), u"Molli"_qs);
        EXPECT_EQ(valinta.itemText(12), u"H"_qs);
    }
    // Must be set before the picker below is built and stay alive while its texts are read. Row
    // 12, H above, is then B.
    Kielivalinta englanti(u"en"_qs);
    SavellajiValinta valinta;
    EXPECT_EQ(valinta.itemText(12), u"B"_qs);
    EXPECT_EQ(valinta.itemText(0), u"Major"_qs);
}

TEST(Valitsimet, TempoAskeleetPysyvatRajoissa)
{
    TempoValinta tempo;
    QList<double> valitut;
    QObject::connect(&tempo, &TempoValinta::valittu, [&](double t) { valitut.append(t); });
    tempo.asetaTempo(250); // from an imported song
    tempo.askella(-1);
    tempo.asetaTempo(41.5);
    tempo.askella(-1);
    // NaN compares false with both limits, so clamping alone would not catch it. The step gives
    // 100 itself, not 104.
    tempo.asetaTempo(std::numeric_limits<double>::quiet_NaN());
    tempo.askella(1);
    // Three entries for six calls: only the steps signal, not the values set from code. 250 steps
    // down to 200, and 41.5 to 40.
    EXPECT_EQ(valitut, (QList<double>{200, 40, 100}));
}

TEST_F(AsetuksetTest, KieliKutsuuVaihtoaVainKayttajanValinnasta)
{
    auto* kieli = hae<QComboBox>(u"asetukset.kieli"_qs);
    ASSERT_NE(kieli, nullptr);
    EXPECT_EQ(kieli->currentIndex(), 0);
    EXPECT_TRUE(kielet.isEmpty());
    kieli->setCurrentIndex(2);
    EXPECT_EQ(kielet, QList<Sovelluskieli>{Sovelluskieli::englanti});
    // Stored elsewhere: shown, but no restart question from here.
    Asetus::aseta(sovelluskielenAvain, QStringList{u"fi"_qs});
    EXPECT_EQ(kieli->currentText(), u"Suomi"_qs);
    // Still the one entry from the user's pick above.
    EXPECT_EQ(kielet.size(), 1);
}

TEST(Asetusikkuna, KieletOmillaNimillaanJokaKielella)
{
    TyhjatAsetukset asetukset;
    Kielivalinta englanti(u"en"_qs);
    // An empty callback will do, as no language is picked here. Only the system row is translated;
    // the languages keep their own names.
    Asetukset ikkuna({});
    auto* kieli = ikkuna.findChild<QComboBox*>(u"asetukset.kieli"_qs);
    ASSERT_NE(kieli, nullptr);
    EXPECT_EQ(kieli->itemText(0), u"System Language"_qs);
    EXPECT_EQ(kieli->itemText(1), u"Suomi"_qs);
    EXPECT_EQ(kieli->itemText(2), u"English"_qs);
}

TEST(Asetusikkuna, Versioteksti)
{
    EXPECT_EQ(Asetukset::versioteksti(u"1.4"_qs, u"52"_qs), u"1.4 (52)"_qs);
    // Each missing part gets its own question mark, so a known version still shows without its
    // build.
    EXPECT_EQ(Asetukset::versioteksti(u"1.4"_qs, std::nullopt), u"1.4 (?)"_qs);
    EXPECT_EQ(Asetukset::versioteksti(std::nullopt, std::nullopt), u"? (?)"_qs);
}

// About names the program that runs: the project's version (as the build
// file sets it) and, in a git checkout, the commit it was built from.
TEST_F(AsetuksetTest, TietojaNayttaaKoonninVersionJaTunnuksen)
{
    QFile rakenne(QStringLiteral(TESSIVO_LAHDE "/CMakeLists.txt"));
    ASSERT_TRUE(rakenne.open(QIODevice::ReadOnly));
    // Captures only the digits and dots after VERSION.
    const QRegularExpressionMatch projekti =
        QRegularExpression(QStringLiteral(R"(project\(Tessivo VERSION ([0-9.]+))")).match(QString::fromUtf8(rakenne.readAll()));
    ASSERT_TRUE(projekti.hasMatch());
    auto* versio = hae<QLabel>(u"asetukset.versio"_qs);
    ASSERT_NE(versio, nullptr);
    // The " (" closes the number, so that 1.4 does not pass for 1.40.
    EXPECT_TRUE(versio->text().startsWith(projekti.captured(1) + QStringLiteral(" ("))) << versio->text().toStdString();

    QProcess git;
    git.setWorkingDirectory(QStringLiteral(TESSIVO_LAHDE));
    git.start(QStringLiteral("git"), {QStringLiteral("rev-parse"), QStringLiteral("--short"), QStringLiteral("HEAD")});
    // Also true when git cannot be started or takes over a minute. The version check above has run
    // by then, so only the commit check is skipped.
    if (!git.waitForFinished(60000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0)
        GTEST_SKIP() << "not built in a git checkout";
    const QString tunnus = QString::fromUtf8(git.readAllStandardOutput()).trimmed();
    // HEAD is read as the test runs, so the label matches only if the program was built at the
    // commit now checked out.
    EXPECT_EQ(versio->text(), projekti.captured(1) + QStringLiteral(" (") + tunnus + u')');
    EXPECT_FALSE(versio->text().contains(QStringLiteral("(?)")));
}

// Scrolling the window over a picker scrolls the form and changes nothing.
TEST_F(AsetuksetTest, RullausEiMuutaValintaa)
{
    auto* sävellaji = hae<SavellajiValinta>(u"asetukset.savellaji"_qs);
    ASSERT_NE(sävellaji, nullptr);
    auto* alue = ikkuna.findChild<QScrollArea*>();
    ASSERT_TRUE(alue && alue->isAncestorOf(sävellaji));
    // Lower than its form, so that the form has somewhere to scroll.
    ikkuna.resize(ikkuna.width(), 240);
    ikkuna.show();
    QCoreApplication::processEvents();
    // Without room to scroll, the check of the bar's value below could not succeed.
    ASSERT_GT(alue->verticalScrollBar()->maximum(), 0);
    const int ennen = sävellaji->currentIndex();
    const QPointF kohta(5, 5);
    // One notch of the wheel downwards: 120 eighths of a degree, or 15 degrees.
    QWheelEvent rullaus(kohta, sävellaji->mapToGlobal(kohta), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    // As the desktop sends it: only a spontaneous wheel goes on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&rullaus);
    // Calls notify directly, because sendEvent would clear the spontaneous mark set above.
    QApplication::instance()->notify(sävellaji, &rullaus);
    EXPECT_EQ(sävellaji->currentIndex(), ennen);
    EXPECT_GT(alue->verticalScrollBar()->value(), 0);
    ikkuna.hide();
    // The unchanged index alone would not show a write of the same value; the key must still be
    // unset.
    EXPECT_FALSE(Asetus::onAsetettu(u"oletus.savellaji"_qs));
}
