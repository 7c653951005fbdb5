/*
 * Pins down the texts that Aanivirhe values turn into through syötevirhe(): a message and, for
 * some cases, a hint. Tables pair error values with their exact Finnish wording, so a reworded
 * text has to be changed here too. The other tests cover what the microphone and file hints
 * mention, the causes behind a take that could not be created, equality with hashing, and the
 * English translation. Finnish is expected where no language is chosen; the English test builds a
 * Kielivalinta before it makes any text.
 */
#include "SarvuAani/aani/aanivirhe.h"
#include "kaannostarkistus.h"
#include "kieli.h"
#include "kirjoitusraja.h"

#include <gtest/gtest.h>

#include <cerrno>

using Tapaus = Aanivirhe::Tapaus;

TEST(Aanivirhe, ViestitJaOhjeet)
{
    // Lengths are rounded up to whole seconds before they are split: 725 gives 12 min 5 s, while
    // 600.01 becomes 601 and gives 10 min 1 s. When no seconds are left over, as with 720, that
    // part is left out. The flag tells whether a hint must come with the message; a cancelled
    // recognition is the one case here without one.
    const struct {
        Aanivirhe virhe;
        const char* viesti;
        bool ohje;
    } tapaukset[] = {
        {Aanivirhe::liianPitkä(725), "Ääni on 12 min 5 s pitkä, ja yläraja on 10 min.", true},
        {Aanivirhe::liianPitkä(720), "Ääni on 12 min pitkä, ja yläraja on 10 min.", true},
        // Just above the limit the length is never named as the limit itself.
        {Aanivirhe::liianPitkä(600.6), "Ääni on 10 min 1 s pitkä, ja yläraja on 10 min.", true},
        {Aanivirhe::liianPitkä(600.01), "Ääni on 10 min 1 s pitkä, ja yläraja on 10 min.", true},
        {Aanivirhe(Tapaus::eiLuettavissa), "Tiedostoa ei voitu lukea äänenä.", true},
        {Aanivirhe(Tapaus::liianLyhyt), "Ääni on liian lyhyt.", true},
        {Aanivirhe(Tapaus::hiljainen), "Äänessä ei kuulunut mitään.", true},
        {Aanivirhe(Tapaus::mikrofoniEstetty), "Mikrofonin käyttö on estetty.", true},
        {Aanivirhe(Tapaus::mikrofoniaEiOle), "Mikrofonia ei löytynyt.", true},
        {Aanivirhe(Tapaus::eiSyötettä), "Mikrofonista ei tullut ääntä.", true},
        {Aanivirhe(Tapaus::peruttu), "Tunnistus peruttiin.", false},
        {Aanivirhe(Tapaus::tallennusKatkesi), "Tallenteen kirjoitus epäonnistui, ja tallennus pysähtyi.", true},
        {Aanivirhe(Tapaus::eiLukuoikeutta), "Tiedostoa ei voitu avata, koska sen lukuoikeus puuttuu.", true},
    };
    for (const auto& t : tapaukset) {
        // Names the failing row, since the checks below are shared by the whole table.
        SCOPED_TRACE(t.viesti);
        const Syötevirhe virhe = t.virhe.syötevirhe();
        EXPECT_EQ(virhe.viesti(), QString::fromUtf8(t.viesti));
        EXPECT_EQ(virhe.ohje().has_value(), t.ohje);
    }
    // A length that is not finite still gives a message.
    EXPECT_FALSE(Aanivirhe::liianPitkä(std::numeric_limits<double>::infinity()).syötevirhe().viesti().isEmpty());
}

// The hints speak of this desktop: the sound server and the desktop's own
// settings for the microphone, the formats the decoder reads for a file.
TEST(Aanivirhe, OhjeetNeuvovatTyopoydanAsetuksiin)
{
    for (const Tapaus tapaus : {Tapaus::mikrofoniEstetty, Tapaus::mikrofoniaEiOle, Tapaus::eiSyötettä}) {
        // A missing hint becomes an empty string, so it fails the contains checks below instead of
        // being read from an empty optional.
        const QString ohje = Aanivirhe(tapaus).syötevirhe().ohje().value_or(QString());
        SCOPED_TRACE(ohje.toStdString());
        EXPECT_TRUE(ohje.contains(QStringLiteral("PipeWire")) && ohje.contains(QStringLiteral("PulseAudio")));
        EXPECT_TRUE(ohje.contains(QStringLiteral("työpöydän")));
        EXPECT_FALSE(ohje.contains(QStringLiteral("Järjestelmäasetukset")));
    }
    const QString muodot = Aanivirhe(Tapaus::eiLuettavissa).syötevirhe().ohje().value_or(QString());
    // The hint must name these formats literally, so a change to that list in the text has to be
    // repeated here.
    for (const char* muoto : {"MP3", "M4A", "AAC", "WAV", "AIFF", "FLAC", "Ogg Vorbis", "Opus", "CAF"})
        EXPECT_TRUE(muodot.contains(QString::fromUtf8(muoto))) << muoto;
    EXPECT_FALSE(muodot.contains(QStringLiteral("Apple")));
}

// A take whose file cannot be made tells the cause and the folder, not a
// missing microphone.
TEST(Aanivirhe, TallenteenTiedostonSyy)
{
    // The errno value selects the hint. EACCES and EROFS share one text, because in both cases the
    // folder cannot be written to. EIO has no wording of its own and falls back to the system's
    // description, so that row depends on the C library's English text for the error.
    const struct {
        int numero;
        const char* ohje;
    } tapaukset[] = {
        {ENOSPC, "Levyllä ei ole tilaa kansiossa /tmp/ottoja. Vapauta tilaa ja yritä uudelleen."},
        {EFBIG, kokorajanOhje},
        {EACCES, "Kansioon /tmp/ottoja ei voi kirjoittaa."},
        {EROFS, "Kansioon /tmp/ottoja ei voi kirjoittaa."},
        {ENOENT, "Kansiota /tmp/ottoja ei ole."},
        {EIO, "Järjestelmän ilmoitus: Input/output error"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.ohje);
        // The folder passed in must reappear in the hints that name one, while the message stays
        // the same for all the causes.
        const Syötevirhe virhe = Aanivirhe::tallennettaEiLuotu(t.numero, QStringLiteral("/tmp/ottoja")).syötevirhe();
        EXPECT_EQ(virhe.viesti(), QStringLiteral("Tallennusta ei voitu aloittaa, koska tallenteelle ei voitu luoda tiedostoa."));
        EXPECT_EQ(virhe.ohje(), QString::fromUtf8(t.ohje));
    }
    // Same case and same folder, so only the error number can make these two differ.
    EXPECT_NE(Aanivirhe::tallennettaEiLuotu(ENOSPC, QStringLiteral("/a")), Aanivirhe::tallennettaEiLuotu(EACCES, QStringLiteral("/a")));
}

TEST(Aanivirhe, Yhtasuuruus)
{
    // Equality looks at the stored length as well as the case; two recordings that are both too
    // long still differ if their lengths do.
    EXPECT_NE(Aanivirhe::liianPitkä(601), Aanivirhe::liianPitkä(602));
    EXPECT_EQ(Aanivirhe::liianPitkä(601), Aanivirhe::liianPitkä(601));
    EXPECT_EQ(Aanivirhe(Tapaus::hiljainen), Aanivirhe(Tapaus::hiljainen));
    EXPECT_NE(Aanivirhe(Tapaus::hiljainen), Aanivirhe(Tapaus::peruttu));
    // Equal values must hash alike, or lookups in Qt's hash containers would miss them.
    EXPECT_EQ(qHash(Aanivirhe::liianPitkä(601)), qHash(Aanivirhe::liianPitkä(601)));
}

TEST(Aanivirhe, EnglanniksiJaJokaTekstiKaannetty)
{
    // Must exist before the error is turned into text, since the expected wording below is
    // English.
    Kielivalinta kieli(QStringLiteral("en"));
    const Syötevirhe virhe = Aanivirhe::liianPitkä(605).syötevirhe();
    EXPECT_EQ(virhe.viesti(), QStringLiteral("The audio is 10 min 5 s long, and the limit is 10 min."));
    EXPECT_EQ(virhe.ohje(), QStringLiteral("Shorten the file or record one part at a time."));
    // The path is joined by the compiler from adjacent literals, so TESSIVO_LAHDE has to be
    // defined as a string literal. The result lists the texts still lacking a translation, and a
    // failure prints them one per row.
    const QStringList puuttuvat =
        kääntämättömätTekstit(QStringLiteral(TESSIVO_LAHDE "/SarvuAani"), QStringLiteral("aaniteksti"));
    EXPECT_TRUE(puuttuvat.isEmpty()) << puuttuvat.join(u'\n').toStdString();
}
