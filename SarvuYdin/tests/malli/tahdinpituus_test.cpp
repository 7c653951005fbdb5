/*
 * Measures bars against the time signature and checks the wording of the result. Durations are
 * counted in quarter notes; the difference between the sum and the expected length becomes either
 * a short explanation for one bar or a list of remarks for the whole song. Exceptions are where
 * the rules meet: a pick-up bar has its own length, a short last bar counts as unfinished, and an
 * extra track with an empty bar is not blamed for it. The helpers build bars and songs from
 * durations alone.
 */
#include "SarvuYdin/malli/tahdinpituus.h"
#include "kieli.h"

#include <gtest/gtest.h>

namespace {

// The pitch is the same for every note, since only the durations matter to these tests.
Tahti tahti(std::initializer_list<Kesto> kestot)
{
    Tahti t;
    for (Kesto k : kestot)
        t.tapahtumat.append(Sävel{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, k});
    return t;
}

Tahti täysi() { return tahti({Kesto::koko}); }

// By default the song is in 4/4 with no pick-up. The pick-up length is given in quarter notes.
Kappale kappale(QList<Tahti> tahdit, Tahtilaji laji = {4, 4}, double kohotahti = 0)
{
    Kappale k;
    k.tahdit = tahdit;
    k.tahtilaji = laji;
    k.kohotahti = kohotahti;
    return k;
}

} // namespace

TEST(Tahdinpituus, ViimeinenLyhytTahtiOnKesken)
{
    // A short last bar is taken as still being written, so it is unfinished and has no
    // explanation. Bars are indexed from 0 here, and index 3, past the end, is simply not
    // unfinished.
    const Kappale k = kappale({täysi(), täysi(), tahti({Kesto::puoli})});
    EXPECT_TRUE(onKeskeneräinen(k, 2));
    EXPECT_EQ(kestoselitys(k, 2), std::nullopt);
    EXPECT_FALSE(onKeskeneräinen(k, 1));
    EXPECT_FALSE(onKeskeneräinen(k, 3));

    // The same half note in the middle of a song is a fault: 2 quarters against 4 gives -2.
    const Kappale keskellä = kappale({täysi(), tahti({Kesto::puoli}), täysi()});
    EXPECT_EQ(kestoselitys(keskellä, 1), QStringLiteral("Tahdista puuttuu 2 iskua"));
    EXPECT_DOUBLE_EQ(*kestoero(keskellä, 1), -2);
}

TEST(Tahdinpituus, YlitaysiViimeinenTahtiJaLisaraita)
{
    // Being last excuses only a bar that is too short; five quarters against 4 are still reported.
    Tahti viisi = tahti({Kesto::neljäsosa, Kesto::neljäsosa, Kesto::neljäsosa, Kesto::neljäsosa, Kesto::neljäsosa});
    EXPECT_EQ(kestoselitys(kappale({täysi(), viisi}), 1), QStringLiteral("Tahdissa on yksi isku liikaa"));

    // The extra track fills the last bar, so it is complete; the melody alone is measured.
    Tahti lyhyt = tahti({Kesto::neljäsosa});
    lyhyt.lisäraidat = QList<QList<Tapahtuma>>{{Tauko{Kesto::koko}}};
    Kappale k = kappale({täysi(), lyhyt});
    EXPECT_FALSE(onKeskeneräinen(k, 1));
    // The melody has 1 quarter of 4, so 3 are missing even though the rest in the extra track
    // lasts the whole bar.
    EXPECT_EQ(kestoselitys(k, 1), QStringLiteral("Tahdista puuttuu 3 iskua"));
}

TEST(Tahdinpituus, TyhjaTahti)
{
    Tahti tyhjä;
    tyhjä.lisäraidat = QList<QList<Tapahtuma>>{{}};
    const Kappale k = kappale({täysi(), tyhjä, täysi()});
    // An empty bar gets no explanation of its own, yet the check of the whole song below does
    // report it.
    EXPECT_EQ(kestoselitys(k, 1), std::nullopt);
    const QList<Epävarmuus> huomautukset = validoiTahdit(k);
    ASSERT_EQ(huomautukset.size(), 1);
    // Remarks count bars from 1, so index 1 becomes 2.
    EXPECT_EQ(huomautukset[0].tahti, 2);
    EXPECT_EQ(huomautukset[0].lähde, Epävarmuus::Lähde::validointi);
    EXPECT_EQ(huomautukset[0].viesti,
              QStringLiteral("Tahdin 2 kestojen summa on 0 neljäsosaa, mutta tahtilaji 4/4 odottaa 4."));
}

TEST(Tahdinpituus, Kohotahti)
{
    // The first bar is measured against the pick-up of 1 and not against 4, so its two quarters
    // are one too many.
    const Kappale k = kappale({tahti({Kesto::neljäsosa, Kesto::neljäsosa}), tahti({Kesto::puoli}), täysi()},
                              {4, 4}, 1);
    EXPECT_EQ(kestoselitys(k, 0), QStringLiteral("Tahdissa on yksi isku liikaa"));
    const QList<Epävarmuus> h = validoiTahdit(k);
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].viesti, QStringLiteral("Kohotahdin kestojen summa on 2 neljäsosaa, mutta kohotahti on 1."));
    EXPECT_EQ(h[0].tahti, 1);
    // Text and field number the same bar differently: the text skips the pick-up and says bar 1,
    // while the field counts every bar and says 2.
    EXPECT_EQ(h[1].viesti,
              QStringLiteral("Tahdin 1 kestojen summa on 2 neljäsosaa, mutta tahtilaji 4/4 odottaa 4."));
    EXPECT_EQ(h[1].tahti, 2);

    // 0.2 too many: neither whole half beats nor one eighth.
    const Kappale outo = kappale({tahti({Kesto::neljäsosa}), täysi()}, {4, 4}, 0.8);
    // The bar holds 1 against 0.8, and 0.2 quarters are 0.4 eighths.
    EXPECT_EQ(kestoselitys(outo, 0), QStringLiteral("Tahdissa on 0,4 kahdeksasosaa liikaa"));
}

TEST(Tahdinpituus, Sanamuodot)
{
    struct Tapaus {
        Tahtilaji laji;
        // In quarter notes whatever the time signature; negative means too short.
        double ero;
        const char* odotettu;
    };
    // The beat depends on the time signature: one quarter in 4/4, a half note in 2/2 and a dotted
    // quarter in 6/8, where 1.5 is therefore one beat. A difference that is not a multiple of half
    // a beat is given in eighths, so -0.75 in 4/4 becomes 1.5 of them. Zero takes the wording for
    // a short bar.
    const Tapaus tapaukset[] = {
        {{4, 4}, -0.5, "Tahdista puuttuu puoli iskua"},
        {{4, 4}, 0.5, "Tahdissa on puoli iskua liikaa"},
        {{4, 4}, -1, "Tahdista puuttuu yksi isku"},
        {{4, 4}, 1.5, "Tahdissa on puolitoista iskua liikaa"},
        {{4, 4}, -1.5, "Tahdista puuttuu puolitoista iskua"},
        {{4, 4}, 2, "Tahdissa on 2 iskua liikaa"},
        {{4, 4}, -2.5, "Tahdista puuttuu 2,5 iskua"},
        {{4, 4}, -0.75, "Tahdista puuttuu 1,5 kahdeksasosaa"},
        {{6, 8}, -0.5, "Tahdista puuttuu yksi kahdeksasosa"},
        {{6, 8}, 0.5, "Tahdissa on yksi kahdeksasosa liikaa"},
        {{6, 8}, 1.5, "Tahdissa on yksi isku liikaa"},
        {{6, 8}, -1, "Tahdista puuttuu 2 kahdeksasosaa"},
        {{2, 2}, -1, "Tahdista puuttuu puoli iskua"},
        {{4, 4}, 0, "Tahdista puuttuu 0 iskua"},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(kestoselitys(t.laji, t.ero), QString::fromUtf8(t.odotettu)) << t.laji.nimi().toStdString() << " " << t.ero;
}

TEST(Tahdinpituus, Englanniksi)
{
    // Applies to the rest of the test, and changes the decimal sign as well as the words.
    Kielivalinta kieli(QStringLiteral("en"));
    EXPECT_EQ(kestoselitys(Tahtilaji{4, 4}, -2.5), QStringLiteral("The bar is 2.5 beats short"));
    EXPECT_EQ(kestoselitys(Tahtilaji{4, 4}, 1), QStringLiteral("The bar has one beat too many"));
    EXPECT_EQ(kestoselitys(Tahtilaji{4, 4}, 0.75), QStringLiteral("The bar has 1.5 eighth notes too many"));
    const Kappale k = kappale({tahti({Kesto::puoli}), täysi()});
    EXPECT_EQ(validoiTahdit(k)[0].viesti,
              QStringLiteral("The notes of bar 1 add up to 2 quarter notes, but the time signature 4/4 expects 4."));
}

TEST(Tahdinpituus, LisaraidatJaKaikkiTahdit)
{
    Kappale k = kappale({täysi(), täysi(), täysi()}, {4, 4}, 0);
    // The first entry names the melody, so the first extra track goes with the second entry, whose
    // name starts its remarks.
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia")}, {QStringLiteral("Basso")}};
    k.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{{Tauko{Kesto::puoli}}};
    k.tahdit[1].lisäraidat = QList<QList<Tapahtuma>>{{}};
    const QList<Epävarmuus> h = validoiTahdit(k);
    // Only the half rest is reported. The empty bar of the extra track and the third bar, which
    // has no extra track at all, pass, although an empty bar in the melody would be a fault.
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].viesti,
              QStringLiteral("Basso: tahdin 1 kestojen summa on 2 neljäsosaa, mutta tahtilaji 4/4 odottaa 4."));

    // With a pick-up, the extra track's pick-up bar is bar 1 and the next one too.
    Kappale kohota = kappale({tahti({Kesto::neljäsosa}), täysi()}, {4, 4}, 1);
    kohota.raidat = k.raidat;
    kohota.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{{Tauko{Kesto::puoli}}};
    kohota.tahdit[1].lisäraidat = QList<QList<Tapahtuma>>{{Tauko{Kesto::puoli}}};
    const QList<Epävarmuus> hk = validoiTahdit(kohota);
    // The melody fills both its bars, so both remarks come from the extra track. Their texts give
    // the same bar number, and only the field tells them apart.
    ASSERT_EQ(hk.size(), 2);
    EXPECT_TRUE(hk[0].viesti.startsWith(QStringLiteral("Basso: tahdin 1 ")));
    EXPECT_TRUE(hk[1].viesti.startsWith(QStringLiteral("Basso: tahdin 1 ")));
    EXPECT_EQ(hk[1].tahti, 2);

    // One track-list entry: only the melody is checked.
    Kappale yksi = k;
    yksi.raidat = QList<Raitatieto>{{QStringLiteral("Melodia")}};
    EXPECT_TRUE(validoiTahdit(yksi).isEmpty());
    EXPECT_TRUE(validoiTahdit(Kappale{}).isEmpty());
}

TEST(Tahdinpituus, MaaranMuotoilu)
{
    EXPECT_EQ(muotoileMäärä(3), QStringLiteral("3"));
    EXPECT_EQ(muotoileMäärä(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(muotoileMäärä(1.0 / 3), QStringLiteral("0,33"));
    // Rounded to two decimals this is zero, and it must not be shown as "-0".
    EXPECT_EQ(muotoileMäärä(-0.001), QStringLiteral("0"));
    Kielivalinta kieli(QStringLiteral("en"));
    EXPECT_EQ(muotoileMäärä(2.5), QStringLiteral("2.5"));
}

// A track just added has no events at all: seen as the melody (while it is
// edited, or printed as its own part) none of its bars is a fault, whatever
// the other tracks and the chords hold. Its first note makes it a track like
// any other.
TEST(Tahdinpituus, TyhjaRaitaEiOleVirhe)
{
    Kappale k = kappale({täysi(), täysi(), täysi(), täysi()});
    k.tahdit[1].soinnut = {Tahdinsointu{0, Sointu{Sävelnimi::g}}};
    k.lisääRaita(QStringLiteral("Basso"));
    // Two ways of seeing the added track as the melody, run through the same checks.
    struct Näkymä {
        const char* nimi;
        Kappale kappale;
    };
    const Näkymä näkymät[] = {
        {"muokattava raita", k.vaihdettu(1)},
        {"raidan stemma", k.stemma(1)},
    };
    for (const Näkymä& n : näkymät) {
        SCOPED_TRACE(n.nimi);
        EXPECT_TRUE(onTyhjäMelodia(n.kappale));
        EXPECT_TRUE(validoiTahdit(n.kappale).isEmpty());
        for (int i = 0; i < n.kappale.tahdit.size(); ++i)
            EXPECT_EQ(kestoselitys(n.kappale, i), std::nullopt) << i;
    }
    EXPECT_TRUE(validoiTahdit(k).isEmpty()); // the whole song: the empty extra track neither

    Kappale aloitettu = k.vaihdettu(1);
    aloitettu.tahdit[0].tapahtumat = tahti({Kesto::neljäsosa}).tapahtumat;
    EXPECT_FALSE(onTyhjäMelodia(aloitettu));
    EXPECT_EQ(kestoselitys(aloitettu, 0), QStringLiteral("Tahdista puuttuu 3 iskua"));
    // One note ends the exemption for the whole track: the first bar is 3 short and the three
    // empty bars are now reported as well.
    EXPECT_EQ(validoiTahdit(aloitettu).size(), 4);
}
