/*
 * Checks which rectangle kohdistinalue marks on a laid-out page for the cursor, a selected note or
 * a chosen chord place. The expected coordinates are taken from the same Sivuasettelu that the
 * function is given, so the tests fix the relation between mark and layout and not absolute
 * positions.
 */
#include "Tessivo/editori/kohdistinalue.h"

#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

Sivuasettelu asettele(const Kappale& k)
{
    return Sivuasettelu(k, 680, Näkymä::melodia, leveysFontilla());
}

} // namespace

TEST(Kohdistinalue, KohdistinSeisooTapahtumienValissa)
{
    // The second bar is left empty for the case where the cursor has no event to stand beside.
    Kappale k = kappale({"c4 d4 e4", ""});
    k.lisääRaita(QStringLiteral("Basso"));
    k.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("c2 d2")};
    // The added track was filled by hand in the first bar only, so the tracks are normalised
    // before the layout reads them.
    k.normalisoiRaidat();
    const Sivuasettelu asettelu = asettele(k);
    const QList<Tahtiasettelu> tahdit = asettelu.tahdit();
    const Tahtiasettelu& eka = tahdit.at(0);
    // The table below reads the places up to index 2.
    ASSERT_EQ(eka.paikat.size(), 3);

    struct Rivi {
        const char* nimi;
        int raita;
        Kohdistin kohdistin;
        double x; // the cursor's centre
    };
    const Tahtiasettelu::Raitakaista basso = *eka.kaista(1);
    // Cursor index n stands at the left edge of event n. Index 3 in a bar of three events has no
    // event of its own, so it stands at the right edge of the last one, its x plus its width. In
    // an empty bar it stands at the bar's indent.
    const Rivi rivit[] = {
        {"ennen toista säveltä", 0, {0, 1}, eka.x + eka.paikat.at(1).x},
        {"tahdin lopussa", 0, {0, 3}, eka.x + eka.paikat.at(2).x + eka.paikat.at(2).leveys},
        {"tyhjässä tahdissa", 0, {1, 0}, tahdit.at(1).x + tahdit.at(1).sisennys},
        {"lisäraidalla", 1, {0, 1}, eka.x + basso.paikat.at(1).x},
    };
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        Muokkaustila tila;
        tila.paneeli = Paneeli::sävelet;
        tila.raita = r.raita;
        tila.kohdistin = r.kohdistin;
        const std::optional<Kohdistinalue> alue = kohdistinalue(asettelu, tila);
        ASSERT_TRUE(alue);
        EXPECT_EQ(alue->laji, Kohdistinalue::Laji::kohdistin);
        EXPECT_NEAR(alue->alue.center().x(), r.x, 1e-9);
        // On the added track the top comes from that track's own lane, on the melody from the note
        // lane. The first bar's lane offset serves for the second bar too.
        if (r.raita == 1)
            EXPECT_NEAR(alue->alue.top(), eka.y + basso.y, 1e-9);
        else
            EXPECT_NEAR(alue->alue.top(), tahdit.at(r.kohdistin.tahti).y + *eka.sävelraitaY, 1e-9);
    }
}

TEST(Kohdistinalue, ValittuJaSointupaikka)
{
    const Kappale k = kappale({"c4 d4 e4 f4", "g1"});
    const Sivuasettelu asettelu = asettele(k);
    const Tahtiasettelu toinen = asettelu.tahdit().at(1);

    Muokkaustila tila;
    tila.paneeli = Paneeli::sävelet;
    tila.kohdistin = Kohdistin{0, 0};
    // Cursor and selection are both set, in different bars, to show that the selection wins. Its
    // mark covers the whole width of the note.
    tila.valittu = Sävelvalinta{1, 0};
    std::optional<Kohdistinalue> alue = kohdistinalue(asettelu, tila);
    ASSERT_TRUE(alue);
    EXPECT_EQ(alue->laji, Kohdistinalue::Laji::valittu);
    EXPECT_NEAR(alue->alue.left(), toinen.x + toinen.paikat.at(0).x, 1e-9);
    EXPECT_NEAR(alue->alue.width(), toinen.paikat.at(0).leveys, 1e-9);

    tila.valittu.reset();
    tila.paneeli = Paneeli::soinnut; // the cursor does not show with the chord palette
    EXPECT_FALSE(kohdistinalue(asettelu, tila));
    // The whole note g1 is the bar's single event, so beat 2 has no event to line up with. The
    // test therefore asks only that the mark lies strictly inside the second bar.
    tila.valinta = Paikkavalinta{1, {.isku = 2, .tavuankkuri = {}, .osuus = {}}};
    alue = kohdistinalue(asettelu, tila);
    ASSERT_TRUE(alue);
    EXPECT_EQ(alue->laji, Kohdistinalue::Laji::sointupaikka);
    EXPECT_GT(alue->alue.left(), toinen.x);
    EXPECT_LT(alue->alue.left(), toinen.x + toinen.leveys);

    tila.valinta->tahti = 9; // not on the page
    EXPECT_FALSE(kohdistinalue(asettelu, tila));
}
