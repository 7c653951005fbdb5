/*
 * Follows MIDI input from raw bytes to the notes and chords entered in a song. Bytes become press
 * or release messages; a collector gathers pressed keys until the last one is up, and recognition
 * then names the chord from that list. The input object joins these steps, and its mode decides
 * whether a key gives a note at once or goes to the collector. The collector carries state between
 * messages, so the order of presses and releases matters in the tests that use it.
 */
#include "SarvuYdin/muokkaus/midisyote.h"
#include "SarvuYdin/muokkaus/soinnuntunnistus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::optional<MidiViesti> viesti(std::vector<std::uint8_t> tavut)
{
    return MidiViesti::tavuista(tavut);
}

// A missing chord becomes "-", which lets the table below state it in the same column as the
// names.
QString nimi(const std::optional<Sointu>& sointu)
{
    return sointu ? sointu->nimi : QStringLiteral("-");
}

} // namespace

TEST(Midisyote, Tavut)
{
    struct Tapaus {
        std::vector<std::uint8_t> tavut;
        std::optional<MidiViesti> viesti;
    };
    // The low four bits of the status byte, the channel, make no difference: 0x93 and 0x90 are
    // both presses. Only the low seven bits of the key count, so 188 gives 188 - 128 = 60. Bytes
    // after the first three are ignored, and fewer than three give no message.
    const Tapaus tapaukset[] = {
        {{0x93, 60, 100}, MidiViesti::alas(60)},
        // A note-on of velocity 0 is a release.
        {{0x93, 60, 0}, MidiViesti::ylös(60)},
        {{0x83, 60, 64}, MidiViesti::ylös(60)},
        {{0x8F, 127, 0}, MidiViesti::ylös(127)},
        {{0x90, 188, 1}, MidiViesti::alas(60)},
        {{0x90, 60, 100, 0x80, 60}, MidiViesti::alas(60)},
        // Running status: a data byte first is no message.
        {{60, 100, 64}, std::nullopt},
        {{0xB0, 64, 127}, std::nullopt},
        {{0xA0, 60, 10}, std::nullopt},
        {{0xF8, 0, 0}, std::nullopt},
        {{0x90, 60}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Tapaus& t : tapaukset) {
        // An empty message has no first byte to read, so its trace shows -1.
        SCOPED_TRACE(testing::Message() << int(t.tavut.empty() ? -1 : t.tavut[0]));
        EXPECT_EQ(viesti(t.tavut), t.viesti);
    }
}

TEST(Midisyote, Tunnistus)
{
    struct Tapaus {
        QList<int> sävelet;
        const char* nimi;
        Sointulaatu laatu;
    };
    using L = Sointulaatu;
    // Where two names fit the same pitch classes, the lowest note decides. 57, 60, 64, 67 and 60,
    // 64, 67, 69 both reduce to the classes 0, 4, 7 and 9, yet the first is Am7 and the second C6.
    // Likewise 62, 67, 69 is Dsus4 although the same classes would make a Gsus2.
    const Tapaus tapaukset[] = {
        {{60, 64, 67}, "C", L::duuri},
        // An inversion names its root, without a bass.
        {{64, 67, 72}, "C", L::duuri},
        {{67, 72, 76}, "C", L::duuri},
        {{57, 60, 64, 67}, "Am7", L::molliSeiska},
        {{60, 64, 67, 69}, "C6", L::muu},
        {{55, 59, 62, 65}, "G7", L::seiska},
        {{60, 64, 67, 71}, "Cmaj7", L::muu},
        {{62, 67, 69}, "Dsus4", L::muu},
        {{62, 64, 69}, "Dsus2", L::muu},
        {{59, 62, 65}, "Hdim", L::muu},
        {{59, 62, 65, 68}, "Hdim7", L::muu},
        {{60, 64, 68}, "Caug", L::muu},
        {{60, 63, 67, 69}, "Cm6", L::muu},
        {{69, 72, 76}, "Am", L::molli},
        // Black keys are sharps, except B♭.
        {{58, 62, 65}, "Bb", L::duuri},
        {{63, 67, 70}, "D#", L::duuri},
        {{61, 64, 68}, "C#m", L::molli},
        // Order and octaves do not matter; one class twice counts once.
        {{79, 48, 64, 60}, "C", L::duuri},
        {{-12, 4, 7}, "C", L::duuri},
        // No structure fits: the lowest note with "?".
        {{60, 67}, "C?", L::muu},
        {{62, 63, 64}, "D?", L::muu},
        {{60, 72}, "-", L::muu},
        {{}, "-", L::muu},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const std::optional<Sointu> s = Soinnuntunnistus::tunnista(t.sävelet);
        EXPECT_EQ(nimi(s), QString::fromUtf8(t.nimi));
        // Rows named "-" expect no chord, so their quality is a filler that is not compared.
        if (s) {
            EXPECT_EQ(s->laatu, t.laatu);
            EXPECT_TRUE(s->poikkeussävelet.isEmpty());
            EXPECT_FALSE(s->basso);
        }
    }
    const std::optional<Sointu> b = Soinnuntunnistus::tunnista({58, 62, 65});
    ASSERT_TRUE(b);
    // The root is stored as the note h with a flat, while the name is written "Bb"; a natural h is
    // written "H", as in "Hdim" above.
    EXPECT_EQ(b->pohjasävel, Sävelnimi::h);
    EXPECT_EQ(b->pohjanEtumerkki, Etumerkki::alennus);
    EXPECT_EQ(Soinnuntunnistus::rakenteet().size(), 12);
}

TEST(Midisyote, Keraaja)
{
    Sointukerääjä k;
    EXPECT_FALSE(k.käsittele(MidiViesti::alas(60)));
    EXPECT_FALSE(k.käsittele(MidiViesti::alas(64)));
    EXPECT_TRUE(k.kesken());
    EXPECT_FALSE(k.käsittele(MidiViesti::ylös(60)));
    // A key pressed again during the releases joins the same chord.
    EXPECT_FALSE(k.käsittele(MidiViesti::alas(67)));
    EXPECT_FALSE(k.käsittele(MidiViesti::ylös(64)));
    // The chord is handed over only when the last held key comes up, and it still includes 60 and
    // 64, which were released earlier.
    EXPECT_EQ(k.käsittele(MidiViesti::ylös(67)), (QList<int>{60, 64, 67}));
    EXPECT_FALSE(k.kesken());
    // A release of a key that was not held changes nothing.
    EXPECT_FALSE(k.käsittele(MidiViesti::ylös(50)));

    k.käsittele(MidiViesti::alas(60));
    // Resetting forgets held keys, so the late release of 60 completes no chord, and the collector
    // equals a new one.
    k.nollaa();
    EXPECT_FALSE(k.käsittele(MidiViesti::ylös(60)));
    EXPECT_EQ(k, Sointukerääjä{});
}

TEST(Midisyote, Tilat)
{
    using V = MidiViesti;
    // In chord mode the split point has no effect: 72, 76 and 79 lie above 60 and are still
    // collected.
    Midisyöte soinnut(Midisyöttötila::soinnut, 60);
    EXPECT_FALSE(soinnut.käsittele(V::alas(72)));
    EXPECT_FALSE(soinnut.käsittele(V::alas(76)));
    EXPECT_FALSE(soinnut.käsittele(V::alas(79)));
    EXPECT_TRUE(soinnut.sointuKesken());
    EXPECT_FALSE(soinnut.käsittele(V::ylös(79)));
    EXPECT_FALSE(soinnut.käsittele(V::ylös(72)));
    const std::optional<Midisyöte::Tulos> c = soinnut.käsittele(V::ylös(76));
    ASSERT_TRUE(c && std::holds_alternative<Sointu>(*c));
    EXPECT_EQ(std::get<Sointu>(*c).nimi, QStringLiteral("C"));
    // One class alone is no chord, and leaves the collector empty.
    soinnut.käsittele(V::alas(60));
    soinnut.käsittele(V::alas(72));
    soinnut.käsittele(V::ylös(60));
    // Both keys are the pitch class C, so recognition returns nothing although the collector has
    // finished.
    EXPECT_FALSE(soinnut.käsittele(V::ylös(72)));
    EXPECT_FALSE(soinnut.sointuKesken());

    // The split point itself belongs to the notes: 59 goes to the collector, while 60 is returned
    // at once.
    Midisyöte jaettu(Midisyöttötila::jaettu, 60);
    EXPECT_FALSE(jaettu.käsittele(V::alas(59)));
    EXPECT_TRUE(jaettu.sointuKesken());
    EXPECT_EQ(jaettu.käsittele(V::alas(60)), Midisyöte::Tulos(60));
    // Key 60 was never collected, so its release gives nothing and leaves the chord with 59
    // pending.
    EXPECT_FALSE(jaettu.käsittele(V::ylös(60)));
    jaettu.nollaa();
    EXPECT_FALSE(jaettu.sointuKesken());
    EXPECT_FALSE(jaettu.käsittele(V::ylös(59)));

    Midisyöte sävelet;
    EXPECT_EQ(sävelet.tila, Midisyöttötila::sävelet);
    EXPECT_EQ(sävelet.jakopiste, 60);
    // Key 40 is below the default split point but still gives a note, since this mode collects no
    // chords.
    EXPECT_EQ(sävelet.käsittele(V::alas(40)), Midisyöte::Tulos(40));
    EXPECT_FALSE(sävelet.käsittele(V::ylös(40)));
    EXPECT_FALSE(sävelet.sointuKesken());

    // The raw strings must match exactly, including the ä; an unknown one gives no mode instead of
    // a default.
    EXPECT_EQ(raakaArvosta<Midisyöttötila>(QStringLiteral("jaettu")), Midisyöttötila::jaettu);
    EXPECT_EQ(raakaArvo(Midisyöttötila::sävelet), QStringLiteral("sävelet"));
    EXPECT_FALSE(raakaArvosta<Midisyöttötila>(QStringLiteral("kaikki")));
}
