/*
 * Checks the defaults for a new song (metre, key and tempo) and the key arithmetic: reading and
 * writing key texts, shifting a key, measuring the way between two keys and moving a whole song.
 * Stored values that cannot be used give way to 4/4, C major and 100 without disturbing the usable
 * ones beside them. The song tests build a one-bar melody from MIDI numbers, transpose it and read
 * the pitches back with midit. A move that would push a note out of range ends in
 * Transponointivirhe.
 */
#include "SarvuYdin/malli/kappaleoletukset.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/malli/savellajinvaihto.h"
#include "SarvuYdin/malli/savellajiteksti.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/transponointi.h"
#include "SarvuYdin/tests/malli/melodiatesti.h"

#include <gtest/gtest.h>

#include <QSet>
#include <climits>
#include <cmath>
#include <limits>

using namespace melodiatesti;
using namespace sanatesti;

namespace {

constexpr auto ylennys = Etumerkki::ylennys;
constexpr auto alennus = Etumerkki::alennus;
constexpr auto duuri = Sävellaji::Laatu::duuri;
constexpr auto molli = Sävellaji::Laatu::molli;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double ääretön = std::numeric_limits<double>::infinity();

// Reads the melody's events in order and skips rests; extra tracks are not visited.
QList<int> midit(const Kappale& k)
{
    QList<int> tulos;
    for (const Tahti& t : k.tahdit)
        for (const Tapahtuma& e : t.tapahtumat)
            if (e.sävel())
                tulos.append(midi(*e.sävel()));
    return tulos;
}

} // namespace

TEST(Kappaleoletukset, TehdasarvotJaTempo)
{
    const Kappaleoletukset tehdas = Kappaleoletukset::tehdas();
    EXPECT_EQ(tehdas.tahtilaji, (Tahtilaji{4, 4}));
    EXPECT_EQ(tehdas.sävellaji, avain(Sävelnimi::c, std::nullopt, duuri));
    EXPECT_EQ(tehdas.tempo, 100);
    EXPECT_EQ(Kappaleoletukset::tallennetuista({}, {}, {}), tehdas);

    // Stored tempo → tempo used; every way in clamps alike.
    const std::pair<std::optional<double>, double> tapaukset[] = {
        {20, 40},   {250, 200}, {NaN, 100}, {ääretön, 100}, {-ääretön, 100}, {std::nullopt, 100},
        {40, 40},   {200, 200}, {123.5, 123.5}, {-5, 40}, {1e300, 200}};
    // The limits are 40 and 200, but a value that is not finite is replaced by 100 and not
    // clamped: infinity gives 100, whereas 1e300 gives 200.
    for (const auto& [tallennettu, odotettu] : tapaukset) {
        EXPECT_EQ(Kappaleoletukset::tallennetuista({}, {}, tallennettu).tempo, odotettu) << tallennettu.value_or(-1);
        // A missing tempo is left out here because the constructor takes a plain number, and a
        // song without a tempo would use the given 60, not 100.
        if (tallennettu) {
            EXPECT_EQ(Kappaleoletukset({3, 4}, {}, *tallennettu).tempo, odotettu);
            Kappale k;
            k.tempo = tallennettu;
            EXPECT_EQ(Kappaleoletukset::kappaleesta(k, 60).tempo, odotettu);
        }
    }
    // A song without a tempo of its own takes the given one, clamped too.
    Kappale k;
    k.tahtilaji = {6, 8};
    k.sävellaji = avain(Sävelnimi::f, ylennys, molli);
    EXPECT_EQ(Kappaleoletukset::kappaleesta(k, 72), Kappaleoletukset({6, 8}, k.sävellaji, 72));
    EXPECT_EQ(Kappaleoletukset::kappaleesta(k, 10).tempo, 40);
    EXPECT_EQ(Kappaleoletukset::kappaleesta(k, NaN).tempo, 100);
}

TEST(Kappaleoletukset, TallennetutTekstitJaVaraarvot)
{
    // A default-constructed key is C major, the same as the factory key.
    const Sävellaji cDuuri{};
    struct Tapaus {
        std::optional<QString> tahtilaji;
        std::optional<QString> sävellaji;
        Tahtilaji odotettuTahtilaji;
        Sävellaji odotettuSävellaji;
    };
    const Tapaus tapaukset[] = {
        {u"3/4"_qs, u"cis-molli"_qs, {3, 4}, avain(Sävelnimi::c, ylennys, molli)},
        {u"6/8"_qs, u"hes-duuri"_qs, {6, 8}, avain(Sävelnimi::h, alennus, duuri)},
        {u"12/8"_qs, u"d--molli"_qs, {12, 8}, avain(Sävelnimi::d, std::nullopt, molli)},
        {u"3/5"_qs, u"C-duuri"_qs, {4, 4}, cDuuri},
        {u"0/4"_qs, u"c-Duuri"_qs, {4, 4}, cDuuri},
        {u"neljä"_qs, u"c duuri"_qs, {4, 4}, cDuuri},
        {u""_qs, u"b-duuri"_qs, {4, 4}, cDuuri},
        {std::nullopt, u"d-molli-x"_qs, {4, 4}, cDuuri},
        {u"2/2"_qs, std::nullopt, {2, 2}, cDuuri},
    };
    // The stored tempo 90 differs from the factory's 100, so a fallback in metre or key that also
    // reset the tempo would be noticed.
    for (const Tapaus& t : tapaukset) {
        const Kappaleoletukset o = Kappaleoletukset::tallennetuista(t.tahtilaji, t.sävellaji, 90);
        EXPECT_EQ(o, Kappaleoletukset(t.odotettuTahtilaji, t.odotettuSävellaji, 90))
            << t.tahtilaji.value_or(u"-"_qs).toStdString() << " " << t.sävellaji.value_or(u"-"_qs).toStdString();
    }
}

TEST(Savellaji, TekstinLukeminen)
{
    // The text is split at hyphens, empty pieces are dropped and exactly two must remain.
    // "-g-duuri-" leaves "g" and "duuri" and is read; "d-molli-x" leaves three pieces and "-duuri"
    // one, so both are refused. Flats are spelled in full as "ees" and "aes", and B flat is "hes",
    // so "b" alone is no key.
    const std::pair<const char*, std::optional<Sävellaji>> tapaukset[] = {
        {"c-duuri", avain(Sävelnimi::c, std::nullopt, duuri)},
        {"fis-molli", avain(Sävelnimi::f, ylennys, molli)},
        {"ees-molli", avain(Sävelnimi::e, alennus, molli)},
        {"aes-duuri", avain(Sävelnimi::a, alennus, duuri)},
        {"hes-duuri", avain(Sävelnimi::h, alennus, duuri)},
        // Representable though not selectable.
        {"ces-duuri", avain(Sävelnimi::c, alennus, duuri)},
        {"his-molli", avain(Sävelnimi::h, ylennys, molli)},
        // Empty pieces are dropped, whatever their place.
        {"d--molli", avain(Sävelnimi::d, std::nullopt, molli)},
        {"-g-duuri-", avain(Sävelnimi::g, std::nullopt, duuri)},
        {"d-molli-x", std::nullopt},
        {"C-duuri", std::nullopt},
        {"c-Duuri", std::nullopt},
        {"c duuri", std::nullopt},
        {" c-duuri", std::nullopt},
        {"c-duuri ", std::nullopt},
        {"b-duuri", std::nullopt},
        {"cisis-duuri", std::nullopt},
        {"ci-duuri", std::nullopt},
        {"c-mollí", std::nullopt},
        {"c\u0301-duuri", std::nullopt}, // c with a combining acute
        {"-duuri", std::nullopt},
        {"cis", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [teksti, odotettu] : tapaukset)
        EXPECT_EQ(sävellajiTekstistä(QString::fromUtf8(teksti)), odotettu) << teksti;
}

TEST(Savellaji, ValittavatTekstitJaNimet)
{
    // The order matters: majors first, then minors, both rising by semitones from c. Each key is
    // spelled in one way only, for example des-duuri but cis-molli.
    const QStringList tekstit{
        "c-duuri", "des-duuri", "d-duuri", "ees-duuri", "e-duuri", "f-duuri", "fis-duuri", "g-duuri",
        "aes-duuri", "a-duuri", "hes-duuri", "h-duuri", "c-molli", "cis-molli", "d-molli", "ees-molli",
        "e-molli", "f-molli", "fis-molli", "g-molli", "gis-molli", "a-molli", "hes-molli", "h-molli"};
    const QStringList nimet{"C",  "Db",  "D",  "Eb",  "E",  "F",  "F#",  "G",  "Ab",  "A",  "Bb",  "H",
                            "Cm", "C#m", "Dm", "Ebm", "Em", "Fm", "F#m", "Gm", "G#m", "Am", "Bbm", "Hm"};
    QStringList luetutTekstit, luetutNimet;
    // Twelve different pitch classes in a mode mean that every tonic occurs there, and with twelve
    // keys listed per mode none occurs twice under another spelling.
    QSet<int> duuriluokat, molliluokat;
    for (const Sävellaji& s : valittavatSävellajit()) {
        luetutTekstit.append(teksti(s));
        luetutNimet.append(nimi(s));
        EXPECT_EQ(sävellajiTekstistä(teksti(s)), s) << teksti(s).toStdString();
        (s.laatu == duuri ? duuriluokat : molliluokat).insert(sävelluokka(s));
    }
    EXPECT_EQ(luetutTekstit, tekstit);
    EXPECT_EQ(luetutNimet, nimet);
    EXPECT_EQ(duuriluokat.size(), 12);
    EXPECT_EQ(molliluokat.size(), 12);

    // The letter H is kept for the natural note; with an accidental the name uses B, as in "Bb"
    // and "B#m".
    EXPECT_EQ(nimi(avain(Sävelnimi::h, ylennys, molli)), u"B#m"_qs);
}

TEST(Savellaji, SiirtoJaValimatka)
{
    // Pitch classes wrap at the octave in both directions: 11 + 1 = 12 becomes 0, which is c, and
    // 0 - 1 becomes 11, which is h. The remainder of a negative number is negative in C++, so the
    // downward case needs its own care.
    EXPECT_EQ(transponoitu(avain(Sävelnimi::h, std::nullopt, duuri), 1), avain(Sävelnimi::c, std::nullopt, duuri));
    EXPECT_EQ(transponoitu(avain(Sävelnimi::c, std::nullopt, molli), -1), avain(Sävelnimi::h, std::nullopt, molli));
    // Spelled as the selectable keys are, even without a move.
    EXPECT_EQ(transponoitu(avain(Sävelnimi::g, alennus, duuri), 0), avain(Sävelnimi::f, ylennys, duuri));
    EXPECT_EQ(transponoitu(avain(Sävelnimi::a, ylennys, molli), 0), avain(Sävelnimi::h, alennus, molli));
    // 12 and -120 are whole octaves. Going 5 up and 5 down returns the very same key because a
    // selectable pitch class has one spelling in its mode.
    for (const Sävellaji& s : valittavatSävellajit()) {
        EXPECT_EQ(transponoitu(s, 12), s) << teksti(s).toStdString();
        EXPECT_EQ(transponoitu(s, -120), s) << teksti(s).toStdString();
        EXPECT_EQ(transponoitu(transponoitu(s, 5), -5), s) << teksti(s).toStdString();
    }
    // Shifts of any size: LLONG_MAX ≡ 7 and LLONG_MIN ≡ 4 (mod 12).
    const Sävellaji c{};
    // Adding a tonic to a shift this large before reducing it modulo 12 could overflow, so the
    // order of those steps matters.
    EXPECT_EQ(transponoitu(c, LLONG_MAX), avain(Sävelnimi::g, std::nullopt, duuri));
    EXPECT_EQ(transponoitu(c, LLONG_MIN), avain(Sävelnimi::e, std::nullopt, duuri));

    // The shorter way is chosen, giving results from -5 to 6. From c to g is 7 up or 5 down, so
    // -5; from c to fis is 6 either way, and the tie goes up. Only the tonics count: a change of
    // mode adds nothing, and fis and ges are 0 apart.
    const std::tuple<Sävellaji, Sävellaji, int> välit[] = {
        {c, avain(Sävelnimi::g, std::nullopt, duuri), -5},
        {c, avain(Sävelnimi::f, ylennys, duuri), 6},
        {c, avain(Sävelnimi::f, std::nullopt, duuri), 5},
        {c, avain(Sävelnimi::h, std::nullopt, duuri), -1},
        {c, avain(Sävelnimi::c, std::nullopt, molli), 0},
        {avain(Sävelnimi::a, std::nullopt, molli), c, 3},
        {avain(Sävelnimi::f, ylennys, duuri), avain(Sävelnimi::g, alennus, molli), 0},
    };
    for (const auto& [mistä, mihin, odotettu] : välit)
        EXPECT_EQ(välimatka(mistä, mihin), odotettu) << teksti(mistä).toStdString() << " → " << teksti(mihin).toStdString();
}

TEST(Savellaji, KappaleToiseenSavellajiin)
{
    const Sävellaji hDuuri = avain(Sävelnimi::h, std::nullopt, duuri);

    // The same tonic: only the key changes.
    const Kappale k = melodia({60, 64, 67});
    Kappale tulos = sävellajissa(k, avain(Sävelnimi::c, std::nullopt, molli));
    EXPECT_EQ(midit(tulos), (QList<int>{60, 64, 67}));
    EXPECT_EQ(tulos.sävellaji, avain(Sävelnimi::c, std::nullopt, molli));
    EXPECT_EQ(tulos.tahdit[0].soinnut, k.tahdit[0].soinnut);

    // The short way down by one, and the chord with it.
    tulos = sävellajissa(k, hDuuri);
    // From c to h the shorter way is -1, so 60, 64, 67 become 59, 63, 66.
    EXPECT_EQ(midit(tulos), (QList<int>{59, 63, 66}));
    EXPECT_EQ(tulos.sävellaji, hDuuri);
    EXPECT_EQ(tulos.tahdit[0].soinnut[0].sointu.nimi, u"H"_qs);

    // The lowest note cannot go down: up eleven instead.
    tulos = sävellajissa(melodia({36, 48}), hDuuri);
    // -1 would take 36 down to 35, below the range, so the octave complement -1 + 12 = 11 is used:
    // 36 + 11 = 47 and 48 + 11 = 59.
    EXPECT_EQ(midit(tulos), (QList<int>{47, 59}));
    EXPECT_EQ(tulos.sävellaji, hDuuri);

    // Neither way fits: the error names the other way's shift.
    try {
        (void)sävellajissa(melodia({36, 95}), avain(Sävelnimi::d, std::nullopt, duuri));
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "no error";
    } catch (const Transponointivirhe& virhe) {
        // The way to d is +2, which lifts 95 to 97. The other way is 2 - 12 = -10, which drops 36
        // to 26. Both leave the range, and the error carries the second attempt.
        EXPECT_EQ(virhe.puolisävelaskelta, -10);
    }
}

TEST(Savellaji, KappalePuolisavelaskelin)
{
    // 95 is the highest note allowed, so this melody can go down by one but not up.
    const Kappale k = melodia({60, 62, 95});
    const Kappale alas = transponoituPuolisävelaskel(k, -1);
    EXPECT_EQ(midit(alas), (QList<int>{59, 61, 94}));
    EXPECT_EQ(alas.sävellaji, avain(Sävelnimi::h, std::nullopt, duuri));
    // Into d♭ major: the black keys are written with flats.
    const Kappale ylös = transponoituPuolisävelaskel(melodia({60, 62}), 1);
    EXPECT_EQ(ylös.sävellaji, avain(Sävelnimi::d, alennus, duuri));
    EXPECT_EQ(ylös.tahdit[0].tapahtumat[0].sävel()->sävelnimi, Sävelnimi::d);
    EXPECT_EQ(ylös.tahdit[0].tapahtumat[0].sävel()->etumerkki, alennus);
    EXPECT_EQ(ylös.tahdit[0].soinnut[0].sointu.nimi, u"Db"_qs);

    // Here the direction is fixed by the caller, unlike in sävellajissa. Going down 11 would fit
    // these notes, since 60 - 11 = 49, yet a shift of 1 must throw and not turn around.
    EXPECT_THROW((void)transponoituPuolisävelaskel(k, 1), Transponointivirhe);
    EXPECT_THROW((void)transponoituPuolisävelaskel(k, LLONG_MIN), Transponointivirhe);
}
