// What a score carries beyond one plain melody: a chord's top note, parts
// for transposing instruments at concert pitch, tied notes, extra verses, and
// every mark the notation cannot hold named in a remark with its bar.

#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointurakenne.h"
#include "musicxmltesti.h"

#include <gtest/gtest.h>

using namespace MusicXmlTesti;

namespace {

// The bars of remarks whose text holds a piece.
QList<std::optional<int>> huomautuksetJoissa(const Kappale& k, const QString& pala)
{
    QList<std::optional<int>> tahdit;
    for (const Epävarmuus& e : k.epävarmuudet)
        if (e.viesti.contains(pala))
            tahdit.append(e.tahti);
    return tahdit;
}

QList<int> midit(const Tahti& t)
{
    QList<int> tulos;
    for (const Tapahtuma& e : t.tapahtumat)
        tulos.append(e.onSävel() ? midi(*e.sävel()) : -int(e.leveys() * 2));
    return tulos;
}

QString sidottu(const QString& tyyppi)
{
    return QStringLiteral("<tie type=\"%1\"/><notations><tied type=\"%1\"/></notations>").arg(tyyppi);
}

const QString neljäNeljäsosaa = QStringLiteral(
    "<attributes><divisions>1</divisions><key><fifths>0</fifths></key>"
    "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>");

TEST(MusicXmlKattavuus, SoinnustaYlinSavelJaSanaEnsimmaiselta)
{
    const QByteArray xml = partituuri({stemma(P1, {mitta(
        sävel("E", 4, "half", sanalla("la")) + sävel("C", 5, "half", "<chord/>") + sävel("G", 4, "half", "<chord/>")
        + sävel("A", 3, "half") + sävel("F", 3, "half", "<chord/>"))})});
    const Kappale k = kappaleeksi(xml);
    EXPECT_EQ(midit(k.tahdit[0]), (QList<int>{72, 57}));
    EXPECT_EQ(k.tahdit[0].tapahtumat[0].tavu(), QStringLiteral("la"));
    EXPECT_EQ(k.tahdit[0].tapahtumat[0].kesto(), Kesto::puoli);
    EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("sointusäveliä")), (QList<std::optional<int>>{1}));
}

TEST(MusicXmlKattavuus, TransponoivaStemmaSoiKonserttikorkeudessa)
{
    // A B-flat trumpet written in D major a whole tone above the piano in C.
    const QString trumpetti = QStringLiteral(
        "<attributes><divisions>1</divisions><key><fifths>2</fifths></key>"
        "<time><beats>4</beats><beat-type>4</beat-type></time>"
        "<transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose></attributes>");
    const QString osat = QStringLiteral(
        "<score-part id=\"P1\"><part-name>Trumpetti B</part-name></score-part>"
        "<score-part id=\"P2\"><part-name>Piano</part-name></score-part>");
    const QString fis = QStringLiteral("<note><pitch><step>F</step><alter>1</alter><octave>5</octave></pitch>"
                                       "<duration>2</duration><type>half</type></note>");
    const QByteArray xml = partituuri({stemma(P1, {mitta(trumpetti + sävel("D", 5, "half", sanalla("soi")) + fis)}),
                                       stemma(P2, {mitta(neljäNeljäsosaa + sävel("C", 5, "half") + sävel("E", 5, "half"))})},
                                      osat);
    const Kappale k = kappaleeksi(xml);
    EXPECT_EQ(k.sävellaji, (Sävellaji{Sävelnimi::c, std::nullopt, Sävellaji::Laatu::duuri}));
    // d2 and f#2 sound as c2 and e2, with the piano.
    ASSERT_GE(k.tahdit[0].tapahtumat.size(), 2);
    EXPECT_EQ(midi(*k.tahdit[0].tapahtumat[0].sävel()), 72);
    EXPECT_EQ(midi(*k.tahdit[0].tapahtumat[1].sävel()), 76);
    EXPECT_EQ(k.tahdit[0].tapahtumat[1].sävel()->etumerkki, std::nullopt);
    EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("\"Trumpetti B\" on kirjoitettu transponoivalle soittimelle")).size(), 1);

    // The same trumpet as an extra track beside a singing melody.
    const QByteArray kaksi = partituuri(
        {stemma(P1, {mitta(trumpetti + sävel("D", 5, "whole"))}),
         stemma(P2, {mitta(neljäNeljäsosaa + sävel("C", 5, "whole", sanalla("laa")))})},
        osat);
    const Kappale toinen = kappaleeksi(kaksi);
    EXPECT_EQ(toinen.sävellaji, (Sävellaji{Sävelnimi::c, std::nullopt, Sävellaji::Laatu::duuri}));
    ASSERT_EQ(toinen.tahdit[0].tapahtumatRaidalla(1).size(), 1);
    EXPECT_EQ(midi(*toinen.tahdit[0].tapahtumatRaidalla(1)[0].sävel()), 72);
    EXPECT_EQ(huomautuksetJoissa(toinen, QStringLiteral("\"Trumpetti B\"")).size(), 1);
}

TEST(MusicXmlKattavuus, Sidokset)
{
    struct Tapaus {
        const char* nimi;
        QStringList mitat;
        QList<QList<int>> tahdit;
        QList<std::optional<int>> huomautukset;
    } tapaukset[] = {
        {"two tied quarters are a half", {sävel("C", 4, "quarter", sidottu("start")) + sävel("C", 4, "quarter", sidottu("stop"))
                                          + sävel("D", 4, "half")},
         {{60, 62}}, {}},
        {"a half and a quarter are a dotted half", {sävel("C", 4, "half", sidottu("start"))
                                                    + sävel("C", 4, "quarter", sidottu("stop")) + sävel("D", 4, "quarter")},
         {{60, 62}}, {}},
        {"three tied quarters are a dotted half", {sävel("C", 4, "quarter", sidottu("start"))
                                                   + sävel("C", 4, "quarter", sidottu("stop") + sidottu("start"))
                                                   + sävel("C", 4, "quarter", sidottu("stop")) + sävel("D", 4, "quarter")},
         {{60, 62}}, {}},
        {"a half tied to a dotted quarter stays two notes", {sävel("C", 4, "half", sidottu("start"))
                                                             + sävel("C", 4, "quarter", "<dot/>" + sidottu("stop"))
                                                             + sävel("D", 4, "eighth")},
         {{60, 60, 62}}, {1}},
        {"a tie over the bar line stays two notes", {sävel("C", 4, "whole", sidottu("start")),
                                                     sävel("C", 4, "whole", sidottu("stop"))},
         {{60}, {60}}, {2}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QStringList mitat;
        for (qsizetype i = 0; i < t.mitat.size(); ++i)
            mitat.append(mitta((i == 0 ? neljäNeljäsosaa : QString()) + t.mitat.at(i)));
        const Kappale k = kappaleeksi(partituuri({stemma(P1, mitat)}));
        ASSERT_EQ(k.tahdit.size(), t.tahdit.size());
        for (qsizetype i = 0; i < t.tahdit.size(); ++i)
            EXPECT_EQ(midit(k.tahdit[i]), t.tahdit.at(i)) << i;
        EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 4);
        EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("sidottu sävel")), t.huomautukset);
    }
}

TEST(MusicXmlKattavuus, JokainenMerkintaTuodaanTaiNimetaan)
{
    // Each element the notation cannot hold, one per bar (bar n holds case n).
    const QString tuplet = QStringLiteral("<time-modification><actual-notes>3</actual-notes>"
                                          "<normal-notes>2</normal-notes></time-modification>");
    const QString säkeistöt = QStringLiteral(
        "<lyric number=\"1\"><syllabic>begin</syllabic><text>Ke</text></lyric>"
        "<lyric number=\"2\"><syllabic>begin</syllabic><text>Toi</text></lyric>");
    const QString loput = QStringLiteral(
        "<lyric number=\"1\"><syllabic>end</syllabic><text>vät</text></lyric>"
        "<lyric number=\"2\"><syllabic>end</syllabic><text>nen</text></lyric>");
    const QByteArray xml = partituuri({stemma(P1, {
        mitta(neljäNeljäsosaa + "<direction><sound tempo=\"90\"/></direction>" + sävel("C", 4, "half", säkeistöt)
              + sävel("D", 4, "half", loput)),
        mitta("<attributes><time><beats>3</beats><beat-type>4</beat-type></time></attributes>"
              + sävel("E", 4, "half") + sävel("E", 4, "quarter")),
        mitta("<attributes><key><fifths>-1</fifths></key></attributes>" + sävel("F", 4, "half") + sävel("F", 4, "quarter")),
        mitta(sävel("G", 4, "eighth", tuplet) + sävel("A", 4, "eighth", tuplet) + sävel("G", 4, "eighth", tuplet)
              + sävel("C", 4, "half")),
        mitta("<harmony><root><root-step>B</root-step><root-alter>-1</root-alter></root><kind>dominant</kind>"
              "<degree><degree-value>9</degree-value><degree-alter>-1</degree-alter><degree-type>add</degree-type></degree>"
              "</harmony>" + sävel("D", 4, "half") + sävel("D", 4, "quarter")),
        mitta(sävel("C", 5, "eighth", "<grace/>") + sävel("B", 4, "half") + sävel("A", 4, "quarter")),
        mitta("<figured-bass><figure><figure-number>6</figure-number></figure></figured-bass>" + sävel("G", 4, "half")
              + sävel("G", 4, "quarter")),
        mitta("<direction><sound tempo=\"120\"/></direction>"
              "<harmony><root><root-step>C</root-step></root><kind>major-ninth</kind></harmony>"
              + sävel("C", 4, "half") + sävel("C", 4, "quarter")),
    })});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit.size(), 8);
    // Imported: the second verse, the altered chord with its note.
    EXPECT_EQ(k.lisäsäkeistöt, QStringList{QStringLiteral("Toinen")});
    ASSERT_EQ(k.tahdit[4].soinnut.size(), 1);
    const Sointu& muunneltu = k.tahdit[4].soinnut[0].sointu;
    EXPECT_EQ(muunneltu.nimi, QStringLiteral("Bb7b9"));
    EXPECT_EQ(muunneltu.laatu, Sointulaatu::seiska);
    EXPECT_EQ(muunneltu.poikkeussävelet, (QList<Poikkeussävel>{{Sävelnimi::c, Etumerkki::alennus}}));
    // Named, each with its bar.
    struct Nimetty {
        const char* pala;
        int tahti;
    } nimetyt[] = {
        {"lisäsäkeistöinä", 0},
        {"Tahtilaji vaihtuu tahdissa 2 (3/4)", 2},
        {"Sävellaji vaihtuu tahdissa 3 (F)", 3},
        {"Tahdissa 4 on trioli", 4},
        {"Tahdin 5 sointuun Bb7b9", 5},
        {"Tahdissa 6 on korunuotteja", 6},
        {"Tahdissa 7 on numeroitu basso", 7},
        {"Tempo vaihtuu tahdissa 8 (120)", 8},
        {"Tahdin 8 soinnun laji \"major-ninth\"", 8},
    };
    for (const Nimetty& n : nimetyt) {
        SCOPED_TRACE(n.pala);
        const QList<std::optional<int>> tahdit = huomautuksetJoissa(k, QString::fromUtf8(n.pala));
        ASSERT_EQ(tahdit.size(), 1);
        EXPECT_EQ(tahdit[0], n.tahti == 0 ? std::nullopt : std::optional<int>(n.tahti));
    }
}

TEST(MusicXmlKattavuus, MuunneltuSointuSoiYhaPerussointuna)
{
    // A major seventh with a raised eleventh: "Cmaj7#11" would leave the
    // chord without a sound, so the name stays Cmaj7 and f# is an extra note.
    const QByteArray xml = partituuri({stemma(P1, {mitta(
        neljäNeljäsosaa
        + "<harmony><root><root-step>C</root-step></root><kind>major-seventh</kind><degree><degree-value>11"
          "</degree-value><degree-alter>1</degree-alter><degree-type>add</degree-type></degree></harmony>"
        + sävel("C", 4, "whole"))})});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit[0].soinnut.size(), 1);
    const Sointu& s = k.tahdit[0].soinnut[0].sointu;
    EXPECT_EQ(s.nimi, QStringLiteral("Cmaj7"));
    EXPECT_EQ(s.poikkeussävelet, (QList<Poikkeussävel>{{Sävelnimi::f, Etumerkki::ylennys}}));
    EXPECT_TRUE(rakenne(s).has_value());
    EXPECT_EQ(huomautuksetJoissa(k, QStringLiteral("Tahdin 1 sointuun Cmaj7 kuuluu lisättyjä tai muunneltuja säveliä (#11)")),
              (QList<std::optional<int>>{1}));
}

} // namespace
