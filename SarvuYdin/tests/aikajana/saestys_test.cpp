// Accompaniment: the notes of a chord at each learning stage and for each
// hand, and the strikes of a chord span for each rhythm.

#include "aikajanatesti.h"

#include "SarvuYdin/tests/tuki/kieli.h"

using namespace aikajanatesti;

// Compares the three ways of asking for a chord's notes: by chord alone, by learning stage, and by
// hand together with stage.
TEST(Saestys, SoinnunNuotit)
{
    // The plain midit column leaves out a slash bass, while kolmisointu puts it first: C/E is 48,
    // 52, 55 in one and 40, 48, 52, 55 in the other. C7alt gives no chord notes, yet its root 48
    // and bass 36 remain. The terssi column takes the note above the root, which in C7sus4 is the
    // fourth, 53.
    struct Tapaus {
        const char* nimi;
        Sointu sointu;
        QList<int> midit, terssi, pohjasävel, kolmisointu, oikea, basso, molemmat;
    } tapaukset[] = {
        {"C", merkki("C"), {48, 52, 55}, {48, 52}, {48}, {48, 52, 55}, {48, 52, 55}, {36}, {36, 48, 52, 55}},
        {"Am", merkki("Am"), {57, 60, 64}, {57, 60}, {57}, {57, 60, 64}, {57, 60, 64}, {45}, {45, 57, 60, 64}},
        {"G7", merkki("G7"), {55, 59, 62, 65}, {55, 59}, {55}, {55, 59, 62, 65}, {55, 59, 62, 65}, {43},
         {43, 55, 59, 62, 65}},
        {"C/E", merkki("C/E"), {48, 52, 55}, {48, 52}, {48}, {40, 48, 52, 55}, {48, 52, 55}, {40}, {40, 48, 52, 55}},
        {"D/D", merkki("D/D"), {50, 54, 57}, {50, 54}, {50}, {38, 50, 54, 57}, {50, 54, 57}, {38}, {38, 50, 54, 57}},
        {"C7sus4", merkki("C7sus4"), {48, 53, 55, 58}, {48, 53}, {48}, {48, 53, 55, 58}, {48, 53, 55, 58}, {36},
         {36, 48, 53, 55, 58}},
        {"C7alt", merkki("C7alt"), {}, {48}, {48}, {}, {}, {36}, {36}},
        {"C7alt/G", merkki("C7alt/G"), {}, {48}, {48}, {43}, {}, {43}, {43}},
        // No chord is a rest in the accompaniment at every stage, for both hands.
        {"N.C.", eiSointua(), {}, {}, {}, {}, {}, {}, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(midit(t.sointu), t.midit);
        EXPECT_EQ(midit(t.sointu, Säestysvaihe::terssi), t.terssi);
        EXPECT_EQ(midit(t.sointu, Säestysvaihe::pohjasävel), t.pohjasävel);
        EXPECT_EQ(midit(t.sointu, Säestysvaihe::kolmisointu), t.kolmisointu);
        // Asking for the whole accompaniment by hand must agree with asking by stage alone.
        EXPECT_EQ(midit(t.sointu, Säestysosa::kokonainen, Säestysvaihe::kolmisointu), t.kolmisointu);
        EXPECT_EQ(midit(t.sointu, Säestysosa::oikea, Säestysvaihe::kolmisointu), t.oikea);
        EXPECT_EQ(midit(t.sointu, Säestysosa::basso, Säestysvaihe::terssi), t.basso);
        // In every row both hands together are the bass column followed by the right-hand column,
        // so a chord without notes leaves just the bass.
        EXPECT_EQ(midit(t.sointu, Säestysosa::molemmat, Säestysvaihe::kolmisointu), t.molemmat);
    }
    // At the lower stages the hands play the stage's notes.
    EXPECT_EQ(midit(merkki("C/E"), Säestysosa::molemmat, Säestysvaihe::terssi), (QList<int>{40, 48, 52}));
    // The root stage drops the slash bass 40 when one part plays the whole chord, whereas both
    // hands above keep it.
    EXPECT_EQ(midit(merkki("C/E"), Säestysosa::kokonainen, Säestysvaihe::pohjasävel), (QList<int>{48}));
}

TEST(Saestys, PohjaJaBassoEtumerkein)
{
    // The root is not folded back into one octave after its accidental: h sharp rises to 60 and c
    // flat falls to 47. The pitch class does wrap, giving 0 and 11 where plain addition would give
    // 12 and -1.
    const Sointu hYlennetty = sointuOsista(Sävelnimi::h, Etumerkki::ylennys, QString());
    EXPECT_EQ(pohjaMidi(hYlennetty), 60);
    EXPECT_EQ(pohjanSävelluokka(hYlennetty), 0);
    const Sointu cAlennettu = sointuOsista(Sävelnimi::c, Etumerkki::alennus, QString());
    EXPECT_EQ(pohjaMidi(cAlennettu), 47);
    EXPECT_EQ(pohjanSävelluokka(cAlennettu), 11);
    EXPECT_EQ(bassoMidi(merkki("C/E")), 40);
    EXPECT_EQ(bassoMidi(merkki("C")), std::nullopt);
    // A chord without a slash has no bass of its own, so the bass hand takes the root an octave
    // down, 48 - 12 = 36.
    EXPECT_EQ(bassokäsi(merkki("C")), 36);
    // The bass lies strictly below the root: Bb/C puts the c under h♭ 58.
    EXPECT_EQ(bassoMidi(merkki("Bb/C")), 48);
    // Only the bass hand expects a fixed stage; for the other parts the result is empty.
    EXPECT_EQ(odotettuVaihe(Säestysosa::basso), Säestysvaihe::pohjasävel);
    for (Säestysosa osa : {Säestysosa::kokonainen, Säestysosa::oikea, Säestysosa::molemmat})
        EXPECT_EQ(odotettuVaihe(osa), std::nullopt);
}

namespace {

// Equality is exact even for the times, which works because the expected times are multiples of
// 0.5. PrintTo makes a failed comparison readable.
struct Lyönti {
    double alku, loppu;
    Säestysosa osa;
    friend bool operator==(const Lyönti&, const Lyönti&) = default;
    friend void PrintTo(const Lyönti& l, std::ostream* o) { *o << l.alku << "–" << l.loppu << " osa " << int(l.osa); }
};

// The chord is always C, since just the times and the hand are compared. siirtymä tells how far
// into its bar time 0 lies, in quarter notes.
std::vector<Lyönti> suunnitelma(double alku, double loppu, Tahtilaji tahtilaji, Säestysrytmi rytmi,
                                double siirtymä = 0)
{
    std::vector<Lyönti> tulos;
    // Beat length and beat count both come from the signature, so 6/8 is struck as two beats of
    // 1.5 and not as six eighths.
    const Lyöntiasetukset a{.siirtymä = siirtymä, .isku = tahtilaji.isku(), .iskuja = tahtilaji.iskuja(),
                            .rytmi = rytmi};
    for (const Säestyslyönti& l : lyönnit({merkki("C"), alku, loppu}, a))
        tulos.push_back({l.alku, l.loppu, l.osa});
    return tulos;
}

constexpr auto koko = Säestysosa::kokonainen;
constexpr auto basso = Säestysosa::basso;
constexpr auto oikea = Säestysosa::oikea;

} // namespace

TEST(Saestys, LyonnitRytmeittain)
{
    // Beats are counted from the bar start, not from the chord start. From 1.5 the komppi first
    // plays the rest of beat two with the right hand, then the bass on beat three at 2. With
    // siirtymä 2.5 the next beats fall at 0.5 and 1.5, so a two-quarter pick-up is cut into 0.5, 1
    // and 0.5. The last three rhythms give one strike for the whole span, even from 1 to 7 over a
    // bar line.
    struct Tapaus {
        const char* nimi;
        double alku, loppu;
        Tahtilaji tahtilaji;
        Säestysrytmi rytmi;
        double siirtymä;
        std::vector<Lyönti> odotetut;
    } tapaukset[] = {
        {"4/4 iskut", 0, 4, {4, 4}, Säestysrytmi::iskut, 0, {{0, 1, koko}, {1, 2, koko}, {2, 3, koko}, {3, 4, koko}}},
        {"4/4 komppi", 0, 4, {4, 4}, Säestysrytmi::komppi, 0,
         {{0, 1, basso}, {1, 2, oikea}, {2, 3, basso}, {3, 4, oikea}}},
        {"3/4 komppi", 0, 3, {3, 4}, Säestysrytmi::komppi, 0, {{0, 1, basso}, {1, 2, oikea}, {2, 3, oikea}}},
        {"6/8 komppi", 0, 3, {6, 8}, Säestysrytmi::komppi, 0, {{0, 1.5, basso}, {1.5, 3, oikea}}},
        {"4/4 komppi from 1.5", 1.5, 4, {4, 4}, Säestysrytmi::komppi, 0, {{1.5, 2, oikea}, {2, 3, basso}, {3, 4, oikea}}},
        {"pick-up komppi", 0, 1, {4, 4}, Säestysrytmi::komppi, 3, {{0, 1, oikea}}},
        {"pick-up iskut", 0, 2, {4, 4}, Säestysrytmi::iskut, 2.5, {{0, 0.5, koko}, {0.5, 1.5, koko}, {1.5, 2, koko}}},
        {"pito", 0, 4, {4, 4}, Säestysrytmi::pito, 0, {{0, 4, koko}}},
        {"tahdinAlku", 1, 7, {4, 4}, Säestysrytmi::tahdinAlku, 0, {{1, 7, koko}}},
        {"kaksiKättä", 0, 4, {3, 4}, Säestysrytmi::kaksiKättä, 0, {{0, 4, Säestysosa::molemmat}}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(suunnitelma(t.alku, t.loppu, t.tahtilaji, t.rytmi, t.siirtymä), t.odotetut);
    }
}

TEST(Saestys, NimetJaTallennetutNimet)
{
    EXPECT_EQ(nimi(Säestysrytmi::komppi), QStringLiteral("Vuorokäsin (valssikomppi)"));
    EXPECT_EQ(nimi(Säestysvaihe::terssi), QStringLiteral("2. Väri ja kaveri (+ terssi)"));
    {
        // The block keeps the English choice to these two checks.
        Kielivalinta englanti(QStringLiteral("en"));
        EXPECT_EQ(nimi(Säestysrytmi::iskut), QStringLiteral("On every beat"));
        EXPECT_EQ(nimi(Säestysvaihe::pohjasävel), QStringLiteral("1. Colour (root)"));
    }
    for (Säestysrytmi r : kaikki<Säestysrytmi>())
        EXPECT_EQ(raakaArvosta<Säestysrytmi>(raakaArvo(r)), r);
    // The round trip above would still pass if a raw value were renamed; the literal fixes the
    // saved spelling, including its letters outside ASCII.
    EXPECT_EQ(raakaArvosta<Säestysrytmi>(u"kaksiKättä"), Säestysrytmi::kaksiKättä);
    // An unknown spelling gives nothing instead of falling back to the default stage.
    EXPECT_EQ(raakaArvosta<Säestysvaihe>(u"Terssi"), std::nullopt);
    EXPECT_EQ(oletusrytmi, Säestysrytmi::pito);
    EXPECT_EQ(oletusvaihe, Säestysvaihe::kolmisointu);
}
