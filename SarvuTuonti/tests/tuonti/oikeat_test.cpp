// Files written by notation programs: one score exported by MuseScore as
// MusicXML, compressed MusicXML and MIDI, and the same tune written by
// LilyPond as MIDI (sources in data/oikeat).

#include "SarvuTuonti/tuonti/tuonti.h"
#include "tuontitesti.h"

#include <gtest/gtest.h>

using Tuontitesti::tahdit;

namespace {

// The relative path serves twice, to find the test data and as the file name given to the
// importer.
Kappale tuo(const char* nimi)
{
    const QString polku = QStringLiteral("oikeat/") + QString::fromUtf8(nimi);
    return Tuonti::tuo(Tuontitesti::data(polku), polku);
}

// One string for each written bar, each note as pitch/value:syllable. "h" is B natural, "2." a
// dotted half, and a hyphen after a syllable means that the word goes on. A note without a colon,
// as h4/8, has no syllable of its own.
const QStringList melodia{
    QStringLiteral("g4/4:Ke- a4/4:vät h4/4:tu-"), QStringLiteral("c5/2:lee h4/4:ja"),
    QStringLiteral("a4/4:au- g4/4:rin- f#4/4:ko"), QStringLiteral("g4/2.:paist"), QStringLiteral("d5/2.:loi"),
    QStringLiteral("e5/4:Lin- d5/4:nut c5/4:lau-"), QStringLiteral("h4/4:laa a4/8:met- h4/8 a4/4:säs"),
    QStringLiteral("g4/2.:sä")};

// The compressed file must give a score equal in every compared field, so the detailed checks are
// made on the plain one only.
TEST(OikeatTiedostot, MusicXmlJaPakattuSamat)
{
    const Kappale xml = tuo("kevatlaulu.musicxml");
    EXPECT_EQ(tuo("kevatlaulu.mxl"), xml);
    EXPECT_EQ(xml.nimi, QStringLiteral("Kevätlaulu"));
    EXPECT_EQ(xml.tekijä, QStringLiteral("Testi Säveltäjä"));
    EXPECT_EQ(xml.sanoittaja, QStringLiteral("Testi Runoilija"));
    EXPECT_EQ(xml.tahtilaji, (Tahtilaji{3, 4}));
    EXPECT_EQ(xml.sävellaji, (Sävellaji{Sävelnimi::g, std::nullopt, Sävellaji::Laatu::duuri}));
    EXPECT_EQ(xml.tempo, 96);
    EXPECT_EQ(tahdit(xml), melodia);
    QStringList soinnut;
    // Gathers the chords of all bars into one list, so the check covers their order but not which
    // bar each belongs to.
    for (const Tahti& t : xml.tahdit)
        for (const Tahdinsointu& s : t.soinnut)
            soinnut.append(s.sointu.nimi);
    EXPECT_EQ(soinnut, (QStringList{"G", "C", "D7", "G", "D", "C", "D7", "G"}));
    EXPECT_EQ(xml.tahdit[0].kertausAlkaa, true);
    // Indices count from zero: the fourth bar is the first ending and closes a repeat played
    // twice, and the fifth is the second ending.
    EXPECT_EQ(xml.tahdit[3].kertausLoppuu, 2);
    EXPECT_EQ(xml.tahdit[3].maali, 1);
    EXPECT_EQ(xml.tahdit[4].maali, 2);
    EXPECT_EQ(xml.tahdit[5].maali, std::nullopt);
    ASSERT_TRUE(xml.raidat);
    QStringList nimet;
    for (const Raitatieto& r : *xml.raidat)
        nimet.append(r.nimi);
    EXPECT_EQ(nimet, (QStringList{"Laulu", "Piano", "Virveli", "Bassorumpu"}));
    // The number is the track's place in the list of names above: 1 is Piano, 2 Virveli and 3
    // Bassorumpu.
    EXPECT_EQ(tahdit(xml, 1).first(), QStringLiteral("g3/2."));
    EXPECT_EQ(tahdit(xml, 2).first(), QStringLiteral("r/4 c4/4 c4/4"));
    EXPECT_EQ(tahdit(xml, 3).first(), QStringLiteral("g3/4 r/2"));
    EXPECT_TRUE(xml.epävarmuudet.isEmpty());
}

TEST(OikeatTiedostot, MidiSamaSavelkulkuIlmanSanoja)
{
    for (const char* nimi : {"kevatlaulu_musescore.mid", "kevatlaulu_lilypond.midi"}) {
        SCOPED_TRACE(nimi);
        const Kappale midi = tuo(nimi);
        EXPECT_EQ(midi.tahtilaji, (Tahtilaji{3, 4}));
        EXPECT_EQ(midi.sävellaji, (Sävellaji{Sävelnimi::g, std::nullopt, Sävellaji::Laatu::duuri}));
        EXPECT_EQ(midi.tempo, 96);
        ASSERT_GE(midi.tahdit.size(), 4);
        // The same notes without their syllables, bar for bar, as far as the repeat.
        QStringList ilmanSanoja;
        // Only four bars can be compared. The written score goes on with the second ending, while
        // a played-out repeat returns to the start.
        for (const QString& tahti : melodia.mid(0, 4)) {
            QStringList osat = tahti.split(u' ');
            for (QString& osa : osat)
                osa = osa.section(u':', 0, 0);
            ilmanSanoja.append(osat.join(u' '));
        }
        EXPECT_EQ(tahdit(midi).mid(0, 4), ilmanSanoja);
        EXPECT_EQ(midi.epävarmuudet.first().viesti,
                  QStringLiteral("MIDI-tiedostossa ei ole laulun sanoja eikä sointuja. Ne on lisättävä itse."));
        ASSERT_TRUE(midi.raidat);
        EXPECT_EQ(midi.raidat->size(), 4);
        EXPECT_EQ(tahdit(midi, 2).first(), QStringLiteral("r/4 c4/4 c4/4"));
        EXPECT_EQ(tahdit(midi, 3).first(), QStringLiteral("g3/4 r/2"));
        for (const Tahti& t : midi.tahdit)
            EXPECT_TRUE(t.soinnut.isEmpty());
    }
    // MuseScore plays the repeat out and ends in the second ending.
    const Kappale musescore = tuo("kevatlaulu_musescore.mid");
    EXPECT_EQ(tahdit(musescore).last(), QStringLiteral("g4/2."));
    // Bars 1 to 4, then 1 to 3 again, then 5 to 8 make 4 + 3 + 4 = 11.
    EXPECT_EQ(musescore.tahdit.size(), 11);
    // LilyPond names the song in its first track.
    EXPECT_EQ(tuo("kevatlaulu_lilypond.midi").nimi, QStringLiteral("Kevätlaulu"));
}

} // namespace
