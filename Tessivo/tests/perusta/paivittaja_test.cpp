// Updates through the package manager: what the settings section shows for
// each answer about the program's package, the check on the user's word and
// the automatic one, with a fake package manager in the test.

#include "Tessivo/perusta/paivittaja.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Answers held until the test gives them, so that every step between is seen.
class ValePakettilahde : public Pakettilähde {
public:
    // One queue holds the callbacks of both kinds of question, in the order they were asked, so a
    // test has to answer them in that order. The two question lists only grow unless a test takes
    // entries out, so their sizes count every question so far.
    QStringList kysytytTiedostot;
    QList<Paketti> kysytytPäivitykset;
    QList<Vastaus> odottavat;

    void pakettiTiedostolle(const QString& polku, Vastaus vastaus) override
    {
        kysytytTiedostot.append(polku);
        odottavat.append(std::move(vastaus));
    }
    void päivitys(const Paketti& asennettu, Vastaus vastaus) override
    {
        kysytytPäivitykset.append(asennettu);
        odottavat.append(std::move(vastaus));
    }
    // The oldest callback leaves the queue before it runs. This matters because the answer about
    // the package can make the updater ask for an update from inside that callback, and the new
    // question then lands in the queue as the next one to answer.
    void vastaa(const Pakettivastaus& vastaus)
    {
        // A failed assertion returns from this function only; the test that called it runs on.
        ASSERT_FALSE(odottavat.isEmpty());
        odottavat.takeFirst()(vastaus);
    }
};

// The id has to be well formed, four fields between semicolons with a name and a version, or the
// answer carries no package at all.
Pakettivastaus paketti(const char* tunnus)
{
    return {.tila = Pakettivastaus::Tila::valmis, .paketti = Paketti::tunnuksesta(QString::fromUtf8(tunnus)),
            .virhe = {}};
}

// Serves both questions: to the first it means that no package holds the program, to the second
// that there is nothing newer.
const Pakettivastaus eiMitään{};

// The controls are looked up by object name while the struct is built, so the section has to be
// declared before the pointers. A name that no longer matches gives a null pointer, and the first
// use of it crashes the test.
struct Osio {
    explicit Osio(Paivittaja& p) : osio(p, nullptr) {}
    PaivitysAsetukset osio;
    QCheckBox* kytkin = osio.findChild<QCheckBox*>(QStringLiteral("asetukset.paivitykset.automaattisesti"));
    QPushButton* painike = osio.findChild<QPushButton*>(QStringLiteral("asetukset.paivitykset.tarkista"));
    QLabel* tila = osio.findChild<QLabel*>(QStringLiteral("asetukset.paivitykset.tila"));
};

class Paivittaja_ : public ::testing::Test {
protected:
    // Declared ahead of the updater, so the settings and the dialog answers are in place before it
    // is built and outlive it.
    TyhjatAsetukset asetukset;
    Vastaukset dialogit;
    std::shared_ptr<ValePakettilahde> lähde = std::make_shared<ValePakettilahde>();
    Paivittaja päivittäjä{{.lähde = lähde, .ohjelma = QStringLiteral("/usr/bin/tessivo")}};
};

} // namespace

// Only a program that a package holds can be updated; otherwise the controls
// stay off and the section says why.
TEST_F(Paivittaja_, SelvitysPaketistaNakyyAsetuksissa)
{
    struct Rivi {
        const char* nimi;
        Pakettivastaus vastaus;
        Päivitystila tila;
        bool käytössä;
        const char* selitys;
    };
    const Rivi rivit[] = {
        {"no service", {.tila = Pakettivastaus::Tila::eiPalvelua}, Päivitystila::eiPakettienhallintaa, false,
         "PackageKit ei vastaa"},
        {"no package", eiMitään, Päivitystila::eiPaketista, false, "ei ole asennettu paketista"},
        {"error", {.tila = Pakettivastaus::Tila::virhe, .paketti = {}, .virhe = QStringLiteral("Lock is held")},
         Päivitystila::selvitysEpäonnistui, false, "ei kertonut, mistä paketista"},
        {"package", paketti("tessivo;1.4-1;amd64;installed:debian"), Päivitystila::paketista, true,
         "paketista tessivo (versio 1.4-1)"},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        // Each row gets its own source and updater, because one updater asks about the package at
        // its start and keeps the state that follows. The fixture's updater is never started in
        // this test.
        auto oma = std::make_shared<ValePakettilahde>();
        Paivittaja p({.lähde = oma, .ohjelma = QStringLiteral("/usr/bin/tessivo")});
        Osio osio(p);
        EXPECT_FALSE(osio.kytkin->isEnabled());
        EXPECT_FALSE(osio.painike->isEnabled());
        p.käynnistä();
        EXPECT_EQ(oma->kysytytTiedostot, QStringList{QStringLiteral("/usr/bin/tessivo")});
        EXPECT_TRUE(osio.tila->text().startsWith(QStringLiteral("Selvitetään")));
        // Set after the start but before the answer: the setting that counts is the one in force
        // when the package becomes known. Left at its default of on, the last row would ask for an
        // update at once and the queue would not be empty below.
        Asetus::aseta(Paivittaja::automaattisestiAvain, false);
        oma->vastaa(r.vastaus);
        EXPECT_EQ(p.tila(), r.tila);
        EXPECT_EQ(osio.kytkin->isEnabled(), r.käytössä);
        EXPECT_EQ(osio.painike->isEnabled(), r.käytössä);
        EXPECT_TRUE(osio.tila->text().contains(QString::fromUtf8(r.selitys))) << osio.tila->text().toStdString();
        EXPECT_FALSE(osio.tila->text().contains(QStringLiteral("Lock"))) << "the package manager's words go to the log";
        EXPECT_TRUE(oma->odottavat.isEmpty()) << "no check without the switch";
    }
}

TEST_F(Paivittaja_, KayttajanTarkistusKertooVastauksen)
{
    // With the automatic check off, the click on the button is the only thing that asks for an
    // update, so each row sees exactly one question.
    Asetus::aseta(Paivittaja::automaattisestiAvain, false);
    Osio osio(päivittäjä);
    päivittäjä.käynnistä();
    lähde->vastaa(paketti("tessivo;1.4-1;amd64;installed:debian"));
    struct Rivi {
        const char* nimi;
        Pakettivastaus vastaus;
        const char* viesti;
        // A piece of the guidance under the message. In the first row the message names the new
        // version 1.5-1 and the guidance the installed 1.4-1.
        const char* ohjeessa;
    };
    const Rivi rivit[] = {
        {"update", paketti("tessivo;1.5-1;amd64;debian-security"), "Tessivosta on saatavilla uusi versio 1.5-1.",
         "versio 1.4-1"},
        {"up to date", eiMitään, "Tessivo on ajan tasalla.", "1.4-1"},
        {"error", {.tila = Pakettivastaus::Tila::virhe, .paketti = {}, .virhe = QStringLiteral("No network")},
         "Päivityksiä ei voitu tarkistaa.", "Yritä myöhemmin uudelleen."},
        {"service gone", {.tila = Pakettivastaus::Tila::eiPalvelua}, "Päivityksiä ei voitu tarkistaa.",
         "PackageKit"},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        dialogit->ilmoitukset.clear();
        osio.painike->click();
        ASSERT_EQ(lähde->kysytytPäivitykset.size(), 1);
        // The whole id of the installed package is passed on, not just its name. Taking it out of
        // the list brings the count back to zero for the next row.
        EXPECT_EQ(lähde->kysytytPäivitykset.takeFirst().tunnus, QStringLiteral("tessivo;1.4-1;amd64;installed:debian"));
        EXPECT_FALSE(osio.painike->isEnabled()) << "one check at a time";
        // A click on a disabled button does nothing, so the queue still holds the one question.
        osio.painike->click();
        EXPECT_EQ(lähde->odottavat.size(), 1);
        lähde->vastaa(r.vastaus);
        // Any answer ends the check, a failed one included; otherwise one error would leave the
        // button off.
        EXPECT_TRUE(osio.painike->isEnabled());
        ASSERT_EQ(dialogit->ilmoitukset.size(), 1);
        EXPECT_EQ(dialogit->ilmoitukset[0].viesti, QString::fromUtf8(r.viesti));
        EXPECT_TRUE(dialogit->ilmoitukset[0].ohje.value_or(QString()).contains(QString::fromUtf8(r.ohjeessa)));
        EXPECT_FALSE(dialogit->ilmoitukset[0].ohje.value_or(QString()).contains(QStringLiteral("network")));
    }
}

// With the switch on, the check runs once the package is known and every
// day after, and speaks only of an update, once per version.
TEST_F(Paivittaja_, AutomaattinenTarkistusSeuraaKytkinta)
{
    Osio osio(päivittäjä);
    EXPECT_TRUE(päivittäjä.tarkistaAutomaattisesti()) << "on by default";
    päivittäjä.käynnistä();
    lähde->vastaa(paketti("tessivo;1.4-1;amd64;installed:debian"));
    EXPECT_TRUE(osio.kytkin->isChecked());
    // The question was asked while the package answer was being handled, with no event loop in
    // between.
    ASSERT_EQ(lähde->kysytytPäivitykset.size(), 1);
    EXPECT_TRUE(päivittäjä.automaattinenKaynnissa());
    lähde->vastaa(eiMitään);
    EXPECT_TRUE(dialogit->ilmoitukset.isEmpty()) << "silent when up to date";

    // Turned off: stored, and no more checks.
    osio.kytkin->click();
    // The fallback given here is true, so false can only come from a stored value.
    EXPECT_FALSE(Asetus::totuusarvo(Paivittaja::automaattisestiAvain, true));
    EXPECT_FALSE(päivittäjä.automaattinenKaynnissa());
    // Turned on: a check at once.
    osio.kytkin->click();
    EXPECT_TRUE(päivittäjä.automaattinenKaynnissa());
    // The list is not emptied in this test: one question from the start and one from turning the
    // switch on make two.
    ASSERT_EQ(lähde->kysytytPäivitykset.size(), 2);
    lähde->vastaa(paketti("tessivo;1.5-1;amd64;debian"));
    ASSERT_EQ(dialogit->ilmoitukset.size(), 1);
    EXPECT_EQ(dialogit->ilmoitukset[0].viesti, QStringLiteral("Tessivosta on saatavilla uusi versio 1.5-1."));
    // The same update found again is not told again; the user's own check tells it.
    osio.kytkin->click();
    // Off and on again forces a new check without waiting a day.
    osio.kytkin->click();
    lähde->vastaa(paketti("tessivo;1.5-1;amd64;debian"));
    EXPECT_EQ(dialogit->ilmoitukset.size(), 1);
    osio.painike->click();
    lähde->vastaa(paketti("tessivo;1.5-1;amd64;debian"));
    EXPECT_EQ(dialogit->ilmoitukset.size(), 2);
}

// The version told of is kept in the settings: a new start (a new updater
// on the same settings) stays silent about it, and a later version is told.
TEST_F(Paivittaja_, SamastaVersiostaKerrotaanKerranMyosUudenKaynnistyksenYli)
{
    struct Rivi {
        const char* nimi;
        const char* saatavilla; // the update the package manager offers at this start
        bool kerrotaan;
    };
    const Rivi käynnistykset[] = {
        {"first start", "tessivo;1.5-1;amd64;debian", true},
        {"next start", "tessivo;1.5-1;amd64;debian", false},
        {"start after that", "tessivo;1.5-1;amd64;debian", false},
        {"a later version", "tessivo;1.6-1;amd64;debian", true},
        {"the later one again", "tessivo;1.6-1;amd64;debian", false},
    };
    // The rows build on each other and their order matters: the fixture's settings last through
    // the loop while the updater is new each time. 1.5-1 is told and stored, so the next two
    // starts are silent; 1.6-1 differs from the stored version, is told once and takes its place.
    for (const Rivi& r : käynnistykset) {
        SCOPED_TRACE(r.nimi);
        dialogit->ilmoitukset.clear();
        auto oma = std::make_shared<ValePakettilahde>();
        Paivittaja p({.lähde = oma, .ohjelma = QStringLiteral("/usr/bin/tessivo")});
        p.käynnistä();
        oma->vastaa(paketti("tessivo;1.4-1;amd64;installed:debian"));
        ASSERT_EQ(oma->kysytytPäivitykset.size(), 1) << "the switch is on by default";
        oma->vastaa(paketti(r.saatavilla));
        EXPECT_EQ(dialogit->ilmoitukset.size(), r.kerrotaan ? 1 : 0);
    }
    EXPECT_EQ(Asetus::teksti(Paivittaja::kerrottuVersioAvain), QStringLiteral("1.6-1"));
}

// The administrator's switch as the README gives it: the line in the
// system-wide settings file, read through the same store as the program's.
TEST(PaivittajaYllapito, JarjestelmanAsetustiedostoKytkeeAutomaattisenTarkistuksenPois)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    const QString polku = kansio.filePath(QStringLiteral("Tessivo.conf"));
    QFile tiedosto(polku);
    ASSERT_TRUE(tiedosto.open(QIODevice::WriteOnly));
    // QSettings reads keys under [General] as keys without a group, which is how the program names
    // this one.
    tiedosto.write("[General]\npäivitykset.automaattisesti=false\n");
    tiedosto.close();
    TyhjatAsetukset palautus; // the store in memory comes back afterwards
    // Has to come before the updater is built, so that it sees the file's value from the start.
    Asetusvarasto::asetaNykyinen(std::make_shared<QSettingsAsetusvarasto>(polku));
    Vastaukset dialogit;
    auto lähde = std::make_shared<ValePakettilahde>();
    Paivittaja p({.lähde = lähde, .ohjelma = QStringLiteral("/usr/bin/tessivo")});
    // The switch is on when nothing is stored, so false here shows that the line in the file was
    // read.
    EXPECT_FALSE(p.tarkistaAutomaattisesti());
    p.käynnistä();
    lähde->vastaa(paketti("tessivo;1.4-1;amd64;installed:debian"));
    EXPECT_TRUE(lähde->odottavat.isEmpty()) << "no check at start";
    EXPECT_FALSE(p.automaattinenKaynnissa());
}

TEST(Paketti, TunnuksenOsat)
{
    const auto p = Paketti::tunnuksesta(QStringLiteral("tessivo;1.4-1;amd64;installed:debian"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->nimi(), QStringLiteral("tessivo"));
    EXPECT_EQ(p->versio(), QStringLiteral("1.4-1"));
    EXPECT_EQ(p->arkkitehtuuri(), QStringLiteral("amd64"));
    // Version and origin may differ, name and architecture may not: amd64 against i386 is another
    // program.
    EXPECT_TRUE(p->samaOhjelma(*Paketti::tunnuksesta(QStringLiteral("tessivo;1.5;amd64;debian"))));
    EXPECT_FALSE(p->samaOhjelma(*Paketti::tunnuksesta(QStringLiteral("tessivo;1.5;i386;debian"))));
    // In turn: no fields, one, three, an empty name, an empty version, and five fields where four
    // are required.
    for (const char* huono : {"", "tessivo", "tessivo;1.4;amd64", ";1.4;amd64;x", "tessivo;;amd64;x", "a;b;c;d;e"})
        EXPECT_EQ(Paketti::tunnuksesta(QString::fromUtf8(huono)), std::nullopt) << huono;
    // Four filled fields, so the shape is right; it is the length, 6 + 2000 = 2006 characters,
    // that gets it refused.
    EXPECT_EQ(Paketti::tunnuksesta(QStringLiteral("a;1;x;") + QString(2000, u'y')), std::nullopt);
}
