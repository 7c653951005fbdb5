/*
 * Composes MusicXML scores from string helpers, converts them with kappaleeksi and checks the
 * resulting Kappale. One part becomes the melody, read from each bar's tapahtumat, and the others
 * are reached by index through tapahtumatRaidalla, in the order of raidat, where the melody is 0.
 * What the conversion leaves out shows up as remarks in epävarmuudet, while input it can't use at
 * all throws Syötevirhe.
 */
#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "musicxmltesti.h"

#include <gtest/gtest.h>

using namespace MusicXmlTesti;

namespace {

// Keeps the order of the remarks, so one comparison checks their number, order and wording
// together.
QStringList viestit(const Kappale& k)
{
    QStringList tulos;
    for (const Epävarmuus& e : k.epävarmuudet)
        tulos.append(e.viesti);
    return tulos;
}

TEST(MusicXml, Virheet)
{
    // A wrong root element and text that isn't XML give the same message. A score with no part and
    // a part with no bar are told apart, and the latter has no hint.
    struct { QByteArray tavut; const char* viesti; std::optional<QString> ohje; } tapaukset[] = {
        {"<score-timewise/>", "Tiedosto on harvinaista aikajärjestettyä MusicXML:ää.",
         QStringLiteral("Tallenna nuotinnusohjelmassa tavallisena MusicXML-tiedostona.")},
        {"<html/>", "Tiedosto ei ole kelvollista MusicXML:ää.",
         QStringLiteral("Tarkista että tiedosto ei ole vioittunut.")},
        {"ei xml", "Tiedosto ei ole kelvollista MusicXML:ää.",
         QStringLiteral("Tarkista että tiedosto ei ole vioittunut.")},
        {"<score-partwise><part-list/></score-partwise>", "MusicXML-tiedostosta ei löytynyt yhtään stemmaa.",
         QStringLiteral("Varmista että tallennus onnistui nuotinnusohjelmassa.")},
        {"<score-partwise><part id='P1'/></score-partwise>", "MusicXML-tiedostossa ei ole yhtään tahtia.",
         std::nullopt}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tavut.constData());
        try {
            kappaleeksi(t.tavut);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "luettiin";
        } catch (const Syötevirhe& v) {
            EXPECT_EQ(v.viesti(), QString::fromUtf8(t.viesti));
            EXPECT_EQ(v.ohje(), t.ohje);
        }
    }
}

TEST(MusicXml, MelodiaksiStemmaJossaEnitenSanoja)
{
    // P2 has two syllables against one in P1, so it becomes the melody although it comes second,
    // and Laulu moves ahead of Piano in raidat. The part left over keeps its notes but loses its
    // words: piano[0] has no syllable even though the score gives it "a".
    const QByteArray xml = partituuri({
        stemma(P1, {mitta(sävel("C", 4, "half", sanalla("a")) + sävel("D", 4, "half"))}),
        stemma(P2, {mitta(sävel("E", 4, "half", sanalla("Kuu", "begin")) + sävel("F", 4, "half", sanalla("si", "end")))})},
        "<score-part id='P1'><part-name>Piano</part-name><midi-instrument id='I1'><midi-program>1</midi-program>"
        "</midi-instrument></score-part><score-part id='P2'><part-name>Laulu</part-name></score-part>");
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit.size(), 1);
    const Sävel* eka = k.tahdit[0].tapahtumat[0].sävel();
    ASSERT_TRUE(eka);
    EXPECT_EQ(eka->sävelnimi, Sävelnimi::e);
    EXPECT_EQ(eka->tavu, QStringLiteral("Kuu"));
    EXPECT_TRUE(eka->tavuJatkuu);
    ASSERT_TRUE(k.raidat);
    ASSERT_EQ(k.raidat->size(), 2);
    EXPECT_EQ(k.raidat->at(0).nimi, QStringLiteral("Laulu"));
    EXPECT_EQ(k.raidat->at(1).nimi, QStringLiteral("Piano"));
    const QList<Tapahtuma> piano = k.tahdit[0].tapahtumatRaidalla(1);
    ASSERT_EQ(piano.size(), 2);
    EXPECT_EQ(piano[0].sävel()->sävelnimi, Sävelnimi::c);
    EXPECT_FALSE(piano[0].tavu());

    // With one syllable each, the earlier part wins.
    const QByteArray tasan = partituuri({stemma(P1, {mitta(sävel("C", 4, "whole", sanalla("a")))}),
                                         stemma(P2, {mitta(sävel("E", 4, "whole", sanalla("b")))})});
    EXPECT_EQ(kappaleeksi(tasan).tahdit[0].tapahtumat[0].sävel()->sävelnimi, Sävelnimi::c);
}

TEST(MusicXml, IlmanSanojaEnsimmainenSavelletty)
{
    // An unpitched note can't start a melody, so without any words the choice passes over P1 to
    // the first part with a pitch. When there are only drums, the conversion still succeeds and
    // keeps the bar, but leaves it empty.
    const QString rumpu = QStringLiteral("<note><unpitched><display-step>C</display-step></unpitched>"
                                         "<duration>4</duration><type>whole</type></note>");
    const QByteArray xml = partituuri({stemma(P1, {mitta(rumpu)}), stemma(P2, {mitta(sävel("G", 4, "whole"))})});
    EXPECT_EQ(kappaleeksi(xml).tahdit[0].tapahtumat[0].sävel()->sävelnimi, Sävelnimi::g);
    const Kappale vainRummut = kappaleeksi(partituuri({stemma(P1, {mitta(rumpu)})}));
    ASSERT_EQ(vainRummut.tahdit.size(), 1);
    EXPECT_TRUE(vainRummut.tahdit[0].tapahtumat.isEmpty());
}

TEST(MusicXml, VainEnsimmaisenNuotinAaniJaViivasto)
{
    // The grace note comes first and is in voice 2, yet the melody follows voice 1, so a grace
    // note must not decide the voice. In the second bar F has the right voice but lies on staff 2,
    // and it is dropped without leaving a gap before G.
    const QByteArray xml = partituuri({stemma(P1, {
        mitta(sävel("C", 4, "quarter", "<grace/><voice>2</voice>") + sävel("C", 4, "half", "<voice>1</voice>")
              + sävel("D", 4, "half", "<voice>1</voice>") + "<backup><duration>4</duration></backup>"
              + sävel("E", 3, "whole", "<voice>2</voice>")),
        mitta(sävel("F", 4, "whole", "<voice>1</voice><staff>2</staff>") + sävel("G", 4, "half", "<voice>1</voice>")
              + sävel("A", 4, "half", "<voice>1</voice><cue/>"))})});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit[0].tapahtumat.size(), 2);
    EXPECT_EQ(k.tahdit[0].tapahtumat[1].sävel()->sävelnimi, Sävelnimi::d);
    // The cue note in the melody's voice leaves a rest of its length.
    ASSERT_EQ(k.tahdit[1].tapahtumat.size(), 2);
    EXPECT_EQ(k.tahdit[1].tapahtumat[0].sävel()->sävelnimi, Sävelnimi::g);
    EXPECT_TRUE(k.tahdit[1].tapahtumat[1].onTauko());
    EXPECT_EQ(k.tahdit[1].tapahtumat[1].leveys(), 1); // its duration
    // Bar 1 is in the first remark because of the whole note in voice 2, bar 2 because of the note
    // on staff 2. The grace note is reported by its own remark.
    EXPECT_EQ(viestit(k),
              (QStringList{QStringLiteral("Tiedostossa oli useita ääniä. Vain ylin melodia tuotiin. Tahdit: 1, 2."),
                           QStringLiteral("Korunuotteja, joita sarvut eivät esitä, ei tuotu. Tahdit: 1."),
                           QStringLiteral("Vihjenuotteja (toisen soittimen pieniä nuotteja) ei tuotu. Niiden kohdalle "
                                          "jätettiin tauot, joten muut sävelet pysyvät paikoillaan. Tahdit: 2.")}));
}

TEST(MusicXml, SointusavelistaJaaEnsimmainen)
{
    // Three chord notes are dropped over two bars, yet each bar counts once in the list, and tahti
    // holds the first of them.
    const QByteArray xml = partituuri({stemma(P1, {
        mitta(sävel("C", 4, "whole") + sävel("E", 4, "whole", "<chord/>") + sävel("G", 4, "whole", "<chord/>")),
        mitta(sävel("D", 4, "whole") + sävel("F", 4, "whole", "<chord/>"))})});
    const Kappale k = kappaleeksi(xml);
    EXPECT_EQ(k.tahdit[0].tapahtumat.size(), 1);
    // One remark for the kind, naming its bars.
    ASSERT_EQ(k.epävarmuudet.size(), 1);
    EXPECT_EQ(k.epävarmuudet[0].viesti,
              QStringLiteral("Sointujen alempia säveliä jätettiin pois, koska sarvut ovat yksiäänisiä. Kustakin soinnusta "
                             "jäi ylin sävel. Tahdit: 1, 2."));
    EXPECT_EQ(k.epävarmuudet[0].tahti, 1);
}

TEST(MusicXml, SointumerkitIskunKohdalle)
{
    const QString harmonia = QStringLiteral("<harmony><root><root-step>G</root-step></root><kind>dominant</kind></harmony>");
    // The second chord symbol lands on beat 2, after one half note. The quarter marked as a chord
    // note sounds together with the half, so it must not move the position; if it did, G7 would
    // fall on beat 3.
    const QByteArray xml = partituuri({stemma(P1, {mitta(
        "<harmony><root><root-step>C</root-step></root><kind>major</kind></harmony>" + sävel("C", 4, "half")
        + sävel("C", 4, "quarter", "<chord/>") + harmonia + sävel("D", 4, "half"))})});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit[0].soinnut.size(), 2);
    EXPECT_EQ(k.tahdit[0].soinnut[0].sointu.nimi, QStringLiteral("C"));
    EXPECT_EQ(k.tahdit[0].soinnut[0].isku, 0);
    EXPECT_EQ(k.tahdit[0].soinnut[1].sointu.nimi, QStringLiteral("G7"));
    EXPECT_EQ(k.tahdit[0].soinnut[1].isku, 2);
}

TEST(MusicXml, Tahtilajit)
{
    // A missing signature, a sum such as 3+2, zero beats, sixteenths as the beat and a huge beat
    // count all fall back to 4/4. The fallback is silent, as the empty remark list shows. The
    // whole note also outlasts a 3/4 or 6/8 bar without causing a remark.
    struct { const char* aika; Tahtilaji odotettu; } tapaukset[] = {
        {"", {4, 4}}, {"<time><beats>3+2</beats><beat-type>8</beat-type></time>", {4, 4}},
        {"<time><beats>0</beats><beat-type>4</beat-type></time>", {4, 4}},
        {"<time><beats>3</beats><beat-type>16</beat-type></time>", {4, 4}},
        {"<time><beats>99999</beats><beat-type>4</beat-type></time>", {4, 4}},
        {"<time><beats>6</beats><beat-type>8</beat-type></time>", {6, 8}},
        {"<time><beats>3</beats><beat-type>4</beat-type></time>", {3, 4}}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.aika);
        const QByteArray xml = partituuri({stemma(P1, {mitta("<attributes>" + QString::fromUtf8(t.aika)
                                                             + "</attributes>" + sävel("C", 4, "whole"))})});
        const Kappale k = kappaleeksi(xml);
        EXPECT_EQ(k.tahtilaji, t.odotettu);
        EXPECT_TRUE(k.epävarmuudet.isEmpty());
    }
}

TEST(MusicXml, Tempot)
{
    // Results are whole numbers held between 40 and 200: 96.5 rounds to 97, 300 drops to 200 and
    // 20 rises to 40. Metronome marks are converted to quarters, so 60 halves make 120 and 80
    // dotted quarters 80 * 1.5 = 120. The mark also wins over the sound tempo of 90. A sixteenth
    // beat gives no tempo at all, instead of 80 / 4 = 20 being raised to 40, and neither does
    // infinity.
    struct { const char* merkinnät; std::optional<double> tempo; } tapaukset[] = {
        {"<sound tempo='96.5'/>", 97}, {"<sound tempo='300'/>", 200}, {"<sound tempo='20'/>", 40},
        {"<sound tempo='0'/><sound tempo='90'/><direction><direction-type><metronome><beat-unit>half</beat-unit>"
         "<per-minute>60</per-minute></metronome></direction-type></direction>", 120},
        {"<direction><direction-type><metronome><beat-unit>quarter</beat-unit><beat-unit-dot/>"
         "<per-minute>80</per-minute></metronome></direction-type></direction>", 120},
        {"<direction><direction-type><metronome><beat-unit>16th</beat-unit><per-minute>80</per-minute></metronome>"
         "</direction-type></direction>", std::nullopt},
        {"<sound tempo='inf'/>", std::nullopt}, {"", std::nullopt}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.merkinnät);
        const QByteArray xml = partituuri({stemma(P1, {mitta(QString::fromUtf8(t.merkinnät) + sävel("C", 4, "whole"))})});
        EXPECT_EQ(kappaleeksi(xml).tempo, t.tempo);
    }
}

TEST(MusicXml, SavellajiJaKohotahti)
{
    // Three flats in minor is C minor, so the mode has to be read along with the fifths; in major
    // the same count would be E flat.
    const QByteArray xml = partituuri({stemma(P1, {
        mitta("<attributes><key><fifths>-3</fifths><mode>minor</mode></key></attributes>" + sävel("C", 4),
              " number='0' implicit='yes'"),
        mitta(sävel("C", 4, "whole"))})});
    const Kappale k = kappaleeksi(xml);
    EXPECT_EQ(k.sävellaji, (Sävellaji{Sävelnimi::c, std::nullopt, Sävellaji::Laatu::molli}));
    EXPECT_EQ(k.kohotahti, 1);
    // What keeps a first bar from being a pickup: it is marked implicit but full, it is implicit
    // but empty, or it is short but not marked implicit. In each case kohotahti stays 0.
    struct { const char* mitta; const char* attribuutit; } eiKohotahtia[] = {
        {"<note><pitch><step>C</step></pitch><type>whole</type></note>", " implicit='yes'"},
        {"", " implicit='yes'"},
        {"<note><pitch><step>C</step></pitch><type>quarter</type></note>", ""}};
    for (const auto& t : eiKohotahtia) {
        SCOPED_TRACE(t.mitta);
        const QByteArray x = partituuri({stemma(P1, {mitta(QString::fromUtf8(t.mitta), QString::fromUtf8(t.attribuutit)),
                                                     mitta(sävel("C", 4, "whole"))})});
        EXPECT_EQ(kappaleeksi(x).kohotahti, 0);
    }
}

TEST(MusicXml, NimiJaTekijat)
{
    // The work title and the composer here are filler texts, so both are passed over: the name
    // comes from the movement title, and the creator without a type counts as the composer.
    const QString alku = QStringLiteral(
        "<work><work-title>Untitled score</work-title></work><movement-title>Tuiki tuiki</movement-title>"
        "<identification><creator type='composer'>Composer / Arranger</creator><creator>Kansansävelmä</creator>"
        "<creator type='lyricist'>Sanoittaja S.</creator></identification>");
    const Kappale k = kappaleeksi(partituuri({stemma(P1, {mitta(sävel("C", 4, "whole"))})}, {}, alku));
    EXPECT_EQ(k.nimi, QStringLiteral("Tuiki tuiki"));
    EXPECT_EQ(k.tekijä, QStringLiteral("Kansansävelmä"));
    EXPECT_EQ(k.sanoittaja, QStringLiteral("Sanoittaja S."));
    // A title of only a space counts as missing, so the default name is used, and with no creator
    // tekijä stays unset.
    const Kappale oletus = kappaleeksi(partituuri({stemma(P1, {mitta(sävel("C", 4, "whole"))})}, {},
                                          QStringLiteral("<work><work-title> </work-title></work>")));
    EXPECT_EQ(oletus.nimi, QStringLiteral("Oletus"));
    EXPECT_FALSE(oletus.tekijä);
}

TEST(MusicXml, SoinnutLainataanKitaralta)
{
    // The melody is P1, as it has the words, but it has no chord symbols. They are taken from P2
    // bar by bar, C for the first and Am for the second. P2 is one bar shorter, so the third bar
    // gets none, and the bar count still follows the melody.
    const QString c = QStringLiteral("<harmony><root><root-step>C</root-step></root><kind>major</kind></harmony>");
    const QByteArray xml = partituuri({
        stemma(P1, {mitta(sävel("C", 4, "whole", sanalla("a"))), mitta(sävel("D", 4, "whole")),
                    mitta(sävel("E", 4, "whole"))}),
        stemma(P2, {mitta(c + sävel("C", 3, "whole")), mitta("<harmony><root><root-step>A</root-step></root>"
                                                           "<kind>minor</kind></harmony>" + sävel("A", 2, "whole"))})},
        "<score-part id='P1'/><score-part id='P2'><part-name>Kitara</part-name><midi-instrument id='I2'>"
        "<midi-program>26</midi-program></midi-instrument></score-part>");
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit.size(), 3);
    EXPECT_EQ(k.tahdit[0].soinnut.first().sointu.nimi, QStringLiteral("C"));
    EXPECT_EQ(k.tahdit[1].soinnut.first().sointu.nimi, QStringLiteral("Am"));
    EXPECT_TRUE(k.tahdit[2].soinnut.isEmpty());
    ASSERT_TRUE(k.raidat);
    EXPECT_EQ(k.raidat->at(1).soitin, QStringLiteral("kitara"));
}

TEST(MusicXml, LisastemmatJaTiivistetytHuomautukset)
{
    // P2 has only rests and gives no track, so three remain of the four parts. P3 has no name and
    // is called by its place among the tracks, "Raita 2", not by its place in the score.
    const QByteArray xml = partituuri({
        stemma(P1, {mitta(sävel("C", 4, "whole", sanalla("a")))}),
        stemma(P2, {mitta(tauko("whole"))}),
        stemma(QStringLiteral("P3"), {mitta(sävel("C", 4, "whole") + sävel("E", 4, "whole", "<chord/>"))}),
        stemma(QStringLiteral("P4"), {mitta(sävel("C", 8, "whole"))})},
        "<score-part id='P4'><part-name>Huilu</part-name></score-part>");
    const Kappale k = kappaleeksi(xml);
    ASSERT_TRUE(k.raidat);
    ASSERT_EQ(k.raidat->size(), 3);
    EXPECT_EQ(k.raidat->at(1).nimi, QStringLiteral("Raita 2"));
    EXPECT_EQ(k.raidat->at(2).nimi, QStringLiteral("Huilu"));
    // For tracks other than the melody, details are folded into one general remark per track
    // without bar numbers. P3 earns it with a dropped chord note, P4 with a C in octave 8.
    EXPECT_EQ(viestit(k), (QStringList{
        QStringLiteral("Raidalta \"Raita 2\" jätettiin pois säveliä tai merkintöjä, joita sarvut eivät esitä. Tarkista raita."),
        QStringLiteral("Raidalta \"Huilu\" jätettiin pois säveliä tai merkintöjä, joita sarvut eivät esitä. Tarkista raita.")}));
}

TEST(MusicXml, SiirtymamerkistaYksiHuomautus)
{
    const QString dc = QStringLiteral("<direction><direction-type><words>D.C. al Fine</words></direction-type></direction>");
    // The same words stand at the end of bar 1 and the start of bar 2. They are merged into a
    // single remark that lists both bars and points to the first.
    const QByteArray xml = partituuri({stemma(P1, {mitta(sävel("C", 4, "whole") + dc), mitta(dc + sävel("C", 4, "whole"))})});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.epävarmuudet.size(), 1);
    EXPECT_EQ(k.epävarmuudet.first().tahti, 1);
    EXPECT_TRUE(k.epävarmuudet.first().viesti.endsWith(u"Tahdit: 1, 2."));
}

TEST(MusicXml, TahtinumerotLasketaanPaikasta)
{
    // The 64th note that causes the remark is in the bar numbered 1 in the file, but the remark
    // says 2: bars are counted by position from 1 and the number attribute is ignored.
    const QByteArray xml = partituuri({stemma(P1, {mitta(sävel("C", 4, "whole"), " number='0'"),
                                                   mitta(sävel("C", 4, "64th"), " number='1'")})});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.epävarmuudet.size(), 1);
    EXPECT_EQ(k.epävarmuudet.first().tahti, 2);
    EXPECT_TRUE(k.epävarmuudet.first().viesti.endsWith(u"Tahdit: 2.")) << k.epävarmuudet.first().viesti.toStdString();
}

TEST(MusicXml, RumpustemmaRaidoiksi)
{
    // midi-unpitched counts from 1, so 37 and 39 are MIDI keys 36 and 38, the bass drum and the
    // snare. The third instrument, 55, has no counterpart in the drum set and leads to the remark
    // checked at the end.
    const QString osat = QStringLiteral(
        "<score-part id='P1'><part-name>Laulu</part-name></score-part>"
        "<score-part id='P2'><part-name>Rummut</part-name>"
        "<midi-instrument id='P2-I37'><midi-unpitched>37</midi-unpitched></midi-instrument>"
        "<midi-instrument id='P2-I39'><midi-unpitched>39</midi-unpitched></midi-instrument>"
        "<midi-instrument id='P2-I55'><midi-unpitched>55</midi-unpitched></midi-instrument></score-part>");
    // The duration fills %1 first. The two strings then go in with a single call, which replaces
    // %2 and %3 in one pass, so a percent sign inside the first can't be taken for a placeholder.
    auto lyönti = [](const char* soitin, int kesto, const char* lisää = "") {
        return QStringLiteral("<note><unpitched><display-step>C</display-step></unpitched><duration>%1</duration>"
                              "<instrument id='%2'/>%3<voice>1</voice></note>")
            .arg(kesto).arg(QString::fromUtf8(soitin), QString::fromUtf8(lisää));
    };
    // With two divisions to a quarter the bar is 8 long. The first voice hits the bass drum at 0,
    // the snare at 1 and the bass drum at 2, counted in quarters. The backup of 8 returns to the
    // start, where the snare is written twice at once, as a note and as its chord note, and the
    // dropped instrument fills the remaining 7.
    const QString rummut = "<attributes><divisions>2</divisions></attributes>" + lyönti("P2-I37", 2)
        + lyönti("P2-I39", 2) + lyönti("P2-I37", 4) + "<backup><duration>8</duration></backup>"
        + lyönti("P2-I39", 1) + lyönti("P2-I39", 1, "<chord/>") + lyönti("P2-I55", 7);
    const QByteArray xml = partituuri({stemma(P1, {mitta(sävel("C", 4, "whole", sanalla("a")))}),
                                       stemma(P2, {mitta(rummut)})}, osat);
    const Kappale k = kappaleeksi(xml);
    ASSERT_TRUE(k.raidat);
    // The melody plus one track for each drum that is kept. The tracks are named after the drum,
    // not after the part, and the snare comes before the bass drum although the latter is written
    // first.
    ASSERT_EQ(k.raidat->size(), 3);
    EXPECT_EQ(k.raidat->at(1).nimi, QStringLiteral("Virveli"));
    EXPECT_EQ(k.raidat->at(2).nimi, QStringLiteral("Bassorumpu"));
    EXPECT_EQ(k.raidat->at(1).soitin, QStringLiteral("rummut"));
    // Snare at 0 (the second voice) and 1: a quarter, then a quarter and a half rest.
    const QList<Tapahtuma> virveli = k.tahdit[0].tapahtumatRaidalla(1);
    // The doubled snare hit at 0 counts once. Lengths come from the spacing, not from the score:
    // that hit is written as an eighth but lasts a quarter, up to the next one.
    ASSERT_EQ(virveli.size(), 3);
    EXPECT_TRUE(virveli[0].onSävel());
    EXPECT_EQ(virveli[0].kesto(), Kesto::neljäsosa);
    EXPECT_TRUE(virveli[1].onSävel());
    EXPECT_TRUE(virveli[2].onTauko());
    EXPECT_EQ(virveli[2].kesto(), Kesto::puoli);
    // Bass drum at 0 and 2.
    const QList<Tapahtuma> basso = k.tahdit[0].tapahtumatRaidalla(2);
    // Hit, rest, hit, rest: the second hit is written as a half note but is cut short, leaving
    // room for a rest after it.
    ASSERT_EQ(basso.size(), 4);
    EXPECT_EQ(viestit(k), QStringList{QStringLiteral(
                              "Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä. Tahdit: 1.")});
}

} // namespace

namespace {

TEST(MusicXml, RumpustemmaIlmanOsaluetteloaEiAnnaRaitoja)
{
    // Nothing ties instrument X to a drum, so its hit can't be placed on a track and is only
    // reported. With no track besides the melody, raidat stays unset and does not become a list of
    // one.
    const QString rumpu = QStringLiteral("<note><unpitched><display-step>C</display-step></unpitched>"
                                         "<duration>4</duration><instrument id='X'/><type>whole</type></note>");
    const Kappale k = kappaleeksi(partituuri({stemma(P1, {mitta(sävel("C", 4, "whole", sanalla("a")))}),
                                      stemma(P2, {mitta(rumpu)})}));
    EXPECT_FALSE(k.raidat);
    EXPECT_EQ(viestit(k), QStringList{QStringLiteral(
                              "Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä. Tahdit: 1.")});
}

} // namespace
