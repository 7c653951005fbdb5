// The hyphen between two syllables of a word never covers a letter: it stands
// at the slot boundary where there is room, moves into the gap between the
// texts where the next syllable overflows its slot, and is left out where no
// gap holds it.

#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/asettelu/tavuviiva.h"
#include "SarvuYdin/asettelu/tavutus.h"
#include "asettelutesti.h"

#include <gtest/gtest.h>

using namespace asettelutesti;

namespace {

// A bar of notes of one length under hyphenated words: "a-bove the-re".
Tahti sanoin(const QString& teksti, Kesto kesto)
{
    QList<Tapahtuma> tapahtumat;
    for (const QString& sana : teksti.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList tavut = sana.split(u'-');
        for (qsizetype i = 0; i < tavut.size(); ++i)
            tapahtumat.append(sanatesti::nuotti(tavut.at(i), i + 1 < tavut.size(), kesto));
    }
    return sanatesti::tahti(tapahtumat);
}

// Where a slot's row of text is drawn: centred in the slot.
std::pair<double, double> reunat(const Tahtiasettelu::Paikka& p, qsizetype rivi, const Leveys& m)
{
    const QString teksti = rivi == p.tavurivit.size() - 1
        ? Tavutus::viivanEdellä(p.tavurivit.at(rivi), p.tapahtuma.tavuJatkuu())
        : p.tavurivit.at(rivi);
    const double puoli = m.koolla(p.tavuKoko).tekstinLeveys(teksti) / 2;
    return {p.x + p.leveys / 2 - puoli, p.x + p.leveys / 2 + puoli};
}

enum class Odotus { rajalla, näkyy, siirretty, poissa, kumpi };

} // namespace

TEST(Tavuviiva, EiKoskaanTavunPaalla)
{
    struct Tapaus {
        const char* nimi;
        QString sanat;
        Kesto kesto;
        bool tasaiset;
        Odotus ensimmäinen; // the hyphen after the first syllable
    };
    const Tapaus tapaukset[] = {
        {"kis-sa neljäsosin", QStringLiteral("kis-sa on"), Kesto::neljäsosa, true, Odotus::rajalla},
        {"a-bove kahdeksasosin", QStringLiteral("a-bove the-re a-bove the-re"), Kesto::kahdeksasosa, true,
         Odotus::kumpi},
        {"leveä seuraava tavu", QStringLiteral("a-bvvvvvvvve"), Kesto::kahdeksasosa, true, Odotus::poissa},
        {"hieman liian leveä seuraava tavu", QStringLiteral("i-aaa"), Kesto::kahdeksasosa, true, Odotus::siirretty},
        {"kauppatorilla", QStringLiteral("kaup-pa-to-ril-la hyp-py-nen sii-hen"), Kesto::kahdeksasosa, true,
         Odotus::kumpi},
        {"Mississippi", QStringLiteral("Mis-sis-sip-pi-joel-la"), Kesto::kahdeksasosa, true, Odotus::kumpi},
        // Fitted lines leave room for the hyphen beside each syllable.
        {"sovitetut rivit", QStringLiteral("a-bove kaup-pa-to-ril-la"), Kesto::kahdeksasosa, false, Odotus::näkyy},
    };
    const Leveys m = arvio();
    const double puoli = m.tekstinLeveys(Tavuviiva::merkki) / 2;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Sivuasettelu sivu(sanatesti::kappale({sanoin(t.sanat, t.kesto)}), 680, Näkymä::melodia, m,
                                {.tahtejaRivilla = 4, .tasaisetRivit = t.tasaiset});
        const Tahtiasettelu tahti = sivu.tahdit().first();
        const Leveys sivunMitoitus = m.koolla(sivu.tavuKoko);
        for (int i = 0; i < tahti.paikat.size(); ++i) {
            SCOPED_TRACE(i);
            const Tahtiasettelu::Paikka& p = tahti.paikat.at(i);
            const std::optional<double> x = Tavuviiva::x(tahti, i, sivunMitoitus);
            if (!p.tapahtuma.tavuJatkuu()) {
                EXPECT_FALSE(x);
                continue;
            }
            const qsizetype rivi = p.tavurivit.size() - 1;
            const double alku = reunat(p, rivi, m).second;
            double loppu = tahti.leveys;
            if (i + 1 < tahti.paikat.size() && rivi < tahti.paikat.at(i + 1).tavurivit.size())
                loppu = reunat(tahti.paikat.at(i + 1), rivi, m).first;
            if (x) {
                EXPECT_GE(*x - puoli, alku - 1e-9);
                EXPECT_LE(*x + puoli, loppu + 1e-9);
                // Moved, it stands in the middle of the gap.
                if (*x != p.x + p.leveys)
                    EXPECT_NEAR(*x, (alku + loppu) / 2, 1e-9);
            } else {
                EXPECT_LT(loppu - alku, 2 * puoli); // left out only where no gap holds it
            }
            if (i == 0) {
                const double raja = p.x + p.leveys;
                switch (t.ensimmäinen) {
                case Odotus::rajalla: EXPECT_EQ(x, std::optional(raja)); break;
                case Odotus::näkyy: EXPECT_TRUE(x); break;
                case Odotus::siirretty:
                    ASSERT_TRUE(x);
                    EXPECT_NE(*x, raja);
                    break;
                case Odotus::poissa: EXPECT_FALSE(x); break;
                case Odotus::kumpi: EXPECT_NE(x, std::optional(raja)); break;
                }
            }
        }
    }
}

TEST(Tavuviiva, EiViivaaIlmanJatkuvaaTavua)
{
    const Sivuasettelu sivu(sanatesti::kappale({sanoin(QStringLiteral("kis-sa"), Kesto::neljäsosa)}), 680,
                            Näkymä::melodia, arvio());
    const Tahtiasettelu tahti = sivu.tahdit().first();
    EXPECT_TRUE(Tavuviiva::x(tahti, 0, arvio()));
    for (const int paikka : {1, 2, -1, 100})
        EXPECT_FALSE(Tavuviiva::x(tahti, paikka, arvio())) << paikka;
    // The last syllable of a bar that continues into the next: at the boundary,
    // before the bar line.
    const Sivuasettelu jatkuu(sanatesti::kappale({sanoin(QStringLiteral("kis-sa kis-"), Kesto::neljäsosa)}), 680,
                              Näkymä::melodia, arvio());
    const Tahtiasettelu t = jatkuu.tahdit().first();
    const std::optional<double> x = Tavuviiva::x(t, 2, arvio());
    ASSERT_TRUE(x);
    EXPECT_LE(*x, t.leveys);
}
