// Notes shorter than an eighth in both imports: every figure a song writes
// with sixteenths, written as MusicXML and as MIDI by the test itself, comes
// in with every bar at its time signature's length and the notes that stand
// on the eighths at their place and pitch.

#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuYdin/malli/korkeus.h"
#include "miditesti.h"
#include "musicxmltesti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A note or a rest of a figure: its length in sixteenths and its MIDI note
// (0 for a rest). A grace note takes no time of its own.
struct Osa {
    int kuudestoistaosia = 1;
    int midi = 0;
    bool koru = false;
};

// Where an event stands in its bar and what it is: -1 for a rest.
struct Paikka {
    double alku = 0;
    int midi = -1;
    friend bool operator==(const Paikka&, const Paikka&) = default;
};

void PrintTo(const Paikka& p, std::ostream* os)
{
    *os << p.alku << ":" << p.midi;
}

struct Kuvio {
    const char* nimi;
    QList<Osa> osat;       // one beat, a quarter note
    QList<Paikka> odotettu; // the same beat as the notation writes it
};

const int G4 = 67;
const int A4 = 69;

// The figures, each one beat long.
const QList<Kuvio>& kuviot()
{
    static const QList<Kuvio> taulu{
        {"dotted eighth and sixteenth", {{3, 72}, {1, 74}}, {{0, 72}, {0.5, 74}}},
        {"snap", {{1, 72}, {3, 74}}, {{0, 72}, {0.5, 74}}},
        {"eighth and two sixteenths", {{2, 72}, {1, 74}, {1, 76}}, {{0, 72}, {0.5, 74}}},
        {"two sixteenths and an eighth", {{1, 72}, {1, 74}, {2, 76}}, {{0, 72}, {0.5, 76}}},
        {"four sixteenths", {{1, 72}, {1, 74}, {1, 76}, {1, 77}}, {{0, 72}, {0.5, 76}}},
        {"sixteenth rest and a snap", {{1, 0}, {1, 72}, {2, 74}}, {{0, 72}, {0.5, 74}}},
        {"grace note", {{1, 79, true}, {4, 72}}, {{0, 72}}},
    };
    return taulu;
}

// A bar of 4/4: a quarter G, the figure, a quarter A, the figure again.
QList<Osa> tahti(const Kuvio& k)
{
    return QList<Osa>{{4, G4}} + k.osat + QList<Osa>{{4, A4}} + k.osat;
}

QList<Paikka> odotettuTahti(const Kuvio& k)
{
    QList<Paikka> tulos{{0, G4}};
    for (const Paikka& p : k.odotettu)
        tulos.append({1 + p.alku, p.midi});
    tulos.append({2, A4});
    for (const Paikka& p : k.odotettu)
        tulos.append({3 + p.alku, p.midi});
    return tulos;
}

QString tyyppi(int kuudestoistaosia)
{
    switch (kuudestoistaosia) {
    case 1: return QStringLiteral("<type>16th</type>");
    case 2: return QStringLiteral("<type>eighth</type>");
    case 3: return QStringLiteral("<type>eighth</type><dot/>");
    default: return QStringLiteral("<type>quarter</type>");
    }
}

QString musicXmlNuotti(const Osa& o)
{
    static const char* askeleet[] = {"C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B"};
    const QString sisältö = o.midi == 0 ? QStringLiteral("<rest/>")
                                        : QStringLiteral("<pitch><step>%1</step><octave>%2</octave></pitch>")
                                              .arg(QLatin1String(askeleet[o.midi % 12]))
                                              .arg(o.midi / 12 - 1);
    if (o.koru)
        return QStringLiteral("<note><grace/>%1<voice>1</voice><type>16th</type></note>").arg(sisältö);
    return QStringLiteral("<note>%1<duration>%2</duration><voice>1</voice>%3</note>")
        .arg(sisältö)
        .arg(o.kuudestoistaosia)
        .arg(tyyppi(o.kuudestoistaosia));
}

// Two bars of the figure as a MusicXML score, in sixteenths as divisions.
QByteArray musicXml(const Kuvio& k)
{
    using namespace MusicXmlTesti;
    QString ensimmäinen = QStringLiteral(
        "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>");
    QString toinen;
    for (const Osa& o : tahti(k)) {
        ensimmäinen += musicXmlNuotti(o);
        toinen += musicXmlNuotti(o);
    }
    return partituuri({stemma(P1, {mitta(ensimmäinen), mitta(toinen)})});
}

// The same two bars as a MIDI file at 480 ticks a quarter, each note played
// 90 % of its length; a grace note takes a 32nd from the note before it, as
// notation programs play it. Played by hand (`vaihtelu` ticks early and late
// by turns), the grace note also runs a little into its note.
QByteArray midi(const Kuvio& k, int vaihtelu = 0)
{
    constexpr int kuudestoistaosa = 120;
    constexpr int koru = 60;
    struct Viesti {
        qint64 tikit;
        QByteArray tavut;
    };
    struct Soitettu {
        qint64 alku;
        qint64 pituus;
        int sävel;
        bool koru;
    };
    QList<Soitettu> soitetut;
    const QList<Osa> osat = tahti(k) + tahti(k);
    qint64 kohta = 0;
    for (qsizetype i = 0; i < osat.size(); ++i) {
        const Osa& o = osat.at(i);
        const qint64 siirto = soitetut.size() % 2 ? -vaihtelu : vaihtelu;
        if (o.koru) {
            // Just before its note as played, a little into it when played by hand.
            soitetut.append({kohta - siirto - koru + (vaihtelu ? 20 : 0), koru, o.midi, true});
            continue;
        }
        const int pituus = o.kuudestoistaosia * kuudestoistaosa;
        if (o.midi != 0) {
            const bool ennenKorua = i + 1 < osat.size() && osat.at(i + 1).koru;
            soitetut.append({std::max<qint64>(0, kohta + siirto), (ennenKorua ? pituus - koru : pituus) * 9 / 10,
                             o.midi, false});
        }
        kohta += pituus;
    }
    QList<Viesti> viestit;
    for (qsizetype i = 0; i < soitetut.size(); ++i) {
        Soitettu s = soitetut.at(i);
        // A player lets a note go before the next one, grace notes aside.
        if (!s.koru && i + 1 < soitetut.size() && !soitetut.at(i + 1).koru)
            s.pituus = std::min(s.pituus, soitetut.at(i + 1).alku - s.alku - 5);
        viestit.append({s.alku, MidiTesti::tavut({0x90, s.sävel, 90})});
        viestit.append({s.alku + s.pituus, MidiTesti::tavut({0x80, s.sävel, 0})});
    }
    // Note-offs before note-ons at the same tick.
    std::stable_sort(viestit.begin(), viestit.end(), [](const Viesti& a, const Viesti& b) {
        return a.tikit < b.tikit || (a.tikit == b.tikit && quint8(a.tavut[0]) < quint8(b.tavut[0]));
    });
    MidiTesti::Raita r;
    r.meta(0, 0x58, MidiTesti::tavut({4, 2, 24, 8}));
    qint64 edellinen = 0;
    for (const Viesti& v : viestit) {
        r.tapahtuma(quint32(v.tikit - edellinen), v.tavut);
        edellinen = v.tikit;
    }
    return MidiTesti::tiedosto({r});
}

QList<Paikka> paikat(const Tahti& t)
{
    QList<Paikka> tulos;
    double alku = 0;
    for (const Tapahtuma& e : t.tapahtumat) {
        const int m = e.onSävel() ? midi(*e.sävel()) : -1;
        // A note written as several of the same pitch is one note here.
        if (m < 0 || tulos.isEmpty() || tulos.last().midi != m)
            tulos.append({alku, m});
        alku += e.leveys();
    }
    tulos.removeIf([](const Paikka& p) { return p.midi < 0; });
    return tulos;
}

TEST(LyhyetSavelet, KuviotPysyvatIskulla)
{
    enum class Muoto { musicXml, midi, soitettuMidi };
    for (const Kuvio& k : kuviot()) {
        for (const Muoto muoto : {Muoto::musicXml, Muoto::midi, Muoto::soitettuMidi}) {
            SCOPED_TRACE(std::string(k.nimi)
                         + (muoto == Muoto::musicXml ? " as MusicXML" : muoto == Muoto::midi ? " as MIDI" : " played"));
            const Kappale kappale = muoto == Muoto::musicXml
                ? MusicXmlTesti::kappaleeksi(musicXml(k))
                : MidiTiedosto::kappale(midi(k, muoto == Muoto::midi ? 0 : 25), QStringLiteral("x"));
            ASSERT_EQ(kappale.tahdit.size(), 2);
            EXPECT_EQ(kappale.kohotahti, 0);
            for (const Tahti& t : kappale.tahdit) {
                EXPECT_DOUBLE_EQ(t.kesto(), 4);
                EXPECT_EQ(paikat(t), odotettuTahti(k));
            }
        }
    }
}

// The remarks whose text holds a piece, with their bars.
QList<Epävarmuus> huomautuksetTekstillä(const Kappale& k, const char* pala)
{
    QList<Epävarmuus> tulos;
    for (const Epävarmuus& e : k.epävarmuudet)
        if (e.viesti.contains(QString::fromUtf8(pala)))
            tulos.append(e);
    return tulos;
}

TEST(LyhyetSavelet, TavuPoisjaavaltaSavelelta)
{
    // "la-la-lei" on an eighth and two sixteenths: the last syllable goes with the second note.
    using namespace MusicXmlTesti;
    auto nuotti = [](const char* askel, int kesto, const char* tyyppi, const QString& sana) {
        return QStringLiteral("<note><pitch><step>%1</step><octave>5</octave></pitch><duration>%2</duration>"
                              "<type>%3</type>%4</note>")
            .arg(QLatin1String(askel)).arg(kesto).arg(QLatin1String(tyyppi), sana);
    };
    const QString sisältö = "<attributes><divisions>4</divisions></attributes>"
        + nuotti("C", 2, "eighth", sanalla("la", "begin")) + nuotti("D", 1, "16th", sanalla("la", "middle"))
        + nuotti("E", 1, "16th", sanalla("lei", "end")) + nuotti("G", 12, "half", "<dot/>" + sanalla("joo"));
    const Kappale k = kappaleeksi(partituuri({stemma(P1, {mitta(sisältö)})}));
    ASSERT_EQ(k.tahdit.size(), 1);
    const QList<Tapahtuma>& t = k.tahdit[0].tapahtumat;
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].tavu(), QStringLiteral("la"));
    EXPECT_EQ(t[1].tavu(), QStringLiteral("lalei"));
    EXPECT_FALSE(t[1].tavuJatkuu());
    EXPECT_EQ(t[2].tavu(), QStringLiteral("joo"));
    EXPECT_EQ(huomautuksetTekstillä(k, "Tahdit: 1.").size(), 2);
}

} // namespace

namespace {

TEST(LyhyetSavelet, SidottuLyhytSavelEiSiirraMuita)
{
    // A sixteenth tied to an eighth, a sixteenth, then a quarter and a half:
    // the tie does not make one note of a length the bar does not have.
    using namespace MusicXmlTesti;
    auto nuotti = [](const char* askel, int kesto, const char* tyyppi, const char* lisää = "") {
        return QStringLiteral("<note><pitch><step>%1</step><octave>5</octave></pitch><duration>%2</duration>"
                              "%4<type>%3</type></note>")
            .arg(QLatin1String(askel)).arg(kesto).arg(QLatin1String(tyyppi), QLatin1String(lisää));
    };
    const QString sisältö = "<attributes><divisions>4</divisions></attributes>"
        + nuotti("C", 1, "16th", "<tie type=\"start\"/>") + nuotti("C", 2, "eighth", "<tie type=\"stop\"/>")
        + nuotti("D", 1, "16th") + nuotti("E", 4, "quarter") + nuotti("G", 8, "half");
    const Kappale k = kappaleeksi(partituuri({stemma(P1, {mitta(sisältö)})}));
    ASSERT_EQ(k.tahdit.size(), 1);
    EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 4);
    EXPECT_EQ(paikat(k.tahdit[0]), (QList<Paikka>{{0, 72}, {1, 76}, {2, 79}}));
}

} // namespace

namespace {

TEST(LyhyetSavelet, RumpustemmanKuudestoistaosat)
{
    // Four snare sixteenths and a rest of three quarters in the second
    // measure: the hits on the eighths stay, the second gives way, and the
    // last takes the free beat after it; the remark names the bar.
    using namespace MusicXmlTesti;
    const QString osat = QStringLiteral(
        "<score-part id='P1'><part-name>Laulu</part-name></score-part>"
        "<score-part id='P2'><part-name>Rummut</part-name>"
        "<midi-instrument id='P2-I37'><midi-unpitched>37</midi-unpitched></midi-instrument>"
        "<midi-instrument id='P2-I39'><midi-unpitched>39</midi-unpitched></midi-instrument></score-part>");
    auto lyönti = [](const char* soitin, int kesto) {
        return QStringLiteral("<note><unpitched><display-step>C</display-step></unpitched><duration>%1</duration>"
                              "<instrument id='%2'/><voice>1</voice></note>")
            .arg(kesto).arg(QLatin1String(soitin));
    };
    const QString ensimmäinen = "<attributes><divisions>4</divisions></attributes>" + lyönti("P2-I37", 16);
    const QString toinen = lyönti("P2-I39", 1) + lyönti("P2-I39", 1) + lyönti("P2-I39", 1) + lyönti("P2-I39", 1)
        + "<note><rest/><duration>12</duration><voice>1</voice></note>";
    const Kappale k = kappaleeksi(partituuri(
        {stemma(P1, {mitta(sävel("C", 4, "whole", sanalla("a"))), mitta(sävel("D", 4, "whole", sanalla("b")))}),
         stemma(P2, {mitta(ensimmäinen), mitta(toinen)})},
        osat));
    ASSERT_TRUE(k.raidat);
    ASSERT_EQ(k.raidat->size(), 3);
    EXPECT_EQ(k.raidat->at(1).nimi, QStringLiteral("Virveli"));
    const Tahti& tahti = k.tahdit[1];
    QList<double> lyönnit;
    double alku = 0;
    for (const Tapahtuma& e : tahti.tapahtumatRaidalla(1)) {
        if (e.onSävel())
            lyönnit.append(alku);
        alku += e.leveys();
    }
    EXPECT_EQ(lyönnit, (QList<double>{0, 0.5, 1}));
    EXPECT_DOUBLE_EQ(alku, 4);
    EXPECT_EQ(huomautuksetTekstillä(k, "Rumpujen lyöntejä pyöristettiin kahdeksasosiin, koska sarvuissa ei ole lyhyempiä "
                                    "kestoja. Tahdit: 2.").size(),
              1);
}

} // namespace
