// Drums: the table both ways, and the groove that follows the time signature.

#include "aikajanatesti.h"

#include "SarvuYdin/aikajana/rummut.h"
#include "SarvuYdin/malli/tahdinpituus.h"
#include "SarvuYdin/tests/tuki/kieli.h"

using namespace aikajanatesti;

// Checks the drum table in both directions. Each row's lookups must lead back to the row's own
// drum, so no two drums can share a gm value or a midi value.
TEST(Rummut, Taulukko)
{
    // The two numbers belong to separate numberings: gm is the General MIDI percussion number,
    // midi the pitch the drum is written at. The hi-hat is 42 in the first and 41 in the second,
    // so a number must go to its own lookup.
    struct Rivi {
        Rumpu rumpu;
        const char* nimi;
        int gm;
        int midi;
    } rivit[] = {
        {Rumpu::hihat, "Hi-hat", 42, 41},        {Rumpu::virveli, "Virveli", 38, 60},
        {Rumpu::bassorumpu, "Bassorumpu", 36, 55}, {Rumpu::crash, "Crash", 49, 38},
        {Rumpu::ride, "Ride", 51, 45},            {Rumpu::korkeaTomi, "Korkea tomi", 50, 64},
        {Rumpu::keskitomi, "Keskitomi", 47, 67},  {Rumpu::lattiatomi, "Lattiatomi", 43, 71},
    };
    // A drum added to Rumpu without a row here stops the test, since the loop below would
    // otherwise pass without looking at it.
    ASSERT_EQ(std::size(rivit), kaikki<Rumpu>().size());
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.nimi);
        EXPECT_EQ(r.rumpu.nimi(), QString::fromUtf8(r.nimi));
        EXPECT_EQ(r.rumpu.gmSävel(), r.gm);
        EXPECT_EQ(r.rumpu.korkeus().midi(), r.midi);
        // The written pitches are all natural notes, so a drum note needs no accidental.
        EXPECT_FALSE(r.rumpu.korkeus().etumerkki);
        // Each drum is found again from its own notes.
        EXPECT_EQ(Rumpu::gmSävelestä(r.gm), r.rumpu);
        EXPECT_EQ(Rumpu::sävelestä(r.midi), r.rumpu);
        EXPECT_EQ(raakaArvosta<Rumpu>(raakaArvo(r.rumpu)), r.rumpu);
        // A dotted eighth shows that both halves of the length reach the note, while the pitch
        // still comes from the drum and the lyric fields stay unset.
        const Sävel s = r.rumpu.sävel({Kesto::kahdeksasosa, true});
        EXPECT_EQ(midi(s), r.midi);
        EXPECT_EQ(s.kesto, Kesto::kahdeksasosa);
        EXPECT_TRUE(s.pisteellinen);
        EXPECT_FALSE(s.tavu);
        EXPECT_FALSE(s.tavuJatkuu);
    }
    // Raw values are case-sensitive: "hihat" is found, "Hihat" gives an empty result instead of
    // some default drum.
    EXPECT_EQ(raakaArvosta<Rumpu>(u"Hihat"), std::nullopt);
    // Names read after this line come in English, so the Finnish names of the table have to be
    // checked before it.
    Kielivalinta englanti(QStringLiteral("en"));
    EXPECT_EQ(Rumpu(Rumpu::virveli).nimi(), QStringLiteral("Snare drum"));
    EXPECT_EQ(Rumpu(Rumpu::lattiatomi).nimi(), QStringLiteral("Floor tom"));
}

// Several numbers lead to one drum here, while the table test covers just the number each drum has
// of its own.
TEST(Rummut, YleisMidistaJaSavelesta)
{
    // General MIDI percussion 34 … 60, as drum case names ("-" for none).
    const char* odotetut[] = {"-",          "bassorumpu", "bassorumpu", "virveli",    "virveli",  "virveli",
                              "virveli",    "lattiatomi", "hihat",      "lattiatomi", "hihat",    "keskitomi",
                              "hihat",      "keskitomi",  "korkeaTomi", "crash",      "korkeaTomi", "ride",
                              "crash",      "ride",       "-",          "crash",      "-",        "crash",
                              "-",          "ride",       "-"};
    // The index gm - 34 needs 27 entries in the list, one for each number from 34 to 60. Both ends
    // are "-", which pins the mapped range to 35 … 59, with gaps at 54, 56 and 58.
    for (int gm = 34; gm <= 60; ++gm) {
        SCOPED_TRACE(gm);
        const std::optional<Rumpu> r = Rumpu::gmSävelestä(gm);
        EXPECT_EQ(r ? raakaArvo(*r) : QStringLiteral("-"), QString::fromUtf8(odotetut[gm - 34]));
    }
    EXPECT_FALSE(Rumpu::gmSävelestä(-1));
    EXPECT_FALSE(Rumpu::gmSävelestä(1000));

    // A pitch in another octave or raised by a sharp still finds its drum: 53 is the hi-hat's 41
    // an octave up, and 54 is a semitone above that. G belongs to two drums and is told apart by
    // height: 43 and 56 give the bass drum, 68 and 79 the middle tom. Even -1 finds a drum,
    // because it is 71 lowered by six octaves.
    const std::pair<int, Rumpu> sävelet[] = {
        {43, Rumpu::bassorumpu}, {79, Rumpu::keskitomi}, {47, Rumpu::lattiatomi}, {48, Rumpu::virveli},
        {49, Rumpu::virveli},    {50, Rumpu::crash},     {51, Rumpu::crash},      {52, Rumpu::korkeaTomi},
        {53, Rumpu::hihat},      {54, Rumpu::hihat},     {56, Rumpu::bassorumpu}, {68, Rumpu::keskitomi},
        {57, Rumpu::ride},       {58, Rumpu::ride},      {-1, Rumpu::lattiatomi}, {0, Rumpu::virveli},
    };
    for (const auto& [midi, rumpu] : sävelet) {
        SCOPED_TRACE(midi);
        EXPECT_EQ(Rumpu::sävelestä(midi), rumpu);
    }
}

namespace {

// A drum track's bar as text: "x" for a beat the drum plays, "-" for a rest,
// each followed by its length as in muokkaustesti ("x4 -4").
std::string kuvio(Rumpu rumpu, Tahtilaji tahtilaji)
{
    std::string tulos;
    for (const Tapahtuma& e : rumpukuvio(rumpu, tahtilaji)) {
        if (!tulos.empty())
            tulos += ' ';
        tulos += e.onSävel() ? 'x' : '-';
        // The width is counted in quarter notes without the dot, so an eighth gives 4 / 0.5 = 8
        // and a half note 4 / 2 = 2. The dot is added separately below.
        tulos += std::to_string(int(4 / leveys(e.kesto())));
        if (e.pisteellinen())
            tulos += '.';
        // A rest has no note to check. A wrong pitch fails the calling test under its current
        // trace, though the text itself shows only the rhythm.
        if (const Sävel* s = e.sävel()) {
            EXPECT_EQ(midi(*s), rumpu.korkeus().midi());
        }
    }
    return tulos;
}

} // namespace

TEST(Rummut, KuvioTahtilajeittain)
{
    // The hi-hat fills the bar with eighths whatever the beat is. The other two share the beats so
    // that exactly one of them plays on each: with three beats the bass drum takes the first and
    // the snare the rest, otherwise they alternate from the bass drum. The beat follows the
    // signature, so 6/8 has two dotted quarters and 5/8 five eighths.
    struct Tapaus {
        Tahtilaji tahtilaji;
        std::string hihat, virveli, bassorumpu;
    } tapaukset[] = {
        {{4, 4}, "x8 x8 x8 x8 x8 x8 x8 x8", "-4 x4 -4 x4", "x4 -4 x4 -4"},
        {{3, 4}, "x8 x8 x8 x8 x8 x8", "-4 x4 x4", "x4 -4 -4"},
        {{6, 8}, "x8 x8 x8 x8 x8 x8", "-4. x4.", "x4. -4."},
        {{12, 8}, "x8 x8 x8 x8 x8 x8 x8 x8 x8 x8 x8 x8", "-4. x4. -4. x4.", "x4. -4. x4. -4."},
        {{9, 8}, "x8 x8 x8 x8 x8 x8 x8 x8 x8", "-4. x4. x4.", "x4. -4. -4."},
        {{5, 8}, "x8 x8 x8 x8 x8", "-8 x8 -8 x8 -8", "x8 -8 x8 -8 x8"},
        {{2, 2}, "x8 x8 x8 x8 x8 x8 x8 x8", "-2 x2", "x2 -2"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tahtilaji.nimi().toStdString());
        EXPECT_EQ(kuvio(Rumpu::hihat, t.tahtilaji), t.hihat);
        EXPECT_EQ(kuvio(Rumpu::virveli, t.tahtilaji), t.virveli);
        EXPECT_EQ(kuvio(Rumpu::bassorumpu, t.tahtilaji), t.bassorumpu);
    }
}

TEST(Rummut, RumpukomppiKappaleeseen)
{
    // A single-track song with a pick-up: the melody becomes track 0 and the
    // drums tracks 1 … 3, silent in the pick-up bar: a rest of its length,
    // so that no drum track is a bar short there.
    Kappale k = kappale({"g4", "c1", "d2 e2"}, Kappalelaji::sarvu, {3, 4}, 1);
    // Set before the groove is added, because the song's own instrument has to move along with the
    // melody to track 0.
    k.soitin = QStringLiteral("kitara");
    // The result is the index of the first track added, which is why the second call further down
    // gives 4.
    EXPECT_EQ(lisääRumpukomppi(k), 1);
    // The tracks are optional and are read through the pointer from here on, so the test has to
    // stop if they were not created.
    ASSERT_TRUE(k.raidat);
    ASSERT_EQ(k.raidat->size(), 4);
    EXPECT_EQ(k.raidanSoitin(0), Soitin::kitara);
    const QString nimet[] = {QStringLiteral("Hi-hat"), QStringLiteral("Virveli"), QStringLiteral("Bassorumpu")};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(k.raidat->at(r).nimi, nimet[r - 1]);
        EXPECT_EQ(k.raidat->at(r).soitin, QStringLiteral("rummut"));
        EXPECT_EQ(k.tahdit.at(0).tapahtumatRaidalla(r), muokkaustesti::tapahtumat("r4"));
        EXPECT_EQ(kestoselitys(k.vaihdettu(r), 0), std::nullopt);
        // Bars 1 and 2 are full 3/4 bars and hold the whole pattern, unlike bar 0.
        for (int b = 1; b < 3; ++b)
            EXPECT_EQ(k.tahdit.at(b).tapahtumatRaidalla(r), rumpukuvio(nimet[r - 1] == QStringLiteral("Hi-hat")
                                                                           ? Rumpu::hihat
                                                                           : r == 2 ? Rumpu::virveli
                                                                                    : Rumpu::bassorumpu,
                                                                       k.tahtilaji));
    }
    EXPECT_EQ(k.tahdit.at(1).tapahtumat, muokkaustesti::tapahtumat("c1"));

    // The drums sound on the timeline with the drum instrument.
    const Aikajana a = minuutissa60(k);
    int rumpuja = 0;
    for (const Aikajana::Soiva& s : a.sävelet)
        rumpuja += s.soitin == Soitin::rummut;
    // Each of the two full bars has six hi-hat, two snare and one bass drum strike, 18 in all. The
    // pick-up bar adds none, and the melody is not counted because it plays with the guitar.
    EXPECT_EQ(rumpuja, 2 * (6 + 2 + 1));

    // A second groove adds three more tracks after the first.
    EXPECT_EQ(lisääRumpukomppi(k), 4);

    // A chord sheet gets nothing.
    Kappale lehti = kappale({"r1"}, Kappalelaji::sointulehti);
    // The copy lets the test show that a refused call leaves the song exactly as it was.
    const Kappale ennen = lehti;
    EXPECT_EQ(lisääRumpukomppi(lehti), std::nullopt);
    EXPECT_EQ(lehti, ennen);
}
