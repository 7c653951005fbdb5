// The length of notes and bars as a score writes them: notes of two or three
// dots keep their time, so every later note stays in place, and a bar
// written in another time signature is named with what it plays like.

#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/malli/korkeus.h"
#include "musicxmltesti.h"

#include <gtest/gtest.h>

using namespace MusicXmlTesti;

namespace {

// Where an event starts in its bar, in quarter notes, and its MIDI note (-1 for a rest).
struct Paikka {
    double alku = 0;
    int midi = -1;
    friend bool operator==(const Paikka&, const Paikka&) = default;
};

void PrintTo(const Paikka& p, std::ostream* os)
{
    *os << p.alku << ":" << p.midi;
}

QList<Paikka> paikat(const Tahti& t)
{
    QList<Paikka> tulos;
    double alku = 0;
    for (const Tapahtuma& e : t.tapahtumat) {
        tulos.append({alku, e.onSävel() ? midi(*e.sävel()) : -1});
        alku += e.leveys();
    }
    return tulos;
}

// The onsets of new pitches: a long note written as several events of one pitch counts once.
QList<Paikka> alut(const Tahti& t)
{
    QList<Paikka> tulos;
    for (const Paikka& p : paikat(t))
        if (tulos.isEmpty() || tulos.last().midi != p.midi || p.midi == -1)
            tulos.append(p);
    return tulos;
}

// Eight divisions to the quarter, so that every length here is a whole number of them.
const QString alku = QStringLiteral("<attributes><divisions>8</divisions>"
                                    "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>");

// A note (or a rest, step "R") with its duration in divisions, its type and dots.
QString nuotti(const QString& askel, int kesto, const QString& tyyppi, int pisteitä, const QString& lisää = {})
{
    const QString korkeus = askel == u"R" ? QStringLiteral("<rest/>")
                                          : QStringLiteral("<pitch><step>%1</step><octave>4</octave></pitch>").arg(askel);
    return QStringLiteral("<note>%1<duration>%2</duration><type>%3</type>%4%5</note>")
        .arg(korkeus)
        .arg(kesto)
        .arg(tyyppi, QString(QStringLiteral("<dot/>")).repeated(pisteitä), lisää);
}

const QString pisteviesti = QStringLiteral("Kaksi- tai useampipisteisiä säveliä ja taukoja ei ole sarvuissa.");

TEST(MusicXmlPituudet, PisteetPitavatSeuraavatSavelet)
{
    const int C = 60, D = 62, E = 64, F = 65;
    struct Tapaus {
        const char* nimi;
        QString mitta;
        QList<Paikka> alut; // onsets of the pitches; every bar lasts 4
        bool huomautus;
    } tapaukset[] = {
        {"double-dotted half and an eighth", nuotti("C", 28, "half", 2) + nuotti("D", 4, "eighth", 0),
         {{0, C}, {3.5, D}}, true},
        {"triple-dotted half and a sixteenth",
         nuotti("C", 30, "half", 3) + nuotti("D", 2, "16th", 0), {{0, C}}, true},
        {"double-dotted quarter and a sixteenth, then a half",
         nuotti("C", 14, "quarter", 2) + nuotti("D", 2, "16th", 0) + nuotti("E", 16, "half", 0),
         {{0, C}, {1.5, D}, {2, E}}, true},
        {"double-dotted eighth and a thirty-second, then a quarter and a half",
         nuotti("C", 7, "eighth", 2) + nuotti("D", 1, "32nd", 0) + nuotti("E", 8, "quarter", 0)
             + nuotti("F", 16, "half", 0),
         {{0, C}, {1, E}, {2, F}}, true},
        {"double-dotted quarter rest and an eighth, then a half",
         nuotti("R", 14, "quarter", 2) + nuotti("D", 2, "16th", 0) + nuotti("E", 16, "half", 0),
         {{0, -1}, {1.5, D}, {2, E}}, true},
        {"a duration that agrees with a single dot decides",
         nuotti("C", 24, "half", 2) + nuotti("D", 8, "quarter", 0), {{0, C}, {3, D}}, false},
        {"a duration nothing like the type does not",
         nuotti("C", 100000, "half", 2) + nuotti("D", 4, "eighth", 0), {{0, C}, {3.5, D}}, true},
        {"a single dot as before", nuotti("C", 12, "quarter", 1) + nuotti("D", 4, "eighth", 0)
                                       + nuotti("E", 16, "half", 0),
         {{0, C}, {1.5, D}, {2, E}}, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale k = kappaleeksi(partituuri({stemma(P1, {mitta(alku + t.mitta), mitta(nuotti("F", 32, "whole", 0))})}));
        ASSERT_EQ(k.tahdit.size(), 2);
        EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 4);
        const QList<Paikka> saadut = alut(k.tahdit[0]);
        // A note that gives way to its neighbour on the eighths is no onset of its own.
        for (const Paikka& odotettu : t.alut)
            EXPECT_TRUE(saadut.contains(odotettu)) << "no " << odotettu.alku << ":" << odotettu.midi;
        EXPECT_EQ(paikat(k.tahdit[1]), (QList<Paikka>{{0, F}}));
        EXPECT_EQ(huomautuksetJoissa(k, pisteviesti),
                  t.huomautus ? QList<std::optional<int>>{1} : QList<std::optional<int>>{});
    }
}

TEST(MusicXmlPituudet, PitkaSavelPitaaTavunJaRemarkkiNimeaaTahdit)
{
    // Bars 1 and 3 of a song hold a double-dotted half with a syllable.
    const QString pitkä = nuotti("C", 28, "half", 2, sanalla("laa")) + nuotti("D", 4, "eighth", 0, sanalla("la"));
    const Kappale k = kappaleeksi(partituuri({stemma(P1, {mitta(alku + pitkä), mitta(nuotti("F", 32, "whole", 0)),
                                                          mitta(pitkä)})}));
    ASSERT_EQ(k.tahdit.size(), 3);
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        const Tahti& t = k.tahdit[i];
        ASSERT_GE(t.tapahtumat.size(), 3);
        EXPECT_EQ(t.tapahtumat.first().tavu(), QStringLiteral("laa"));
        EXPECT_EQ(t.tapahtumat.last().tavu(), QStringLiteral("la"));
        for (qsizetype j = 1; j + 1 < t.tapahtumat.size(); ++j)
            EXPECT_FALSE(t.tapahtumat[j].tavu());
        EXPECT_DOUBLE_EQ(t.kesto(), 4);
    }
    const QList<std::optional<int>> tahdit = huomautuksetJoissa(k, pisteviesti);
    ASSERT_EQ(tahdit, QList<std::optional<int>>{1});
    for (const Epävarmuus& e : k.epävarmuudet) {
        if (e.viesti.contains(pisteviesti)) {
            EXPECT_TRUE(e.viesti.endsWith(QStringLiteral("Tahdit: 1, 3."))) << e.viesti.toStdString();
        }
    }
}

QString aika(int osoittaja, int nimittäjä)
{
    return QStringLiteral("<attributes><time><beats>%1</beats><beat-type>%2</beat-type></time></attributes>")
        .arg(osoittaja)
        .arg(nimittäjä);
}

// A bar of quarter notes of the given count.
QString neljäsosia(int määrä)
{
    QString t;
    for (int i = 0; i < määrä; ++i)
        t += nuotti("G", 8, "quarter", 0);
    return t;
}

TEST(MusicXmlPituudet, TahtilajinVaihtoKertooMitenTahdetSoivat)
{
    struct Tapaus {
        const char* nimi;
        QStringList mitat;
        bool kohotahti;
        QString huomautus;
        int tahti;
        QList<double> tahdinKestot; // quarter notes each bar plays on the timeline
    } tapaukset[] = {
        {"4/4 with two bars of 3/4",
         {alku + neljäsosia(4), aika(3, 4) + neljäsosia(3), neljäsosia(3), aika(4, 4) + neljäsosia(4)}, false,
         QStringLiteral("Tahtilaji vaihtuu tahdeissa 2 (3/4), 4 (4/4), mutta kappaleella on yksi tahtilaji, 4/4. "
                        "Tahtilajia 4/4 lyhyemmät tahdit tuotiin sellaisinaan, mutta kukin niistä soi koko tahdin "
                        "mittaisena, ja sen loppuun jää tauko. Lyhyemmät tahdit: 2, 3."),
         2, {4, 4, 4, 4}},
        {"4/4 with a bar of 5/4", {alku + neljäsosia(4), aika(5, 4) + neljäsosia(5)}, false,
         QStringLiteral("Tahtilaji vaihtuu tahdissa 2 (5/4), mutta kappaleella on yksi tahtilaji, 4/4. "
                        "Tahdit tuotiin sellaisinaan ja soivat kirjoitetun mittaisina."),
         2, {4, 5}},
        {"a pick-up, then a bar of 2/4",
         {alku + neljäsosia(1), neljäsosia(4), aika(2, 4) + neljäsosia(2)}, true,
         QStringLiteral("Tahtilaji vaihtuu tahdissa 2 (2/4), mutta kappaleella on yksi tahtilaji, 4/4. "
                        "Tahtilajia 4/4 lyhyemmät tahdit tuotiin sellaisinaan, mutta kukin niistä soi koko tahdin "
                        "mittaisena, ja sen loppuun jää tauko. Lyhyemmät tahdit: 2."),
         3, {1, 4, 4}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QStringList mitat;
        for (qsizetype i = 0; i < t.mitat.size(); ++i)
            mitat.append(mitta(t.mitat.at(i), i == 0 && t.kohotahti ? QStringLiteral(" implicit=\"yes\"") : QString()));
        const Kappale k = kappaleeksi(partituuri({stemma(P1, mitat)}));
        ASSERT_EQ(k.tahdit.size(), t.mitat.size());
        EXPECT_EQ(k.tahtilaji, (Tahtilaji{4, 4}));
        ASSERT_EQ(k.epävarmuudet.size(), 1);
        EXPECT_EQ(k.epävarmuudet[0].viesti, t.huomautus);
        EXPECT_EQ(k.epävarmuudet[0].tahti, t.tahti);
        // The bars keep what is written in them, and play as the remark says.
        const Aikajana aikajana(k);
        const double neljäsosa = aikajana.iskunKesto();
        for (qsizetype i = 0; i < k.tahdit.size(); ++i) {
            SCOPED_TRACE(i);
            const double alkaa = aikajana.tahtienAlut().value(int(i));
            const double loppuu = i + 1 < k.tahdit.size() ? aikajana.tahtienAlut().value(int(i + 1))
                                                          : aikajana.kokonaiskesto;
            EXPECT_NEAR((loppuu - alkaa) / neljäsosa, t.tahdinKestot.at(i), 1e-9);
        }
    }
}

} // namespace
