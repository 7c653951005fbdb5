/*
 * Exercises the track menu, the submenu of one track and the dialogs that carry out track
 * requests, each on a small song in a real editor. The menus and dialogs act through one
 * Raitatoiminnot tied to the editor's document and controller, and the results are read back from
 * the song. In the dialog tests the answer is prepared first, then the request is made, and the
 * event loop runs before anything is checked.
 */
#include "Tessivo/tests/editori/editoritesti.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"

#include "Tessivo/editori/raitadialogit.h"
#include "Tessivo/editori/raitatila.h"
#include "Tessivo/editori/raitavalikko.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// Track 0 gets c4 and each extra track gets its own e4 in the same bar, so raidoilla(2) yields
// tracks 0, 1 and 2, shown as Melodia, R1 and R2.
Kappale raidoilla(int lisäraitoja)
{
    Kappale k = kappale({"c4"});
    for (int i = 0; i < lisäraitoja; ++i) {
        // The new track's index is dereferenced unchecked, so a count the song would refuse must
        // not be asked for.
        const int r = *k.lisääRaita(QStringLiteral("R%1").arg(i + 1));
        k.tahdit[0].asetaTapahtumat(tapahtumat("e4"), r);
    }
    return k;
}

struct Valikko {
    // The order of the members matters: raitatila and toiminnot are built from the editor's
    // document and controller, and toiminnot also from raitatila, so each must exist before the
    // next.
    Editori e;
    Raitatila raitatila;
    Raitatoiminnot toiminnot;

    explicit Valikko(const Kappale& k)
        : e(k), raitatila(*e.dokumentti, *e.ohjain), toiminnot(*e.dokumentti, *e.ohjain, raitatila)
    {
    }
};

QStringList nimet(const QMenu& valikko)
{
    QStringList tekstit;
    // A separator becomes a dash in the list, so a comparison also checks where it stands.
    for (QAction* a : valikko.actions())
        tekstit.append(a->isSeparator() ? QStringLiteral("—") : a->text());
    return tekstit;
}

QAction* toiminto(const QMenu& valikko, const QString& nimi)
{
    // The search goes by object name and through nested children too. A missing name gives null,
    // and the tests use the result without a check.
    return valikko.findChild<QAction*>(nimi);
}

// The dialogs' answers for one test, put back afterwards.
struct Dialogivastaukset {
    // Shared with Vuorovaikutus, so the test queues answers into, and reads questions from, the
    // very object that was installed.
    std::shared_ptr<Valevuorovaikutus> vale = std::make_shared<Valevuorovaikutus>();
    Dialogivastaukset() { Vuorovaikutus::asetaNykyinen(vale); }
    // A fresh fake takes over, so answers left in the queue and questions already recorded do not
    // reach the next test.
    ~Dialogivastaukset() { Vuorovaikutus::asetaNykyinen(std::make_shared<Valevuorovaikutus>()); }
};

} // namespace

TEST(Raitavalikko, YksiraitaisellaVainLisays)
{
    Valikko v(kappale({"c4"}));
    Raitavalikko valikko(v.toiminnot);
    EXPECT_EQ(nimet(valikko), (QStringList{QStringLiteral("Lisää raita"), QStringLiteral("Lisää rumpukomppi")}));
}

TEST(Raitavalikko, AlivalikkoRaitaaKohden)
{
    Valikko v(raidoilla(2));
    v.toiminnot.asetaVoimakkuus(2, 0.3);
    Raitavalikko valikko(v.toiminnot);
    EXPECT_EQ(nimet(valikko), (QStringList{QStringLiteral("Lisää raita"), QStringLiteral("Lisää rumpukomppi"),
                                           QStringLiteral("—"), QStringLiteral("Melodia"), QStringLiteral("R1"),
                                           QStringLiteral("R2")}));
    struct Rivi {
        int raita;
        bool ylös, alas, poista;
    };
    // Track 0 can be neither moved nor removed, and because it keeps its place R1 cannot go up. R2
    // is last, so it cannot go down.
    for (const Rivi& r : {Rivi{0, false, false, false}, Rivi{1, false, true, true}, Rivi{2, true, false, true}}) {
        SCOPED_TRACE(r.raita);
        QMenu alivalikko;
        täytäRaitaValikko(alivalikko, v.toiminnot, r.raita);
        EXPECT_EQ(toiminto(alivalikko, QStringLiteral("raita-ylos"))->isEnabled(), r.ylös);
        EXPECT_EQ(toiminto(alivalikko, QStringLiteral("raita-alas"))->isEnabled(), r.alas);
        EXPECT_EQ(toiminto(alivalikko, QStringLiteral("raita-poista"))->isEnabled(), r.poista);
        // Collects every checked text instead of stopping at the first, so two choices checked at
        // once would fail the comparison.
        const auto valitut = [&](const QString& nimi) {
            QStringList tekstit;
            for (QAction* a : toiminto(alivalikko, nimi)->menu()->actions())
                if (a->isChecked())
                    tekstit.append(a->text());
            return tekstit;
        };
        EXPECT_EQ(valitut(QStringLiteral("raita-soitin")), QStringList{QStringLiteral("Piano")});
        // 0.3 is none of the choices: none is shown chosen.
        EXPECT_EQ(valitut(QStringLiteral("raita-voimakkuus")),
                  r.raita == 2 ? QStringList{} : QStringList{QStringLiteral("100 %")});
    }
}

TEST(Raitavalikko, ValintaKirjoittaaKappaleeseen)
{
    Valikko v(raidoilla(2));
    QMenu alivalikko;
    täytäRaitaValikko(alivalikko, v.toiminnot, 1);
    toiminto(alivalikko, QStringLiteral("raita-soitin.basso"))->trigger();
    EXPECT_EQ(v.e.kappale().raidanSoitin(1), Soitin::basso);
    for (QAction* a : toiminto(alivalikko, QStringLiteral("raita-voimakkuus"))->menu()->actions())
        if (a->text() == QStringLiteral("50 %"))
            a->trigger();
    EXPECT_EQ(v.e.kappale().raidanVoimakkuus(1), 0.5);
    // The submenu was built for track 1 and still acts on it after the two edits; moving down
    // takes R1 from index 1 to 2.
    toiminto(alivalikko, QStringLiteral("raita-alas"))->trigger();
    EXPECT_EQ(v.e.kappale().raidanNimi(2), QStringLiteral("R1"));
}

TEST(Raitadialogit, PoistoKysytaanJaPeruutetaan)
{
    // The const covers only the pointer: answers can still be queued in the object it points to.
    const Dialogivastaukset vastaukset;
    Valikko v(raidoilla(2));
    QWidget ikkuna;
    Raitadialogit dialogit(v.toiminnot, ikkuna);
    const Kappale ennen = v.e.kappale();

    // The answer has to be queued before the events run, since the question is asked and answered
    // within processEvents at the latest.
    vastaukset.vale->vastaukset.enqueue(false);
    v.toiminnot.pyydäPoisto(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(vastaukset.vale->kysymykset.size(), 1);
    EXPECT_EQ(vastaukset.vale->kysymykset.at(0).viesti, QStringLiteral("Poistetaanko raita ja sen sävelet?"));
    EXPECT_EQ(vastaukset.vale->kysymykset.at(0).selitys, QStringLiteral("R1"));
    EXPECT_EQ(vastaukset.vale->kysymykset.at(0).hyväksy, QStringLiteral("Poista raita"));
    EXPECT_EQ(v.e.kappale(), ennen);
    // A refusal must clear the pending request as well, not only leave the song alone.
    EXPECT_FALSE(v.e.tila().raitapyyntö.has_value());

    vastaukset.vale->vastaukset.enqueue(true);
    v.toiminnot.pyydäPoisto(1);
    QCoreApplication::processEvents();
    // Three tracks become two, and R2 moves into the freed index 1.
    EXPECT_EQ(v.e.kappale().raitoja(), 2);
    EXPECT_EQ(v.e.kappale().raidanNimi(1), QStringLiteral("R2"));
    EXPECT_FALSE(v.e.tila().raitapyyntö.has_value());
}

TEST(Raitadialogit, NimeaminenNykyisellaNimella)
{
    Valikko v(raidoilla(1));
    QWidget ikkuna;
    QStringList kysytyt;
    std::optional<QString> vastaus = QStringLiteral(" Basso ");
    // Both variables are captured by reference, so changing vastaus later changes the next answer.
    // They are declared before dialogit and therefore outlive it.
    Raitadialogit dialogit(v.toiminnot, ikkuna, [&](QWidget*, const QString& nykyinen) {
        kysytyt.append(nykyinen);
        return vastaus;
    });
    v.toiminnot.pyydäNimeäminen(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(kysytyt, QStringList{QStringLiteral("R1")});
    // The spaces around the answer are gone from the stored name.
    EXPECT_EQ(v.e.kappale().raidanNimi(1), QStringLiteral("Basso"));
    EXPECT_FALSE(v.e.tila().raitapyyntö.has_value());

    // An empty answer stands for a cancelled dialog: the question is asked a second time, the name
    // stays, and the request is still cleared.
    vastaus.reset();
    v.toiminnot.pyydäNimeäminen(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(kysytyt.size(), 2);
    EXPECT_EQ(v.e.kappale().raidanNimi(1), QStringLiteral("Basso"));
    EXPECT_FALSE(v.e.tila().raitapyyntö.has_value());
}
