/*
 * Tests pitches and their spelling first, then the transposing of whole songs built on them. Notes
 * are compared as short texts made by the helpers below, and chords by their names. A shift moves
 * the melody, the extra tracks, the chords and the key together, choosing sharps or flats from the
 * new key, and is refused as a whole if a note would leave the range of MIDI 36 to 95. Drum tracks
 * stay where they are.
 */
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/transponointi.h"

#include <gtest/gtest.h>

namespace {

constexpr auto ylennys = Etumerkki::ylennys;
constexpr auto alennus = Etumerkki::alennus;
constexpr auto duuri = Sävellaji::Laatu::duuri;
constexpr auto molli = Sävellaji::Laatu::molli;

Sävel sävel(Sävelnimi nimi, Oktaavi oktaavi, std::optional<Etumerkki> etumerkki = std::nullopt)
{
    Sävel s;
    s.sävelnimi = nimi;
    s.oktaavi = oktaavi;
    s.etumerkki = etumerkki;
    return s;
}

// The symbol must be one that sointuMerkistä can read, as its result is dereferenced without a
// check.
Tahdinsointu sointu(const char* merkki, double isku = 0)
{
    return Tahdinsointu{isku, *sointuMerkistä(QString::fromUtf8(merkki)), std::nullopt, std::nullopt};
}

// Writes a pitch as note letter, accidental and octave number, or "-" for none. The letter h is B
// natural, so B flat reads "hb" here, though chord names write it "Bb".
QString korkeusteksti(const std::optional<Korkeus>& k)
{
    if (!k)
        return QStringLiteral("-");
    QString t = raakaArvo(k->sävelnimi);
    if (k->etumerkki)
        t += *k->etumerkki == ylennys ? u'#' : u'b';
    // The number counts from iso as 0, so yksiviivainen is 2 and MIDI 60 reads "c2".
    return t + QString::number(numero(k->oktaavi));
}

// Rests are kept as "r", so that a comparison also shows that no event was lost or moved.
QStringList sävelet(const QList<Tapahtuma>& tapahtumat)
{
    QStringList t;
    for (const Tapahtuma& tapahtuma : tapahtumat)
        t.append(tapahtuma.sävel() ? korkeusteksti(korkeus(*tapahtuma.sävel())) : QStringLiteral("r"));
    return t;
}

} // namespace

TEST(Korkeus, MidinumeroJaKirjoitusasu)
{
    EXPECT_EQ(Korkeus({Sävelnimi::c, Oktaavi::yksiviivainen, {}}).midi(), 60);
    // Accidentals may carry a written pitch just past the range: 36 - 1 = 35 here, and 95 + 1 = 96
    // for the sharpened h below. The number is computed without clamping.
    EXPECT_EQ(Korkeus({Sävelnimi::c, Oktaavi::iso, alennus}).midi(), 35);
    EXPECT_EQ(Korkeus({Sävelnimi::h, Oktaavi::kolmiviivainen, ylennys}).midi(), 96);
    EXPECT_EQ(midi(sävel(Sävelnimi::a, Oktaavi::pieni)), 57);
    EXPECT_EQ(pohjaMidi(Oktaavi::kaksiviivainen), 72);

    struct Tapaus {
        int midi;
        const char* ylös;
        const char* alas;
    };
    // The spelling matters only for the black keys. Both ends are tried from each side: 36 and 95
    // give a pitch, 35 and 96 give none.
    const Tapaus tapaukset[] = {
        {60, "c2", "c2"}, {61, "c#2", "db2"}, {94, "a#4", "hb4"}, {95, "h4", "h4"},
        {36, "c0", "c0"}, {37, "c#0", "db0"}, {59, "h1", "h1"}, {66, "f#2", "gb2"},
        {64, "e2", "e2"}, {65, "f2", "f2"}, {35, "-", "-"}, {96, "-", "-"}, {-1000, "-", "-"},
    };
    for (const Tapaus& t : tapaukset) {
        EXPECT_EQ(korkeusteksti(Korkeus::midistä(t.midi, Kirjoitusasu::ylennys)), QString::fromUtf8(t.ylös)) << t.midi;
        EXPECT_EQ(korkeusteksti(Korkeus::midistä(t.midi, Kirjoitusasu::alennus)), QString::fromUtf8(t.alas)) << t.midi;
    }
    // This note is MIDI 93, so 1 up is 94 and 3 up is 96, one past the top. The huge shift checks
    // that the sum is not narrowed into the range by accident.
    const Korkeus a{Sävelnimi::a, Oktaavi::kolmiviivainen, {}};
    EXPECT_EQ(korkeusteksti(a.transponoitu(1, Kirjoitusasu::alennus)), QStringLiteral("hb4"));
    EXPECT_EQ(korkeusteksti(a.transponoitu(3, Kirjoitusasu::alennus)), QStringLiteral("-"));
    EXPECT_EQ(korkeusteksti(a.transponoitu(-1'000'000'000'000LL, Kirjoitusasu::alennus)), QStringLiteral("-"));
}

TEST(Korkeus, KirjoittaminenPitaaKestonJaTavun)
{
    Sävel s = sävel(Sävelnimi::c, Oktaavi::pieni);
    s.kesto = Kesto::puoli;
    s.pisteellinen = true;
    s.tavu = QStringLiteral("la");
    s.tavuJatkuu = true;
    // Only the letter, octave and accidental may change; length, dot and syllable belong to the
    // note and stay.
    asetaKorkeus(s, Korkeus{Sävelnimi::f, Oktaavi::kolmiviivainen, ylennys});
    EXPECT_EQ(korkeus(s), (Korkeus{Sävelnimi::f, Oktaavi::kolmiviivainen, ylennys}));
    EXPECT_EQ(s.kesto, Kesto::puoli);
    EXPECT_TRUE(s.pisteellinen);
    EXPECT_EQ(s.tavu, QStringLiteral("la"));
    EXPECT_TRUE(s.tavuJatkuu);
}

TEST(Korkeus, SavellajinKirjoitusasu)
{
    // Roots of major keys, and the same roots as minor keys.
    const Kirjoitusasu Y = Kirjoitusasu::ylennys, A = Kirjoitusasu::alennus;
    // Indexed by pitch class from c = 0. Index 6 is sharp in both tables, so F# is preferred to
    // Gb, while index 1 differs: Db major but C# minor.
    const Kirjoitusasu duurit[12] = {Y, A, Y, A, Y, A, Y, Y, A, Y, A, Y};
    const Kirjoitusasu mollit[12] = {A, Y, A, Y, Y, A, Y, A, Y, Y, A, Y};
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(suositeltuSuunta(60 + p, duuri), duurit[p]) << p;
        EXPECT_EQ(suositeltuSuunta(48 + p, molli), mollit[p]) << p;
        // Negative numbers must fold to the same pitch class: -119 stands for 1, where a plain C++
        // remainder would give -11.
        EXPECT_EQ(suositeltuSuunta(-120 + p, duuri), duurit[p]) << p;
    }
    // A root written with an accidental keeps it, whatever the set says.
    EXPECT_EQ(kirjoitusasu(Sävellaji{Sävelnimi::g, alennus, duuri}), A);
    EXPECT_EQ(kirjoitusasu(Sävellaji{Sävelnimi::d, ylennys, molli}), Y);
    // Natural roots say nothing themselves, so the tables decide: f is index 5 in major and d is
    // index 2 in minor, both flat.
    EXPECT_EQ(kirjoitusasu(Sävellaji{Sävelnimi::f, {}, duuri}), A);
    EXPECT_EQ(kirjoitusasu(Sävellaji{Sävelnimi::d, {}, molli}), A);

    // The raised leading tone in minor keys.
    const Sävellaji dMolli{Sävelnimi::d, {}, molli};
    // The leading tone is one semitone below the root: 61 is c# under d, although the key
    // otherwise writes flats, as 70 shows. The octave does not matter, so 37 is sharp too.
    EXPECT_EQ(kirjoitusasuMidille(dMolli, 61), Y);
    EXPECT_EQ(kirjoitusasuMidille(dMolli, 70), A);
    EXPECT_EQ(kirjoitusasuMidille(dMolli, 37), Y);
    const Sävellaji esMolli{Sävelnimi::e, alennus, molli};
    // The leading tone of e flat minor is a white key, so asking for a sharp still gives a plain
    // d.
    EXPECT_EQ(korkeusteksti(Korkeus::midistä(62, kirjoitusasuMidille(esMolli, 62))), QStringLiteral("d2"));
    const Sävellaji gMolli{Sävelnimi::g, {}, molli};
    EXPECT_EQ(korkeusteksti(Korkeus::midistä(66, kirjoitusasuMidille(gMolli, 66))), QStringLiteral("f#2"));
    EXPECT_EQ(korkeusteksti(Korkeus::midistä(63, kirjoitusasuMidille(gMolli, 63))), QStringLiteral("eb2"));
    // Not in major.
    const Sävellaji fDuuri{Sävelnimi::f, {}, duuri};
    // 76 is e, a semitone below f, yet a major key makes no exception for it.
    EXPECT_EQ(kirjoitusasuMidille(fDuuri, 64 + 12), kirjoitusasu(fDuuri));
    EXPECT_EQ(korkeusteksti(Korkeus::midistä(64 - 1, kirjoitusasuMidille(fDuuri, 63))), QStringLiteral("eb2"));
}

TEST(Transponointi, UusiSavellajiIlmanKohdetta)
{
    struct Tapaus {
        Sävellaji vanha;
        int siirto;
        Sävellaji uusi;
    };
    // The new root is found modulo 12 and spelled by the tables: 25 leaves 1 and -35 also leaves
    // 1, both giving D flat. For -2,000,000,001 the remainder is 3, giving E flat.
    const Tapaus tapaukset[] = {
        {{Sävelnimi::c, {}, duuri}, 1, {Sävelnimi::d, alennus, duuri}},
        {{Sävelnimi::c, {}, duuri}, 6, {Sävelnimi::f, ylennys, duuri}},
        {{Sävelnimi::a, {}, molli}, 1, {Sävelnimi::h, alennus, molli}},
        {{Sävelnimi::a, {}, molli}, 6, {Sävelnimi::d, ylennys, molli}},
        {{Sävelnimi::a, {}, molli}, 11, {Sävelnimi::g, ylennys, molli}},
        {{Sävelnimi::e, alennus, duuri}, -1, {Sävelnimi::d, {}, duuri}},
        {{Sävelnimi::c, {}, duuri}, 25, {Sävelnimi::d, alennus, duuri}},
        {{Sävelnimi::c, {}, duuri}, -35, {Sävelnimi::d, alennus, duuri}},
        // Beyond the range the root moves by n mod 12 only.
        {{Sävelnimi::c, {}, duuri}, 40, {Sävelnimi::e, {}, duuri}},
        {{Sävelnimi::c, {}, duuri}, -2'000'000'001, {Sävelnimi::e, alennus, duuri}},
    };
    for (const Tapaus& t : tapaukset) {
        // A song without bars has no notes to push out of range, so even the largest shifts are
        // accepted.
        Kappale k;
        k.sävellaji = t.vanha;
        EXPECT_EQ(transponoitu(k, t.siirto).sävellaji, t.uusi) << t.siirto;
    }
}

TEST(Transponointi, RaidatSoinnutJaBasso)
{
    Kappale k;
    k.sävellaji = Sävellaji{Sävelnimi::a, {}, molli};
    // The first track is the melody in tapahtumat, so three tracks call for two lists in
    // lisäraidat. The first bar has one and the second has none, to see how gaps are treated.
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia")}, {QStringLiteral("Basso")}, {QStringLiteral("Kello")}};
    Tahti t1;
    t1.tapahtumat = {sävel(Sävelnimi::a, Oktaavi::yksiviivainen), Tauko{Kesto::puoli, false, QStringLiteral("la"), false},
                     sävel(Sävelnimi::g, Oktaavi::yksiviivainen, ylennys)};
    t1.tapahtumat[0].sävel()->tavu = QStringLiteral("tä");
    t1.lisäraidat = QList<QList<Tapahtuma>>{{sävel(Sävelnimi::e, Oktaavi::iso)}};
    t1.soinnut = {sointu("Am7"), sointu("E7/G#", 2)};
    t1.soinnut[1].osuus = 0.5;
    Tahti t2; // no extra lists at all
    t2.tapahtumat = {sävel(Sävelnimi::c, Oktaavi::kaksiviivainen)};
    t2.soinnut = {sointu("Dsus4/A"), sointu("C6/9"), Tahdinsointu{3, eiSointua(), std::nullopt, std::nullopt}};
    k.tahdit = {t1, t2};

    // A minor moves to B flat minor, which writes flats.
    const Kappale tulos = transponoitu(k, 1);
    EXPECT_EQ(tulos.sävellaji, (Sävellaji{Sävelnimi::h, alennus, molli}));
    const Tahti& u1 = tulos.tahdit[0];
    EXPECT_EQ(sävelet(u1.tapahtumat), (QStringList{"hb2", "r", "a2"}));
    EXPECT_EQ(u1.tapahtumat[0].tavu(), QStringLiteral("tä"));
    // The whole rest is compared, including the syllable it carries.
    EXPECT_EQ(u1.tapahtumat[1], k.tahdit[0].tapahtumat[1]);
    ASSERT_TRUE(u1.lisäraidat.has_value());
    // Missing lists are filled in with empty ones up to the number of extra tracks, here and in
    // the second bar.
    ASSERT_EQ(u1.lisäraidat->size(), 2);
    EXPECT_EQ(sävelet(u1.lisäraidat->at(0)), (QStringList{"f0"}));
    EXPECT_TRUE(u1.lisäraidat->at(1).isEmpty());
    EXPECT_EQ(u1.soinnut[0].sointu.nimi, QStringLiteral("Bbm7"));
    EXPECT_EQ(u1.soinnut[0].sointu.laatu, Sointulaatu::molliSeiska);
    // The leading tone of h♭ minor (a) is written sharp: g♯ + 1 = a, e + 1 = f.
    EXPECT_EQ(u1.soinnut[1].sointu.nimi, QStringLiteral("F7/A"));
    EXPECT_EQ(u1.soinnut[1].isku, 2);
    EXPECT_EQ(u1.soinnut[1].osuus, 0.5);

    const Tahti& u2 = tulos.tahdit[1];
    EXPECT_EQ(sävelet(u2.tapahtumat), (QStringList{"db3"}));
    ASSERT_TRUE(u2.lisäraidat.has_value());
    EXPECT_EQ(u2.lisäraidat->size(), 2);
    // Quality muu does not say what the chord is, so the suffix "sus4" has to come from the old
    // name, between the root and the bass.
    EXPECT_EQ(u2.soinnut[0].sointu.nimi, QStringLiteral("Ebsus4/Bb"));
    EXPECT_EQ(u2.soinnut[0].sointu.laatu, Sointulaatu::muu);
    // The "/9" is part of the suffix and not a bass note, so only the root moves.
    EXPECT_EQ(u2.soinnut[1].sointu.nimi, QStringLiteral("Db6/9"));
    // No chord stays no chord.
    EXPECT_EQ(u2.soinnut[2].sointu, eiSointua());

    // Everything else is the input's.
    Kappale vertailu = tulos;
    // With the key and bars put back, equality covers all the other compared fields, the track
    // list among them.
    vertailu.sävellaji = k.sävellaji;
    vertailu.tahdit = k.tahdit;
    EXPECT_EQ(vertailu, k);
}

TEST(Transponointi, KohdesavellajiJaSointujenKirjoitusasu)
{
    Kappale k;
    Tahti t;
    t.soinnut = {sointu("C/E"), sointu("G7"), sointu("CM7"), sointu("Fmaj7/A")};
    // An altered note moves like a root: B flat is 10, and 10 + 2 wraps to 0, which is c.
    t.soinnut[0].sointu.poikkeussävelet = {{Sävelnimi::h, alennus}};
    k.tahdit = {t};

    const Kappale d = transponoitu(k, 2);
    EXPECT_EQ(d.sävellaji, (Sävellaji{Sävelnimi::d, {}, duuri}));
    EXPECT_EQ(d.tahdit[0].soinnut[0].sointu.nimi, QStringLiteral("D/F#"));
    EXPECT_EQ(d.tahdit[0].soinnut[0].sointu.basso, (Poikkeussävel{Sävelnimi::f, ylennys}));
    EXPECT_EQ(d.tahdit[0].soinnut[0].sointu.poikkeussävelet, (QList<Poikkeussävel>{{Sävelnimi::c, {}}}));
    EXPECT_EQ(d.tahdit[0].soinnut[1].sointu.nimi, QStringLiteral("A7"));
    // The capital M has to survive, since "m7" would name a minor chord.
    EXPECT_EQ(d.tahdit[0].soinnut[2].sointu.nimi, QStringLiteral("DM7"));
    EXPECT_EQ(d.tahdit[0].soinnut[3].sointu.nimi, QStringLiteral("Gmaj7/H"));

    // A target key decides the spelling: e♭ major writes flats.
    const Kappale es = transponoitu(k, 3, Sävellaji{Sävelnimi::e, alennus, duuri});
    EXPECT_EQ(es.sävellaji, (Sävellaji{Sävelnimi::e, alennus, duuri}));
    EXPECT_EQ(es.tahdit[0].soinnut[0].sointu.nimi, QStringLiteral("Eb/G"));
    EXPECT_EQ(es.tahdit[0].soinnut[1].sointu.nimi, QStringLiteral("Bb7"));
    // Root and bass move separately: F + 3 is A flat and A + 3 is C.
    EXPECT_EQ(es.tahdit[0].soinnut[3].sointu.nimi, QStringLiteral("Abmaj7/C"));

    // A chord with quality muu whose name lost its root keeps no suffix.
    Kappale outo = k;
    outo.tahdit[0].soinnut = {sointu("Gsus4")};
    // "?" does not begin with the chord's root, so there is no suffix to cut out and the moved
    // root G + 2 = A stands alone.
    outo.tahdit[0].soinnut[0].sointu.nimi = QStringLiteral("?");
    EXPECT_EQ(transponoitu(outo, 2).tahdit[0].soinnut[0].sointu.nimi, QStringLiteral("A"));
}

TEST(Transponointi, RajanYlittavaSiirtoHylataanMuuttamatta)
{
    Kappale k;
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia")}, {QStringLiteral("Basso")}};
    Tahti t;
    // The melody is at 72 and the bass at 95, so the bass limits moves up and the melody moves
    // down: 72 - 36 = 36 just fits, and one step more does not.
    t.tapahtumat = {sävel(Sävelnimi::c, Oktaavi::kaksiviivainen)};
    t.lisäraidat = QList<QList<Tapahtuma>>{{sävel(Sävelnimi::h, Oktaavi::kolmiviivainen)}};
    t.soinnut = {sointu("C")};
    k.tahdit = {t};
    const Kappale alkuperäinen = k;

    EXPECT_TRUE(onAlassa(k));
    EXPECT_FALSE(mahtuuTransponointi(k, 1));
    EXPECT_TRUE(mahtuuTransponointi(k, -36));
    EXPECT_FALSE(mahtuuTransponointi(k, -37));
    try {
        (void)transponoitu(k, 1);
        // Reached only if nothing was thrown, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "the shift should be refused";
    } catch (const Transponointivirhe& virhe) {
        EXPECT_EQ(virhe.puolisävelaskelta, 1);
        EXPECT_EQ(virhe, Transponointivirhe(1));
    }
    EXPECT_EQ(k, alkuperäinen);
    // The largest int must be refused as well, and not wrap round when added to a note.
    EXPECT_THROW((void)transponoitu(k, 2'147'483'647), Transponointivirhe);
    EXPECT_NO_THROW((void)transponoitu(k, -1));

    // Lists beyond the track list are not the song's tracks.
    Kappale yksi = k;
    // Without a track list the extra list belongs to no track: its top note no longer blocks the
    // shift, and the list is copied unmoved.
    yksi.raidat.reset();
    EXPECT_TRUE(mahtuuTransponointi(yksi, 1));
    const Kappale siirretty = transponoitu(yksi, 1);
    EXPECT_EQ(siirretty.tahdit[0].lisäraidat, k.tahdit[0].lisäraidat);
    EXPECT_EQ(sävelet(siirretty.tahdit[0].tapahtumat), (QStringList{"db3"}));
}

TEST(Transponointi, NollasiirtoVaihtaaVainSavellajin)
{
    Kappale k;
    Tahti t;
    // MIDI 35 lies outside the range, yet a shift of zero is accepted below, and the bars come
    // back exactly as written, not respelled for the new key.
    t.tapahtumat = {sävel(Sävelnimi::c, Oktaavi::iso, alennus)}; // below the range
    t.soinnut = {sointu("Am")};
    k.tahdit = {t};
    EXPECT_FALSE(onAlassa(k));
    const Sävellaji g{Sävelnimi::g, {}, duuri};
    const Kappale tulos = transponoitu(k, 0, g);
    EXPECT_EQ(tulos.sävellaji, g);
    EXPECT_EQ(tulos.tahdit, k.tahdit);
    EXPECT_EQ(transponoitu(k, 0), k);
}

TEST(Transponointi, SavelitonKappaleSiirtyySavelluokkina)
{
    Kappale k;
    k.laji = Kappalelaji::sointulehti;
    Tahti t;
    t.tapahtumat = {Tauko{Kesto::koko, false, QStringLiteral("sa"), false}};
    t.soinnut = {sointu("H7/F#"), sointu("Bbm")};
    k.tahdit = {t};
    // Rests have no pitch, so no shift is too large for this song.
    EXPECT_TRUE(mahtuuTransponointi(k, 1000000));
    // 25 leaves 1 modulo 12: H wraps to C, F# becomes G and Bb becomes H. A shift of -11 has the
    // same effect, and 1200, a hundred octaves, gives the old names back.
    const Kappale tulos = transponoitu(k, 25);
    EXPECT_EQ(tulos.sävellaji, (Sävellaji{Sävelnimi::d, alennus, duuri}));
    EXPECT_EQ(tulos.tahdit[0].soinnut[0].sointu.nimi, QStringLiteral("C7/G"));
    EXPECT_EQ(tulos.tahdit[0].soinnut[1].sointu.nimi, QStringLiteral("Hm"));
    EXPECT_EQ(tulos.tahdit[0].tapahtumat, k.tahdit[0].tapahtumat);
    EXPECT_EQ(transponoitu(k, -11).tahdit[0].soinnut[1].sointu.nimi, QStringLiteral("Hm"));
    EXPECT_EQ(transponoitu(k, 1200).tahdit[0].soinnut[0].sointu.nimi, QStringLiteral("H7/F#"));
}

TEST(Transponointi, RumpuraidatPysyvatPaikallaan)
{
    // A drum track's notes are its drums: they neither move nor stop the
    // melody from moving, even at the edge of the range.
    Kappale k;
    // The second value is the track's instrument, and "rummut" is what marks it as drums.
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia")}, {QStringLiteral("Virveli"), QStringLiteral("rummut")}};
    Tahti t;
    t.tapahtumat = {sävel(Sävelnimi::c, Oktaavi::yksiviivainen)};
    t.lisäraidat = QList<QList<Tapahtuma>>{{sävel(Sävelnimi::c, Oktaavi::iso), sävel(Sävelnimi::f, Oktaavi::iso)}};
    k.tahdit = {t};

    // The drum at 36 would fall to 33 if it counted; only the melody is checked, and 60 - 3 = 57
    // is a1.
    EXPECT_TRUE(mahtuuTransponointi(k, -3));
    const Kappale tulos = transponoitu(k, -3);
    EXPECT_EQ(sävelet(tulos.tahdit[0].tapahtumat), (QStringList{"a1"}));
    EXPECT_EQ(tulos.tahdit[0].lisäraidat->at(0), k.tahdit[0].lisäraidat->at(0));

    // A single-track song played on drums keeps its notes too.
    Kappale rummut;
    // With no track list, the song's own instrument decides for the melody.
    rummut.soitin = QStringLiteral("rummut");
    rummut.tahdit = {t};
    EXPECT_EQ(transponoitu(rummut, 2).tahdit, rummut.tahdit);
}
