/*
 * Covers the interface language from the stored choice to the language shown. A choice is stored
 * as a list of language tags, read back by its first entry, and then resolved against the system's
 * preferences and the available localisations; no match gives no value, and a separate step turns
 * that into English. The user guide picks its language by similar rules. Tests that store a choice
 * first create a TyhjatAsetukset, since they depend on what the settings hold.
 */
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/kayttoohje.h"
#include "SarvuYdin/malli/sovelluskieli.h"
#include "kieli.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Passed as the available localisations, so that the resolving rules are tested against a fixed
// list.
const QStringList enFi{QStringLiteral("en"), QStringLiteral("fi")};
}

TEST(Sovelluskieli, RaakaArvotJaKielilistat)
{
    EXPECT_EQ(raakaArvo(Sovelluskieli::järjestelmä), QStringLiteral("järjestelmä"));
    EXPECT_EQ(raakaArvosta<Sovelluskieli>(u"englanti"), Sovelluskieli::englanti);
    // Raw values are matched exactly, so a different case gives no value.
    EXPECT_EQ(raakaArvosta<Sovelluskieli>(u"Suomi"), std::nullopt);
    EXPECT_EQ(kaikki<Sovelluskieli>().size(), 3u);
    // Following the system has no language list at all, which differs from the empty list that
    // tallenna writes for the same choice.
    EXPECT_EQ(appleLanguages(Sovelluskieli::järjestelmä), std::nullopt);
    EXPECT_EQ(appleLanguages(Sovelluskieli::suomi), QStringList{QStringLiteral("fi")});
    EXPECT_EQ(appleLanguages(Sovelluskieli::englanti), QStringList{QStringLiteral("en")});

    struct Tapaus {
        // No value stands for a setting that is missing, as opposed to an empty list.
        std::optional<QStringList> kielet;
        Sovelluskieli odotettu;
    };
    // Only the first entry counts: "sv" before "fi" follows the system, although Finnish is
    // supported. The region after "-" or "_" is ignored and so is the case, while "-FI" has no
    // language part and matches nothing.
    const Tapaus tapaukset[] = {
        {QStringList{"fi-FI", "en"}, Sovelluskieli::suomi},
        {QStringList{"en-US"}, Sovelluskieli::englanti},
        {QStringList{"en_GB", "fi"}, Sovelluskieli::englanti},
        {QStringList{"sv", "fi"}, Sovelluskieli::järjestelmä},
        {QStringList{}, Sovelluskieli::järjestelmä},
        {std::nullopt, Sovelluskieli::järjestelmä},
        {QStringList{""}, Sovelluskieli::järjestelmä},
        {QStringList{"-FI"}, Sovelluskieli::järjestelmä},
        {QStringList{"FI"}, Sovelluskieli::suomi},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(sovelluskieliKielilistasta(t.kielet), t.odotettu) << t.kielet.value_or(QStringList{"-"}).join(u',').toStdString();
}

TEST(Sovelluskieli, TallennusJaLuku)
{
    // Has to come before the first read, which expects that nothing is stored yet.
    TyhjatAsetukset asetukset;
    EXPECT_EQ(lueSovelluskieli(), Sovelluskieli::järjestelmä);
    tallenna(Sovelluskieli::englanti);
    EXPECT_EQ(Asetus::tekstilista(sovelluskielenAvain), QStringList{QStringLiteral("en")});
    EXPECT_EQ(lueSovelluskieli(), Sovelluskieli::englanti);
    tallenna(Sovelluskieli::suomi);
    EXPECT_EQ(lueSovelluskieli(), Sovelluskieli::suomi);
    // The system language is a choice of its own, kept as an empty list, so
    // that it holds over a language preset for the whole machine.
    tallenna(Sovelluskieli::järjestelmä);
    EXPECT_EQ(Asetus::tekstilista(sovelluskielenAvain), QStringList{});
    EXPECT_EQ(lueSovelluskieli(), Sovelluskieli::järjestelmä);
    // Removing the key and storing an empty list read back the same, though only the second leaves
    // a value in the store.
    Asetus::poista(sovelluskielenAvain);
    EXPECT_EQ(lueSovelluskieli(), Sovelluskieli::järjestelmä);

    // A value of another kind follows the system.
    Asetus::aseta(sovelluskielenAvain, 7);
    EXPECT_EQ(lueSovelluskieli(), Sovelluskieli::järjestelmä);
    // One entry that is not text makes the whole list invalid, even though its first entry alone
    // would mean English.
    Asetus::aseta(sovelluskielenAvain, QVariantList{QStringLiteral("en"), 3});
    EXPECT_EQ(lueSovelluskieli(), Sovelluskieli::järjestelmä);
}

// The settings file gives a list of one back as a plain text; the choice survives it.
TEST(Sovelluskieli, ValintaSailyyAsetustiedostossa)
{
    TyhjatAsetukset palautus; // the store in memory again afterwards
    QTemporaryDir kansio;
    // Without the folder the path below would be useless, so the test stops here.
    ASSERT_TRUE(kansio.isValid());
    const QString polku = kansio.filePath(QStringLiteral("asetukset.ini"));
    // Runs through the system choice too, whose empty list has to survive the file just as a list
    // of one does.
    for (const Sovelluskieli valinta : kaikki<Sovelluskieli>()) {
        {
            auto varasto = std::make_shared<QSettingsAsetusvarasto>(polku);
            Asetusvarasto::asetaNykyinen(varasto);
            tallenna(valinta);
            // Written out before a second store is opened on the same path.
            varasto->synkronoi();
        }
        // A new store on the same path becomes the current one, so the choice is read through an
        // object that did not write it.
        Asetusvarasto::asetaNykyinen(std::make_shared<QSettingsAsetusvarasto>(polku));
        EXPECT_EQ(lueSovelluskieli(), valinta) << raakaArvo(valinta).toStdString();
    }
}

TEST(Sovelluskieli, VoimassaOlevaKieli)
{
    // The first preference has no localisation, so the second one must decide when the system is
    // followed.
    const QStringList ruotsiEnglanti{QStringLiteral("sv-SE"), QStringLiteral("en-US")};
    EXPECT_EQ(kieli(Sovelluskieli::suomi, ruotsiEnglanti, enFi), QStringLiteral("fi"));
    // A fixed choice wins over the system's preferences.
    EXPECT_EQ(kieli(Sovelluskieli::englanti, {QStringLiteral("fi")}, enFi), QStringLiteral("en"));
    EXPECT_EQ(kieli(Sovelluskieli::järjestelmä, ruotsiEnglanti, enFi), QStringLiteral("en"));
    EXPECT_EQ(kieli(Sovelluskieli::järjestelmä, {QStringLiteral("fi_FI")}, enFi), QStringLiteral("fi"));
    EXPECT_EQ(kieli(Sovelluskieli::järjestelmä, {QStringLiteral("sv")}, enFi), std::nullopt);
    EXPECT_EQ(kieli(Sovelluskieli::järjestelmä, {}, enFi), std::nullopt);
    // A chosen language without a localisation gives no value; it does not slip over to another
    // available language.
    EXPECT_EQ(kieli(Sovelluskieli::suomi, {}, {QStringLiteral("en")}), std::nullopt);

    // An exact tag wins over a language code; the preferences keep their order.
    const QStringList alueet{QStringLiteral("en"), QStringLiteral("en-GB"), QStringLiteral("fi")};
    // Tags are compared without regard to case, but the result is the localisation's own spelling.
    EXPECT_EQ(ensisijainenLokalisaatio({QStringLiteral("en-gb")}, alueet), QStringLiteral("en-GB"));
    // No localisation is tagged en-AU, so the language code "en" decides.
    EXPECT_EQ(ensisijainenLokalisaatio({QStringLiteral("en-AU")}, alueet), QStringLiteral("en"));
    EXPECT_EQ(ensisijainenLokalisaatio({QStringLiteral("de"), QStringLiteral("fi-FI"), QStringLiteral("en")}, alueet),
              QStringLiteral("fi"));
    EXPECT_EQ(kielikoodi(QStringLiteral("zh-Hant-TW")), QStringLiteral("zh"));
    // "C" is the name of the plain POSIX locale and not a language code.
    EXPECT_EQ(kielikoodi(QStringLiteral("C")), std::nullopt);
}

TEST(Sovelluskieli, SovelluksenKieliLuetaanJokaKerta)
{
    TyhjatAsetukset asetukset;
    // Each change must show in the very next call, so a result kept from an earlier call would
    // fail here.
    tallenna(Sovelluskieli::englanti);
    EXPECT_EQ(sovelluksenKieli(), QStringLiteral("en"));
    tallenna(Sovelluskieli::suomi);
    EXPECT_EQ(sovelluksenKieli(), QStringLiteral("fi"));
    tallenna(Sovelluskieli::järjestelmä);
    // Worked out from the machine's own languages, so the test holds whatever they are.
    EXPECT_EQ(sovelluksenKieli(), kieli(Sovelluskieli::järjestelmä, QLocale::system().uiLanguages(), enFi));
}

// The language a start installs: a stored choice holds; without one the
// system decides, and whatever matches no localisation shows English.
TEST(Sovelluskieli, KaynnistyskieliOnSuomiVainKunOhjelmaOlisiSuomeksi)
{
    TyhjatAsetukset asetukset;
    tallenna(Sovelluskieli::suomi);
    EXPECT_EQ(käynnistyskieli(), QStringLiteral("fi"));
    tallenna(Sovelluskieli::englanti);
    EXPECT_EQ(käynnistyskieli(), QStringLiteral("en"));
    tallenna(Sovelluskieli::järjestelmä);
    // May be empty, depending on the machine's languages; the start language then has to be
    // English.
    const std::optional<QString> järjestelmän = kieli(Sovelluskieli::järjestelmä, QLocale::system().uiLanguages(), enFi);
    EXPECT_EQ(käynnistyskieli(), järjestelmän.value_or(QStringLiteral("en")));
    // The rule itself, for the systems the thumbnailer meets.
    for (const char* järjestelmä : {"C", "sv-SE", "de-DE", "en-US"})
        EXPECT_EQ(näytettäväKieli(kieli(Sovelluskieli::järjestelmä, {QString::fromLatin1(järjestelmä)}, sovelluksenLokalisaatiot())),
                  QStringLiteral("en"))
            << järjestelmä;
    EXPECT_EQ(näytettäväKieli(kieli(Sovelluskieli::järjestelmä, {QStringLiteral("fi-FI")}, sovelluksenLokalisaatiot())),
              QStringLiteral("fi"));
}

// The guide's language is matched by language code, so "fi-FI" finds "fi". An unknown, empty or
// missing language gives no value, which leaves the fallback to the caller.
TEST(Kayttoohje, KieliPolkuJaAnkkuri)
{
    EXPECT_EQ(Käyttöohje::kieli(QStringLiteral("fi-FI"), enFi), QStringLiteral("fi"));
    EXPECT_EQ(Käyttöohje::kieli(QStringLiteral("en"), enFi), QStringLiteral("en"));
    EXPECT_EQ(Käyttöohje::kieli(QStringLiteral("de"), enFi), std::nullopt);
    EXPECT_EQ(Käyttöohje::kieli(std::nullopt, enFi), std::nullopt);
    EXPECT_EQ(Käyttöohje::kieli(QString(), enFi), std::nullopt);
    // The available names are not shortened: "fi" does not match a folder listed as "fi-FI".
    EXPECT_EQ(Käyttöohje::kieli(QStringLiteral("fi"), {QStringLiteral("fi-FI")}), std::nullopt);

    EXPECT_EQ(Käyttöohje::polku(QStringLiteral("en")), QStringLiteral("Ohje/en/index.html"));

    // An anchor is passed on only if it is in this set, with the case exactly the same; anything
    // else gives no value.
    const QSet<QString> tunnetut{QStringLiteral("soinnut"), QStringLiteral("tuonti")};
    EXPECT_EQ(Käyttöohje::ankkuri(QStringLiteral("soinnut"), tunnetut), QStringLiteral("soinnut"));
    EXPECT_EQ(Käyttöohje::ankkuri(QString(), tunnetut), std::nullopt);
    EXPECT_EQ(Käyttöohje::ankkuri(std::nullopt, tunnetut), std::nullopt);
    EXPECT_EQ(Käyttöohje::ankkuri(QStringLiteral("Soinnut"), tunnetut), std::nullopt);
}
