/*
 * Checks the warning about a bar whose notes last longer or shorter than the bar. The first two
 * tests call kestohuomautus directly with a song and an editor state, and read the text it returns
 * or the lack of one. The last two open a window, press keys on its page and look at the warning
 * row, so they also cover the way from a key press through the song and the editor state to the
 * row. The window tests depend on the palette in use, since the same letter keys write notes only
 * in the note palette.
 */
#include "Tessivo/editori/kestohuomautus.h"

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/editori/editoritesti.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace editoritesti;

TEST(Kestohuomautus, SeuraaValittuaTaiKohdistinta)
{
    // One case of the table; an empty teksti means that no warning is expected.
    struct Rivi {
        const char* nimi;
        Tekstit tahdit;
        std::optional<Kohdistin> kohdistin;
        std::optional<Sävelvalinta> valittu;
        std::optional<QString> teksti;
    };
    // The bars hold 5, 2 and 1 beats against the 4 they should have: one too many, two missing and
    // three missing. The third is the last bar, which may be short without a warning.
    const Tekstit kolme = {"c4 d4 e4 f4 g4", "c4 d4", "c4"};
    // The selected note decides the bar before the cursor does. A cursor past the end, such as {7,
    // 9} in a song of two bars, falls back to the last bar, and that bar is reported when it is
    // too long even though a short one would be let through. Full bars and bars without notes give
    // nothing.
    const Rivi rivit[] = {
        {"liian pitkä tahti", kolme, Kohdistin{0, 1}, std::nullopt,
         QStringLiteral("Tahti 1: Tahdissa on yksi isku liikaa")},
        {"liian lyhyt tahti", kolme, Kohdistin{1, 0}, std::nullopt,
         QStringLiteral("Tahti 2: Tahdista puuttuu 2 iskua")},
        {"kesken oleva viimeinen tahti", kolme, Kohdistin{2, 1}, std::nullopt, std::nullopt},
        {"valittu ohittaa kohdistimen", kolme, Kohdistin{2, 1}, Sävelvalinta{0, 0},
         QStringLiteral("Tahti 1: Tahdissa on yksi isku liikaa")},
        {"kohdistin kappaleen ulkopuolella", {"c4", "c4 d4 e4 f4 g4"}, Kohdistin{7, 9}, std::nullopt,
         QStringLiteral("Tahti 2: Tahdissa on yksi isku liikaa")},
        {"täysi tahti", {"c4 d4 e4 f4", "c4"}, Kohdistin{0, 4}, std::nullopt, std::nullopt},
        {"ei kohdistinta eikä valintaa", kolme, std::nullopt, std::nullopt, std::nullopt},
        {"tyhjä tahti", {"", "c4"}, Kohdistin{0, 0}, std::nullopt, std::nullopt},
        {"ei tahteja", {}, Kohdistin{0, 0}, std::nullopt, std::nullopt},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        Muokkaustila tila;
        tila.kohdistin = r.kohdistin;
        tila.valittu = r.valittu;
        EXPECT_EQ(kestohuomautus(kappale(r.tahdit), tila), r.teksti);
    }
}

TEST(Kestohuomautus, KohotahtiJaLisaraita)
{
    // The last argument gives a pickup of one beat, so the two quarters of the first bar are one
    // too many although a full bar would have room for them. The text names the pickup instead of
    // a bar number.
    const Kappale kohotahdillinen = kappale({"c4 d4", "c4 d4 e4 f4", "c4"}, Kappalelaji::sarvu, {4, 4}, 1);
    Muokkaustila tila;
    tila.kohdistin = Kohdistin{0, 0};
    EXPECT_EQ(kestohuomautus(kohotahdillinen, tila), QStringLiteral("Kohotahti: Tahdissa on yksi isku liikaa"));

    Kappale k = kappale({"c4 d4 e4 f4", "c4"});
    k.lisääRaita(QStringLiteral("Basso"));
    // The half note fills 2 of the 4 beats on the added track, while the melody's bar stays full.
    k.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("c2")};
    k.normalisoiRaidat();
    tila.valittu = Sävelvalinta{0, 0};
    EXPECT_EQ(kestohuomautus(k, tila), std::nullopt); // the melody's bar is full
    // The selection stays at {0, 0}; the track alone decides whose notes in that bar are counted.
    tila.raita = 1;
    EXPECT_EQ(kestohuomautus(k, tila), QStringLiteral("Tahti 1: Tahdista puuttuu 2 iskua"));
}

TEST(Kestohuomautus, IkkunaNayttaaHuomautuksenSaveliaKirjoitettaessa)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    auto* rivi = ikkuna->findChild<Kestohuomautusrivi*>(QStringLiteral("editori.kestohuomautus"));
    ASSERT_NE(rivi, nullptr);
    EXPECT_TRUE(rivi->isHidden());
    Kappalesivu* sivu = ikkuna->sivu();
    // The m key leaves the chord palette for the note palette; the other four letters then write
    // four quarters.
    QTest::keyClicks(sivu, QStringLiteral("mcdef"));
    EXPECT_TRUE(rivi->isHidden()); // a full bar
    // Left moves the cursor back into the full bar, so that the g becomes its fifth beat.
    QTest::keyClick(sivu, Qt::Key_Left);
    QTest::keyClick(sivu, Qt::Key_G);
    EXPECT_FALSE(rivi->isHidden());
    EXPECT_EQ(rivi->teksti(), QStringLiteral("Tahti 1: Tahdissa on yksi isku liikaa"));
    QTest::keyClick(sivu, Qt::Key_M); // the chord palette has no such line
    EXPECT_TRUE(rivi->isHidden());
}

// A track just added is empty, not wrong: no warning until it has notes.
TEST(Kestohuomautus, LisattyRaitaEiVaroita)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    auto* rivi = ikkuna->findChild<Kestohuomautusrivi*>(QStringLiteral("editori.kestohuomautus"));
    ASSERT_NE(rivi, nullptr);
    Kappalesivu* sivu = ikkuna->sivu();
    // Eight quarters fill two bars of the melody, so nothing on the first track can cause a
    // warning later in the test.
    QTest::keyClicks(sivu, QStringLiteral("mcdefgahc"));
    auto* raidat = ikkuna->findChild<QMenu*>(QStringLiteral("editori.raidat"));
    ASSERT_NE(raidat, nullptr);
    // The menu is never opened on screen, so its signal is sent by hand before the action is
    // looked up.
    Q_EMIT raidat->aboutToShow();
    auto* lisää = raidat->findChild<QAction*>(QStringLiteral("raita-lisää"));
    ASSERT_NE(lisää, nullptr);
    lisää->trigger();
    // The added track must have become the current one, or the next note would go into the melody.
    ASSERT_EQ(ikkuna->ohjain()->tila().raita, 1);
    EXPECT_TRUE(rivi->isHidden()) << rivi->teksti().toStdString();

    QTest::keyClick(sivu, Qt::Key_C); // the new track's first note: its bar is now short
    EXPECT_FALSE(rivi->isHidden());
    // One quarter of four beats leaves three missing. The first bar is not exempt as a last bar,
    // because the melody already reaches into a second one.
    EXPECT_EQ(rivi->teksti(), QStringLiteral("Tahti 1: Tahdista puuttuu 3 iskua"));
}
