// Every failure of a reader comes back as an error to show: a refusal as it
// stands, anything else (running out of memory first of all) as the given
// error, and a file's own error names the file.

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/perusta/lukusuoja.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

TEST(Lukusuoja, JokainenLukijanKaatuminenOnVirhe)
{
    const Syötevirhe lukukelvoton = lukukelvotonTiedosto(QStringLiteral("laulu.mxl"));
    EXPECT_EQ(lukukelvoton.viesti(), QStringLiteral("Tiedostoa ”laulu.mxl” ei voitu lukea."));
    EXPECT_EQ(lukukelvoton.ohje(), QStringLiteral("Tiedosto on vaurioitunut tai liian suuri avattavaksi."));

    const Syötevirhe hylätty(QStringLiteral("Tahtiviiva puuttuu."), QStringLiteral("Lisää tahtiviiva."));
    struct Tapaus {
        const char* nimi;
        std::function<int()> lukija;
        Syötevirhe odotettu;
    } tapaukset[] = {
        {"out of memory", [] () -> int { throw std::bad_alloc(); }, lukukelvoton},
        {"an array too long", [] () -> int { throw std::bad_array_new_length(); }, lukukelvoton},
        {"a container past its length", [] () -> int { throw std::length_error("QList"); }, lukukelvoton},
        {"any other failure", [] () -> int { throw std::runtime_error("?"); }, lukukelvoton},
        {"the reader's own refusal", [&] () -> int { throw hylätty; }, hylätty},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const std::variant<int, Syötevirhe> tulos = lukusuojattu(t.lukija, lukukelvoton);
        ASSERT_TRUE(std::holds_alternative<Syötevirhe>(tulos));
        EXPECT_EQ(std::get<Syötevirhe>(tulos), t.odotettu);
    }
    const std::variant<int, Syötevirhe> luettu = lukusuojattu([] { return 7; }, lukukelvoton);
    ASSERT_TRUE(std::holds_alternative<int>(luettu));
    EXPECT_EQ(std::get<int>(luettu), 7);
}
