// A long syllable's pieces measured from its letters and pairs are what the
// measurer gives for each piece set whole, and the model is refused wherever
// that could fail.

#include "SarvuYdin/asettelu/merkkiarvio.h"
#include "SarvuYdin/asettelu/parimalli.h"
#include "ruutumittari.h"

#include <gtest/gtest.h>

using asettelutesti::Ruutumittari;

TEST(Parimalli, PalatKuinKokonaanMitattuina)
{
    const Ruutumittari parit;
    const Ruutumittari ligatuurein(true);
    const Merkkiarvio arvio;
    // The measurers are held by reference, so they are declared before the table and outlive it.
    const struct {
        const char* nimi;
        const Tekstimittari& mittari;
        QString teksti;
        bool malli;
    } tapaukset[] = {
        {"kerned pairs", parit, QStringLiteral("OaAaltoffeTy"), true},
        {"one letter", parit, QStringLiteral("O"), true},
        {"Latin-1 letters", parit, QStringLiteral("ÄäÖöåÅ"), true},
        {"a ligature of three letters", ligatuurein, QStringLiteral("kaffiaOa"), false},
        {"no ligature in this text", ligatuurein, QStringLiteral("kaffeaOa"), true},
        {"widths off the 1/64 grid", arvio, QStringLiteral("kissa"), false},
        {"a combining mark", parit, QStringLiteral("o\u0308ljy"), false},
        {"a CR", parit, QStringLiteral("ab\rcd"), false},
        {"nothing", parit, QString(), false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const std::optional<Parimalli> malli = Parimalli::tekstistä(t.teksti, t.mittari);
        // A wrong answer here ends the whole test, so the rows after it are not tried.
        ASSERT_EQ(malli.has_value(), t.malli);
        if (!malli)
            continue;
        const qsizetype n = t.teksti.size();
        // Lengths start at 0, so the empty piece is asked for at each start: the 12 letters of the
        // first row give 78 pieces with text and 12 empty ones.
        for (qsizetype alku = 0; alku < n; ++alku)
            for (qsizetype määrä = 0; alku + määrä <= n; ++määrä) {
                SCOPED_TRACE(t.teksti.mid(alku, määrä).toStdString());
                // A pair counts only when both letters lie in the piece: "Oa" is 8.125 + 6.5 − 1.5
                // = 13.125, but "a" alone is 6.5. Ruutumittari's widths are multiples of 1/8,
                // which doubles add without rounding, so exact equality can be asked.
                EXPECT_EQ(malli->leveys(alku, määrä), t.mittari.leveys(t.teksti.mid(alku, määrä), Tekstityyli::tavu));
            }
    }
}
