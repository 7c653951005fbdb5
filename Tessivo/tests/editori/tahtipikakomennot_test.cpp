/*
 * Checks when the keyboard commands for bars are usable and that they reach the callbacks they are
 * given. The condition is tested first as a plain function of the editing state and recording,
 * then through real actions on a window, whose enabled state must follow both.
 */
#include "Tessivo/tests/editori/editoritesti.h"

#include "Tessivo/editori/tahtipikakomennot.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

using namespace editoritesti;

TEST(Tahtipikakomennot, KaytossaVainIlmanTekstikenttia)
{
    struct Rivi {
        const char* nimi;
        std::function<void(Muokkaustila&)> muutos;
        bool nauhoitus;
        bool käytössä;
    };
    // Each row changes one thing from the default state. The lyrics row uses 0 on purpose: the
    // first index counts as open, so what matters is that there is a value, not that it differs
    // from zero.
    const Rivi rivit[] = {
        {"tavallinen", [](Muokkaustila&) {}, false, true},
        {"sanat auki", [](Muokkaustila& t) { t.sanatMuokattavana = 0; }, false, false},
        {"otsikko auki", [](Muokkaustila& t) { t.otsikkoMuokattavana = true; }, false, false},
        {"rivijako", [](Muokkaustila& t) { t.rivijakotila = true; }, false, false},
        {"nauhoitus", [](Muokkaustila&) {}, true, false},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        Muokkaustila tila;
        r.muutos(tila);
        EXPECT_EQ(tahtipikakomennotKäytössä(tila, r.nauhoitus), r.käytössä);
    }
}

TEST(Tahtipikakomennot, NappaimetVastaKunToiminnotAnnetaan)
{
    Editori e(kappale({"c4", "d4"}));
    QWidget ikkuna;
    Tahtipikakomennot komennot(ikkuna, *e.ohjain);
    // Until callbacks are given there are no actions at all, so the keys are not taken from the
    // window.
    EXPECT_TRUE(komennot.komennot().isEmpty());
    EXPECT_TRUE(ikkuna.actions().isEmpty());

    QStringList tehdyt;
    komennot.asetaToiminnot({.kopioi = [&] { tehdyt.append(QStringLiteral("kopioi")); },
                             .leikkaa = [&] { tehdyt.append(QStringLiteral("leikkaa")); },
                             .liitä = [&] { tehdyt.append(QStringLiteral("liitä")); },
                             .liitäKorvaten = [&] { tehdyt.append(QStringLiteral("korvaten")); },
                             .monista = [&] { tehdyt.append(QStringLiteral("monista")); }});
    ASSERT_EQ(komennot.komennot().size(), 5);
    QStringList näppäimet;
    for (QAction* a : komennot.komennot()) {
        // The portable form reads the same in every language, so the list can be compared as text.
        näppäimet.append(a->shortcut().toString(QKeySequence::PortableText));
        // Triggering in the same pass ties each key to its callback: both lists must come out in
        // the same order.
        a->trigger();
    }
    EXPECT_EQ(näppäimet, (QStringList{"Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+Alt+V", "Ctrl+D"}));
    EXPECT_EQ(tehdyt, (QStringList{"kopioi", "leikkaa", "liitä", "korvaten", "monista"}));

    // A lyrics field open: the keys are the field's.
    e.muutaTilaa([](Muokkaustila& t) { t.sanatMuokattavana = 1; });
    for (QAction* a : komennot.komennot())
        EXPECT_FALSE(a->isEnabled());
    // The field is closed first, so that recording alone is what disables the commands next.
    e.muutaTilaa([](Muokkaustila& t) { t.sanatMuokattavana.reset(); });
    komennot.asetaNauhoitus(true);
    EXPECT_FALSE(komennot.komennot().front()->isEnabled());
    komennot.asetaNauhoitus(false);
    EXPECT_TRUE(komennot.komennot().front()->isEnabled());
}
