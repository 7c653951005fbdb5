/*
 * Builds small MIDI files in memory with the MidiTesti helpers, passes the bytes to
 * MidiTiedosto::lue and compares the result field by field. A rejected file comes back as an empty
 * result, so tests that go on to read tracks first assert that there is one. Expected notes are
 * written as pitch, start tick and length in ticks, with starts summed from the deltas of the
 * events before them.
 */
#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "miditesti.h"

#include <gtest/gtest.h>

using MidiTesti::Raita;
using MidiTiedosto::Nuotti;

namespace {

// One chunk mixes channels: channels 0 and 2 end up in the same note list, while channel 9 goes to
// rummut. The program is the 24 set on channel 0, not the later ones for channels 1 and 9. Key 64
// ends at 480 + 240 = 720.
TEST(MidiLukija, TyypinNollaKanavatJaRummut)
{
    Raita r;
    r.nimi("Kaikki").ohjelma(24).ohjelma(5, 1).ohjelma(3, 9);
    r.päälle(0, 60).päälle(0, 36, 9).päälle(0, 64, 2).pois(480, 60).pois(0, 36, 9).pois(240, 64, 2);
    const auto t = MidiTiedosto::lue(MidiTesti::tiedosto({r}));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->raidat.size(), 1);
    const MidiTiedosto::Raita& raita = t->raidat.first();
    EXPECT_EQ(raita.nimi, QStringLiteral("Kaikki"));
    EXPECT_EQ(raita.ohjelma, 24);
    EXPECT_EQ(raita.nuotit, (QList<Nuotti>{{60, 0, 480}, {64, 0, 720}}));
    EXPECT_EQ(raita.rummut, (QList<Nuotti>{{36, 0, 480}}));
}

TEST(MidiLukija, JuoksevaTilaMetanYli)
{
    Raita r;
    // The bare pairs carry no status byte, so the 0x90 of the first event has to survive both the
    // text meta event and the sysex. 3e 40 then starts key 62, and 3c 00 and 3e 00 are note-ons
    // with velocity 0, which end keys 60 and 62 at tick 480.
    r.päälle(0, 60).meta(0, 0x01, "teksti").tapahtuma(0, QByteArray("\x3e\x40", 2))
        .tapahtuma(0, QByteArray("\xf0\x01\xf7", 3)).tapahtuma(480, QByteArray("\x3c\x00", 2))
        .tapahtuma(0, QByteArray("\x3e\x00", 2));
    const auto t = MidiTiedosto::lue(MidiTesti::tiedosto({r}));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->raidat.first().nuotit, (QList<Nuotti>{{60, 0, 480}, {62, 0, 480}}));
}

TEST(MidiLukija, PaallekkaisetSamaSavelJaKeskenjaaneet)
{
    Raita r;
    // The first release of 60, at tick 200, closes the older note (0 to 200) and the second the
    // newer (100 to 300). Pairing with the newest instead would give lengths 100 and 300. The
    // release of 61 has no start and is ignored, 62 is kept with length 0, and 70 is dropped as it
    // never ends.
    r.päälle(0, 60).päälle(100, 60).pois(100, 60).pois(100, 60).pois(0, 61).päälle(0, 62).pois(0, 62).päälle(0, 70);
    const auto t = MidiTiedosto::lue(MidiTesti::tiedosto({r}));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->raidat.first().nuotit, (QList<Nuotti>{{60, 0, 200}, {60, 100, 200}, {62, 300, 0}}));
}

TEST(MidiLukija, TiedostonEnsimmaisetMerkinnat)
{
    Raita eka;
    // Tempo 07 a1 20 is 500000 microseconds per quarter and wins over the later 1000000. The time
    // signature stores its lower number as a power of two, so 06 03 is 6/8, and it wins over the
    // 3/4 of the second track. fb is -5 as a signed byte.
    eka.meta(0, 0x51, QByteArray("\x07\xa1\x20", 3)).meta(0, 0x58, QByteArray("\x06\x03\x18\x08", 4))
        .meta(0, 0x59, QByteArray("\xfb\x01", 2)).meta(0, 0x51, QByteArray("\x0f\x42\x40", 3));
    Raita toka;
    toka.meta(0, 0x58, QByteArray("\x03\x02", 2)).meta(0, 0x05, "la").päälle(0, 60).pois(10, 60);
    const auto t = MidiTiedosto::lue(MidiTesti::tiedosto({eka, toka}, 96));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ppq, 96);
    EXPECT_EQ(t->tempo, 500000);
    EXPECT_EQ(t->tahtilaji, (MidiTiedosto::Tahtilajimerkki{6, 8}));
    EXPECT_EQ(t->sävellaji, (MidiTiedosto::Sävellajimerkki{-5, true}));
    EXPECT_FALSE(t->raidat[0].sanoja);
    EXPECT_TRUE(t->raidat[1].sanoja);
    Raita suuri;
    // Exponent 0x40 would mean 2 to the power 64, which fits no int; the reader reports 0 as the
    // lower number.
    suuri.meta(0, 0x58, QByteArray("\x04\x40", 2));
    EXPECT_EQ(MidiTiedosto::lue(MidiTesti::tiedosto({suuri}))->tahtilaji, (MidiTiedosto::Tahtilajimerkki{4, 0}));
}

TEST(MidiLukija, JakoJaOtsake)
{
    Raita r;
    r.päälle(0, 60).pois(1, 60);
    // Division 0 and a division with its top bit set, which marks SMPTE time, both fall back to
    // 480. A header longer than 6 bytes is read and its extra bytes skipped, but a stated length
    // of 5, a wrong tag or a track count of 0 rejects the file.
    struct { QByteArray otsake; std::optional<int> ppq; } tapaukset[] = {
        {MidiTesti::otsake(1, 0), 480},
        {MidiTesti::otsake(1, 0xE728), 480},
        {"MThd" + MidiTesti::luku(10, 4) + MidiTesti::luku(1, 2) + MidiTesti::luku(1, 2) + MidiTesti::luku(240, 2)
             + "\1\2\3\4", 240},
        {"MThd" + MidiTesti::luku(5, 4) + MidiTesti::luku(1, 2) + MidiTesti::luku(1, 2) + MidiTesti::luku(240, 2),
         std::nullopt},
        {"MThx" + MidiTesti::luku(6, 4) + MidiTesti::luku(1, 2) + MidiTesti::luku(1, 2) + MidiTesti::luku(240, 2),
         std::nullopt},
        {MidiTesti::otsake(0), std::nullopt}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.otsake.toHex().constData());
        const auto luettu = MidiTiedosto::lue(t.otsake + r.chunk());
        EXPECT_EQ(luettu ? std::optional(luettu->ppq) : std::nullopt, t.ppq);
    }
}

TEST(MidiLukija, PalatJaKatkenneet)
{
    Raita r;
    r.päälle(0, 60).pois(1, 60);
    // Only the track before the unknown chunk is expected, though the header promises three and a
    // valid one follows.
    const QByteArray kaksi = MidiTesti::otsake(3) + r.chunk() + "XTRK" + MidiTesti::luku(0, 4) + r.chunk();
    EXPECT_EQ(MidiTiedosto::lue(kaksi)->raidat.size(), 1);
    QByteArray yliPitkä = MidiTesti::tiedosto({r});
    // The last track's stated length now runs one byte past the data.
    yliPitkä.chop(1);
    EXPECT_FALSE(MidiTiedosto::lue(yliPitkä));
    for (const QByteArray& lyhyt : {QByteArray("MTh"), QByteArray("MThd\0\0\0\6\0", 9), QByteArray()}) {
        SCOPED_TRACE(lyhyt.toHex().constData());
        EXPECT_FALSE(MidiTiedosto::lue(lyhyt));
    }
}

TEST(MidiLukija, VirheellinenUtf8Nimessa)
{
    Raita r;
    // The literal is split because c would otherwise be read as a further digit of the hex escape.
    r.nimi(QByteArray("Ab\xff" "c")).päälle(0, 60).pois(1, 60);
    EXPECT_EQ(MidiTiedosto::lue(MidiTesti::tiedosto({r}))->raidat.first().nimi, QStringLiteral("Ab\uFFFDc"));
}

TEST(MidiLukija, SuurinDeltaJaValtavaOhitus)
{
    Raita r;
    // 0x0fffffff is the largest value four length bytes can hold. The sysex then claims 33554431
    // bytes while only the four closing bytes of the chunk remain; the finished note must still be
    // returned.
    r.päälle(0, 60).pois(0x0fffffff, 60).tapahtuma(0, QByteArray("\xf0\x8f\xff\xff\x7f", 5));
    const auto t = MidiTiedosto::lue(MidiTesti::tiedosto({r}));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->raidat.first().nuotit, (QList<Nuotti>{{60, 0, 0x0fffffff}}));
}

} // namespace
