/*
 * Checks how tracks read from an import become tracks of a song: rests filling a gap, drum strikes
 * turned into a bar of notes and rests, a track's name and instrument, and the joining of finished
 * tracks to a song. Lengths are counted in quarter notes. The joining tests pass a song to
 * lisääTuoturaidat, which changes it in place, and then look at its track list, bars, instrument
 * and remarks.
 */
#include "SarvuTuonti/tuonti/tuoturaita.h"
#include "SarvuYdin/aikajana/rummut.h"

#include <gtest/gtest.h>

namespace {

// Writes events as signed lengths, so {1, -3} reads as a quarter note followed by three quarters
// of rest.
QList<double> pituudet(const QList<Tapahtuma>& tapahtumat)
{
    QList<double> tulos;
    for (const Tapahtuma& t : tapahtumat)
        tulos.append(t.onSävel() ? t.leveys() : -t.leveys()); // rests negative
    return tulos;
}

Tahti tahti(const QList<Tapahtuma>& tapahtumat)
{
    Tahti t;
    t.tapahtumat = tapahtumat;
    return t;
}

TEST(Tuoturaita, Tauot)
{
    // The longest rest that fits goes first: 3.5 becomes a dotted half and an eighth. A remainder
    // shorter than an eighth, like 0.3, yields nothing, and so do negative, infinite and NaN
    // lengths.
    struct { double pituus; QList<double> odotettu; } tapaukset[] = {
        {2.5, {-2, -0.5}}, {3.5, {-3, -0.5}}, {4, {-4}}, {0.3, {}}, {0, {}}, {-1, {}},
        {std::numeric_limits<double>::infinity(), {}}, {std::numeric_limits<double>::quiet_NaN(), {}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.pituus);
        EXPECT_EQ(pituudet(Tuoturaita::tauot(t.pituus)), t.odotettu);
    }
    // An enormous length stops at the cap instead of filling memory.
    EXPECT_EQ(Tuoturaita::tauot(1e300).size(), int(Tuoturaita::enimmäispituus / 4));
}

TEST(Tuoturaita, Rumputahdit)
{
    // A strike sounds until the next one, but for one beat at most, and rests fill the remainder.
    // In the second case 0.5 is cut short by the next strike, which then lasts a full 1. A strike
    // at the bar's end is left out. In the last case the strike at 3.75 has only 0.25 left, too
    // short to write, so the bar ends in the rests before it.
    struct { QSet<double> lyönnit; double pituus; double isku; QList<double> odotettu; } tapaukset[] = {
        {{0}, 4, 1, {1, -3}},
        {{0, 0.5}, 2, 1, {0.5, 1, -0.5}},
        {{1.5}, 3, 1.5, {-1.5, 1.5}},
        {{4}, 4, 1, {-4}},
        {{}, 0, 1, {}},
        {{0, 3.75}, 4, 1, {1, -2, -0.75}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.pituus);
        EXPECT_EQ(pituudet(Tuoturaita::rumputahti(t.lyönnit, Rumpu::virveli, t.pituus, t.isku)), t.odotettu);
    }
    const QList<Tapahtuma> virveli = Tuoturaita::rumputahti({0}, Rumpu::virveli, 1, 1);
    ASSERT_EQ(virveli.size(), 1);
    EXPECT_EQ(midi(*virveli[0].sävel()), 60);
}

TEST(Tuoturaita, Raitatiedot)
{
    // The name is trimmed, and a blank or absent one gives way to the default. Programmes 40 and 0
    // give no instrument here. An instrument given outright wins over the programme: 33 comes out
    // as drums.
    struct { std::optional<QString> nimi; std::optional<int> ohjelma; std::optional<Soitin> soitin; Raitatieto odotettu; }
    tapaukset[] = {
        {QStringLiteral("  Kitara \n"), 25, std::nullopt, {QStringLiteral("Kitara"), QStringLiteral("kitara"), std::nullopt}},
        {QStringLiteral("   "), 40, std::nullopt, {QStringLiteral("Oletus"), std::nullopt, std::nullopt}},
        {std::nullopt, 0, std::nullopt, {QStringLiteral("Oletus"), std::nullopt, std::nullopt}},
        {std::nullopt, 33, Soitin::rummut, {QStringLiteral("Oletus"), QStringLiteral("rummut"), std::nullopt}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi.value_or(QStringLiteral("-")).toStdString());
        EXPECT_EQ(Tuoturaita::raitatieto(t.nimi, t.ohjelma, t.soitin, QStringLiteral("Oletus")), t.odotettu);
    }
}

TEST(Tuoturaita, LiittaminenLaulunTahteihin)
{
    Kappale k;
    const Sävel c{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, Kesto::koko, false, QStringLiteral("la"), true};
    k.tahdit = {tahti({c})};
    // This track is one bar longer than the song, so the song has to grow by a bar whose melody is
    // empty.
    Tuoturaita pitkä{QStringLiteral("Basso"), 33, {tahti({c}), tahti({c})}, std::nullopt};
    Tuoturaita lyhyt{std::nullopt, std::nullopt, {}, std::nullopt};
    lisääTuoturaidat(k, {pitkä, lyhyt}, std::nullopt, 3);
    ASSERT_TRUE(k.raidat);
    ASSERT_EQ(k.raidat->size(), 3);
    EXPECT_EQ(k.raidat->at(0), (Raitatieto{QStringLiteral("Melodia"), std::nullopt, std::nullopt}));
    EXPECT_EQ(k.raidat->at(1), (Raitatieto{QStringLiteral("Basso"), QStringLiteral("basso"), std::nullopt}));
    // An unnamed track is named by its place in the list, where the melody counts as the first.
    EXPECT_EQ(k.raidat->at(2).nimi, QStringLiteral("Raita 3"));
    ASSERT_EQ(k.tahdit.size(), 2);
    EXPECT_TRUE(k.tahdit[1].tapahtumat.isEmpty());
    const QList<Tapahtuma> basso = k.tahdit[0].tapahtumatRaidalla(1);
    ASSERT_EQ(basso.size(), 1);
    // The joined track loses its syllables, though it was built from the same note as the melody,
    // which keeps its own.
    EXPECT_FALSE(basso[0].tavu());
    EXPECT_FALSE(basso[0].tavuJatkuu());
    EXPECT_TRUE(k.tahdit[0].tapahtumatRaidalla(2).isEmpty());
    EXPECT_EQ(k.tahdit[0].tapahtumat[0].tavu(), QStringLiteral("la"));
}

TEST(Tuoturaita, IlmanRaitojaVainSoitinJaSointulehtiEnnallaan)
{
    Kappale k;
    lisääTuoturaidat(k, {}, std::nullopt, 74);
    EXPECT_EQ(k.soitin, QStringLiteral("nokkahuilu"));
    EXPECT_FALSE(k.raidat);
    // Calling again without a programme clears the instrument set by the first call.
    lisääTuoturaidat(k, {}, std::nullopt, std::nullopt);
    EXPECT_FALSE(k.soitin);
    Kappale lehti;
    lehti.laji = Kappalelaji::sointulehti;
    const Kappale ennen = lehti;
    // A song of kind sointulehti comes back untouched, even though both a track and a programme
    // are given.
    lisääTuoturaidat(lehti, {Tuoturaita{QStringLiteral("x"), 1, {Tahti{}}, std::nullopt}}, std::nullopt, 74);
    EXPECT_EQ(lehti, ennen);
}

} // namespace

namespace {

TEST(Tuoturaita, RaitojaEnintaanKuinKappaleeseenMahtuu)
{
    Kappale k;
    k.tahdit = {Tahti{}};
    QList<Tuoturaita> raidat;
    for (int i = 0; i < 100; ++i)
        raidat.append(Tuoturaita{QString::number(i), std::nullopt, {Tahti{}}, std::nullopt});
    lisääTuoturaidat(k, raidat, std::nullopt, std::nullopt);
    ASSERT_TRUE(k.raidat);
    // The melody takes one of the 64 places, so 63 of the 100 tracks fit, named 0 to 62. The cut
    // is reported in a single remark, not one for each dropped track.
    EXPECT_EQ(k.raidat->size(), 64);
    EXPECT_EQ(k.raidat->last().nimi, QStringLiteral("62"));
    ASSERT_EQ(k.epävarmuudet.size(), 1);
    EXPECT_TRUE(k.epävarmuudet.first().viesti.contains(u"64"));
}

} // namespace
