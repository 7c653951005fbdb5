/*
 * Checks the lists of keyboard shortcuts shown to the user against the code that handles the keys.
 * Functions build sections of a title, rows pairing a description with key labels, and a footer;
 * the tests mostly find a row by its description and compare its labels, or send keys through the
 * key map or a test editor and compare the outcome. The feature level, given as an argument or
 * read from a stored setting, decides which rows appear. The last tests build the window itself
 * and check that it follows the setting and needs no sideways scrolling.
 */
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/muokkaus/nappainohjetaso.h"
#include "SarvuYdin/muokkaus/nappainkartta.h"
#include "SarvuYdin/muokkaus/nappainmerkinnat.h"
#include "Tessivo/nappaimet/nappaintapahtuma.h"
#include "Tessivo/ohje/nappainhatut.h"
#include "Tessivo/ohje/pikanappaimet.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "kieli.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps the order of the rows, so an index found in the result is also the index of the row in
// osio.rivit. A description that is not there gives -1, which QList::at does not accept, so the
// texts looked up must match exactly.
QStringList kuvaukset(const Pikanäppäinosio& osio)
{
    QStringList tekstit;
    for (const Pikanäppäinrivi& rivi : osio.rivit)
        tekstit.append(rivi.kuvaus);
    return tekstit;
}

} // namespace

// The two rows that the full level adds, 14 against 12, are the track change and the bar split. A
// new row in the key map changes these counts and those in the window test below.
TEST(Pikanappaimet, SavelosioOnNappainkartanRivitTasonMukaan)
{
    const Pikanäppäinosio perus = sävelpikanäppäimet(Sävelkirjaimet::suomi, Ominaisuustaso::perus);
    const Pikanäppäinosio kaikki = sävelpikanäppäimet(Sävelkirjaimet::suomi, Ominaisuustaso::kaikki);
    EXPECT_EQ(perus.otsikko, QStringLiteral("Sävelten kirjoitus"));
    EXPECT_EQ(perus.rivit.size(), 12);
    EXPECT_EQ(kaikki.rivit.size(), 14);
    EXPECT_FALSE(kuvaukset(perus).contains(QStringLiteral("Vaihda raitaa")));
    EXPECT_FALSE(kuvaukset(perus).contains(QStringLiteral("Katkaise tahti")));
    EXPECT_TRUE(kuvaukset(kaikki).contains(QStringLiteral("Vaihda raitaa")));
    EXPECT_TRUE(kuvaukset(kaikki).contains(QStringLiteral("Katkaise tahti")));

    EXPECT_EQ(kaikki.rivit.first(),
              (Pikanäppäinrivi{QStringLiteral("Kirjoita sävel"), {u"C"_qs, u"D"_qs, u"E"_qs, u"F"_qs, u"G"_qs, u"A"_qs, u"H"_qs}}));
    const QStringList raita = kaikki.rivit.at(kuvaukset(kaikki).indexOf(u"Vaihda raitaa"_qs)).näppäimet;
    EXPECT_EQ(raita, (QStringList{u"Alt+↑"_qs, u"Alt+↓"_qs}));
    const QStringList rivinvaihto = kaikki.rivit.at(kuvaukset(kaikki).indexOf(u"Rivi päättyy tähän"_qs)).näppäimet;
    // Alt+Return works where the desktop keeps Meta+Return; both are bound.
    EXPECT_EQ(rivinvaihto, (QStringList{u"Alt+⏎"_qs, u"Meta+⏎"_qs}));
    // The label is the minus sign, a different character from the hyphen in the "Ctrl+-" of the
    // song section.
    EXPECT_EQ(kaikki.rivit.at(kuvaukset(kaikki).indexOf(u"Alennus"_qs)).näppäimet, QStringList{u"−"_qs});
}

TEST(Pikanappaimet, EnglanninkielisessaNimeamisessaHOnB)
{
    // Two choices meet in this test: the interface language gives the row its English text, while
    // the naming passed to the function turns the last letter from H into B.
    Kielivalinta englanti(QStringLiteral("en"));
    const Pikanäppäinosio osio = sävelpikanäppäimet(Sävelkirjaimet::englanti, Ominaisuustaso::perus);
    EXPECT_EQ(osio.rivit.first().näppäimet.last(), QStringLiteral("B"));
    EXPECT_EQ(osio.rivit.first().kuvaus, QStringLiteral("Enter a note"));
}

// Every key the window lists does, in the editor's key map, what its row says,
// and the window lists every row of the map: it cannot disagree with the keys.
TEST(Pikanappaimet, JokainenRiviTekeeKartassaSenMitaSanoo)
{
    for (const Sävelkirjaimet kirjaimet : {Sävelkirjaimet::suomi, Sävelkirjaimet::englanti}) {
        const QList<Näppäinohje> kartta = Näppäinkartta::ohje(kirjaimet, Ominaisuustaso::kaikki, nullptr);
        const Pikanäppäinosio osio = sävelpikanäppäimet(kirjaimet, Ominaisuustaso::kaikki);
        // The loop reads both lists with one index, so it must stop here if their lengths differ.
        // The rows are also expected in the map's order.
        ASSERT_EQ(osio.rivit.size(), kartta.size());
        for (qsizetype i = 0; i < kartta.size(); ++i) {
            const Näppäinohje& ohje = kartta.at(i);
            SCOPED_TRACE(osio.rivit.at(i).kuvaus.toStdString());
            EXPECT_EQ(osio.rivit.at(i).kuvaus, komennonKuvaus(ohje));
            // The map's own keys end the row; a second key of the window may come first.
            const QStringList hatut = osio.rivit.at(i).näppäimet;
            ASSERT_GE(hatut.size(), ohje.näppäimet.size());
            // Skips the labels that only the window adds. The line break row shows Alt+⏎ and
            // Meta+⏎; with one key in the map the start is 2 - 1 = 1, and the comparison begins at
            // Meta+⏎.
            const qsizetype alku = hatut.size() - ohje.näppäimet.size();
            for (qsizetype j = 0; j < ohje.näppäimet.size(); ++j) {
                EXPECT_EQ(hatut.at(alku + j), näppäinmerkintä(ohje.näppäimet.at(j), ohje.ohjaus, ohje.optio));
                // The second argument says whether any command modifier is held, so it must be
                // true when either of the two specific flags is.
                const std::optional<Editorikomento> komento = Näppäinkartta::komento(
                    ohje.näppäimet.at(j), ohje.ohjaus || ohje.optio, ohje.ohjaus, ohje.optio, kirjaimet);
                ASSERT_TRUE(komento.has_value());
                // The keys and the commands of a map row are parallel lists: key j must give
                // command j.
                EXPECT_EQ(*komento, ohje.komennot.at(j));
            }
        }
    }
}

TEST(Pikanappaimet, KappaleosioNayttaaValikoidenNappaimet)
{
    const Pikanäppäinosio osio = kappalepikanäppäimet(Ominaisuustaso::kaikki);
    const QStringList tekstit = kuvaukset(osio);
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Soita tai pysäytä"_qs)).näppäimet, QStringList{u"Ctrl+Return"_qs});
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Transponoi puoli sävelaskelta ylös tai alas"_qs)).näppäimet,
              (QStringList{u"Ctrl+Shift+Up"_qs, u"Ctrl+Shift+Down"_qs}));
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Suurenna, pienennä, sovita"_qs)).näppäimet,
              (QStringList{u"Ctrl++"_qs, u"Ctrl+-"_qs, u"Ctrl+0"_qs}));
    // The rows of advanced features only where the level shows them.
    const QStringList perus = kuvaukset(kappalepikanäppäimet(Ominaisuustaso::perus));
    for (const QString& rivi : {u"Kertaa rivi tai poista kertaus"_qs, u"Rivijako"_qs, u"Tuo tiedosto"_qs}) {
        SCOPED_TRACE(rivi.toStdString());
        EXPECT_TRUE(tekstit.contains(rivi));
        EXPECT_FALSE(perus.contains(rivi));
    }
    // Together with the loop above, this shows that those three rows are the whole difference
    // between the levels; a fourth advanced row would break the count.
    EXPECT_EQ(perus.size(), tekstit.size() - 3);
    // Stops the test before the lookup below would use an index of -1.
    ASSERT_TRUE(tekstit.contains(u"Pikanäppäimet"_qs));
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Pikanäppäimet"_qs)).näppäimet, QStringList{u"Ctrl+/"_qs});
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Asetukset"_qs)).näppäimet, QStringList{u"Ctrl+,"_qs});
    // The expected label is made from the application's own binding, so the test follows the undo
    // key instead of fixing its text.
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Kumoa tai tee uudelleen"_qs)).näppäimet.first(),
              näppäinhattu(Sovelluspikanäppäimet::kumoa().first()));
}

TEST(Pikanappaimet, SointuosioNayttaaSointupaletinNappaimet)
{
    using L = Näppäin::Laji;
    const Pikanäppäinosio osio = sointupikanäppäimet();
    const QStringList tekstit = kuvaukset(osio);
    // Returns the labels of the row with this description; the row must exist, as the index is not
    // checked.
    const auto hatut = [&](const QString& rivi) { return osio.rivit.at(tekstit.indexOf(rivi)).näppäimet; };
    EXPECT_EQ(hatut(u"Valitse paikka"_qs),
              (QStringList{näppäinmerkintä(L::vasen, false, false), näppäinmerkintä(L::oikea, false, false)}));
    EXPECT_EQ(hatut(u"Vahvista sointu"_qs),
              (QStringList{näppäinmerkintä(L::välilyönti, false, false), näppäinmerkintä(L::enter, false, false)}));
    // The flags are control, then option, as in the key map test: the first label is Return with
    // option, the second Return with control.
    EXPECT_EQ(hatut(u"Rivi päättyy tähän"_qs),
              (QStringList{näppäinmerkintä(L::enter, false, true), näppäinmerkintä(L::enter, true, false)}));
    // Plain Return stands in two rows of this section. It confirms a chord being typed, and with
    // nothing typed it opens the lyrics of the bar.
    EXPECT_EQ(hatut(u"Kirjoita sanat"_qs), QStringList{näppäinmerkintä(L::enter, false, false)});
}

TEST(Pikanappaimet, EsitysosioNayttaaEsityksenNappaimet)
{
    const Pikanäppäinosio osio = esityspikanäppäimet();
    const QStringList tekstit = kuvaukset(osio);
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Soita tai tauko"_qs)).näppäimet, QStringList{u"Space"_qs});
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Edellinen tai seuraava rivi"_qs)).näppäimet,
              (QStringList{u"Left"_qs, u"Right"_qs}));
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Alkuun"_qs)).näppäimet, QStringList{u"Ctrl+Left"_qs});
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Tempo ylös tai alas"_qs)).näppäimet,
              (QStringList{u"Up"_qs, u"Down"_qs}));
    ASSERT_TRUE(tekstit.contains(u"Sulje esitys tai lopeta Tessivo"_qs));
    // value(0) yields an empty sequence if a binding list is empty, where at(0) would fail. The
    // two checks below make sure that the usual keys are among the bindings.
    EXPECT_EQ(osio.rivit.at(tekstit.indexOf(u"Sulje esitys tai lopeta Tessivo"_qs)).näppäimet,
              (QStringList{näppäinhattu(Sovelluspikanäppäimet::sulje().value(0)),
                           näppäinhattu(Sovelluspikanäppäimet::lopeta().value(0))}));
    EXPECT_TRUE(Sovelluspikanäppäimet::sulje().contains(QKeySequence(Qt::CTRL | Qt::Key_W)));
    EXPECT_TRUE(Sovelluspikanäppäimet::lopeta().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
}

// What the footers say is what the editor does: the length, the dot and the
// octave stay for the notes that follow, the accidental is for one note.
TEST(Pikanappaimet, AlaviitteetKertovatMitaEditoriTekee)
{
    const Pikanäppäinosio sävelet = sävelpikanäppäimet(Sävelkirjaimet::suomi, Ominaisuustaso::kaikki);
    EXPECT_TRUE(sävelet.alaviite.contains(u"Kesto, piste ja oktaavi pysyvät"_qs));
    EXPECT_TRUE(sävelet.alaviite.contains(u"etumerkki koskee vain seuraavaa säveltä"_qs));
    editoritesti::Editori e(muokkaustesti::kappale({""}));
    e.muutaTilaa([](Muokkaustila& t) {
        t.paneeli = Paneeli::sävelet;
        t.kohdistin = Kohdistin{0, 0};
    });
    // The length, dot, octave and sharp are all set before the first note. Then c takes all four,
    // while d, typed with no further settings, must keep the first three and lose the sharp.
    e.paina("2 . ↑ + c d");
    // The texts show the length and the dot but neither the octave nor the sharp, so those are
    // read from the notes below. Two events must exist before at(1) is used.
    ASSERT_EQ(e.tahdit(), (muokkaustesti::Tekstit{"c2. d2."}));
    const Sävel* c = e.kappale().tahdit.at(0).tapahtumat.at(0).sävel();
    const Sävel* d = e.kappale().tahdit.at(0).tapahtumat.at(1).sävel();
    EXPECT_EQ(c->oktaavi, Oktaavi::kaksiviivainen);
    EXPECT_EQ(d->oktaavi, Oktaavi::kaksiviivainen);
    EXPECT_EQ(c->etumerkki, Etumerkki::ylennys);
    EXPECT_EQ(d->etumerkki, std::nullopt);
    // The desktop may take a key: the song section says where to look.
    EXPECT_TRUE(kappalepikanäppäimet(Ominaisuustaso::perus).alaviite.contains(u"työpöydän"_qs));
}

TEST(Pikanappaimet, IkkunaSeuraaOminaisuustasoa)
{
    TyhjatAsetukset asetukset;
    Pikanappaimet ikkuna;
    // Counts key labels, not rows, in the first section, which is why two more rows raise it by
    // three. The widgets are looked up again on each call, so the count stays valid if the window
    // replaces them.
    const auto rivejä = [&] {
        return ikkuna.findChildren<QGroupBox*>().first()->findChildren<QLabel*>(u"pikanappaimet.nappain"_qs).size();
    };
    EXPECT_EQ(ikkuna.osiot().first().rivit.size(), 12);
    const qsizetype perushatut = rivejä();
    // The checks follow at once with no events processed between, so the window must have rebuilt
    // its rows by the time aseta returns.
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
    EXPECT_EQ(ikkuna.osiot().first().rivit.size(), 14);
    EXPECT_EQ(rivejä(), perushatut + 3); // two track keys and one split key
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("perus"));
    EXPECT_EQ(ikkuna.osiot().first().rivit.size(), 12);
}

// The second key the window lists does what the row says: Alt+Return, as the
// window reads it, is the map's line break.
TEST(Pikanappaimet, LisanappainTekeeRivinSanoman)
{
    const QKeyEvent altReturn(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
    const std::optional<Painallus> p = painallusTapahtumasta(altReturn);
    // Both the press and the key inside it are optional, and both are dereferenced below.
    ASSERT_TRUE(p && p->näppäin);
    EXPECT_EQ(Näppäinkartta::komento(*p->näppäin, p->liput.muokkain, p->liput.ohjaus, p->liput.optio,
                                     Sävelkirjaimet::suomi),
              Editorikomento::rivinvaihto());
    // With control, Return gets the extra Alt label in front of the map's own; without a modifier
    // it gets a single label.
    EXPECT_EQ(näppäinhatut(Näppäin::Laji::enter, true, false), (QStringList{u"Alt+⏎"_qs, u"Meta+⏎"_qs}));
    EXPECT_EQ(näppäinhatut(Näppäin::Laji::enter, false, false), QStringList{u"⏎"_qs});
}

// "Valittu sävel" stands second and lists the keys that act on a selected
// note; each does in the editor what its row says.
TEST(Pikanappaimet, ValitunSavelenOsio)
{
    const QList<Pikanäppäinosio> osiot = pikanäppäinosiot(Sävelkirjaimet::suomi, Ominaisuustaso::perus);
    ASSERT_EQ(osiot.size(), 5);
    const Pikanäppäinosio& osio = osiot.at(1);
    EXPECT_EQ(osio.otsikko, u"Valittu sävel"_qs);
    EXPECT_EQ(kuvaukset(osio), (QStringList{u"Vaihda korkeus"_qs, u"Oktaavi ylös tai alas"_qs, u"Poista sävel"_qs,
                                            u"Poista valinta"_qs}));
    // The seven note letters are folded into one label from first to last, so the naming changes
    // only its end: H here, B in the English form below.
    EXPECT_EQ(osio.rivit.at(0).näppäimet, QStringList{u"C … H"_qs});
    EXPECT_EQ(osio.rivit.at(1).näppäimet, (QStringList{u"↑"_qs, u"↓"_qs}));
    EXPECT_EQ(osio.rivit.at(2).näppäimet, QStringList{u"⌫"_qs});
    EXPECT_EQ(osio.rivit.at(3).näppäimet, QStringList{u"Esc"_qs});
    EXPECT_EQ(valitunSävelenPikanäppäimet(Sävelkirjaimet::englanti).rivit.at(0).näppäimet, QStringList{u"C … B"_qs});

    using namespace editoritesti;
    struct Rivi {
        const char* nimi;
        std::string näppäimet;
        Tekstit jälkeen;
        bool valittuna;
        // Octave expected of the second note afterwards. The default is the octave the notes start
        // in, so only the case that moves it has to give a value.
        Oktaavi toisenOktaavi = Oktaavi::yksiviivainen;
    };
    // The selected note is the d4. A letter changes its pitch and the arrow its octave, and both
    // keep the selection; deleting removes note and selection, while Escape drops the selection
    // and leaves the notes alone.
    const Rivi rivit[] = {
        {"korkeus", "a", {"c4 a4 e4"}, true},
        {"oktaavi", "↑", {"c4 d4 e4"}, true, Oktaavi::kaksiviivainen},
        {"poisto", "⌫", {"c4 e4"}, false},
        {"valinnan poisto", "⎋", {"c4 d4 e4"}, false},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        // A new editor for each case, so no case sees the edits of the one before.
        Editori e(kappale({"c4 d4 e4"}));
        e.muutaTilaa([](Muokkaustila& t) {
            t.paneeli = Paneeli::sävelet;
            // Bar 0, event 1: the middle note, so that a change to the wrong neighbour would show
            // in the text.
            t.valittu = Sävelvalinta{0, 1};
        });
        EXPECT_TRUE(e.paina(r.näppäimet));
        EXPECT_EQ(e.tahdit(), r.jälkeen);
        EXPECT_EQ(e.tila().valittu.has_value(), r.valittuna);
        // After the deletion, index 1 holds the former third note, e4, so that case checks that
        // its octave was left alone.
        const Sävel* toinen = e.kappale().tahdit.at(0).tapahtumat.at(1).sävel();
        ASSERT_NE(toinen, nullptr);
        EXPECT_EQ(toinen->oktaavi, r.toisenOktaavi);
    }
}

// Every row fits the window at its narrowest, in both languages and at both
// levels: the keys never scroll out of sight sideways.
TEST(Pikanappaimet, RivitMahtuvatIkkunaan)
{
    for (const QString kieli : {u"fi"_qs, u"en"_qs}) {
        for (const QString taso : {u"perus"_qs, u"kaikki"_qs}) {
            SCOPED_TRACE((kieli + u' ' + taso).toStdString());
            // The settings, level and language are in place before the window is built. Being
            // declared last, the window is also destroyed first, while they still hold.
            TyhjatAsetukset asetukset;
            Asetus::aseta(ominaisuustasonAvain, taso);
            Kielivalinta valinta(kieli);
            Pikanappaimet ikkuna;
            ikkuna.resize(ikkuna.minimumWidth(), 700);
            ikkuna.show();
            // The scroll range is only meaningful once the window has been laid out on screen, so
            // the test waits for it to be shown.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&ikkuna));
            auto* alue = ikkuna.findChild<QScrollArea*>();
            ASSERT_TRUE(alue);
            // A maximum of 0 means that the content is no wider than the visible area, so there is
            // nothing to scroll to sideways.
            EXPECT_EQ(alue->horizontalScrollBar()->maximum(), 0);
        }
    }
}
