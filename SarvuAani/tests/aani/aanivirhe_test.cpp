#include "SarvuAani/aani/aanivirhe.h"
#include "kaannostarkistus.h"
#include "kieli.h"

#include <gtest/gtest.h>

using Tapaus = Aanivirhe::Tapaus;

TEST(Aanivirhe, ViestitJaOhjeet)
{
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
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.viesti);
        const Syötevirhe virhe = t.virhe.syötevirhe();
        EXPECT_EQ(virhe.viesti(), QString::fromUtf8(t.viesti));
        EXPECT_EQ(virhe.ohje().has_value(), t.ohje);
    }
    // A length that is not finite still gives a message.
    EXPECT_FALSE(Aanivirhe::liianPitkä(std::numeric_limits<double>::infinity()).syötevirhe().viesti().isEmpty());
}

TEST(Aanivirhe, Yhtasuuruus)
{
    EXPECT_NE(Aanivirhe::liianPitkä(601), Aanivirhe::liianPitkä(602));
    EXPECT_EQ(Aanivirhe::liianPitkä(601), Aanivirhe::liianPitkä(601));
    EXPECT_EQ(Aanivirhe(Tapaus::hiljainen), Aanivirhe(Tapaus::hiljainen));
    EXPECT_NE(Aanivirhe(Tapaus::hiljainen), Aanivirhe(Tapaus::peruttu));
    EXPECT_EQ(qHash(Aanivirhe::liianPitkä(601)), qHash(Aanivirhe::liianPitkä(601)));
}

TEST(Aanivirhe, EnglanniksiJaJokaTekstiKaannetty)
{
    Kielivalinta kieli(QStringLiteral("en"));
    const Syötevirhe virhe = Aanivirhe::liianPitkä(605).syötevirhe();
    EXPECT_EQ(virhe.viesti(), QStringLiteral("The audio is 10 min 5 s long, and the limit is 10 min."));
    EXPECT_EQ(virhe.ohje(), QStringLiteral("Shorten the file or record one part at a time."));
    const QStringList puuttuvat =
        kääntämättömätTekstit(QStringLiteral(TESSIVO_LAHDE "/SarvuAani"), QStringLiteral("aaniteksti"));
    EXPECT_TRUE(puuttuvat.isEmpty()) << puuttuvat.join(u'\n').toStdString();
}
