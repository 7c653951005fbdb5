/*
 * Checks the repeat menu of a bar at each level, from the plain list of items to the menu on the
 * page. The items are worked out from the song and a bar number, and a chosen action is carried
 * out on the song value, so both can be tested without widgets. The menu object joins them: it
 * reads the song through one function when it is about to open and writes the result back through
 * another. The last test opens it with a context menu event on a bar in a real window and checks
 * that the change lands in the undo history.
 */
#include "Tessivo/editori/kertausvalikko.h"

#include "SarvuYdin/muokkaus/kertaukset.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/editori/editoritesti.h"

#include <QContextMenuEvent>
#include <QCoreApplication>

#include <QMenu>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

using K = Kertauskohta;

// The items as short words: "R" a button, "[x]"/"[ ]" a toggle, "<Soitetaan 3>" a picker, "-" a divider.
std::string kuvaa(const QList<K>& kohdat)
{
    QStringList sanat;
    for (const K& k : kohdat) {
        switch (k.laji) {
        case K::Laji::erotin: sanat << QStringLiteral("-"); break;
        case K::Laji::painike: sanat << k.teksti; break;
        case K::Laji::valinta: sanat << (k.päällä ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + k.teksti; break;
        case K::Laji::valikko: {
            QStringList v;
            // A star marks the current choice. When the current value is not among the choices no
            // star is written, which is how seven passes look beside choices of 2, 3 and 4.
            for (const K::Vaihtoehto& e : k.vaihtoehdot)
                v << (k.valittu == e.arvo ? u'*' + e.teksti : e.teksti);
            sanat << u'<' + k.teksti + u':' + v.join(u',') + u'>';
            break;
        }
        }
    }
    return sanat.join(QStringLiteral(" | ")).toStdString();
}

Kappale kahdeksan()
{
    // Eight equal bars; the tests that need lines of the page take them as two lines of four.
    return kappale(Tekstit(8, "c4 d4 e4 f4"));
}

} // namespace

// A bar outside every repeat offers to repeat its line or itself. A bar inside one offers the pass
// count, the endings and ways to undo the repeat.
TEST(Kertausvalikko, KohdatTahdinMerkeista)
{
    const Kappale vapaa = kahdeksan();
    Kappale alkuMerkki = vapaa;
    alkuMerkki.tahdit[5].kertausAlkaa = true;
    Kappale kolmesti = vapaa;
    // The arguments are the first bar, the last bar and the number of passes: bars 0 to 3 are
    // played three times.
    kertaa(kolmesti, 0, 3, 3);
    Kappale kaksi = kolmesti;
    kertaa(kaksi, 5, 6, 2);
    Kappale seitsemän = vapaa;
    kertaa(seitsemän, 0, 3, 2);
    // The end sign carries the pass count, so writing 7 there makes the repeat play seven times.
    seitsemän.tahdit[3].kertausLoppuu = 7;
    seitsemän.tahdit[2].maali = 2;
    // Bars 0 … 3 twice, bar 4 the first ending and bar 5 the second.
    Kappale maalit = vapaa;
    kertaa(maalit, 0, 4, 2);
    maalit.tahdit[4].maali = 1;
    maalit.tahdit[5].maali = 2;
    struct Rivi {
        const char* nimi;
        // A reference, so the songs above must live as long as the table.
        const Kappale& kappale;
        int tahti;
        std::string kohdat;
    };
    // The endings offered run from 1 to the pass count. The bar right after a repeat or after its
    // last ending gets the endings as well, but the next one does not. Unfolding all repeats is
    // offered when the song has more than one, and a bar number beyond the song gives the same
    // items as an unmarked bar.
    const Rivi rivit[] = {
        {"ei kertausta", vapaa, 5,
         "Kertaa tämä rivi | Kertaa tämä tahti | - | [ ] Kertaus alkaa tästä | [ ] Kertaus päättyy tähän"},
        {"alkumerkki ilman loppua", alkuMerkki, 5,
         "Kertaa tämä rivi | Kertaa tämä tahti | - | [x] Kertaus alkaa tästä | [ ] Kertaus päättyy tähän | Poista "
         "kertaus"},
        {"kolmesti kerrattu", kolmesti, 3,
         "[ ] Kertaus alkaa tästä | [x] Kertaus päättyy tähän | - | <Soitetaan:2 kertaa,*3 kertaa,4 kertaa> | "
         "<Maali:*Ei maalia,1. maali,2. maali,3. maali> | - | Pura kertaus | Poista kertaus"},
        {"toinen kertaus olemassa", kaksi, 5,
         "[x] Kertaus alkaa tästä | [ ] Kertaus päättyy tähän | - | <Soitetaan:*2 kertaa,3 kertaa,4 kertaa> | "
         "<Maali:*Ei maalia,1. maali,2. maali> | - | Pura kertaus | Pura kaikki kertaukset | Poista kertaus"},
        {"seitsemän kertaa", seitsemän, 2,
         "[ ] Kertaus alkaa tästä | [ ] Kertaus päättyy tähän | - | <Soitetaan:2 kertaa,3 kertaa,4 kertaa> | "
         "<Maali:Ei maalia,1. maali,*2. maali,3. maali,4. maali,5. maali,6. maali,7. maali> | - | Pura kertaus | "
         "Poista kertaus"},
        {"kertauksen jälkeinen tahti: toinen maali yhden valinnan päässä", kolmesti, 4,
         "Kertaa tämä rivi | Kertaa tämä tahti | - | [ ] Kertaus alkaa tästä | [ ] Kertaus päättyy tähän | - | "
         "<Maali:*Ei maalia,1. maali,2. maali,3. maali>"},
        {"kaksi tahtia kertauksen jälkeen", kolmesti, 5,
         "Kertaa tämä rivi | Kertaa tämä tahti | - | [ ] Kertaus alkaa tästä | [ ] Kertaus päättyy tähän"},
        {"toisen maalin jälkeinen tahti", maalit, 6,
         "Kertaa tämä rivi | Kertaa tämä tahti | - | [ ] Kertaus alkaa tästä | [ ] Kertaus päättyy tähän | - | "
         "<Maali:*Ei maalia,1. maali,2. maali>"},
        {"tahti kappaleen ulkopuolella", vapaa, 40,
         "Kertaa tämä rivi | Kertaa tämä tahti | - | [ ] Kertaus alkaa tästä | [ ] Kertaus päättyy tähän"},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        EXPECT_EQ(kuvaa(kertausvalikonKohdat(r.kappale, r.tahti)), r.kohdat);
    }
}

TEST(Kertausvalikko, ToiminnotMuuttavatKappaletta)
{
    // The lines of the page as bar numbers. The line action needs them, because the song itself
    // does not tell where its lines break.
    const QList<QList<int>> rivit{{0, 1, 2, 3}, {4, 5, 6, 7}};
    Kappale k = kahdeksan();
    // Bar 5 is on the second line, so the repeat covers bars 4 to 7.
    suoritaKertauskohta(k, K::Toiminto::kertaaRivi, 5, rivit);
    ASSERT_TRUE(kertausjakso(k, 5));
    EXPECT_EQ(kertausjakso(k, 5)->alku, 4);
    EXPECT_EQ(kertausjakso(k, 5)->loppu, 7);
    suoritaKertauskohta(k, K::Toiminto::kerrat, 5, rivit, 3);
    EXPECT_EQ(kertausjakso(k, 5)->kerrat, 3);
    suoritaKertauskohta(k, K::Toiminto::maali, 6, rivit, 2);
    EXPECT_EQ(k.tahdit[6].maali, 2);
    // Zero stands for no ending and clears the value; it is not stored as an ending number 0.
    suoritaKertauskohta(k, K::Toiminto::maali, 6, rivit, 0);
    EXPECT_EQ(k.tahdit[6].maali, std::nullopt);
    suoritaKertauskohta(k, K::Toiminto::poista, 5, rivit);
    EXPECT_FALSE(onKertauksia(k));
    // A bar on no line of the page changes nothing.
    const Kappale ennen = k;
    suoritaKertauskohta(k, K::Toiminto::kertaaRivi, 5, {{0, 1}});
    EXPECT_EQ(k, ennen);
    // A repeat of one bar starts and ends at the same bar.
    suoritaKertauskohta(k, K::Toiminto::kertaaTahti, 2, rivit);
    EXPECT_EQ(kertausjakso(k, 2)->alku, 2);
    EXPECT_EQ(kertausjakso(k, 2)->loppu, 2);
}

TEST(Kertausvalikko, ToinenMaaliKertauksenJalkeisestaTahdista)
{
    Kappale k = kahdeksan();
    kertaa(k, 0, 3, 2);
    // The last bar of the repeat is the first ending, so bar 4 right after it is the natural place
    // for the second.
    k.tahdit[3].maali = 1;
    const QList<K> kohdat = kertausvalikonKohdat(k, 4);
    ASSERT_FALSE(kohdat.isEmpty());
    EXPECT_EQ(kohdat.back().toiminto, K::Toiminto::maali);
    // Setting an ending does not use the lines of the page, so an empty list will do.
    suoritaKertauskohta(k, K::Toiminto::maali, 4, {}, 2);
    ASSERT_TRUE(kertausjakso(k, 4));
    EXPECT_EQ(kertausjakso(k, 4)->viimeinen, 4);
    // The first pass plays 0 1 2 3; the second skips the first ending at bar 3 and goes from 2 to
    // 4, after which the song runs on.
    EXPECT_EQ(soittojärjestys(k), (QList<int>{0, 1, 2, 3, 0, 1, 2, 4, 5, 6, 7}));
}

TEST(Kertausvalikko, ValikkoKirjoittaaKerran)
{
    Kappale laulu = kahdeksan();
    int kirjoituksia = 0;
    // The menu is given bar 2, the lines, a function that reads the song and one that writes it.
    // The counter shows how many times the song is written.
    QMenu* valikko = kertausvalikko(
        nullptr, 2, {{0, 1, 2, 3}, {4, 5, 6, 7}}, [&laulu] { return laulu; },
        [&](const Kappale& k) {
            laulu = k;
            ++kirjoituksia;
        });
    // The signal is sent by hand, so the menu gets its items without being opened on screen.
    Q_EMIT valikko->aboutToShow();
    ASSERT_EQ(valikko->title(), QStringLiteral("Kertaus"));
    const QList<QAction*> toiminnot = valikko->actions();
    ASSERT_FALSE(toiminnot.isEmpty());
    EXPECT_EQ(toiminnot.first()->text(), QStringLiteral("Kertaa tämä rivi"));
    toiminnot.first()->trigger();
    EXPECT_EQ(kirjoituksia, 1);
    EXPECT_TRUE(kertausjakso(laulu, 2));
    // Opened again, it shows the repeat it just made, with its pass-count picker.
    Q_EMIT valikko->aboutToShow();
    QMenu* soitetaan = nullptr;
    // The actions are read from the menu anew, since the earlier list describes the bar before it
    // was repeated.
    for (QAction* a : valikko->actions())
        if (a->menu() && a->text() == QStringLiteral("Soitetaan"))
            soitetaan = a->menu();
    ASSERT_NE(soitetaan, nullptr);
    ASSERT_EQ(soitetaan->actions().size(), 3);
    // Repeating a line makes two passes, the first of the choices 2, 3 and 4. Index 2 below is
    // therefore four passes.
    EXPECT_TRUE(soitetaan->actions().at(0)->isChecked());
    soitetaan->actions().at(2)->trigger();
    EXPECT_EQ(kirjoituksia, 2);
    EXPECT_EQ(kertausjakso(laulu, 2)->kerrat, 4);
    // The menu was made without a parent, so the test has to delete it.
    delete valikko;
}

TEST(Kertausvalikko, TahdinValikkoSivulla)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    ikkuna->dokumentti().asetaKappale(kahdeksan());
    ikkuna->show();
    // Delivers the events waiting after the window is shown, before the bar positions are read.
    QCoreApplication::sendPostedEvents();
    const int askelia = ikkuna->dokumentti().historia().count();
    Kappalesivu& sivu = *ikkuna->sivu();
    const Tahtiasettelu t = sivu.nuottisivu().asettelu().tahdit().at(5);
    // A point just inside the left edge of bar 5 and halfway down it, converted from the
    // coordinates of the notation to those of the widget that receives the event.
    const QPoint kohta = sivu.paperille(QPointF(t.x + 5, t.y + t.korkeus / 2)).toPoint();
    // The event carries the same point twice: in the widget's coordinates to find the bar, and in
    // screen coordinates.
    QContextMenuEvent e(QContextMenuEvent::Mouse, kohta, sivu.sivu()->mapToGlobal(kohta));
    QCoreApplication::sendEvent(sivu.sivu(), &e);
    auto* valikko = sivu.findChild<QMenu*>(QStringLiteral("editori.kertaus"));
    ASSERT_NE(valikko, nullptr);
    EXPECT_TRUE(valikko->isVisible());
    valikko->actions().at(1)->trigger(); // "Kertaa tämä tahti"
    valikko->close();
    // The whole menu action is one undo step.
    EXPECT_EQ(ikkuna->dokumentti().historia().count(), askelia + 1);
    const std::optional<Kertausjakso> jakso = kertausjakso(ikkuna->dokumentti().kappale(), 5);
    ASSERT_TRUE(jakso);
    EXPECT_EQ(jakso->alku, 5);
    EXPECT_EQ(jakso->loppu, 5);
}
