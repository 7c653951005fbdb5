/*
 * Drives the import from raw bytes and a file name to a finished song or a Syötevirhe with its
 * message and hint. The file name's ending picks the reader, the size is checked before that, and
 * the resulting song is measured against the limits of the song file. The early tests go through
 * Tuonti::tuo, with virhe() turning a refusal into a value. Later ones also hand built songs
 * straight to Tuonti::tarkistaTulos, and some save and reopen the song with Sarvutiedosto to show
 * that both sides draw the line at the same length. Expected messages are in Finnish unless a test
 * switches the language, and larger numbers are formatted through QLocale.
 */
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "kieli.h"
#include "miditesti.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Runs an import and hands back its refusal, or nullopt when the import succeeds, so that a test
// can look at message and hint without a try block. Only Syötevirhe is caught; another exception
// escapes and fails the test.
std::optional<Syötevirhe> virhe(const QByteArray& tavut, const QString& nimi)
{
    try {
        Tuonti::tuo(tavut, nimi);
    } catch (const Syötevirhe& v) {
        return v;
    }
    return std::nullopt;
}

// The smallest useful MIDI file: one track with note 60 sounding for 480 ticks. When no name is
// given the track has no name event, which leaves the file name as the source of the song's title.
QByteArray pieniMidi(const QByteArray& nimi = {})
{
    MidiTesti::Raita r;
    if (!nimi.isEmpty())
        r.nimi(nimi);
    r.päälle(0, 60).pois(480, 60);
    return MidiTesti::tiedosto({r});
}

TEST(Tuonti, Kokoraja)
{
    QByteArray rajalla = pieniMidi();
    // Zero bytes pad the file to exactly the limit. It still has to import, so the limit itself is
    // allowed and bytes after the last track do no harm.
    rajalla.append(QByteArray(Tuonti::yläraja - rajalla.size(), '\0'));
    EXPECT_NO_THROW(Tuonti::tuo(rajalla, QStringLiteral("a.mid")));
    rajalla.append('\0');
    // The file is now one byte too long and its ending is unknown as well. Getting the size
    // message shows that the size is checked before the format.
    const std::optional<Syötevirhe> fi = virhe(rajalla, QStringLiteral("a.tuntematon"));
    ASSERT_TRUE(fi);
    // One byte over the limit still rounds to 10,0, so the message shows the same figure twice.
    EXPECT_EQ(fi->viesti(), QStringLiteral("Tiedosto on 10,0 Mt, ja yläraja on 10 Mt."));
    EXPECT_FALSE(fi->ohje());
    // From here on messages come in English, with a decimal point and MB. The Finnish checks have
    // to stay above this line.
    const Kielivalinta kieli(QStringLiteral("en"));
    // This check comes first because the try block below would pass without a word if nothing were
    // thrown.
    EXPECT_THROW(Tuonti::tarkistaKoko(Tuonti::yläraja + 1), Syötevirhe);
    try {
        Tuonti::tarkistaKoko(Tuonti::yläraja + 1);
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("The file is 10.0 MB, and the limit is 10 MB."));
    }
}

TEST(Tuonti, PaatteetJaTuntemattomat)
{
    EXPECT_NO_THROW(Tuonti::tuo(pieniMidi(), QStringLiteral("A.MID")));
    EXPECT_NO_THROW(Tuonti::tuo(pieniMidi(), QStringLiteral("a.Midi")));
    // A name with no dot, or with nothing after the dot, is reported as "tuntematon". Otherwise
    // the message shows the ending in lower case, as PDF becomes pdf.
    struct { const char* nimi; const char* viesti; } tapaukset[] = {
        {"kappale", "Tiedostomuotoa \"tuntematon\" ei voi tuoda."},
        {"kappale.", "Tiedostomuotoa \"tuntematon\" ei voi tuoda."},
        {"kappale.PDF", "Tiedostomuotoa \"pdf\" ei voi tuoda."}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The bytes are a valid MIDI file each time, so the refusal can only come from the name.
        const std::optional<Syötevirhe> v = virhe(pieniMidi(), QString::fromUtf8(t.nimi));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->viesti(), QString::fromUtf8(t.viesti));
        EXPECT_EQ(v->ohje(), QStringLiteral("Tuetut muodot: MusicXML (.musicxml, .xml, .mxl) ja MIDI (.mid)."));
    }
    // The ending chooses the reader whatever the content is: .Xml in mixed case reaches the
    // MusicXML reader, which then refuses the HTML with a message of its own.
    const std::optional<Syötevirhe> xml = virhe("<html/>", QStringLiteral("a.Xml"));
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->viesti(), QStringLiteral("Tiedosto ei ole kelvollista MusicXML:ää."));
}

TEST(Tuonti, OletusnimetJaPerusnimet)
{
    // Folders and the ending are dropped, underscores and hyphens become spaces, runs of spaces
    // shrink to one, and the first letter is raised, which turns ß into SS. A name of only
    // underscores would come out empty, so it is kept as it is.
    struct { const char* nimi; const char* otsikko; } tapaukset[] = {
        {"minun_kappale--uusi.mid", "Minun kappale uusi"}, {"/polku/kansio/ääni.mid", "Ääni"},
        {"__.mid", "__"}, {"  väli  väli .mid", "Väli väli"}, {"ß-laulu.mid", "SS laulu"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(Tuonti::tuo(pieniMidi(), QString::fromUtf8(t.nimi)).nimi, QString::fromUtf8(t.otsikko));
    }
    // A slash at the end is ignored, only the last ending is cut off, and a bare "/" comes back
    // unchanged.
    EXPECT_EQ(Tuonti::perusnimi(QStringLiteral("/a/b/laulu.mid/")), QStringLiteral("laulu"));
    EXPECT_EQ(Tuonti::perusnimi(QStringLiteral("laulu.tar.gz")), QStringLiteral("laulu.tar"));
    EXPECT_EQ(Tuonti::perusnimi(QStringLiteral("/")), QStringLiteral("/"));
}

} // namespace

namespace {

// A song with `tahteja` bars holding `tapahtumia` rests in all, spread over
// the melody and, when `raidoilla`, one extra track.
Kappale kappaleKooltaan(int tahteja, qsizetype tapahtumia, bool raidoilla)
{
    Kappale k;
    k.tahdit.resize(tahteja);
    for (qsizetype i = 0; i < tapahtumia; ++i) {
        // Events are dealt out to the bars in turn. With raidoilla the odd ones go to the extra
        // track: of 10 bars, event 3 lands in the extra track of bar 3 and event 12 in the melody
        // of bar 2.
        Tahti& t = k.tahdit[i % tahteja];
        if (raidoilla && i % 2) {
            // The extra track is made in a bar when its first event arrives. It starts as a list
            // holding one empty track, so index 0 exists below.
            if (!t.lisäraidat)
                t.lisäraidat = QList<QList<Tapahtuma>>{{}};
            (*t.lisäraidat)[0].append(Tauko{Kesto::kahdeksasosa});
        } else {
            t.tapahtumat.append(Tauko{Kesto::kahdeksasosa});
        }
    }
    return k;
}

// A score of more measures than a song may hold bars is refused before its
// bars are made, in the melody or in a part with notes; a part of only rests
// is dropped and lengthens nothing.
TEST(Tuonti, MusicXmlinTahtimaaraRajataan)
{
    // Writes one part of a score as the same measure repeated; without content the measures are
    // empty.
    auto stemma = [](const char* id, qsizetype mittoja, const QByteArray& sisältö = {}) {
        QByteArray t = "<part id='" + QByteArray(id) + "'>";
        for (qsizetype i = 0; i < mittoja; ++i)
            t += "<measure>" + sisältö + "</measure>";
        return t + "</part>";
    };
    const QByteArray sävel = "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration>"
                             "<type>whole</type></note>";
    const QByteArray tauko = "<note><rest/><duration>4</duration><type>whole</type></note>";
    const qsizetype raja = Lukurajat::tahteja;
    struct {
        const char* nimi;
        QByteArray stemmat;
        // The bar count that the message must name, or nullopt when the score has to be accepted.
        std::optional<qsizetype> liikaa;
    } tapaukset[] = {
        {"melodia rajalla", stemma("P1", raja, sävel), std::nullopt},
        {"melodiassa tahti liikaa", stemma("P1", raja + 1), raja + 1},
        {"raidalla tahti liikaa", stemma("P1", 2, sävel) + stemma("P2", raja + 1, sävel), raja + 1},
        {"taukojen raita jää pois", stemma("P1", 2, sävel) + stemma("P2", raja + 1, tauko), std::nullopt},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The part list is left empty, so the reader has to manage with the part elements alone.
        const QByteArray xml = "<score-partwise><part-list/>" + t.stemmat + "</score-partwise>";
        const std::optional<Syötevirhe> v = virhe(xml, QStringLiteral("pitka.musicxml"));
        if (!t.liikaa) {
            EXPECT_FALSE(v) << v->viesti().toStdString();
            continue;
        }
        ASSERT_TRUE(v);
        // The number goes through QLocale because the message writes it with the locale's digit
        // grouping.
        EXPECT_EQ(v->viesti(), QStringLiteral("Tuonnista tulisi liian suuri kappale: %1 tahtia.")
                                   .arg(QLocale().toString(*t.liikaa)));
        EXPECT_TRUE(v->ohje().has_value());
    }
}

// What an import makes is bounded below what the song file reader opens,
// whatever reader made it.
TEST(Tuonti, TuotettuKappaleRajataan)
{
    // The first case meets the bar limit and the event limit at once and must pass. In the last
    // case the events are shared between melody and extra track, and only their sum goes over the
    // limit, so the count has to cover both.
    struct {
        const char* nimi;
        int tahteja;
        qsizetype tapahtumia;
        bool raidoilla;
        bool hyväksytään;
    } tapaukset[] = {
        {"rajalla", int(Lukurajat::tahteja), Lukurajat::tapahtumia, true, true},
        {"tahti liikaa", int(Lukurajat::tahteja) + 1, 0, false, false},
        {"tapahtuma liikaa melodiassa", 10, Lukurajat::tapahtumia + 1, false, false},
        {"tapahtuma liikaa raidoilla", 10, Lukurajat::tapahtumia + 1, true, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale k = kappaleKooltaan(t.tahteja, t.tapahtumia, t.raidoilla);
        if (t.hyväksytään) {
            EXPECT_NO_THROW(Tuonti::tarkistaTulos(k));
            continue;
        }
        try {
            Tuonti::tarkistaTulos(k);
            ADD_FAILURE() << "hyväksyttiin";
        } catch (const Syötevirhe& v) {
            EXPECT_TRUE(v.viesti().startsWith(u"Tuonnista tulisi liian suuri kappale")) << v.viesti().toStdString();
        }
    }
    // Within the counts, a syllable longer than the song file reader takes,
    // and a text that would make the file too large to open.
    Kappale pitkäTavu = kappaleKooltaan(1, 1, false);
    pitkäTavu.tahdit[0].tapahtumat[0].asetaTavu(QString(Lukurajat::tavunMerkkejä + 1, u'a'), false);
    Kappale pitkäNimi = kappaleKooltaan(1, 1, false);
    // The name alone takes as many bytes as the whole file may have, since each letter is one
    // byte. Whatever else is written around it pushes the file over.
    pitkäNimi.nimi = QString(int(Sarvutiedosto::enintäänTavuja), u'a');
    const std::pair<const Kappale*, QString> pitkät[] = {
        {&pitkäTavu, QStringLiteral("Tuonnista tulisi kappale, jossa on %1 merkin tavu.")
                         .arg(QLocale().toString(Lukurajat::tavunMerkkejä + 1))},
        {&pitkäNimi, QStringLiteral("Tuonnista tulisi kappale, joka on liian suuri tallennettavaksi.")},
    };
    for (const auto& [kappale, viesti] : pitkät) {
        SCOPED_TRACE(viesti.toStdString());
        try {
            Tuonti::tarkistaTulos(*kappale);
            ADD_FAILURE() << "hyväksyttiin";
        } catch (const Syötevirhe& v) {
            EXPECT_EQ(v.viesti(), viesti);
        }
    }
    // The same song with the syllable cut to exactly the limit is accepted, which shows that the
    // refusal above came from that one extra character.
    pitkäTavu.tahdit[0].tapahtumat[0].asetaTavu(QString(Lukurajat::tavunMerkkejä, u'a'), false);
    EXPECT_NO_THROW(Tuonti::tarkistaTulos(pitkäTavu));
}

// A small score of many empty measures: refused, not made into a song that
// could be saved but never opened again.
TEST(Tuonti, TyhjienTahtienPartituuriHylataan)
{
    QByteArray xml = "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'>";
    // The loop runs up to and including the limit, which gives one measure too many.
    for (qsizetype i = 0; i <= Lukurajat::tahteja; ++i)
        xml += "<measure/>";
    xml += "</part></score-partwise>";
    const std::optional<Syötevirhe> v = virhe(xml, QStringLiteral("tyhjat.musicxml"));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->viesti().startsWith(u"Tuonnista tulisi liian suuri kappale")) << v->viesti().toStdString();
}


// A song of one bar whose list of kind `laji` holds `pituus` elements: the
// chords of the bar, the extra notes of its one chord, the extra verses or
// the remarks.
Kappale luettelollinen(Kappaleenkoko::Luettelo laji, qsizetype pituus)
{
    Kappale k = kappaleKooltaan(1, 1, false);
    // A plain C major chord at the start of the bar. The lists below repeat one element, because
    // only their length matters to the check.
    const Tahdinsointu c{0, Sointu{Sävelnimi::c, std::nullopt, Sointulaatu::duuri, QStringLiteral("C"), {}, std::nullopt}};
    switch (laji) {
    case Kappaleenkoko::Luettelo::soinnut:
        k.tahdit[0].soinnut = QList<Tahdinsointu>(pituus, c);
        break;
    case Kappaleenkoko::Luettelo::poikkeussävelet:
        // The bar gets a single chord, so that only the chord's list of extra notes is long and
        // not the bar's list of chords.
        k.tahdit[0].soinnut = {c};
        k.tahdit[0].soinnut[0].sointu.poikkeussävelet = QList<Poikkeussävel>(pituus, Poikkeussävel{Sävelnimi::d});
        break;
    case Kappaleenkoko::Luettelo::säkeistöt:
        k.lisäsäkeistöt = QStringList(pituus, QStringLiteral("la"));
        break;
    case Kappaleenkoko::Luettelo::epävarmuudet:
        k.epävarmuudet = QList<Epävarmuus>(pituus, Epävarmuus{std::nullopt, QStringLiteral("x"), Epävarmuus::Lähde::ai});
        break;
    }
    return k;
}

// Each list of an imported song is bounded where the song file reader
// bounds it: one at the limit imports, saves and opens again; one past it
// is refused with a message that names it, as the saved file would be.
TEST(Tuonti, LuettelotRajataanKuinTiedostossa)
{
    using L = Kappaleenkoko::Luettelo;
    const struct {
        L laji;
        const char* viesti; // %1 the length, %2 the limit
        const char* ohje;
    } tapaukset[] = {
        {L::soinnut, "Tuonnista tulisi liian suuri kappale: tahdissa 1 on %1 sointua.",
         "Tahdissa voi olla enintään %2 sointua."},
        {L::poikkeussävelet, "Tuonnista tulisi liian suuri kappale: tahdin 1 soinnussa on %1 lisäsäveltä.",
         "Soinnussa voi olla enintään %2 lisäsäveltä."},
        {L::säkeistöt, "Tuonnista tulisi liian suuri kappale: %1 säkeistöä.", "Kappaleessa voi olla enintään %2 säkeistöä."},
        {L::epävarmuudet, "Tuonnista tulisi liian suuri kappale: %1 huomautusta.",
         "Kappaleessa voi olla enintään %2 huomautusta."},
    };
    // Fills in the length, one past the limit, and the limit itself, both formatted as the
    // messages format them.
    const auto täytä = [](const char* teksti) {
        return QString::fromUtf8(teksti)
            .replace(QStringLiteral("%1"), QLocale().toString(Lukurajat::alkioitaListassa + 1))
            .replace(QStringLiteral("%2"), QLocale().toString(Lukurajat::alkioitaListassa));
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.viesti);
        const Kappale rajalla = luettelollinen(t.laji, Lukurajat::alkioitaListassa);
        EXPECT_NO_THROW(Tuonti::tarkistaTulos(rajalla));
        // Passing the check is not enough: the song is also written out and read back, because an
        // accepted import that could not be opened again would be lost to the user.
        const Sarvutiedosto avattu = Sarvutiedosto::lue(Sarvutiedosto(rajalla).kirjoita());
        // The comparison is with the song as Sarvutiedosto holds it, so anything the constructor
        // does to a song applies to both sides.
        EXPECT_EQ(avattu.kappale, Sarvutiedosto(rajalla).kappale);

        const Kappale yli = luettelollinen(t.laji, Lukurajat::alkioitaListassa + 1);
        try {
            Tuonti::tarkistaTulos(yli);
            ADD_FAILURE() << "hyväksyttiin";
        } catch (const Syötevirhe& v) {
            EXPECT_EQ(v.viesti(), täytä(t.viesti));
            EXPECT_EQ(v.ohje(), täytä(t.ohje));
        }
        // The same overlong list must also fail when saved and opened. If one limit moved without
        // the other, either this check or the one above would break.
        EXPECT_THROW(Sarvutiedosto::lue(Sarvutiedosto(yli).kirjoita()), Syötevirhe);
    }
}

// A score of more chords in one measure, or more verses, than the song
// file opens is refused by the import; one at the limit comes in, and its
// song saves and opens again.
TEST(Tuonti, MusicXmlinLuettelotRajataan)
{
    // Puts the given elements ahead of a single whole note C in a one-measure score.
    const auto partituuri = [](const QByteArray& mitta) {
        return "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'><measure>" + mitta
               + "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><type>whole</type>"
                 "</note></measure></part></score-partwise>";
    };
    const auto sointuja = [&](qsizetype määrä) {
        QByteArray mitta;
        for (qsizetype i = 0; i < määrä; ++i)
            mitta += "<harmony><root><root-step>C</root-step></root><kind>major</kind></harmony>";
        return partituuri(mitta);
    };
    const Kappale rajalla = Tuonti::tuo(sointuja(Lukurajat::alkioitaListassa), QStringLiteral("soinnut.musicxml"));
    ASSERT_EQ(rajalla.tahdit.size(), 1);
    // The chords are identical and stand at the same place, yet the full number arrives. The
    // reader does not merge repeats, so the limit is what bounds them.
    EXPECT_EQ(rajalla.tahdit[0].soinnut.size(), Lukurajat::alkioitaListassa);
    EXPECT_EQ(Sarvutiedosto::lue(Sarvutiedosto(rajalla).kirjoita()).kappale, Sarvutiedosto(rajalla).kappale);

    const std::optional<Syötevirhe> soinnut = virhe(sointuja(Lukurajat::alkioitaListassa + 1), QStringLiteral("soinnut.musicxml"));
    ASSERT_TRUE(soinnut);
    EXPECT_TRUE(soinnut->viesti().contains(u"sointua")) << soinnut->viesti().toStdString();

    // The first verse goes under the notes; every other one is an extra verse.
    QByteArray sanat;
    // With a limit of N this writes N + 2 verses. Verse 1 goes under the note and N + 1 are left
    // as extra verses, one more than allowed.
    for (qsizetype i = 1; i <= Lukurajat::alkioitaListassa + 2; ++i)
        sanat += "<lyric number='" + QByteArray::number(i) + "'><text>la</text></lyric>";
    const QByteArray säkeistöt = "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'><measure>"
                                 "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration>"
                                 "<type>whole</type>" + sanat + "</note></measure></part></score-partwise>";
    const std::optional<Syötevirhe> v = virhe(säkeistöt, QStringLiteral("sakeistot.musicxml"));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->viesti().contains(u"säkeistöä")) << v->viesti().toStdString();
}

} // namespace
