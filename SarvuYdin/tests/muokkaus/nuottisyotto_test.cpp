#include "SarvuYdin/muokkaus/nuottisyotto.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <gtest/gtest.h>

using namespace muokkaustesti;

namespace {

Syöttöasetukset asetukset(Kesto kesto, bool piste = false)
{
    return Syöttöasetukset{kesto, piste, Oktaavi::yksiviivainen, std::nullopt};
}

} // namespace

TEST(Nuottisyotto, SavelKohdistimeen)
{
    struct Tapaus {
        const char* nimi;
        Tekstit ennen;
        Kohdistin kohdistin;
        Kesto kesto;
        bool piste;
        Tekstit jälkeen;
        Kohdistin tulos;
    };
    const Tapaus tapaukset[] = {
        // Input at the end of a full bar goes to the next one.
        {"täyden tahdin loppu", {"c4 c4 c4 c4", ""}, {0, 4}, Kesto::neljäsosa, false, {"c4 c4 c4 c4", "d4"}, {1, 1}},
        // At the end of a full last bar a new bar opens.
        {"täysi viimeinen", {"c4 c4 c4 c4"}, {0, 4}, Kesto::neljäsosa, false, {"c4 c4 c4 c4", "d4"}, {1, 1}},
        {"vajaan tahdin loppu", {"c4"}, {0, 1}, Kesto::neljäsosa, false, {"c4 d4"}, {0, 2}},
        // On a note the bar simply grows.
        {"täyden tahdin keskelle", {"c4 c4 c4 c4"}, {0, 2}, Kesto::neljäsosa, false, {"c4 c4 d4 c4 c4"}, {0, 3}},
        // On a rest the note takes its time from the rests after it.
        {"kokotauolle", {"r1"}, {0, 0}, Kesto::neljäsosa, false, {"d4 r4 r4 r4"}, {0, 1}},
        {"puolitauolle kesken iskun", {"c8 r2 c4 r8"}, {0, 1}, Kesto::kahdeksasosa, false,
         {"c8 d8 r4 r8 c4 r8"}, {0, 2}},
        {"pisteellinen neljäsosa tauoille", {"r4 r4 r4 r4"}, {0, 0}, Kesto::neljäsosa, true, {"d4. r8 r4 r4"}, {0, 1}},
        // A sixteenth has no rest: the bar comes out a sixteenth short.
        {"pistekahdeksasosa neljäsosatauolle", {"c4 r4 c2"}, {0, 1}, Kesto::kahdeksasosa, true, {"c4 d8. c2"}, {0, 2}},
        // Only the sliver before the next quarter goes; the rest of the time stays filled.
        {"pistekahdeksasosa puolitauolle", {"r2 c2"}, {0, 0}, Kesto::kahdeksasosa, true, {"d8. r4 c2"}, {0, 1}},
        // The rests run out at a note: the bar grows by what was missing.
        {"tauot loppuvat", {"c4 r4 c2"}, {0, 1}, Kesto::puoli, false, {"c4 d2 c2"}, {0, 2}},
        // The cursor is clamped into the song first.
        {"kohdistin ohi", {"c4"}, {7, 9}, Kesto::neljäsosa, false, {"c4 d4"}, {0, 2}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = kappale(t.ennen);
        const Kohdistin tulos =
            lisääSävel(k, Sävelnimi::d, std::nullopt, Syötettyetumerkki::asetuksista, asetukset(t.kesto, t.piste),
                       t.kohdistin);
        EXPECT_EQ(kuvaus(k), t.jälkeen);
        EXPECT_EQ(tulos, t.tulos);
    }
}

TEST(Nuottisyotto, TauotKuluvatTavutJaavat)
{
    struct Tapaus {
        std::string ennen;
        std::string jälkeen;
    };
    const Tapaus tapaukset[] = {
        // The syllables of the rests taken join on the note, the last one's hyphen kept.
        {"r4:tuik- r4:ki r2", "d2:tuik-ki r2"},
        {"r4:tuik- r4:ki- r2", "d2:tuik-ki- r2"},
        {"r4:yks r4:kaks r2", "d2:yks kaks r2"},
        // A cut rest leaves its syllable on the note and fills the remainder without one.
        {"r1:laa", "d2:laa r4 r4"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.ennen);
        Kappale k = kappale({t.ennen});
        lisääSävel(k, Sävelnimi::d, std::nullopt, Syötettyetumerkki::asetuksista, asetukset(Kesto::puoli), {0, 0});
        EXPECT_EQ(kuvaus(k), Tekstit{t.jälkeen});
    }
}

TEST(Nuottisyotto, TaukoJaLaji)
{
    Kappale lehti = kappale({"r4:a r4:b r4 r4"}, Kappalelaji::sointulehti);
    // A rest on a rest: the new rest takes the old one's time and syllable.
    EXPECT_EQ(lisääTauko(lehti, asetukset(Kesto::neljäsosa), {0, 0}), (Kohdistin{0, 1}));
    EXPECT_EQ(kuvaus(lehti), Tekstit{"r4:a r4:b r4 r4"});
    EXPECT_EQ(lehti.laji, Kappalelaji::sointulehti);

    lisääSävel(lehti, Sävelnimi::c, std::nullopt, Syötettyetumerkki::asetuksista, asetukset(Kesto::neljäsosa), {0, 0});
    EXPECT_EQ(lehti.laji, Kappalelaji::sarvu);

    Kappale tyhjä;
    EXPECT_EQ(lisääTauko(tyhjä, asetukset(Kesto::neljäsosa), {3, 3}), (Kohdistin{0, 0}));
    EXPECT_EQ(poistaEdellinen(tyhjä, {1, 1}), (Kohdistin{0, 0}));
    EXPECT_TRUE(tyhjä.tahdit.isEmpty());
}

TEST(Nuottisyotto, OktaaviJaEtumerkki)
{
    const Syöttöasetukset ylennetty{Kesto::kahdeksasosa, true, Oktaavi::pieni, Etumerkki::ylennys};
    struct Tapaus {
        std::optional<Oktaavi> oktaavi;
        Syötettyetumerkki etumerkki;
        Oktaavi odotettuOktaavi;
        std::optional<Etumerkki> odotettuEtumerkki;
    };
    const Tapaus tapaukset[] = {
        // Nothing given: the entry settings.
        {std::nullopt, Syötettyetumerkki::asetuksista, Oktaavi::pieni, Etumerkki::ylennys},
        // A played note keeps its own spelling, a natural one included.
        {Oktaavi::kaksiviivainen, syötettyEtumerkki(std::nullopt), Oktaavi::kaksiviivainen, std::nullopt},
        {Oktaavi::iso, syötettyEtumerkki(Etumerkki::alennus), Oktaavi::iso, Etumerkki::alennus},
    };
    for (const Tapaus& t : tapaukset) {
        Kappale k = kappale({""});
        lisääSävel(k, Sävelnimi::f, t.oktaavi, t.etumerkki, ylennetty, {0, 0});
        const Sävel* s = k.tahdit[0].tapahtumat[0].sävel();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->oktaavi, t.odotettuOktaavi);
        EXPECT_EQ(s->etumerkki, t.odotettuEtumerkki);
        EXPECT_EQ(s->kesto, Kesto::kahdeksasosa);
        EXPECT_TRUE(s->pisteellinen);
        EXPECT_FALSE(s->tavu);
    }
}

TEST(Nuottisyotto, Taytto)
{
    struct Tapaus {
        double alku;
        double kesto;
        std::string tauot;
    };
    const Tapaus tapaukset[] = {
        {0, 3, "r4 r4 r4"},
        {0.5, 1.5, "r8 r4"},
        {1, 1.5, "r4 r8"},
        {1.5, 0.5, "r8"},
        // Never across a whole quarter, so a dotted quarter is never made.
        {0.5, 2, "r8 r4 r8"},
        // A remainder below an eighth is dropped ...
        {0, 1.25, "r4"},
        {0, 0.25, ""},
        // ... and so is a sliver before the next quarter, but not the time after it.
        {0.75, 1.25, "r4"},
        {0.75, 0.25, ""},
        {0, 0, ""},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(testing::Message() << t.alku << " + " << t.kesto);
        EXPECT_EQ(kuvaus(täyttötauot(t.alku, t.kesto)), t.tauot);
    }
}

TEST(Nuottisyotto, PoistaEdellinen)
{
    struct Tapaus {
        const char* nimi;
        Tekstit ennen;
        Kohdistin kohdistin;
        Tekstit jälkeen;
        Kohdistin tulos;
    };
    const Tapaus tapaukset[] = {
        {"tahdin sisällä", {"c4 d4 e4"}, {0, 2}, {"c4 e4"}, {0, 1}},
        // At the start of a bar the last event of the previous bar goes.
        {"tahdin alussa", {"c4 d4", "e4"}, {1, 0}, {"c4", "e4"}, {0, 1}},
        {"alussa", {"c4 d4"}, {0, 0}, {"c4 d4"}, {0, 0}},
        // An empty bar goes; the cursor moves to the end of the bar before it.
        {"tyhjä keskitahti", {"c4", "", "d4"}, {1, 0}, {"c4", "d4"}, {0, 1}},
        {"tyhjä ensimmäinen", {"", "c4 d4"}, {0, 0}, {"c4 d4"}, {0, 2}},
        // At the start of a bar after an empty one, that one goes.
        {"tyhjä edellinen", {"c4", "", "d4"}, {2, 0}, {"c4", "d4"}, {0, 1}},
        // The only bar is never deleted.
        {"ainoa tyhjä", {""}, {0, 0}, {""}, {0, 0}},
        // A trailing empty bar goes with an edit before it.
        {"tyhjä loppu", {"c4 d4", ""}, {0, 2}, {"c4"}, {0, 1}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = kappale(t.ennen);
        EXPECT_EQ(poistaEdellinen(k, t.kohdistin), t.tulos);
        EXPECT_EQ(kuvaus(k), t.jälkeen);
    }
}

TEST(Nuottisyotto, PoistoSailyttaaMerkit)
{
    // An empty bar deleted by backspace hands its repeat end to the bar before it.
    Kappale k = kappale({"c4", "", "d4"});
    k.tahdit[1].kertausLoppuu = 3;
    EXPECT_EQ(poistaEdellinen(k, {1, 0}), (Kohdistin{0, 1}));
    EXPECT_EQ(k.tahdit[0].kertausLoppuu, 3);

    // A previous bar without events that still holds a chord or extra-track
    // events stays; the cursor moves to its start.
    Kappale soinnullinen = kappale({"", "c4"});
    soinnullinen.tahdit[0].soinnut = {vapaa(0, QStringLiteral("C"))};
    const Kappale ennen = soinnullinen;
    EXPECT_EQ(poistaEdellinen(soinnullinen, {1, 0}), (Kohdistin{0, 0}));
    EXPECT_EQ(soinnullinen, ennen);

    Kappale raidallinen = kappale({"", "c4"});
    raidallinen.tahdit[0].lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("g4")};
    raidallinen.tahdit[1].lisäraidat = QList<QList<Tapahtuma>>{{}};
    EXPECT_EQ(poistaEdellinen(raidallinen, {1, 0}), (Kohdistin{0, 0}));
    EXPECT_EQ(raidallinen.tahdit.size(), 2);

    // Deleting the empty pick-up bar ends the pick-up: the next bar is a full bar.
    Kappale kohotahdillinen = kappale({"", "c4 c4 c4 c4"}, Kappalelaji::sarvu, {4, 4}, 1);
    EXPECT_EQ(poistaEdellinen(kohotahdillinen, {0, 0}), (Kohdistin{0, 4}));
    EXPECT_EQ(kohotahdillinen.kohotahti, 0);
}

TEST(Nuottisyotto, TyhjaLoppuTahtiJaaKunSiinaOnKertausmerkki)
{
    struct Tapaus {
        const char* nimi;
        void (*merkitse)(Tahti&);
        int tahteja;
    };
    const Tapaus tapaukset[] = {
        {"ei merkkejä", [](Tahti&) {}, 2},
        {"kertauksen alku", [](Tahti& t) { t.kertausAlkaa = true; }, 3},
        {"kertauksen loppu", [](Tahti& t) { t.kertausLoppuu = 2; }, 3},
        {"maali", [](Tahti& t) { t.maali = 2; }, 3},
        {"alkumerkki pois päältä", [](Tahti& t) { t.kertausAlkaa = false; }, 2},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = kappale({"c4 d4", "e4", ""});
        k.tahdit[1].rivinvaihto = true;
        t.merkitse(k.tahdit[2]);
        const Tahti viimeinen = k.tahdit[2];
        poistaKohdalta(k, {0, 0});
        ASSERT_EQ(k.tahdit.size(), t.tahteja);
        if (t.tahteja == 3) {
            EXPECT_EQ(k.tahdit[2], viimeinen);
            EXPECT_EQ(rivinvaihdot(k), QList<int>{1});
        } else {
            // The line break of the new last bar goes too.
            EXPECT_EQ(rivinvaihdot(k), QList<int>{});
        }
    }
}

TEST(Nuottisyotto, PoistaKohdalta)
{
    Kappale k = kappale({"c4 d4", "e4"});
    EXPECT_EQ(poistaKohdalta(k, {0, 0}), (Kohdistin{0, 0}));
    EXPECT_EQ(kuvaus(k), (Tekstit{"d4", "e4"}));
    // At the end of a bar nothing is deleted; the next bar is not reached.
    EXPECT_EQ(poistaKohdalta(k, {0, 1}), (Kohdistin{0, 1}));
    EXPECT_EQ(kuvaus(k), (Tekstit{"d4", "e4"}));
    EXPECT_EQ(poistaKohdalta(k, {0, 9}), (Kohdistin{0, 1}));
}

TEST(Nuottisyotto, PoistetunTavuSiirtyySeuraavalle)
{
    struct Tapaus {
        const char* nimi;
        std::string ennen;
        Kappalelaji laji;
        int poistettava;
        std::string jälkeen;
    };
    const Tapaus tapaukset[] = {
        {"ensimmäinen kolmesta", "c4:yks c4:kaks c4:kol", Kappalelaji::sarvu, 0, "c4:yks c4:kaks kol"},
        {"keskimmäinen", "c4:tuik- c4:ki c4:täh- c4:ti", Kappalelaji::sarvu, 1, "c4:tuik- c4:ki c4:täh-ti"},
        // An empty syllable counts as one; the others stay in the bar.
        {"tyhjä tavu", "c4: c4:la c4", Kappalelaji::sarvu, 0, "c4:la c4"},
        {"tavuton nuotti", "c4 c4:la c4:lo", Kappalelaji::sarvu, 0, "c4:la c4:lo"},
        // A chord sheet's bar stays one rest per syllable, filled.
        {"sointulehden tauko", "r4:a r4:b r4:c r4", Kappalelaji::sointulehti, 1, "r4:a r4:b r4:c r4"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = kappale({t.ennen}, t.laji);
        poistaKohdalta(k, {0, t.poistettava});
        EXPECT_EQ(kuvaus(k), Tekstit{t.jälkeen});
    }
}

TEST(Nuottisyotto, KorkeusJaTauoksi)
{
    Kappale k = kappale({"c2:laa- r4:la r4"}, Kappalelaji::sointulehti);
    const Korkeus fis{Sävelnimi::f, Oktaavi::kaksiviivainen, Etumerkki::ylennys};
    vaihdaKorkeus(k, 0, 1, fis);
    EXPECT_EQ(k.laji, Kappalelaji::sarvu);
    EXPECT_EQ(kuvaus(k), Tekstit{"c2:laa- f4:la r4"});
    EXPECT_EQ(korkeus(*k.tahdit[0].tapahtumat[1].sävel()), fis);

    vaihdaKorkeus(k, 0, 0, fis);
    EXPECT_EQ(kuvaus(k), Tekstit{"f2:laa- f4:la r4"});

    muutaTauoksi(k, 0, 0);
    EXPECT_EQ(kuvaus(k), Tekstit{"r2:laa- f4:la r4"});
    const Kappale ennen = k;
    muutaTauoksi(k, 0, 0);
    vaihdaKorkeus(k, 0, 3, fis);
    vaihdaKorkeus(k, 1, 0, fis);
    muutaTauoksi(k, -1, 0);
    EXPECT_EQ(k, ennen);
}

TEST(Nuottisyotto, Kesto)
{
    struct Tapaus {
        const char* nimi;
        std::string ennen;
        int indeksi;
        Kesto kesto;
        bool piste;
        std::string jälkeen;
    };
    const Tapaus tapaukset[] = {
        // Longer: takes the rests after it, as far as the bar overflows.
        {"pidempi täydessä", "c4 r4 c2", 0, Kesto::puoli, false, "c2 c2"},
        {"pidempi vajaassa", "c4 r4 c4", 0, Kesto::puoli, false, "c2 r4 c4"},
        {"pidempi leikkaa tauon", "c4 r2 r4", 0, Kesto::puoli, false, "c2 r4 r4"},
        {"pidempi tavuineen", "c4:la r4:lo c2", 0, Kesto::puoli, false, "c2:la lo c2"},
        {"pidempi ilman taukoja", "c4 c4 c2", 0, Kesto::puoli, false, "c2 c4 c2"},
        // Shorter: leaves rests after it, as far as the bar falls short.
        {"lyhyempi täydessä", "c2 c2", 0, Kesto::neljäsosa, false, "c4 r4 c2"},
        {"lyhyempi kahdeksasosaksi", "c2 c2", 0, Kesto::kahdeksasosa, false, "c8 r8 r4 c2"},
        {"lyhyempi ylitäydessä", "c2 c2 c4", 0, Kesto::neljäsosa, false, "c4 c2 c4"},
        {"piste pois", "c2. c4", 0, Kesto::puoli, false, "c2 r4 c4"},
        {"sama pituus", "c4 r4 c2", 0, Kesto::neljäsosa, false, "c4 r4 c2"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = kappale({t.ennen});
        vaihdaKesto(k, 0, t.indeksi, t.kesto, t.piste);
        EXPECT_EQ(kuvaus(k), Tekstit{t.jälkeen});
    }
    Kappale k = kappale({"c4"});
    vaihdaKesto(k, 0, 1, Kesto::koko, false);
    vaihdaKesto(k, 2, 0, Kesto::koko, false);
    EXPECT_EQ(kuvaus(k), Tekstit{"c4"});
}

TEST(Nuottisyotto, SiirraTapahtuma)
{
    struct Tapaus {
        const char* nimi;
        int tahdista;
        int indeksistä;
        Kohdistin kohde;
        Tekstit jälkeen;
        Kohdistin tulos;
    };
    const Tapaus tapaukset[] = {
        {"tahdin loppuun", 0, 0, {0, 3}, {"d4 e4 c4:la", "f4"}, {0, 3}},
        {"tahdin alkuun", 0, 2, {0, 0}, {"e4 c4:la d4", "f4"}, {0, 1}},
        {"toiseen tahtiin", 0, 1, {1, 0}, {"c4:la e4", "d4 f4"}, {1, 1}},
        {"tavu mukana", 0, 0, {1, 1}, {"d4 e4", "f4 c4:la"}, {1, 2}},
        {"kohde ohi", 1, 0, {5, 9}, {"c4:la d4 e4", "f4"}, {1, 1}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Kappale k = kappale({"c4:la d4 e4", "f4"});
        EXPECT_EQ(siirräTapahtuma(k, t.tahdista, t.indeksistä, t.kohde), t.tulos);
        EXPECT_EQ(kuvaus(k), t.jälkeen);
    }
    Kappale k = kappale({"c4"});
    EXPECT_EQ(siirräTapahtuma(k, 0, 3, {0, 0}), (Kohdistin{0, 0}));
    EXPECT_EQ(kuvaus(k), Tekstit{"c4"});
}
