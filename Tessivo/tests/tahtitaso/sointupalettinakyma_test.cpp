/*
 * Exercises the chord palette as a widget: clicks go through the controller into the document and
 * the editing state, and the palette must in turn follow changes made there or in the stored
 * settings. The fixture clears the settings around each test, opens an editor with a palette on
 * top and records the chords heard. Tests check a click by its chord in the song, the place it
 * moves to and the number of undo steps. The last two tests cover the drag picture and the heading
 * label, which need no editor.
 */
#include "Tessivo/tahtitaso/sointupalettinakyma.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "SarvuPiirto/piirto/varit.h"
#include "Tessivo/tahtitaso/kirjoitusruutu.h"
#include "Tessivo/tahtitaso/otsikkoteksti.h"
#include "Tessivo/tahtitaso/raahauskuva.h"
#include "Tessivo/tahtitaso/sointunappi.h"
#include "Tessivo/tests/editori/editoritesti.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// A chord palette shown over an editor in the chord panel, its chords heard.
class SointupalettiTesti : public ::testing::Test {
protected:
    // Settings outlive a single test, so the keys these tests write or depend on are removed to
    // start from the defaults.
    void SetUp() override
    {
        for (const char* avain : {"paletti.etumerkki", "paletti.liite", "soinnut.sijoittelu", "soinnut.ruudukko",
                                  "ominaisuudet.taso"})
            Asetus::poista(QString::fromUtf8(avain));
    }
    // The same removal afterwards keeps this fixture's choices from leaking into other tests.
    void TearDown() override { SetUp(); }

    // Kept apart from SetUp so that a test can store settings before the palette is built. Each
    // test here calls it once, before it uses the editor or the palette.
    void avaa(const Kappale& kappale)
    {
        editori = std::make_unique<Editori>(kappale);
        Paletinäänet äänet{.sävel = {}, .sointu = [this](const Sointu& s) { soineet.append(s.nimi); }};
        paletti = std::make_unique<Sointupaletti>(*editori->dokumentti, *editori->ohjain, äänet);
        // Wide enough for the builder to fit on one row.
        paletti->resize(1000, 200);
        paletti->show();
    }

    void valitse(int tahti, double isku)
    {
        editori->muutaTilaa([&](Muokkaustila& t) { t.valinta = Paikkavalinta{tahti, Sointusijoitus{isku, {}, {}}}; });
    }

    // Finds a button by object name. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value, so a missing button is reported and null is returned.
    Sointunappi* nappi(const QString& nimi)
    {
        auto* n = paletti->findChild<Sointunappi*>(nimi);
        EXPECT_TRUE(n) << nimi.toStdString();
        return n;
    }

    // Declared before the palette, which is built on its document and controller and so must be
    // destroyed first.
    std::unique_ptr<Editori> editori;
    std::unique_ptr<Sointupaletti> paletti;
    QStringList soineet;
};

QStringList nimet(const QList<Sointunappi*>& napit)
{
    QStringList n;
    for (Sointunappi* nappi : napit)
        n << nappi->objectName();
    return n;
}

} // namespace

TEST_F(SointupalettiTesti, SavellajinSoinnutJarjestyksessaTunnisteineen)
{
    avaa(kappale({"c4 d4 e4 f4"}));
    // Object names are compared because they identify the buttons and their order independently of
    // the text shown.
    EXPECT_EQ(nimet(paletti->sävellajinSoinnut()).join(u' '),
              QStringLiteral("soinnut.savellaji.C soinnut.savellaji.Dm soinnut.savellaji.Em soinnut.savellaji.F "
                             "soinnut.savellaji.G soinnut.savellaji.G7 soinnut.savellaji.Am"));
    EXPECT_EQ(paletti->sävellajinSoinnut().front()->accessibleName(), QStringLiteral("Sointu C"));
}

TEST_F(SointupalettiTesti, IlmanPaikkaaPainallusSijoittaaViimeisenSoinnunJalkeen)
{
    avaa(kappale({"c4 d4 e4 f4"}));
    Sointunappi* am = nappi(QStringLiteral("soinnut.savellaji.Am"));
    // With no place chosen, the description tells a screen reader user where the chord will go; it
    // changes once a place is selected.
    EXPECT_EQ(am->accessibleDescription(), QStringLiteral("Sijoittaa soinnun kappaleen viimeisen soinnun jälkeen"));
    // No chord yet: the first beat.
    QTest::mouseClick(am, Qt::LeftButton);
    EXPECT_EQ(sointu(editori->kappale(), 0, 0), sointuMerkistä(QStringLiteral("Am")));
    EXPECT_EQ(soineet, QStringList{QStringLiteral("Am")});
    EXPECT_EQ(editori->tila().valinta, (Paikkavalinta{0, Sointusijoitus{1, {}, {}}}));
    // The place cleared (a second click on it): the next chord follows Am.
    editori->muutaTilaa([](Muokkaustila& t) { t.valinta.reset(); });
    // Taken after the first chord, so the later comparison covers the second click alone.
    const int vaiheita = editori->dokumentti->historia().count();
    QTest::mouseClick(nappi(QStringLiteral("soinnut.savellaji.F")), Qt::LeftButton);
    // Am on beat 0 must survive: F goes to the beat after it instead of replacing it.
    EXPECT_EQ(sointu(editori->kappale(), 0, 0), sointuMerkistä(QStringLiteral("Am")));
    EXPECT_EQ(sointu(editori->kappale(), 0, 1), sointuMerkistä(QStringLiteral("F")));
    EXPECT_EQ(editori->dokumentti->historia().count(), vaiheita + 1);
}

TEST_F(SointupalettiTesti, PainallusSijoittaaSoittaaJaSiirtaaPaikan)
{
    avaa(kappale({"c4 d4 e4 f4"}));
    valitse(0, 1);
    Sointunappi* am = nappi(QStringLiteral("soinnut.savellaji.Am"));
    EXPECT_EQ(am->accessibleDescription(), QStringLiteral("Sijoittaa soinnun valittuun paikkaan"));
    const int vaiheita = editori->dokumentti->historia().count();
    QTest::mouseClick(am, Qt::LeftButton);
    EXPECT_EQ(sointu(editori->kappale(), 0, 1), sointuMerkistä(QStringLiteral("Am")));
    EXPECT_EQ(soineet, QStringList{QStringLiteral("Am")});
    // The place moves from beat 1 to beat 2, ready for the next chord.
    EXPECT_EQ(editori->tila().valinta, (Paikkavalinta{0, Sointusijoitus{2, {}, {}}}));
    EXPECT_EQ(editori->dokumentti->historia().count(), vaiheita + 1);

    // The last place of the song appends a bar and moves there, one undo step.
    valitse(0, 3);
    QTest::mouseClick(nappi(QStringLiteral("soinnut.savellaji.G7")), Qt::LeftButton);
    EXPECT_EQ(editori->kappale().tahdit.size(), 2);
    EXPECT_EQ(editori->tila().valinta, (Paikkavalinta{1, Sointusijoitus{0, {}, {}}}));
    // One undo must take back both the appended bar and the chord on beat 3, so the two belong to
    // the same step.
    editori->dokumentti->historia().undo();
    EXPECT_EQ(editori->kappale().tahdit.size(), 1);
    EXPECT_FALSE(sointu(editori->kappale(), 0, 3));
}

TEST_F(SointupalettiTesti, PoistonappiVainSoinnunKohdallaJaValintaPysyy)
{
    avaa(kappale({"c4 d4 e4 f4"}));
    valitse(0, 2);
    // isVisibleTo asks about the button's own state relative to the palette, so the result does
    // not depend on whether the window is really on screen.
    EXPECT_FALSE(paletti->poista()->isVisibleTo(paletti.get()));
    Kappale k = editori->kappale();
    sijoitaSointuIskulle(k, *sointuMerkistä(QStringLiteral("F")), 0, 2);
    // The chord is set through the document, not by a palette click, so the delete button can
    // appear just because the palette follows the document.
    editori->dokumentti->asetaKappale(k);
    EXPECT_TRUE(paletti->poista()->isVisibleTo(paletti.get()));
    QTest::mouseClick(paletti->poista(), Qt::LeftButton);
    EXPECT_TRUE(editori->kappale().tahdit.at(0).soinnut.isEmpty());
    // The place stays on beat 2 after the removal, so another chord can go straight into the gap.
    EXPECT_EQ(editori->tila().valinta, (Paikkavalinta{0, Sointusijoitus{2, {}, {}}}));
    EXPECT_FALSE(paletti->poista()->isVisibleTo(paletti.get()));
    // Neither the outside edit nor the removal may sound a chord.
    EXPECT_TRUE(soineet.isEmpty());
}

TEST_F(SointupalettiTesti, RakentajaSeuraaEtumerkkiaJaLaatua)
{
    avaa(kappale({"c4 d4 e4 f4"}));
    QTest::mouseClick(paletti->etumerkki(1), Qt::LeftButton);
    EXPECT_EQ(Asetus::teksti(QStringLiteral("paletti.etumerkki"), QString()), QStringLiteral("ylennys"));
    // Looked up by the suffix stored as item data, so the test does not rely on the order or the
    // wording of the list.
    paletti->laatu()->setCurrentIndex(paletti->laatu()->findData(QStringLiteral("m")));
    EXPECT_EQ(Asetus::teksti(QStringLiteral("paletti.liite"), QString()), QStringLiteral("m"));
    QStringList juuret;
    for (Sointunappi* n : paletti->juuret())
        juuret << n->sointu().nimi;
    // Both choices apply to all seven roots at once; h with a sharp is written B#.
    EXPECT_EQ(juuret.join(u' '), QStringLiteral("C#m D#m E#m F#m G#m A#m B#m"));
    EXPECT_EQ(paletti->laatu()->count(), 4); // the basic level: no exceptions offered
}

TEST_F(SointupalettiTesti, SijoitteluJaRuudukkoOminaisuustasonMukaan)
{
    // Stored before the palette opens, to show that the basic level overrides a free placement
    // chosen earlier.
    Asetus::aseta(QStringLiteral("soinnut.sijoittelu"), QStringLiteral("vapaasti"));
    avaa(kappale({"c4 d4 e4 f4"}));
    EXPECT_FALSE(paletti->sijoittelu()->isVisibleTo(paletti.get()));
    EXPECT_TRUE(paletti->ruudukko()->isVisibleTo(paletti.get())); // the mode in force is on the beat
    // The palette is already open here and must react to the setting without being rebuilt.
    Asetus::aseta(QStringLiteral("ominaisuudet.taso"), QStringLiteral("kaikki"));
    EXPECT_TRUE(paletti->sijoittelu()->isVisibleTo(paletti.get()));
    EXPECT_FALSE(paletti->ruudukko()->isVisibleTo(paletti.get()));
    EXPECT_EQ(paletti->laatu()->count(), 7);
    // The free mode was set aside at the basic level, not overwritten, so it returns with the full
    // feature set.
    EXPECT_EQ(paletti->sijoittelu()->currentData().toString(), QStringLiteral("vapaasti"));
}

TEST_F(SointupalettiTesti, KirjoitettuSointuNakyyJaVirhePunaisena)
{
    avaa(kappale({"c4 d4 e4 f4"}));
    auto* ruutu = static_cast<Kirjoitusruutu*>(paletti->kirjoitus());
    EXPECT_FALSE(ruutu->isVisibleTo(paletti.get()));
    editori->muutaTilaa([](Muokkaustila& t) { t.sointukirjoitus.teksti = QStringLiteral("Am"); });
    EXPECT_TRUE(ruutu->isVisibleTo(paletti.get()));
    // The ellipsis marks a chord still being typed; the failed text below is shown without it.
    EXPECT_EQ(ruutu->teksti(), QStringLiteral("Am…"));
    EXPECT_FALSE(ruutu->onVirhe());
    // Text and error flag are set in one update, so the palette does not first show Xq as
    // unfinished typing.
    editori->muutaTilaa([](Muokkaustila& t) {
        t.sointukirjoitus.teksti = QStringLiteral("Xq");
        t.sointukirjoitus.virhe = true;
    });
    EXPECT_EQ(ruutu->teksti(), QStringLiteral("Xq"));
    EXPECT_EQ(ruutu->virheteksti(), QStringLiteral("Tuntematon sointu"));
    EXPECT_TRUE(ruutu->onVirhe());
}

// The layout must follow the width in both directions, so the palette is narrowed to 420 and then
// widened again.
TEST_F(SointupalettiTesti, KapeassaIkkunassaRakentajaOnKahdellaRivilla)
{
    avaa(kappale({"c4 d4 e4 f4"}));
    EXPECT_FALSE(paletti->kaksiRivia());
    paletti->resize(420, 260);
    EXPECT_TRUE(paletti->kaksiRivia());
    paletti->resize(1000, 200);
    EXPECT_FALSE(paletti->kaksiRivia());
}

TEST(Raahauskuva, SoinnunNimiJuurenVarilla)
{
    const Sointu am = *sointuMerkistä(QStringLiteral("Am7"));
    const QImage kuva = soinnunRaahauskuva(am, 2).toImage();
    ASSERT_FALSE(kuva.isNull());
    EXPECT_EQ(kuva.devicePixelRatio(), 2);
    // The box: 10 points of padding on both sides of the name.
    EXPECT_GT(kuva.width() / 2, 20);
    // Pixel 4 is 2 points from the left edge, inside the padding, so the name cannot cover the
    // root's colour there.
    EXPECT_EQ(kuva.pixelColor(4, kuva.height() / 2), color(am.pohjasävel));
    EXPECT_EQ(kuva.pixelColor(0, 0).alpha(), 0); // a rounded corner
    // A broken pixel ratio from outside still gives a picture.
    EXPECT_FALSE(soinnunRaahauskuva(am, std::nan("")).isNull());
}

TEST(Otsikkoteksti, RuudunlukijalleOtsikko)
{
    // The label has no parent widget to delete it, so the test owns it.
    std::unique_ptr<QLabel> otsikko(otsikkoteksti(QStringLiteral("Muu sointu")));
    QAccessibleInterface* elementti = QAccessible::queryAccessibleInterface(otsikko.get());
    ASSERT_TRUE(elementti);
    EXPECT_EQ(elementti->role(), QAccessible::Heading);
    EXPECT_EQ(elementti->text(QAccessible::Name), QStringLiteral("Muu sointu"));
    QLabel tavallinen(QStringLiteral("x"));
    // The heading role must belong to these labels alone; an ordinary QLabel keeps its own.
    EXPECT_NE(QAccessible::queryAccessibleInterface(&tavallinen)->role(), QAccessible::Heading);
}
