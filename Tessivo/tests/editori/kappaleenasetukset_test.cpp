/*
 * Checks the inspector of the song settings: what its fields show, what they write to the document
 * and when they are locked or hidden. A helper holds a document and an inspector on it; the tests
 * send the signals a user's action would send and then read the song, the undo history and the
 * fields. Changes also travel the other way, since undo, typed notes and a replaced song must show
 * in the inspector. The feature level and the defaults for new songs are stored settings shared by
 * the process, so the tests clear the ones they set.
 */
#include "Tessivo/tests/editori/editoritesti.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/editori/kappaleenasetukset.h"
#include "Tessivo/editori/kappaleenasetustiedot.h"
#include "Tessivo/perusta/sarvudokumentti.h"
#include "Tessivo/valitsimet/savellajivalinta.h"
#include "Tessivo/valitsimet/tahtilajivalinta.h"
#include "Tessivo/valitsimet/tempovalinta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// Sets the feature level for a scope and removes it at the end, also when a failed assertion
// leaves the test early. It removes the setting and does not restore an earlier value, so two of
// these should not be nested.
struct Taso {
    explicit Taso(Ominaisuustaso taso) { Asetus::aseta(ominaisuustasonAvain, raakaArvo(taso)); }
    ~Taso() { Asetus::poista(ominaisuustasonAvain); }
};

// An inspector over a document of the song.
struct Tarkastin {
    // The inspector works on the editor's document, so the editor has to be declared first: it is
    // then built before the inspector and destroyed after it.
    Editori e;
    KappaleenAsetukset asetukset;

    explicit Tarkastin(const Kappale& k) : e(k), asetukset(*e.dokumentti) {}

    // Finds a part by type and object name. It uses a non-fatal check because the fatal ones
    // cannot be used in a function that returns a value.
    template <class T>
    T* osa(const char* nimi) const
    {
        T* löydetty = asetukset.findChild<T*>(QString::fromLatin1(nimi));
        EXPECT_NE(löydetty, nullptr) << nimi;
        return löydetty;
    }
    const Kappale& kappale() const { return e.kappale(); }
    int askeleita() const { return e.dokumentti->historia().count(); }
    // Asks the form layout whether the row is shown, which works although the inspector is never
    // put on screen. A field whose parent has some other layout counts as not shown.
    bool rivillä(QWidget* kenttä) const
    {
        auto* lomake = qobject_cast<QFormLayout*>(kenttä->parentWidget()->layout());
        return lomake && lomake->isRowVisible(kenttä);
    }
    // Sends the signal of a user's choice without moving the selection of the box itself. If the
    // box shows the new text afterwards, the inspector has updated it. A text that is not in the
    // list is sent as index -1.
    void valitse(QComboBox* valikko, const QString& teksti) { Q_EMIT valikko->activated(valikko->findText(teksti)); }
    QString oletusviite() const { return osa<QLabel>("asetukset.oletusviite")->text(); }
};

} // namespace

// Pick-up lengths are in quarters and go by eighths up to one eighth short of a full bar: 4/4 has
// seven, 3/4 five. An even number of eighths is named in quarters, so 1.0 is "1/4", except in the
// eighth-based 6/8 and 3/8, where it is "2/8". In 2/2 the names stay in quarters, and the half is
// "2/4".
TEST(KappaleenAsetukset, KohotahtienNimet)
{
    struct Rivi {
        Tahtilaji tahtilaji;
        QStringList nimet;
    };
    const Rivi rivit[] = {
        {{4, 4}, {"1/8", "1/4", "3/8", "2/4", "5/8", "3/4", "7/8"}},
        {{3, 4}, {"1/8", "1/4", "3/8", "2/4", "5/8"}},
        {{6, 8}, {"1/8", "2/8", "3/8", "4/8", "5/8"}},
        {{3, 8}, {"1/8", "2/8"}},
        {{2, 2}, {"1/8", "1/4", "3/8", "2/4", "5/8", "3/4", "7/8"}},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.tahtilaji.nimi().toStdString());
        QStringList nimet;
        for (const double v : r.tahtilaji.kohotahtivaihtoehdot())
            nimet.append(kohotahdinNimi(v, r.tahtilaji));
        EXPECT_EQ(nimet, r.nimet);
    }
}

TEST(KappaleenAsetukset, TekstikentatKirjoittavatAskelKerrallaan)
{
    Tarkastin t(kappale({"c4"}));
    // Setting a line edit's text from code does not send this signal, so it is emitted here to
    // stand for typing.
    Q_EMIT t.osa<QLineEdit>("asetukset.nimi")->textEdited(QStringLiteral("Joulupuu"));
    EXPECT_EQ(t.kappale().nimi, QStringLiteral("Joulupuu"));
    // Spaces are stored as typed, without trimming. Only a wholly empty text makes the composer
    // unset.
    Q_EMIT t.osa<QLineEdit>("asetukset.saveltaja")->textEdited(QStringLiteral("  "));
    EXPECT_EQ(t.kappale().tekijä, QStringLiteral("  "));
    Q_EMIT t.osa<QLineEdit>("asetukset.saveltaja")->textEdited(QString());
    EXPECT_FALSE(t.kappale().tekijä.has_value());
    Q_EMIT t.osa<QLineEdit>("asetukset.sanoittaja")->textEdited(QStringLiteral("Z. Topelius"));
    EXPECT_EQ(t.kappale().sanoittaja, QStringLiteral("Z. Topelius"));
    // Each of the four edits is its own step; the two in the composer field are not merged,
    // although the second one takes the first back.
    EXPECT_EQ(t.askeleita(), 4);
    // Undo shows in the fields.
    t.e.dokumentti->historia().undo();
    // The lyricist was unset before the last edit, and an unset value shows as an empty field.
    EXPECT_EQ(t.osa<QLineEdit>("asetukset.sanoittaja")->text(), QString());
}

// The kind of the song can be changed while it has nothing but rests. The first note locks it, and
// a label explains why.
TEST(KappaleenAsetukset, LajiLukittuSavelista)
{
    Tarkastin t(kappale({"r4 r4"}));
    auto* laji = t.osa<QComboBox>("asetukset.tyyppi");
    EXPECT_TRUE(laji->isEnabled());
    t.e.muutaTilaa([](Muokkaustila& tila) {
        tila.paneeli = Paneeli::sävelet;
        tila.kohdistin = Kohdistin{0, 2};
    });
    // The note goes in through the editor, not the inspector, so the inspector has to react to a
    // change in the document.
    t.e.paina("c");
    EXPECT_FALSE(laji->isEnabled());
    // Visibility is asked relative to the inspector, as the inspector itself is not on screen.
    EXPECT_TRUE(t.osa<QLabel>("asetukset.lajiviite")->isVisibleTo(&t.asetukset));
    EXPECT_TRUE(lajiLukittu(t.kappale()));

    Tarkastin lehti(kappale({"r4 r4 r4 r4"}, Kappalelaji::sointulehti));
    auto* lehdenLaji = lehti.osa<QComboBox>("asetukset.tyyppi");
    EXPECT_TRUE(lehdenLaji->isEnabled());
    // A chord sheet has no instrument row; it appears once the kind is changed below.
    EXPECT_FALSE(lehti.rivillä(lehti.osa<QComboBox>("asetukset.soitin")));
    const Kappale ennen = lehti.kappale();
    lehti.valitse(lehdenLaji, QStringLiteral("Sarvu"));
    // The whole song is compared, so the change of kind may touch nothing but that one field.
    Kappale odotettu = ennen;
    odotettu.laji = Kappalelaji::sarvu;
    EXPECT_EQ(lehti.kappale(), odotettu);
    EXPECT_TRUE(lehti.rivillä(lehti.osa<QComboBox>("asetukset.soitin")));
}

// The pick-up row is shown at the full feature level, and at the basic level when the song already
// has a pick-up, so that an existing one can still be seen and changed.
TEST(KappaleenAsetukset, KohotahtiTasonMukaan)
{
    Kappale kohotahdilla = kappale({"c4", "c4 d4 e4 f4"});
    kohotahdilla.kohotahti = 1;
    struct Rivi {
        Ominaisuustaso taso;
        bool kohotahti;
        bool näkyy;
    };
    for (const Rivi& r : {Rivi{Ominaisuustaso::perus, false, false}, Rivi{Ominaisuustaso::perus, true, true},
                          Rivi{Ominaisuustaso::kaikki, false, true}}) {
        SCOPED_TRACE(std::to_string(int(r.taso)) + (r.kohotahti ? " kohotahti" : ""));
        // The level has to be in force before the inspector is built on the next line.
        const Taso taso(r.taso);
        Tarkastin t(r.kohotahti ? kohotahdilla : kappale({"c4"}));
        EXPECT_EQ(t.rivillä(t.osa<QComboBox>("asetukset.kohotahti")), r.näkyy);
    }
    const Taso taso(Ominaisuustaso::kaikki);
    Tarkastin t(kappale({"c4 d4 e4 f4", "g4"}));
    auto* kohotahti = t.osa<QComboBox>("asetukset.kohotahti");
    EXPECT_EQ(kohotahti->itemText(0), QStringLiteral("Ei kohotahtia"));
    t.valitse(kohotahti, QStringLiteral("1/4"));
    // The value is a length in quarters, so "1/4" is stored as 1.
    EXPECT_EQ(t.kappale().kohotahti, 1);
    EXPECT_EQ(kohotahti->currentText(), QStringLiteral("1/4"));
}

TEST(KappaleenAsetukset, TuotuKohotahtiNakyyValittuna)
{
    // Every eighth of the bar is offered; an imported dotted-eighth pick-up
    // lies between them and is offered too, named in sixteenths.
    const Taso taso(Ominaisuustaso::kaikki);
    struct Rivi {
        Tahtilaji tahtilaji;
        double kohotahti;
        QString nimi;
        QStringList kohdat;
    };
    // In the second row 0.75 quarters is 3/16 and falls between 1/8 (0.5) and 1/4 (1). The 1.5 of
    // the other rows equals the 3/8 already on the list, so it must not appear twice.
    for (const Rivi& r : {Rivi{{4, 4}, 1.5, "3/8", {"Ei kohotahtia", "1/8", "1/4", "3/8", "2/4", "5/8", "3/4", "7/8"}},
                          Rivi{{3, 4}, 0.75, "3/16", {"Ei kohotahtia", "1/8", "3/16", "1/4", "3/8", "2/4", "5/8"}},
                          Rivi{{6, 8}, 1.5, "3/8", {"Ei kohotahtia", "1/8", "2/8", "3/8", "4/8", "5/8"}}}) {
        SCOPED_TRACE(r.nimi.toStdString());
        Kappale k = kappale({"c8 d8 e8", "c4 d4 e4 f4"});
        k.tahtilaji = r.tahtilaji;
        k.kohotahti = r.kohotahti;
        Tarkastin t(k);
        auto* kohotahti = t.osa<QComboBox>("asetukset.kohotahti");
        EXPECT_EQ(kohotahti->currentText(), r.nimi);
        QStringList kohdat;
        for (int i = 0; i < kohotahti->count(); ++i)
            kohdat.append(kohotahti->itemText(i));
        EXPECT_EQ(kohdat, r.kohdat);
    }
}

TEST(KappaleenAsetukset, TahtilajiValinta)
{
    const Taso taso(Ominaisuustaso::kaikki);
    Tarkastin t(kappale({"c4 d4 e4 f4"}));
    Q_EMIT t.osa<TahtilajiValinta>("asetukset.tahtilaji")->valittu(Tahtilaji{3, 4});
    EXPECT_EQ(t.kappale().tahtilaji, (Tahtilaji{3, 4}));
    EXPECT_EQ(t.askeleita(), 1);
}

// A key change moves the notes along with the key, or leaves everything alone and tells the user
// when the notes would not fit.
TEST(KappaleenAsetukset, SavellajiTransponoiTaiIlmoittaa)
{
    auto vale = std::make_shared<Valevuorovaikutus>();
    Vuorovaikutus::asetaNykyinen(vale);
    Tarkastin t(kappale({"c4 e4"}));
    auto* sävellaji = t.osa<SavellajiValinta>("asetukset.savellaji");
    // C major to G major: down a fourth.
    Q_EMIT sävellaji->valittu(Sävellaji{Sävelnimi::g, {}, Sävellaji::Laatu::duuri});
    const Sävel* ensimmäinen = t.kappale().tahdit.at(0).tapahtumat.at(0).sävel();
    ASSERT_NE(ensimmäinen, nullptr);
    EXPECT_EQ(ensimmäinen->sävelnimi, Sävelnimi::g);
    // The c moves down to the g below it, into the next lower octave, and not up a fifth to the g
    // above.
    EXPECT_EQ(ensimmäinen->oktaavi, Oktaavi::pieni);
    EXPECT_EQ(t.kappale().sävellaji.perussävel, Sävelnimi::g);
    EXPECT_EQ(t.askeleita(), 1);
    EXPECT_TRUE(vale->ilmoitukset.isEmpty());

    // Notes at both ends of the range: no key away from C fits.
    Kappale laaja = kappale({"c4 h4"});
    // One note stands at the bottom of the range and the other at the top, so moving to D fails
    // both upwards and downwards.
    laaja.tahdit[0].tapahtumat[0].sävel()->oktaavi = Oktaavi::iso;
    laaja.tahdit[0].tapahtumat[1].sävel()->oktaavi = Oktaavi::kolmiviivainen;
    Tarkastin ahdas(laaja);
    const Kappale ennen = ahdas.kappale();
    Q_EMIT ahdas.osa<SavellajiValinta>("asetukset.savellaji")->valittu(Sävellaji{Sävelnimi::d, {}, Sävellaji::Laatu::duuri});
    EXPECT_EQ(ahdas.kappale(), ennen);
    // The fake is shared by both inspectors. It was empty after the first one, so this single
    // notice belongs to the refusal.
    ASSERT_EQ(vale->ilmoitukset.size(), 1);
    EXPECT_EQ(vale->ilmoitukset.at(0).viesti, QStringLiteral("Sävellajia ei voitu vaihtaa"));
    // The picker must fall back to the key the song still has and not go on showing the refused
    // one.
    EXPECT_EQ(ahdas.osa<SavellajiValinta>("asetukset.savellaji")->sävellaji(), ennen.sävellaji);
    Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>());
}

// With one track the field is named simply as the instrument; with a second track its name says
// that it sets the melody's.
TEST(KappaleenAsetukset, SoitinOtsikkoJaMelodia)
{
    Kappale k = kappale({"c4"});
    Tarkastin yksi(k);
    auto* soitin = yksi.osa<QComboBox>("asetukset.soitin");
    EXPECT_EQ(soitin->accessibleName(), QStringLiteral("Soitin"));
    yksi.valitse(soitin, QStringLiteral("Kitara"));
    EXPECT_EQ(yksi.kappale().raidanSoitin(0), Soitin::kitara);

    // The first inspector has its own copy of the song, so adding a track here does not affect it.
    k.lisääRaita(QStringLiteral("Basso"));
    Tarkastin kaksi(k);
    auto* melodia = kaksi.osa<QComboBox>("asetukset.soitin");
    EXPECT_EQ(melodia->accessibleName(), QStringLiteral("Melodian soitin"));
    kaksi.valitse(melodia, QStringLiteral("Nokkahuilu"));
    EXPECT_EQ(kaksi.kappale().raidanSoitin(0), Soitin::nokkahuilu);
    // Choosing the melody's instrument leaves the bass with the one it had.
    EXPECT_EQ(kaksi.kappale().raidanSoitin(1), Soitin::piano);
}

// The footer normally tells what saving defaults does. After saving it confirms the stored values,
// until one of those values changes in the song.
TEST(KappaleenAsetukset, TempoJaOletukset)
{
    Asetus::aseta(Kappaleoletukset::tempoAvain, 120.0);
    Tarkastin t(kappale({"c4"}));
    auto* tempo = t.asetukset.findChild<TempoValinta*>();
    ASSERT_NE(tempo, nullptr);
    // The song has no tempo set here, so the field shows the stored default.
    EXPECT_EQ(tempo->tempo(), 120);
    const QString yleinen = QStringLiteral("Tahtilaji, sävellaji ja tempo tallennetaan uusien kappaleiden pohjaksi.");
    EXPECT_EQ(t.oletusviite(), yleinen);

    t.asetukset.tallennaOletukset();
    EXPECT_EQ(t.oletusviite(), QStringLiteral("Uudet kappaleet alkavat tahtilajissa 4/4, sävellajissa C ja tempossa 120."));
    // A change of the title keeps the confirmation; a tempo step takes it back.
    Q_EMIT t.osa<QLineEdit>("asetukset.nimi")->textEdited(QStringLiteral("Uusi"));
    EXPECT_NE(t.oletusviite(), yleinen);
    tempo->askella(1);
    // One step up from 120 gives 124. The tempo is now written to the song, so the confirmation
    // for 120 no longer holds.
    EXPECT_EQ(t.kappale().tempo, 124);
    EXPECT_EQ(t.oletusviite(), yleinen);

    // A tempo beyond the range is saved as its limit.
    Kappale nopea = kappale({"c4"});
    nopea.tempo = 250;
    Tarkastin n(nopea);
    n.asetukset.tallennaOletukset();
    // The song asks for 250, but 200 is stored, and the confirmation names the stored value.
    EXPECT_EQ(lueOletukset().tempo, 200);
    EXPECT_TRUE(n.oletusviite().endsWith(QStringLiteral("tempossa 200.")));
    // The key changed elsewhere in the window: the general footer again.
    Kappale toinen = n.kappale();
    toinen.sävellaji = Sävellaji{Sävelnimi::a, {}, Sävellaji::Laatu::molli};
    // The change comes through the document and not through the inspector's own key field.
    n.e.dokumentti->asetaKappale(toinen);
    EXPECT_EQ(n.oletusviite(), yleinen);
    // Saving the defaults wrote the time signature, the key and the tempo, so all three are
    // removed.
    Asetus::poista(Kappaleoletukset::tempoAvain);
    Asetus::poista(Kappaleoletukset::tahtilajiAvain);
    Asetus::poista(Kappaleoletukset::sävellajiAvain);
}
