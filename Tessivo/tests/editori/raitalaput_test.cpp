/*
 * Checks the track tabs of a note page, first as plain geometry and then as live widgets. The
 * geometry tests lay out a Nuottisivu and ask lappupaikat where tabs belong for a given scale and
 * top of the notes. The widget tests share Sivu, which ties a document, its editor, the track
 * marks, a shown page and the tabs together, so that a changed song reaches the page by signal.
 * Tabs update through the event loop, so these tests call processEvents after a change and then
 * read laput() again.
 */
#include "Tessivo/tests/editori/editoritesti.h"

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "Tessivo/editori/raitalaput.h"
#include "Tessivo/editori/raitatila.h"
#include "Tessivo/perusta/kappalesivu.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// Eight bars, so that the page has more than one line, with `lisäraitoja`
// extra tracks.
Kappale raidallinen(int lisäraitoja, Kappalelaji laji = Kappalelaji::sarvu)
{
    Kappale k = kappale({"c4 d4 e4 f4", "g4", "a4", "h4", "c4", "d4", "e4", "f4"}, laji);
    // The melody is track 0, so the first extra track (i = 0) gets index 1 and the name "Raita 2".
    for (int i = 0; i < lisäraitoja; ++i)
        k.lisääRaita(QStringLiteral("Raita %1").arg(i + 2));
    return k;
}

// Keeps the order of the places, so a comparison checks the order of the tabs as well as their
// number.
QList<int> raidat(const QList<Lappupaikka>& paikat)
{
    QList<int> r;
    for (const Lappupaikka& p : paikat)
        r.append(p.raita);
    return r;
}

// A page of a three-track song with its tabs, shown, following the song.
struct Sivu {
    // Members are built in this order and destroyed in reverse. The marks are built from the
    // editor's document and controller, and the tabs from those, the marks and the page, so the
    // tabs must stay last.
    Editori e{raidallinen(2)};
    Raitatila raitatila{*e.dokumentti, *e.ohjain};
    Kappalesivu sivu;
    Raitalaput laput{Raitatoiminnot(*e.dokumentti, *e.ohjain, raitatila), sivu};

    Sivu()
    {
        sivu.resize(900, 700);
        sivu.naytaKappale(e.kappale());
        sivu.show();
        // The signal only tells of later changes, hence the direct naytaKappale call above. With
        // the page as context object the connection ends when the page is destroyed, which happens
        // before the document goes.
        QObject::connect(e.dokumentti.get(), &Dokumentti::kappaleMuuttui, &sivu,
                         [this] { sivu.naytaKappale(e.kappale()); });
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(Raitalaput, LaputVainRaidallisessaNuotissa)
{
    struct Rivi {
        const char* nimi;
        Kappale kappale;
        Näkymä näkymä;
        bool laput;
    };
    // Tabs need both more than one track and a view with notes: the chord view of a three-track
    // song has none.
    const Rivi rivit[] = {
        {"yksi raita", raidallinen(0), Näkymä::melodia, false},
        {"sointulehti", raidallinen(0, Kappalelaji::sointulehti), Näkymä::melodia, false},
        {"sointunäkymä", raidallinen(2), Näkymä::soinnut, false},
        {"kolme raitaa", raidallinen(2), Näkymä::melodia, true},
        {"pelkät nuotit", raidallinen(2), Näkymä::nuotit, true},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        const Nuottisivu sivu(r.kappale, {.näkymä = r.näkymä});
        const QList<Lappupaikka> paikat = lappupaikat(sivu.asettelu(), 1, sivu.nuottienY());
        if (!r.laput) {
            EXPECT_TRUE(paikat.isEmpty());
            continue;
        }
        const int rivejä = int(sivu.asettelu().rivit.size());
        // With a single line the test could not tell tabs on every line from tabs on the first
        // line only.
        ASSERT_GT(rivejä, 1);
        QList<int> odotetut;
        // Each line repeats all tracks from the melody down, so two lines give 0, 1, 2, 0, 1, 2.
        for (int i = 0; i < rivejä; ++i)
            odotetut.append({0, 1, 2});
        EXPECT_EQ(raidat(paikat), odotetut);
        for (const Lappupaikka& p : paikat)
            EXPECT_GE(p.alue.top(), sivu.nuottienY());
    }
}

TEST(Raitalaput, KokoSeuraaMittakaavaa)
{
    const Nuottisivu sivu(raidallinen(1));
    const QList<Lappupaikka> yksi = lappupaikat(sivu.asettelu(), 1, 10);
    const QList<Lappupaikka> kaksi = lappupaikat(sivu.asettelu(), 2, 10);
    ASSERT_EQ(yksi.size(), kaksi.size());
    ASSERT_FALSE(kaksi.isEmpty());
    EXPECT_EQ(kaksi.front().alue.size(), QSizeF(128, 84));
    // Only the distance from the top of the notes (10) scales, not the top itself: a tab at 25 in
    // scale 1 belongs at 10 + 2 * 15 = 40 in scale 2.
    for (int i = 0; i < yksi.size(); ++i)
        EXPECT_DOUBLE_EQ(kaksi.at(i).alue.top() - 10, 2 * (yksi.at(i).alue.top() - 10));
}

TEST(Raitalaput, LaputValitsevatJaKytkevat)
{
    Sivu s;
    Editori& e = s.e;
    Raitatila& raitatila = s.raitatila;
    Raitalaput& laput = s.laput;
    // The button of the tabs shown now (the replaced ones may still wait for deletion).
    const auto nappi = [&](const char* nimi) -> QAbstractButton* {
        // A track has a tab on every line, and the first match in laput() is returned. Call this
        // again after each update instead of keeping the pointer, since the tab may have been
        // replaced.
        for (QWidget* lappu : laput.laput())
            if (auto* n = lappu->findChild<QAbstractButton*>(QString::fromUtf8(nimi)))
                return n;
        return nullptr;
    };
    ASSERT_EQ(laput.laput().size() % 3, 0);
    ASSERT_NE(nappi("raita-0"), nullptr);
    EXPECT_TRUE(nappi("raita-0")->isChecked());
    EXPECT_EQ(nappi("raita-1")->accessibleName(), QStringLiteral("Raita 2"));
    // The track has neither instrument nor volume set, so the description shows the defaults.
    EXPECT_EQ(nappi("raita-1")->accessibleDescription(), QStringLiteral("Piano, 100 %"));

    nappi("raita-2")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(e.tila().raita, 2);
    EXPECT_EQ(e.tila().paneeli, Paneeli::sävelet);
    EXPECT_TRUE(nappi("raita-2")->isChecked());
    EXPECT_FALSE(nappi("raita-0")->isChecked());

    // Mute and solo are set on different tracks, so that one mark overwriting the other would show
    // below.
    nappi("raita-1-mykistä")->click();
    QCoreApplication::processEvents();
    nappi("raita-2-yksin")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(raitatila.toistoraidat().mykistetyt, QSet<int>{1});
    EXPECT_EQ(raitatila.toistoraidat().yksin, 2);
    EXPECT_TRUE(nappi("raita-1-mykistä")->isChecked());
    EXPECT_TRUE(nappi("raita-2-yksin")->isChecked());

    // Line-break mode shows no tabs.
    e.muutaTilaa([](Muokkaustila& t) { t.rivijakotila = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(laput.laput().isEmpty());
}

TEST(Raitalaput, UusiRiviPitaaMuidenRivienLaput)
{
    Sivu s;
    Editori& e = s.e;
    Kappalesivu& sivu = s.sivu;
    Raitalaput& laput = s.laput;
    const QList<QWidget*> ennen = laput.laput();
    ASSERT_FALSE(ennen.isEmpty());

    // Bars enough for another line: its lanes get tabs, the others keep theirs.
    Kappale pidempi = e.kappale();
    // The song grows from eight bars to sixteen by repeating its last bar.
    for (int i = 0; i < 8; ++i)
        pidempi.tahdit.append(pidempi.tahdit.last());
    e.dokumentti->asetaKappale(pidempi);
    QCoreApplication::processEvents();
    const QList<QWidget*> jälkeen = laput.laput();
    ASSERT_GT(jälkeen.size(), ennen.size());
    // Compares widget pointers: the old tabs must be the very same objects at the front of the
    // list, with the new line's tabs after them. Rebuilding all tabs would fail here.
    EXPECT_EQ(jälkeen.mid(0, ennen.size()), ennen);
    const Nuottisivu& nuottisivu = sivu.nuottisivu();
    EXPECT_EQ(lappupaikat(nuottisivu.asettelu(), nuottisivu.mittakaava, nuottisivu.nuottienY()).size(), jälkeen.size());

    // The edited track shows on every tab of its lanes, old and new.
    e.muutaTilaa([](Muokkaustila& t) { t.raita = 1; });
    QCoreApplication::processEvents();
    // Each checked button adds 1, and only a tab of track 1 has a child of that name, so the sum
    // must equal the number of lines.
    int valittuja = 0;
    for (QWidget* lappu : laput.laput())
        if (auto* nimi = lappu->findChild<QAbstractButton*>(QStringLiteral("raita-1")))
            valittuja += nimi->isChecked();
    EXPECT_EQ(valittuja, int(sivu.nuottisivu().asettelu().rivit.size()));

    // Undone, the page loses that line's tabs.
    e.dokumentti->historia().undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(laput.laput().size(), ennen.size());
}
