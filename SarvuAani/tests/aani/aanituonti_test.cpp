/*
 * Checks the path from recognised chords to chord text and on to a song. Chord templates become
 * named chords that the core parser must read back unchanged, and bars of templates become rows of
 * text. Aanituonti::kappale then parses such text into a Kappale with beats, row breaks and
 * warnings, or throws Syötevirhe. The last test starts a step earlier, with hand-made chroma
 * frames and beat times, and expects sointukulku to give the same text format.
 */
#include "SarvuAani/aani/aanituonti.h"
#include "SarvuAani/aani/sointupisteet.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "kieli.h"

#include <gtest/gtest.h>

namespace {

// The first argument is the root as a pitch class in semitones above C, so 5 is F, 7 is G and 9 is
// A.
const Sointupohja C(0, Sointupohja::Laatu::duuri);
const Sointupohja F(5, Sointupohja::Laatu::duuri);
const Sointupohja G(7, Sointupohja::Laatu::duuri);
const Sointupohja G7(7, Sointupohja::Laatu::seiska);
const Sointupohja Am(9, Sointupohja::Laatu::molli);

} // namespace

TEST(Aanituonti, SointunimetMolemmillaNimityksilla)
{
    // Indexed by pitch class, 0 to 11. The two spellings differ only at 1, 3, 6 and 8; pitch class
    // 10 is Bb in both.
    const QString ylennyksin[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "Bb", "H"};
    const QString alennuksin[] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "H"};
    // Indexed by the numeric value of Laatu, so reordering that enum breaks the lookup below. A
    // seventh chord on root 7 must come out as G + 7.
    const QString liitteet[] = {"", "m", "7", "m7"};
    for (const Sointupohja& pohja : Sointupisteet::mallit()) {
        for (bool alennus : {false, true}) {
            SCOPED_TRACE(pohja.kuvaus().toStdString() + (alennus ? " b" : " #"));
            const Sointu sointu = pohja.sointu(alennus);
            const QString odotettu = (alennus ? alennuksin : ylennyksin)[pohja.juuri]
                                     + liitteet[static_cast<int>(pohja.laatu)];
            EXPECT_EQ(sointu.nimi, odotettu);
            // The core's parser reads the name back to the same chord.
            ASSERT_TRUE(onSointumerkki(sointu.nimi));
            const std::optional<Sointu> luettu = sointuMerkistä(sointu.nimi);
            ASSERT_TRUE(luettu.has_value());
            EXPECT_EQ(*luettu, sointu);
            EXPECT_EQ(pohjanSävelluokka(*luettu), pohja.juuri);
        }
    }
}

TEST(Aanituonti, TekstiNeljaTahtiaRivilla)
{
    // The empty bar is written as a dash so that it keeps its place, and the fifth bar wraps
    // because a row holds four.
    const std::vector<Tahtisoinnut> tahdit = {{C}, {F, G}, {}, {G7}, {Am}};
    EXPECT_EQ(Aanituonti::teksti(tahdit, false), QStringLiteral("C | F G | - | G7\nAm"));
    EXPECT_EQ(Aanituonti::teksti({}, false), QString());
}

TEST(Aanituonti, KappaleTekstista)
{
    const Sävellaji g{Sävelnimi::g};
    // The blank row, the padding, the carriage return and the outer bar lines add no bars, so five
    // remain: C, F G, Am, C, G. Rows end after indexes 1, 2 and 4. Two chords share the four beats
    // evenly, which puts G on beat 2, counted from zero.
    const Kappale k = Aanituonti::kappale(QStringLiteral("C | F G\n\n  Am  \r\n| C | G |"), Tahtilaji{4, 4},
                                          QStringLiteral("Laulu"), g, {});
    EXPECT_EQ(k.laji, Kappalelaji::sointulehti);
    EXPECT_EQ(k.nimi, QStringLiteral("Laulu"));
    EXPECT_EQ(k.sävellaji, g);
    EXPECT_FALSE(k.tempo.has_value());
    EXPECT_EQ(k.kohotahti, 0);
    ASSERT_EQ(k.tahdit.size(), 5);
    EXPECT_EQ(k.tahdit[1].soinnut.size(), 2);
    EXPECT_EQ(k.tahdit[1].soinnut[0].isku, 0);
    EXPECT_EQ(k.tahdit[1].soinnut[1].isku, 2);
    EXPECT_EQ(k.tahdit[1].soinnut[1].sointu.nimi, QStringLiteral("G"));
    EXPECT_EQ(k.tahdit[0].rivinvaihto.value_or(false), false);
    EXPECT_TRUE(k.tahdit[1].rivinvaihto.value_or(false));
    EXPECT_TRUE(k.tahdit[2].rivinvaihto.value_or(false));
    EXPECT_TRUE(k.tahdit[4].rivinvaihto.value_or(false));
    ASSERT_EQ(k.epävarmuudet.size(), 1);
    EXPECT_EQ(k.epävarmuudet[0].viesti,
              QStringLiteral("Soinnut tunnistettiin äänestä. Tunnistus ei ole koskaan täydellinen: kuuntele ja korjaa."));
    EXPECT_EQ(k.epävarmuudet[0].lähde, Epävarmuus::Lähde::ai);
    EXPECT_FALSE(k.epävarmuudet[0].tahti.has_value());
}

TEST(Aanituonti, HuomautuksetEpavarmoistaJaKatkenneesta)
{
    // 125.7 s is shown as 2:05, the fraction dropped. The general warning stays at index 0, and
    // the uncertainty note is attached to the first listed bar, 3, even though this text has just
    // two bars.
    const Kappale k = Aanituonti::kappale(QStringLiteral("C | G"), Tahtilaji{3, 4}, QString(), {}, {3, 5, 12}, 125.7);
    ASSERT_EQ(k.epävarmuudet.size(), 3);
    EXPECT_EQ(k.epävarmuudet[1].tahti, 3);
    EXPECT_EQ(k.epävarmuudet[1].viesti, QStringLiteral("Epävarmat soinnut tahdeissa 3, 5, 12."));
    EXPECT_EQ(k.epävarmuudet[2].viesti,
              QStringLiteral("Tiedosto katkesi kohdassa 2:05. Soinnut on tunnistettu siihen asti."));
    // Built after the Finnish checks, because the message below is expected in English.
    Kielivalinta kieli(QStringLiteral("en"));
    EXPECT_EQ(Aanituonti::kappale(QStringLiteral("C"), Tahtilaji{}, QString(), {}, {2}).epävarmuudet[1].viesti,
              QStringLiteral("Uncertain chords in bars 2."));
}

TEST(Aanituonti, VirheellinenTaiTyhjaTeksti)
{
    for (const QString& teksti : {QString(), QStringLiteral("\n  \n")}) {
        try {
            Aanituonti::kappale(teksti, Tahtilaji{}, QString(), {}, {});
            // Reached only when nothing was thrown; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "ei virhettä";
        } catch (const Syötevirhe& virhe) {
            EXPECT_EQ(virhe.viesti(), QStringLiteral("Sointuja ei löytynyt."));
            EXPECT_EQ(virhe.ohje(), QStringLiteral("Kirjoita soinnut muodossa C | F G | C."));
        }
    }
    try {
        // X7 is the fourth bar of the text but the second of its row, and the message is expected
        // to name bar 2.
        Aanituonti::kappale(QStringLiteral("C | G\nC | X7"), Tahtilaji{}, QString(), {}, {});
        ADD_FAILURE() << "ei virhettä";
    } catch (const Syötevirhe& virhe) {
        EXPECT_TRUE(virhe.viesti().contains(QStringLiteral("Tahdissa 2"))) << virhe.what();
    }
}

TEST(Aanituonti, SointukulkuAnalyysista)
{
    // Frames whose chroma is C major for 4 s, then G major for 4 s; beats every 0.5 s.
    Sointuanalyysi a;
    std::array<float, 12> c{}, g{};
    c[0] = c[4] = c[7] = 1;
    g[7] = g[11] = g[2] = 1;
    for (int i = 0; i < 345; ++i)
        a.kehykset.push_back({.aika = i * a.kehysväli, .kroma = i < 172 ? c : g, .energia = 1});
    // Sixteen beats at 120 bpm fill 8 s, which is four 4/4 bars of 2 s, two for each chord.
    for (int i = 0; i < 16; ++i)
        a.iskut.push_back(i * 0.5);
    a.tempo = 120;
    auto [teksti, epävarmat] = Aanituonti::sointukulku(a, Tahtilaji{4, 4}, 0);
    EXPECT_EQ(teksti, QStringLiteral("C | C | G | G"));
    EXPECT_TRUE(epävarmat.isEmpty());
    // With 2 the first bar holds just beats 0 and 1. The third bar then covers beats 6 to 9 and
    // straddles the change at beat 8, giving C G, and the leftover beats 14 and 15 make a fifth
    // bar on a new row.
    std::tie(teksti, epävarmat) = Aanituonti::sointukulku(a, Tahtilaji{4, 4}, 2);
    EXPECT_EQ(teksti, QStringLiteral("C | C | C G | G\nG"));
    EXPECT_TRUE(Aanituonti::sointukulku(Sointuanalyysi{}, Tahtilaji{}, 0).first.isEmpty());

    // In a key written with flats (F major) the roots take ♭ signs: B flat and E flat.
    std::array<float, 12> f{}, bb{}, eb{};
    f[5] = f[9] = f[0] = 1;
    bb[10] = bb[2] = bb[5] = 1;
    // This chord is what proves the flat spelling: pitch class 3 would be D# with sharps, while Bb
    // reads the same either way.
    eb[3] = eb[7] = eb[10] = 0.5f;
    // The chord changes every 2 s, and a 2/4 bar lasts 1 s at this tempo, so each chord fills two
    // bars.
    for (auto& kehys : a.kehykset)
        kehys.kroma = kehys.aika < 2 ? f : kehys.aika < 4 ? bb : kehys.aika < 6 ? f : eb;
    EXPECT_EQ(Aanituonti::sointukulku(a, Tahtilaji{2, 4}, 0).first, QStringLiteral("F | F | Bb | Bb\nF | F | Eb | Eb"));
}
