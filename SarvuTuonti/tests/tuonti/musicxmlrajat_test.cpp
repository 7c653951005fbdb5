// What a small MusicXML file may make: a forward or a cue note in the
// melody's voice becomes a rest that fills no more than its bar, and the
// events are counted as they are made, so that a file asking for millions of
// them is refused with the usual message instead of filling memory.

#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "musicxmltesti.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace MusicXmlTesti;

namespace {

QString toistettu(const QString& pala, int kertaa)
{
    QString tulos;
    tulos.reserve(pala.size() * kertaa);
    for (int i = 0; i < kertaa; ++i)
        tulos += pala;
    return tulos;
}

double taukojenPituus(const Tahti& t)
{
    double pituus = 0;
    for (const Tapahtuma& e : t.tapahtumat) {
        EXPECT_FALSE(e.onSävel());
        pituus += e.leveys();
    }
    return pituus;
}

const QString eteenpäin = QStringLiteral("<forward><duration>10000</duration><voice>1</voice></forward>");
const QString vihje = QStringLiteral("<note><cue/><pitch><step>C</step><octave>4</octave></pitch>"
                                     "<duration>10000</duration><voice>1</voice></note>");
const QString ensimmäinen = QStringLiteral("<note><rest/><duration>1</duration><voice>1</voice><type>quarter</type></note>");

// Twenty thousand forwards or cue notes of ten thousand quarters each in the
// melody's voice: before, each made 2 500 whole rests and the song took
// gigabytes before its size was checked. Each now fills what is left of its
// bar, in 4/4 and in 3/8 alike.
TEST(MusicXmlRajat, TaukoTayttaaEnintaanTahtinsa)
{
    struct {
        const char* nimi;
        QString tahtilaji;
        QString toistuva;
        double tahti;
    } tapaukset[] = {
        {"forwards in 4/4", {}, eteenpäin, 4},
        {"cue notes in 4/4", {}, vihje, 4},
        {"forwards in 3/8", QStringLiteral("<time><beats>3</beats><beat-type>8</beat-type></time>"), eteenpäin, 1.5},
        {"cue notes in 3/8", QStringLiteral("<time><beats>3</beats><beat-type>8</beat-type></time>"), vihje, 1.5},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString attribuutit = QStringLiteral("<attributes><divisions>1</divisions>%1</attributes>").arg(t.tahtilaji);
        const QByteArray xml =
            partituuri({stemma(P1, {mitta(attribuutit + ensimmäinen + toistettu(t.toistuva, 20000)),
                                    mitta(sävel(QStringLiteral("D"), 4, QStringLiteral("eighth")))})});
        ASSERT_GT(xml.size(), 1'000'000);
        const Kappale k = Tuonti::tuo(xml, QStringLiteral("pitka.musicxml"));
        ASSERT_EQ(k.tahdit.size(), 2);
        EXPECT_DOUBLE_EQ(taukojenPituus(k.tahdit.at(0)), t.tahti);
        ASSERT_EQ(k.tahdit.at(1).tapahtumat.size(), 1);
        EXPECT_TRUE(k.tahdit.at(1).tapahtumat.first().onSävel());
    }
}

// A forward that the bar has room for is a rest of its own length, and a
// chord symbol after it stands where the score puts it.
TEST(MusicXmlRajat, TilaaMahtuvaEteenpainOnOmanMittainen)
{
    const QByteArray xml = partituuri({stemma(
        P1, {mitta(QStringLiteral("<attributes><divisions>2</divisions></attributes>") + sävel(QStringLiteral("C"), 4)
                   + QStringLiteral("<forward><duration>4</duration><voice>1</voice></forward>"
                                    "<harmony><root><root-step>G</root-step></root><kind>major</kind></harmony>")
                   + QStringLiteral("<forward><duration>9</duration><voice>1</voice></forward>"))})});
    const Kappale k = kappaleeksi(xml);
    ASSERT_EQ(k.tahdit.size(), 1);
    const Tahti& t = k.tahdit.first();
    // The quarter note, a half rest, and a rest for the quarter left of the bar.
    double pituus = 0;
    for (const Tapahtuma& e : t.tapahtumat)
        pituus += e.leveys();
    EXPECT_DOUBLE_EQ(pituus, 4);
    ASSERT_EQ(t.soinnut.size(), 1);
    EXPECT_DOUBLE_EQ(t.soinnut.first().isku, 3);
}

// A drum part of ten thousand measures, each a forward of a thousand
// quarters with one hit: every drum's track would hold millions of rests.
// The reading stops at the song's limit with the usual message.
TEST(MusicXmlRajat, TapahtumatLasketaanSitaMukaaKuinNeSyntyvat)
{
    const QString osat = QStringLiteral(
        "<score-part id=\"P1\"/><score-part id=\"P2\"><midi-instrument id=\"R\"><midi-unpitched>39</midi-unpitched>"
        "</midi-instrument></score-part>");
    const QString lyönti = QStringLiteral("<note><unpitched><display-step>C</display-step><display-octave>5</display-octave>"
                                          "</unpitched><duration>1</duration><instrument id=\"R\"/></note>");
    const QString rumpumitta =
        mitta(QStringLiteral("<forward><duration>1000</duration></forward>") + lyönti);
    const QByteArray xml = partituuri({stemma(P1, {mitta(sävel(QStringLiteral("C"), 4))}),
                                       stemma(P2, QStringList(9000, rumpumitta))},
                                      osat);
    try {
        Tuonti::tuo(xml, QStringLiteral("rummut.musicxml"));
        ADD_FAILURE() << "read";
    } catch (const Syötevirhe& v) {
        EXPECT_TRUE(v.viesti().startsWith(QStringLiteral("Tuonnista tulisi liian suuri kappale:"))) << v.viesti().toStdString();
        EXPECT_TRUE(v.ohje().has_value());
    }
}

// The count covers the tracks kept: a part of rests alone is dropped and
// its rests do not count against the song, while a pitched part's do.
TEST(MusicXmlRajat, PudotetunStemmanTapahtumatEivatLaske)
{
    // In 1000/1 a forward fills a bar of four thousand quarters: a thousand whole rests.
    const QString alku = QStringLiteral(
        "<attributes><divisions>1</divisions><time><beats>1000</beats><beat-type>1</beat-type></time></attributes>");
    const QString täyte = QStringLiteral("<forward><duration>3999</duration><voice>1</voice></forward>");
    auto osa = [&](const QString& id, const QString& ensin, int tahteja) {
        return stemma(id, QStringList(tahteja, mitta(alku + ensin + täyte)));
    };
    const QString sävelin = QStringLiteral("<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
                                           "<voice>1</voice><type>quarter</type></note>");
    struct {
        const char* nimi;
        QString toinen;
        bool luetaan;
    } tapaukset[] = {
        {"a part of rests alone", osa(P2, ensimmäinen, 60), true},
        {"a part with notes", osa(P2, sävelin, 60), false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QByteArray xml = partituuri({osa(P1, sävelin, 50), t.toinen});
        try {
            const Kappale k = kappaleeksi(xml);
            EXPECT_TRUE(t.luetaan);
            EXPECT_EQ(k.tahdit.size(), 50);
            EXPECT_GT(Kappaleenkoko::laske(k).tapahtumia, 50'000);
            EXPECT_FALSE(k.raidat.has_value());
        } catch (const Syötevirhe& v) {
            EXPECT_FALSE(t.luetaan) << v.viesti().toStdString();
            EXPECT_TRUE(v.viesti().startsWith(QStringLiteral("Tuonnista tulisi liian suuri kappale:")));
        }
    }
}

TEST(MusicXmlRajat, LaskuriPysahtyyRajaan)
{
    Tuonti::Tapahtumalaskuri laskuri;
    laskuri.lisää(Lukurajat::tapahtumia - 1, 7);
    laskuri.lisää(1, 8);
    laskuri.lisää(-5, 8);
    laskuri.lisää(5, 8);
    EXPECT_EQ(laskuri.määrä(), Lukurajat::tapahtumia);
    try {
        laskuri.lisää(1, 9);
        ADD_FAILURE() << "past the limit";
    } catch (const Syötevirhe& v) {
        EXPECT_EQ(v.viesti(), QStringLiteral("Tuonnista tulisi liian suuri kappale: %1 tahtia, %2 säveltä ja taukoa.")
                                  .arg(QLocale().toString(9), QLocale().toString(Lukurajat::tapahtumia + 1)));
    }
}

} // namespace

namespace {

// Every text of the file that a remark or an error quotes is cut to a
// length a dialog shows at once: a megabyte in a kind, a part name, a note
// type, a step, a time signature, an encoding or a file name's ending, and
// the longest element name the reader takes.
TEST(MusicXmlRajat, ViestitLainaavatVainAlun)
{
    const QString mega(1'000'000, u'q');
    const QString aika = QStringLiteral("<attributes><time><beats>%1</beats><beat-type>4</beat-type></time></attributes>");
    const QString melodia = stemma(
        P1, {mitta(QStringLiteral("<attributes><time><beats>4</beats><beat-type>4</beat-type></time></attributes>")
                   + QStringLiteral("<harmony><root><root-step>C</root-step></root><kind>%1</kind></harmony>").arg(mega)
                   + sävel(QStringLiteral("C"), 4, mega)
                   + QStringLiteral("<note><pitch><step>%1</step><octave>4</octave></pitch><duration>1</duration>"
                                    "<type>quarter</type></note>")
                         .arg(mega)
                   + QStringLiteral("<%1/>").arg(QString(4000, u'q'))),
             mitta(aika.arg(mega) + sävel(QStringLiteral("D"), 4))});
    const QString toinen = stemma(P2, {mitta(sävel(QStringLiteral("C"), 4) + QStringLiteral("<q/>"))});
    const QString osat = QStringLiteral("<score-part id=\"P1\"/><score-part id=\"P2\"><part-name>%1</part-name></score-part>")
                             .arg(mega);
    const Kappale k = Tuonti::tuo(partituuri({melodia, toinen}, osat), QStringLiteral("pitka.musicxml"));
    ASSERT_GE(k.epävarmuudet.size(), 5);
    for (const Epävarmuus& e : k.epävarmuudet) {
        SCOPED_TRACE(e.viesti.left(80).toStdString());
        EXPECT_LT(e.viesti.size(), 1000);
    }

    struct {
        const char* nimi;
        QByteArray tavut;
        QString tiedosto;
    } virheet[] = {
        {"an encoding name of a megabyte",
         "<?xml version=\"1.0\" encoding=\"x" + QByteArray(1'000'000, 'k') + "\"?><score-partwise/>",
         QStringLiteral("laulu.musicxml")},
        {"a file name ending in a megabyte", QByteArray("x"), QStringLiteral("laulu.") + mega},
    };
    for (const auto& t : virheet) {
        SCOPED_TRACE(t.nimi);
        try {
            Tuonti::tuo(t.tavut, t.tiedosto);
            ADD_FAILURE() << "read";
        } catch (const Syötevirhe& v) {
            EXPECT_LT(v.viesti().size(), 200) << v.viesti().left(200).toStdString();
            EXPECT_TRUE(v.viesti().contains(u'…'));
        }
    }
}

} // namespace

#include "ziptesti.h"

namespace {

// A compressed score obeys the same 10 MiB unpacked as a plain file: one
// of exactly the limit reads, one a byte past it is refused with its size,
// stored or deflated, found by the container or by its name; a size
// declared past the limit is refused before anything is unpacked.
TEST(MusicXmlRajat, PakatunPartituurinKokoRajataan)
{
    const QByteArray laulu = partituuri({stemma(P1, {mitta(sävel(QStringLiteral("C"), 4))})});
    auto täytetty = [&](qint64 koko) { return laulu + QByteArray(koko - laulu.size(), ' '); };
    const QByteArray säiliö = "<container><rootfiles><rootfile full-path=\"a/laulu.xml\"/></rootfiles></container>";
    struct {
        const char* nimi;
        QList<ZipTesti::Merkintä> merkinnät;
        bool luetaan;
    } tapaukset[] = {
        {"deflated at the limit", {{QStringLiteral("laulu.musicxml"), täytetty(Tuonti::yläraja)}}, true},
        {"deflated past the limit", {{QStringLiteral("laulu.musicxml"), täytetty(Tuonti::yläraja + 1)}}, false},
        {"named by the container",
         {{QStringLiteral("META-INF/container.xml"), säiliö}, {QStringLiteral("a/laulu.xml"), täytetty(Tuonti::yläraja + 1)}},
         false},
        {"declared past the limit", {{QStringLiteral("laulu.musicxml"), laulu, 8, quint32(64 * 1024 * 1024)}}, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QByteArray mxl = ZipTesti::arkisto(t.merkinnät);
        ASSERT_LT(mxl.size(), 12 * 1024 * 1024);
        try {
            const Kappale k = Tuonti::tuo(mxl, QStringLiteral("laulu.mxl"));
            EXPECT_TRUE(t.luetaan);
            EXPECT_EQ(k.tahdit.size(), 1);
        } catch (const Syötevirhe& v) {
            EXPECT_FALSE(t.luetaan) << v.viesti().toStdString();
            EXPECT_TRUE(v.viesti().startsWith(QStringLiteral("Pakatun tiedoston partituuri on purettuna ")))
                << v.viesti().toStdString();
        }
    }
}

} // namespace
