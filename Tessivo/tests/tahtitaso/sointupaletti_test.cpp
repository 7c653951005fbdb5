/*
 * Checks the chord palette's rules directly on a song, without widgets. The central call puts a
 * chord at the chosen place and updates that place through its reference argument, so that
 * successive chords walk through the song; the tests read the chord back at the old place and
 * compare the new one. The rest covers how chord names are built from a root, an accidental and a
 * suffix, and which qualities and placement modes the feature level lets through.
 */
#include "Tessivo/tahtitaso/sointupaletti.h"

#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"

#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

// The result is dereferenced unchecked, so pass just names that sointuMerkistä can parse.
Sointu merkki(const char* teksti)
{
    return *sointuMerkistä(QString::fromUtf8(teksti));
}

// A place on the beat, with bar and beat counted from zero and the other two placement values
// empty. It returns an optional so that it can be compared directly with the place the calls
// update.
std::optional<Paikkavalinta> iskulla(int tahti, double isku)
{
    return Paikkavalinta{tahti, Sointusijoitus{isku, std::nullopt, std::nullopt}};
}

Tekstit sointuNimet(const Kappale& k, int tahti)
{
    return nimet(k.tahdit.at(tahti).soinnut);
}

} // namespace

// The quarter grid moves the place one beat on. From beat 3 of a four-beat bar it wraps to beat 0
// of the next, and from the last bar it first appends an empty one. The cases share one song, so
// the bar count at the end shows that just the last case added a bar.
TEST(Sointupaletti, IskulleSijoitettuSointuSiirtaaPaikanEteenpain)
{
    Kappale k = kappale({"c4 d4 e4 f4", "g4 a4 h4 c4"});
    const Soinnunsijoitus iskulle{.tapa = Sijoittelutapa::iskulle, .ruudukko = Iskuruudukko::neljäsosa, .asettelut = {}};
    struct Tapaus {
        int tahti;
        double isku;
        std::optional<Paikkavalinta> seuraava;
    };
    const Tapaus tapaukset[] = {
        {0, 1, iskulla(0, 2)},
        {0, 3, iskulla(1, 0)},
        {1, 3, iskulla(2, 0)}, // the last place of the song: an empty bar follows
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::to_string(t.tahti) + ":" + std::to_string(t.isku));
        // A fresh copy, because the call overwrites it with the next place.
        std::optional<Paikkavalinta> valinta = iskulla(t.tahti, t.isku);
        ASSERT_TRUE(sijoitaSointuValintaan(k, valinta, merkki("Am"), iskulle, leveysFontilla()));
        EXPECT_EQ(valinta, t.seuraava);
        EXPECT_EQ(valittuSointu(k, iskulla(t.tahti, t.isku)), merkki("Am"));
    }
    EXPECT_EQ(k.tahdit.size(), 3);
    EXPECT_TRUE(k.tahdit.at(2).soinnut.isEmpty());
}

TEST(Sointupaletti, VapaastiSijoitettuSointuPoistaaValinnan)
{
    Kappale k = kappale({"c4 d4 e4 f4"});
    // The last value, 0.5, is what makes this a free position. Such a place has no next beat to
    // move to, so the selection is cleared.
    std::optional<Paikkavalinta> valinta = Paikkavalinta{0, Sointusijoitus{2, std::nullopt, 0.5}};
    ASSERT_TRUE(sijoitaSointuValintaan(k, valinta, merkki("G7"),
                                       {.tapa = Sijoittelutapa::vapaasti, .ruudukko = Iskuruudukko::neljäsosa, .asettelut = {}},
                                       leveysFontilla()));
    EXPECT_FALSE(valinta);
    EXPECT_EQ(sointuNimet(k, 0), Tekstit{"G7"});
}

TEST(Sointupaletti, IlmanPaikkaaSointuTuleeViimeisenJalkeen)
{
    // A second click on the chosen place cleared it: the next chord is not
    // dropped, nor does it replace the first one.
    Kappale k = kappale({"c4 d4 e4 f4", "g4 a4 h4 c4"});
    const Soinnunsijoitus iskulle{.tapa = Sijoittelutapa::iskulle, .ruudukko = Iskuruudukko::neljäsosa, .asettelut = {}};
    std::optional<Paikkavalinta> valinta;
    ASSERT_TRUE(sijoitaSointuValintaan(k, valinta, merkki("C"), iskulle, leveysFontilla()));
    EXPECT_EQ(sointuNimet(k, 0), Tekstit{"C"});
    // With no place and no chords the chord goes to beat 0, and the place then moves on to beat 1.
    EXPECT_EQ(valinta, iskulla(0, 1));
    valinta.reset();
    // C on beat 0 is now the last chord, so F goes to beat 1 and the place ends up at beat 2.
    ASSERT_TRUE(sijoitaSointuValintaan(k, valinta, merkki("F"), iskulle, leveysFontilla()));
    EXPECT_EQ(sointuNimet(k, 0), (Tekstit{"C", "F"}));
    EXPECT_EQ(valittuSointu(k, iskulla(0, 1)), merkki("F"));
    EXPECT_EQ(valinta, iskulla(0, 2));
}

// One past the last bar and a negative index are both refused, leaving song and place as they
// were. Appending a bar belongs to moving on after a placed chord, not to reaching a place that
// does not exist.
TEST(Sointupaletti, TahtiKappaleenUlkopuolellaEiTapahduMitaan)
{
    const Kappale alku = kappale({"c4 d4 e4 f4"});
    for (const std::optional<Paikkavalinta>& v : {iskulla(1, 0), iskulla(-1, 0)}) {
        Kappale k = alku;
        std::optional<Paikkavalinta> valinta = v;
        EXPECT_FALSE(sijoitaSointuValintaan(k, valinta, merkki("C"), {}, leveysFontilla()));
        EXPECT_EQ(k, alku);
        EXPECT_EQ(valinta, v);
        EXPECT_FALSE(valittuSointu(k, v));
    }
}

TEST(Sointupaletti, ValittuSointuLoytyyIskunToleranssilla)
{
    Kappale k = kappale({"c4 d4 e4 f4"});
    std::optional<Paikkavalinta> valinta = iskulla(0, 2);
    sijoitaSointuValintaan(k, valinta, merkki("F"), {}, leveysFontilla());
    // Beats are floating-point numbers and are matched with a small tolerance: a difference of
    // 5e-7 still finds the chord, 0.01 does not.
    EXPECT_EQ(valittuSointu(k, iskulla(0, 2 + 5e-7)), merkki("F"));
    EXPECT_FALSE(valittuSointu(k, iskulla(0, 2.01)));
}

// The root h is written H when natural but B with an accidental, giving B# and Bb.
TEST(Sointupaletti, RakentajanSoinnut)
{
    QStringList nimet;
    for (Sävelnimi s : {Sävelnimi::c, Sävelnimi::d, Sävelnimi::e, Sävelnimi::f, Sävelnimi::g, Sävelnimi::a, Sävelnimi::h})
        nimet << rakennettuSointu(s, Etumerkkivalinta::ylennys, QStringLiteral("m")).nimi;
    EXPECT_EQ(nimet.join(u' '), QStringLiteral("C#m D#m E#m F#m G#m A#m B#m"));
    EXPECT_EQ(rakennettuSointu(Sävelnimi::e, Etumerkkivalinta::alennus, QStringLiteral("m7")).nimi, QStringLiteral("Ebm7"));
    EXPECT_EQ(rakennettuSointu(Sävelnimi::h, Etumerkkivalinta::alennus, QString()).nimi, QStringLiteral("Bb"));
    EXPECT_EQ(rakennettuSointu(Sävelnimi::h, Etumerkkivalinta::ei, QString()).nimi, QStringLiteral("H"));
    EXPECT_EQ(raakaArvosta<Etumerkkivalinta>(QStringLiteral("ylennys")), Etumerkkivalinta::ylennys);
    // The stored text is matched case-sensitively, so a changed spelling gives no value.
    EXPECT_FALSE(raakaArvosta<Etumerkkivalinta>(QStringLiteral("Ylennys")));
}

TEST(Sointupaletti, LaadutJaTapaOminaisuustasonMukaan)
{
    const Kappale k = kappale({"c4 d4 e4 f4"});
    // Joins the suffixes into one string, with a dash for the empty suffix of the major chord,
    // which would otherwise be invisible.
    const auto liitteet = [](const QList<Sointulaji>& lajit) {
        QStringList l;
        for (const Sointulaji& s : lajit)
            l << (s.liite.isEmpty() ? QStringLiteral("-") : s.liite);
        return l.join(u' ');
    };
    EXPECT_EQ(liitteet(näytettävätLaadut(Ominaisuustaso::perus, k, QString())), QStringLiteral("- m 7 m7"));
    // A suffix already in use is added to the basic four, so the current choice can still be
    // shown.
    EXPECT_EQ(liitteet(näytettävätLaadut(Ominaisuustaso::perus, k, QStringLiteral("sus4"))), QStringLiteral("- m 7 m7 sus4"));
    EXPECT_EQ(liitteet(näytettävätLaadut(Ominaisuustaso::kaikki, k, QString())), QStringLiteral("- m 7 m7 maj7 sus4 dim"));
    EXPECT_EQ(laadut().at(0).nimi, QStringLiteral("duuri"));

    // The basic level falls back to placing on the beat without changing the stored mode, provided
    // the song itself does not need the others.
    EXPECT_EQ(voimassaOlevaTapa(Sijoittelutapa::vapaasti, Ominaisuustaso::perus, k), Sijoittelutapa::iskulle);
    EXPECT_EQ(voimassaOlevaTapa(Sijoittelutapa::vapaasti, Ominaisuustaso::kaikki, k), Sijoittelutapa::vapaasti);
    // A song that places a chord freely shows placement at the basic level too.
    Kappale vapaa = k;
    // The offset 0.1 in the last field makes this chord a freely placed one.
    vapaa.tahdit[0].soinnut.append(Tahdinsointu{0, merkki("C"), std::nullopt, 0.1});
    EXPECT_EQ(voimassaOlevaTapa(Sijoittelutapa::tavulle, Ominaisuustaso::perus, vapaa), Sijoittelutapa::tavulle);
}
