/*
 * Checks which extra features are offered at the basic and the full level. The level comes from a
 * stored text or, failing that, from settings left by earlier use. At the basic level a feature
 * still shows when the open song uses it, so the tests first establish what
 * käytetytLisäominaisuudet finds in a song and then how näkyvissä combines that with the level.
 * The same idea governs the list of selectable metres, where the current one can join the basic
 * ones.
 */
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "kieli.h"

#include <gtest/gtest.h>

namespace {

using L = Lisäominaisuus;
constexpr auto perus = Ominaisuustaso::perus;
constexpr auto täysi = Ominaisuustaso::kaikki;

// The chord sits in the second bar behind an empty one, so a search that looked at the first bar
// only would miss it. The symbol must be one that sointuMerkistä can read, because the result is
// dereferenced unchecked.
Kappale sointukappale(const char* merkki, std::optional<Tavuankkuri> ankkuri = {}, std::optional<double> osuus = {})
{
    Tahti t;
    t.tapahtumat.append(Sävel{});
    t.soinnut.append(Tahdinsointu{0, *sointuMerkistä(QString::fromUtf8(merkki)), ankkuri, osuus});
    Kappale k;
    k.tahdit = {Tahti{}, t};
    return k;
}

// Starts from two empty bars and applies the given change, so a table row states just what sets
// its song apart.
Kappale kappale(const std::function<void(Kappale&)>& muuta)
{
    Kappale k;
    k.tahdit = {Tahti{}, Tahti{}};
    muuta(k);
    return k;
}

// A QSet has no dependable order. Walking the full list of features gives the names in a fixed
// order that can be compared with a literal list.
QStringList nimet(const QSet<Lisäominaisuus>& ominaisuudet)
{
    QStringList tulos;
    for (const Lisäominaisuus o : kaikki<Lisäominaisuus>())
        if (ominaisuudet.contains(o))
            tulos.append(raakaArvo(o));
    return tulos;
}

QStringList tahtilajinimet(const QList<Tahtilaji>& lajit)
{
    QStringList tulos;
    for (const Tahtilaji& t : lajit)
        tulos.append(t.nimi());
    return tulos;
}

} // namespace

TEST(Ominaisuustaso, Alkutaso)
{
    struct Tapaus {
        std::optional<QString> tallennettu;
        QSet<QString> avaimet;
        Ominaisuustaso odotettu;
    };
    // A stored text counts only when it matches a level exactly; otherwise the keys decide, as if
    // nothing were stored. "Perus" with midi.tila therefore gives the full level, although it
    // resembles the basic one, and "Kaikki" without keys gives the basic level.
    const Tapaus tapaukset[] = {
        {u"kaikki"_qs, {}, täysi},
        {u"perus"_qs, {u"tempo"_qs}, perus}, // a stored level wins
        {std::nullopt, {u"tempo"_qs}, täysi},
        {u"Kaikki"_qs, {}, perus},
        {u"kaikki "_qs, {}, perus},
        {u"Perus"_qs, {u"midi.tila"_qs}, täysi},
        {std::nullopt, {u"sanat.tavutus"_qs, u"oletus.savellaji"_qs}, perus},
        {std::nullopt, {}, perus},
        {u""_qs, {u"tuloste.sisältö"_qs}, täysi},
        // Keys compare exactly.
        {std::nullopt, {u"Tempo"_qs, u"tuloste.sisalto"_qs}, perus},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(alkutaso(t.tallennettu, t.avaimet), t.odotettu) << t.tallennettu.value_or(u"-"_qs).toStdString();
    // Any one of these keys is enough on its own to show earlier use.
    for (const QString& avain : aiemmanKäytönAvaimet())
        EXPECT_EQ(alkutaso(std::nullopt, {avain}), täysi) << avain.toStdString();
    // The loop follows the list itself and would not notice a key that was removed, so the count
    // is fixed separately.
    EXPECT_EQ(aiemmanKäytönAvaimet().size(), 6);
}

TEST(Ominaisuustaso, TallennetutTekstit)
{
    // The key and the level texts are what the settings hold; renaming one would make choices
    // already saved unreadable.
    EXPECT_EQ(ominaisuustasonAvain, u"ominaisuudet.taso"_qs);
    EXPECT_EQ(raakaArvo(perus), u"perus"_qs);
    EXPECT_EQ(raakaArvosta<Ominaisuustaso>(u"kaikki"), täysi);
    EXPECT_EQ(raakaArvosta<Ominaisuustaso>(u"KAIKKI"), std::nullopt);
    EXPECT_EQ(raakaArvo(L::soinnutÄänestä), u"soinnutÄänestä"_qs);
    EXPECT_EQ(raakaArvosta<Lisäominaisuus>(u"harvinaisetTahtilajit"), L::harvinaisetTahtilajit);
    EXPECT_EQ(raakaArvosta<Lisäominaisuus>(u"Raidat"), std::nullopt);
    EXPECT_EQ(kaikki<Lisäominaisuus>().size(), 12u);

    TyhjatAsetukset asetukset;
    EXPECT_EQ(tallennettuOminaisuustaso(), perus);
    Asetus::aseta(ominaisuustasonAvain, u"kaikki"_qs);
    EXPECT_EQ(tallennettuOminaisuustaso(), täysi);
    // A text that is not an exact level reads as the basic level, even right after the full one
    // was in force.
    Asetus::aseta(ominaisuustasonAvain, u"Kaikki"_qs);
    EXPECT_EQ(tallennettuOminaisuustaso(), perus);
}

TEST(Ominaisuustaso, KappaleenKayttamatOminaisuudet)
{
    struct Tapaus {
        const char* kuvaus;
        Kappale kappale;
        QStringList odotetut;
    };
    // The rows mark where use begins: a pick-up needs a length above a tiny tolerance and a song
    // with bars, tracks count from the second one on, and a repeat start set to false is no mark.
    // Metres other than 2/4, 3/4, 4/4 and 6/8 are the rare ones.
    const Tapaus tapaukset[] = {
        {"plain", kappale([](Kappale&) {}), {}},
        {"no bars", Kappale{}, {}},
        {"bass", sointukappale("C/E"), {"sointujenPoikkeukset"}},
        {"added note", sointukappale("Cadd9"), {"sointujenPoikkeukset"}},
        {"quality muu", sointukappale("Csus4"), {"sointujenPoikkeukset"}},
        {"plain chords", sointukappale("Am7"), {}},
        {"syllable anchor", sointukappale("G", Tavuankkuri{0, 1}), {"sointujenSijoittelu"}},
        {"width share", sointukappale("G", {}, 0.5), {"sointujenSijoittelu"}},
        {"both chord marks", sointukappale("D/F#", {}, 0.25), {"sointujenPoikkeukset", "sointujenSijoittelu"}},
        {"pick-up", kappale([](Kappale& k) { k.kohotahti = 1; }), {"kohotahti"}},
        {"tiny pick-up", kappale([](Kappale& k) { k.kohotahti = 1e-7; }), {}},
        {"pick-up without bars", [] { Kappale k; k.kohotahti = 1; return k; }(), {}},
        {"one track", kappale([](Kappale& k) { k.raidat = QList<Raitatieto>{Raitatieto{}}; }), {}},
        {"two tracks", kappale([](Kappale& k) { k.raidat = QList<Raitatieto>{Raitatieto{}, Raitatieto{}}; }),
         {"raidat"}},
        {"5/4", kappale([](Kappale& k) { k.tahtilaji = {5, 4}; }), {"harvinaisetTahtilajit"}},
        {"2/2", kappale([](Kappale& k) { k.tahtilaji = {2, 2}; }), {"harvinaisetTahtilajit"}},
        {"7/8", kappale([](Kappale& k) { k.tahtilaji = {7, 8}; }), {"harvinaisetTahtilajit"}},
        {"6/8", kappale([](Kappale& k) { k.tahtilaji = {6, 8}; }), {}},
        {"repeat start", kappale([](Kappale& k) { k.tahdit[1].kertausAlkaa = true; }), {"kertaukset"}},
        {"false repeat start", kappale([](Kappale& k) { k.tahdit[1].kertausAlkaa = false; }), {}},
        {"ending", kappale([](Kappale& k) { k.tahdit[1].maali = 1; }), {"kertaukset"}},
        {"repeat end", kappale([](Kappale& k) { k.tahdit[0].kertausLoppuu = 2; }), {"kertaukset"}},
    };
    // Expected names follow the declaration order of the features, which is the order nimet
    // produces.
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(nimet(käytetytLisäominaisuudet(t.kappale)), t.odotetut) << t.kuvaus;
}

// Asked again and again, as every control of a window asks after each edit:
// an edit of a bar, its undo, and another song with the same bars but other
// fields each get their own answer.
TEST(Ominaisuustaso, MuokkausJaKumousVaihtavatVastauksen)
{
    // The original song is asked about before, between and after the edits, so an answer
    // remembered from another song would show up as a wrong list.
    const Kappale alku = sointukappale("Am7");
    EXPECT_EQ(nimet(käytetytLisäominaisuudet(alku)), QStringList{});
    Kappale muokattu = alku;
    muokattu.tahdit[1].soinnut[0].sointu = *sointuMerkistä(QStringLiteral("C/E"));
    EXPECT_EQ(nimet(käytetytLisäominaisuudet(muokattu)), QStringList{"sointujenPoikkeukset"});
    EXPECT_EQ(nimet(käytetytLisäominaisuudet(muokattu)), QStringList{"sointujenPoikkeukset"});
    EXPECT_EQ(nimet(käytetytLisäominaisuudet(alku)), QStringList{});
    muokattu.tahdit[0].kertausLoppuu = 2;
    EXPECT_EQ(nimet(käytetytLisäominaisuudet(muokattu)), (QStringList{"kertaukset", "sointujenPoikkeukset"}));
    // The bars equal those of the original and only the pick-up differs, so an answer looked up by
    // the bars alone would wrongly be empty.
    Kappale samatTahdit = alku;
    samatTahdit.kohotahti = 1;
    EXPECT_EQ(nimet(käytetytLisäominaisuudet(samatTahdit)), QStringList{"kohotahti"});
    EXPECT_EQ(nimet(käytetytLisäominaisuudet(alku)), QStringList{});
}

TEST(Ominaisuustaso, Nakyvyys)
{
    const Kappale basso = sointukappale("C/E");
    const Kappale tavallinen = sointukappale("C");
    // This song uses all six features that can be detected from a song: an unusual bass, a free
    // chord position, a pick-up, repeats, a second track and a rare metre.
    Kappale kaikkea = basso;
    kaikkea.tahtilaji = {5, 4};
    kaikkea.kohotahti = 1;
    kaikkea.tahdit[1].kertausAlkaa = true;
    kaikkea.tahdit[1].soinnut[0].osuus = 0.5;
    kaikkea.raidat = QList<Raitatieto>{Raitatieto{}, Raitatieto{}};
    kaikkea.normalisoiRaidat();

    // No song can reveal these six, so at the basic level they stay hidden even for the song that
    // uses everything else.
    const QSet<Lisäominaisuus> eiKoskaan{L::rivijako,      L::tahdinKatkaisu, L::harjoittelu,
                                         L::midinJakotila, L::soinnutÄänestä, L::tiedostotuonti};
    for (const Lisäominaisuus o : kaikki<Lisäominaisuus>()) {
        const std::string nimi = raakaArvo(o).toStdString();
        // The song may be null, which at the basic level means that nothing is in use.
        EXPECT_TRUE(näkyvissä(o, täysi, nullptr)) << nimi;
        EXPECT_TRUE(näkyvissä(o, täysi, &tavallinen)) << nimi;
        EXPECT_FALSE(näkyvissä(o, perus, nullptr)) << nimi;
        EXPECT_FALSE(näkyvissä(o, perus, &tavallinen)) << nimi;
        EXPECT_EQ(näkyvissä(o, perus, &kaikkea), !eiKoskaan.contains(o)) << nimi;
    }
    // Features are revealed one by one: the bass in C/E brings out the chord exceptions but not
    // the chord placement.
    EXPECT_TRUE(näkyvissä(L::sointujenPoikkeukset, perus, &basso));
    EXPECT_FALSE(näkyvissä(L::sointujenSijoittelu, perus, &basso));
}

TEST(Ominaisuustaso, ValittavatTahtilajit)
{
    const QStringList perustahtilajit{"2/4", "3/4", "4/4", "6/8"};
    // At the basic level a rare current metre is inserted where the full list has it: 5/4 lands
    // between 4/4 and 6/8, and 12/8 at the end. 7/8 is not in the full list, so it is not offered
    // at either level, even when the song uses it.
    const std::tuple<Ominaisuustaso, std::optional<Tahtilaji>, QStringList> tapaukset[] = {
        {perus, Tahtilaji{5, 4}, {"2/4", "3/4", "4/4", "5/4", "6/8"}},
        {perus, Tahtilaji{12, 8}, {"2/4", "3/4", "4/4", "6/8", "12/8"}},
        {perus, Tahtilaji{2, 2}, {"2/4", "3/4", "4/4", "2/2", "6/8"}},
        {perus, Tahtilaji{7, 8}, perustahtilajit},
        {perus, Tahtilaji{3, 4}, perustahtilajit},
        {perus, std::nullopt, perustahtilajit},
        {täysi, Tahtilaji{7, 8}, {"2/4", "3/4", "4/4", "5/4", "2/2", "3/8", "6/8", "12/8"}},
        {täysi, std::nullopt, {"2/4", "3/4", "4/4", "5/4", "2/2", "3/8", "6/8", "12/8"}},
    };
    for (const auto& [taso, nykyinen, odotettu] : tapaukset)
        EXPECT_EQ(tahtilajinimet(valittavatTahtilajit(taso, nykyinen)), odotettu)
            << raakaArvo(taso).toStdString() << " " << (nykyinen ? nykyinen->nimi().toStdString() : "-");
}
