/*
 * Drives the note palette with simulated clicks, keys and accessibility actions over a live
 * editor, then reads the results back from the editor. A press on the palette ends in up to three
 * places: the recorded previews, the song through the document's undo history, and the editing
 * state holding cursor, selection and entry settings. The tests compare all three, because an edit
 * that skips the history or moves the wrong state would look right in the bar text alone. In that
 * text the digit after a note is its duration, so c2 is a half note and e4 a quarter.
 */
#include "Tessivo/tahtitaso/savelpaneeli.h"

#include "Tessivo/tahtitaso/kestovalitsin.h"
#include "Tessivo/tahtitaso/koskettimistoalue.h"
#include "Tessivo/tests/editori/editoritesti.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// A note palette shown over an editor, its previews recorded.
struct Paletti {
    // Declared before the palette so that it is destroyed after it: the palette is built on this
    // editor's document and controller.
    Editori editori;
    // MIDI numbers in the order they were heard. The callback writes here through a captured this,
    // so a Paletti must stay where it was constructed.
    QList<int> soineet;
    std::unique_ptr<Savelpaneeli> paneeli;

    explicit Paletti(const Kappale& kappale, Savelpaneeli::Asetukset asetukset = {}) : editori(kappale)
    {
        editori.muutaTilaa([](Muokkaustila& t) { t.paneeli = Paneeli::sävelet; });
        Paletinäänet äänet{.sävel = [this](int midi, const std::optional<Raitatieto>&) { soineet.append(midi); },
                           .sointu = {}};
        paneeli = std::make_unique<Savelpaneeli>(*editori.dokumentti, *editori.ohjain, äänet, asetukset);
        paneeli->resize(700, 200);
        paneeli->show();
    }

    // Clicks the key where the keyboard itself reports it to be, so the tests do not depend on key
    // sizes. A failed ASSERT leaves just this helper, not the calling test, and then nothing is
    // clicked.
    void painaKosketinta(int midi)
    {
        Koskettimistoalue* k = paneeli->koskettimisto();
        const std::optional<QRectF> alue = k->koskettimenAlue(midi);
        ASSERT_TRUE(alue) << midi;
        // Low in the key, where a white key is not covered by a black one.
        QTest::mouseClick(k, Qt::LeftButton, {}, QPointF(alue->center().x(), alue->bottom() - 4).toPoint());
    }

    // Tests compare this with a count taken earlier, so they need not know how many steps the
    // history holds at the start.
    int vaiheita() { return editori.dokumentti->historia().count(); }
};

} // namespace

TEST(Savelpaneeli, KosketinSoiJaLisaaSavelenLoppuun)
{
    Paletti p(kappale({"c4 d4 e4 f4", "g4"}));
    // Without a cursor the note goes to the end of the song, here after g4 in the second bar.
    p.editori.muutaTilaa([](Muokkaustila& t) { t.kohdistin.reset(); });
    const int ennen = p.vaiheita();
    p.painaKosketinta(64);
    EXPECT_EQ(p.soineet, QList<int>{64});
    EXPECT_EQ(p.editori.tahdit(), (Tekstit{"c4 d4 e4 f4", "g4 e4"}));
    // The cursor now stands in bar 1 before index 2, just past the new e4, which is why the rest
    // below lands after it.
    EXPECT_EQ(p.editori.tila().kohdistin, (Kohdistin{1, 2}));
    EXPECT_EQ(p.vaiheita(), ennen + 1); // one undo step

    QTest::mouseClick(p.paneeli->tauko(), Qt::LeftButton);
    EXPECT_EQ(p.editori.tahdit(), (Tekstit{"c4 d4 e4 f4", "g4 e4 r4"}));
    EXPECT_EQ(p.vaiheita(), ennen + 2);
    // Note and rest were separate steps, so it takes two undos to get back to the starting bars.
    p.editori.dokumentti->historia().undo();
    p.editori.dokumentti->historia().undo();
    EXPECT_EQ(p.editori.tahdit(), (Tekstit{"c4 d4 e4 f4", "g4"}));
}

TEST(Savelpaneeli, OktaavinappienRajatJaNimi)
{
    Paletti p(kappale({"c4"}));
    EXPECT_EQ(p.paneeli->oktaavialue()->text(), QStringLiteral("c1–h1 c2–h2"));
    EXPECT_EQ(p.paneeli->koskettimisto()->height(), 120);
    QTest::mouseClick(p.paneeli->oktaaviYlos(), Qt::LeftButton);
    EXPECT_EQ(p.editori.tila().asetukset.oktaavi, Oktaavi::kaksiviivainen);
    // With two octaves on show, c2–h2 c3–h3 is the highest range, so the button must switch itself
    // off there.
    EXPECT_FALSE(p.paneeli->oktaaviYlos()->isEnabled());
    EXPECT_EQ(p.paneeli->oktaavialue()->text(), QStringLiteral("c2–h2 c3–h3"));
    // Three steps down from kaksiviivainen pass yksiviivainen and end exactly at iso, the lowest
    // octave.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(p.paneeli->oktaaviAlas(), Qt::LeftButton);
    EXPECT_EQ(p.editori.tila().asetukset.oktaavi, Oktaavi::iso);
    EXPECT_FALSE(p.paneeli->oktaaviAlas()->isEnabled());
    EXPECT_TRUE(p.paneeli->oktaaviYlos()->isEnabled());

    // The compact form shows one octave on a lower keyboard but starts from the same
    // yksiviivainen.
    Paletti tiivis(kappale({"c4"}), {.tiivis = true});
    EXPECT_EQ(tiivis.paneeli->oktaavialue()->text(), QStringLiteral("c1–h1"));
    EXPECT_EQ(tiivis.paneeli->koskettimisto()->height(), 90);
    EXPECT_EQ(tiivis.paneeli->koskettimisto()->oktaavit(), QList<Oktaavi>{Oktaavi::yksiviivainen});
}

TEST(Savelpaneeli, EtumerkkiValitaanJaSePysyy)
{
    Paletti p(kappale({"c4"}));
    QTest::mouseClick(p.paneeli->etumerkki(1), Qt::LeftButton);
    EXPECT_EQ(p.editori.tila().asetukset.etumerkki, Etumerkki::ylennys);
    p.painaKosketinta(60);
    p.painaKosketinta(62);
    // The previews carry the numbers of the keys pressed; the chosen sharp is seen in the stored
    // notes instead.
    EXPECT_EQ(p.soineet, (QList<int>{60, 62}));
    const QList<Tapahtuma>& tapahtumat = p.editori.kappale().tahdit.at(0).tapahtumat;
    // Index 0 is the original c4, so the two entered notes are at 1 and 2. The size is asserted
    // first because at() needs valid indices.
    ASSERT_EQ(tapahtumat.size(), 3);
    EXPECT_EQ(tapahtumat.at(1).sävel()->etumerkki, Etumerkki::ylennys);
    EXPECT_EQ(tapahtumat.at(2).sävel()->etumerkki, Etumerkki::ylennys);
    EXPECT_EQ(p.editori.tila().asetukset.etumerkki, Etumerkki::ylennys);
    // Button 0 stands for no accidental and clears the setting to nullopt.
    QTest::mouseClick(p.paneeli->etumerkki(0), Qt::LeftButton);
    EXPECT_EQ(p.editori.tila().asetukset.etumerkki, std::nullopt);
}

TEST(Savelpaneeli, KestonappiJaPisteMuuttavatValitunAina)
{
    // Whatever length the palette shows, its buttons act on the selected
    // note: a length key may have set the entry length alone.
    Paletti p(kappale({"c2 d4 r4"}));
    p.editori.muutaTilaa([](Muokkaustila& t) { t.valittu = Sävelvalinta{0, 0}; });
    // The entry length must differ from the selected half note, or the first row would not show
    // that clicking an already checked button still edits the note.
    ASSERT_EQ(p.editori.tila().asetukset.kesto, Kesto::neljäsosa);
    ASSERT_FALSE(p.editori.tila().asetukset.pisteellinen);
    // The rows run in order on one palette, each starting from the state the previous one left, so
    // they cannot be reordered or removed singly. For example, the key . turns the entry dot on
    // while the note stays c4; the next click then dots the note and leaves the entry dot on,
    // rather than toggling it off.
    const struct {
        const char* nimi;
        std::function<void()> toimi;
        std::string valittu; // the selected note as the bar notation writes it
        Pituus syöttö;
        // Zero where the note itself does not change: either it already has the length, or a key
        // set the entry length alone.
        int uusiaVaiheita;
    } rivit[] = {
        {"the quarter already shown", [&] { QTest::mouseClick(p.paneeli->kestovalitsin()->nappi(Kesto::neljäsosa), Qt::LeftButton); },
         "c4", {Kesto::neljäsosa, false}, 1},
        {"the same again: the note has it", [&] { QTest::mouseClick(p.paneeli->kestovalitsin()->nappi(Kesto::neljäsosa), Qt::LeftButton); },
         "c4", {Kesto::neljäsosa, false}, 0},
        {"the dot", [&] { QTest::mouseClick(p.paneeli->kestovalitsin()->piste(), Qt::LeftButton); },
         "c4.", {Kesto::neljäsosa, true}, 1},
        {"the dot again", [&] { QTest::mouseClick(p.paneeli->kestovalitsin()->piste(), Qt::LeftButton); },
         "c4", {Kesto::neljäsosa, false}, 1},
        {"the key . sets the next notes' dot alone", [&] { p.editori.paina("."); }, "c4", {Kesto::neljäsosa, true}, 0},
        {"the dot shown on: one click dots the note", [&] { QTest::mouseClick(p.paneeli->kestovalitsin()->piste(), Qt::LeftButton); },
         "c4.", {Kesto::neljäsosa, true}, 1},
        {"the key 8 sets the next notes' duration alone", [&] { p.editori.paina("8"); }, "c4.", {Kesto::kahdeksasosa, true}, 0},
        {"the half", [&] { QTest::mouseClick(p.paneeli->kestovalitsin()->nappi(Kesto::puoli), Qt::LeftButton); },
         "c2.", {Kesto::puoli, true}, 1},
    };
    for (const auto& rivi : rivit) {
        SCOPED_TRACE(rivi.nimi);
        const int ennen = p.vaiheita();
        rivi.toimi();
        const std::string tahti = p.editori.tahdit().front();
        // Compares the text up to the first space, the selected note, since the rest of the bar
        // changes as the note grows or shrinks.
        EXPECT_EQ(tahti.substr(0, tahti.find(' ')), rivi.valittu) << tahti;
        EXPECT_EQ((Pituus{p.editori.tila().asetukset.kesto, p.editori.tila().asetukset.pisteellinen}), rivi.syöttö);
        EXPECT_EQ(p.vaiheita(), ennen + rivi.uusiaVaiheita);
        EXPECT_EQ(p.editori.tila().valittu, (Sävelvalinta{0, 0}));
        // The buttons show the entry length.
        EXPECT_TRUE(p.paneeli->kestovalitsin()->nappi(rivi.syöttö.kesto)->isChecked());
        EXPECT_EQ(p.paneeli->kestovalitsin()->piste()->isChecked(), rivi.syöttö.pisteellinen);
    }
}

TEST(Savelpaneeli, PiilossaPituusEiMuutaValittua)
{
    Paletti p(kappale({"c2 d4 r4"}));
    p.editori.muutaTilaa([](Muokkaustila& t) { t.valittu = Sävelvalinta{0, 0}; });
    p.paneeli->hide();
    // The entry length now differs from the selected c2. Neither this change behind a hidden
    // palette nor showing the palette again may be taken for a click on a length button.
    p.editori.muutaTilaa([](Muokkaustila& t) { t.asetukset.kesto = Kesto::koko; });
    EXPECT_EQ(p.editori.tahdit(), (Tekstit{"c2 d4 r4"}));
    p.paneeli->show();
    EXPECT_EQ(p.editori.tahdit(), (Tekstit{"c2 d4 r4"}));
}

TEST(Savelpaneeli, KestosymbolinHantaVainPitkilla)
{
    for (const Kesto kesto : {Kesto::kahdeksasosa, Kesto::neljäsosa, Kesto::puoli, Kesto::koko}) {
        SCOPED_TRACE(int(kesto));
        const int w = int(kestonappiLeveys(kesto));
        QImage kuva(w, 26, QImage::Format_ARGB32);
        // A new QImage has undefined contents, and the alpha checks below need a transparent
        // start.
        kuva.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter piirtäjä(&kuva);
            piirräKestosymboli(piirtäjä, QSizeF(w, 26), kesto, Qt::black, Qt::red);
        }
        // The disc: diameter 16, 2 points from the left, centred.
        EXPECT_EQ(kuva.pixelColor(10, 13), QColor(Qt::black));
        // The disc spans 5 to 21 vertically around the middle at 13, so row 3 is above it and must
        // stay empty.
        EXPECT_EQ(kuva.pixelColor(10, 3).alpha(), 0);
        // The tail runs to 2 points before the right edge, 7.2 high.
        const QColor häntä = kuva.pixelColor(w - 4, 13);
        // Comparing the two truth values tests both directions: a tail where onHäntää says so, and
        // none elsewhere.
        EXPECT_EQ(häntä == QColor(Qt::red), onHäntää(kesto));
        EXPECT_EQ(kuva.pixelColor(w - 1, 13).alpha(), 0);
    }
}

TEST(Savelpaneeli, KoskettimetOvatRuudunlukijalleOmiaPainikkeitaan)
{
    Paletti p(kappale({"c4"}));
    QAccessibleInterface* näppäimistö = QAccessible::queryAccessibleInterface(p.paneeli->koskettimisto());
    ASSERT_TRUE(näppäimistö);
    ASSERT_EQ(näppäimistö->childCount(), 24); // two octaves: 14 white and 10 black keys
    QAccessibleInterface* c = näppäimistö->child(0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c, näppäimistö->child(0)); // one element per key
    EXPECT_EQ(c->role(), QAccessible::Button);
    EXPECT_FALSE(c->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(näppäimistö->indexOfChild(c), 0);
    QAccessibleActionInterface* toiminta = c->actionInterface();
    ASSERT_TRUE(toiminta);
    // A screen reader's press must do what a click does: sound the key and add the note, giving
    // two events with the original c4.
    toiminta->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(p.soineet, QList<int>{60});
    EXPECT_EQ(p.editori.kappale().tahdit.at(0).tapahtumat.size(), 2);
}
