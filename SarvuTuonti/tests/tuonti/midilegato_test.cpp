// MIDI melodies played legato, each note held a little into the next, and
// melodies in one track with their accompaniment: every melody note keeps its
// place and pitch, notes struck together or rolled count as a chord of which
// the highest stays, and notes under a held melody note are left out.

#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuYdin/malli/korkeus.h"
#include "miditesti.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Soitettu {
    qint64 alku = 0;
    qint64 loppu = 0;
    int sävel = 60;
};

// A track of notes given by their start and end ticks; at one tick the
// note-offs come first, as a sequencer writes them.
MidiTesti::Raita soitettuna(const QList<Soitettu>& sävelet)
{
    struct Viesti {
        qint64 tikki;
        bool päälle;
        int sävel;
    };
    QList<Viesti> viestit;
    for (const Soitettu& s : sävelet) {
        viestit.append({s.alku, true, s.sävel});
        viestit.append({s.loppu, false, s.sävel});
    }
    std::stable_sort(viestit.begin(), viestit.end(), [](const Viesti& a, const Viesti& b) {
        return a.tikki != b.tikki ? a.tikki < b.tikki : !a.päälle && b.päälle;
    });
    MidiTesti::Raita r;
    qint64 edellinen = 0;
    for (const Viesti& v : viestit) {
        const quint32 delta = quint32(v.tikki - edellinen);
        v.päälle ? r.päälle(delta, v.sävel) : r.pois(delta, v.sävel);
        edellinen = v.tikki;
    }
    return r;
}

// The song's melody as (start in quarters from the song's start, MIDI note).
QList<std::pair<double, int>> melodianSävelet(const Kappale& k)
{
    QList<std::pair<double, int>> tulos;
    double kohta = 0;
    for (const Tahti& t : k.tahdit) {
        double x = kohta;
        for (const Tapahtuma& e : t.tapahtumat) {
            if (e.onSävel())
                tulos.append({x, midi(*e.sävel())});
            x += e.leveys();
        }
        kohta += t.kesto();
    }
    return tulos;
}

bool onHuomautus(const Kappale& k, const char* pala)
{
    return std::any_of(k.epävarmuudet.cbegin(), k.epävarmuudet.cend(),
                       [&](const Epävarmuus& e) { return e.viesti.contains(QString::fromUtf8(pala)); });
}

TEST(MidiLegato, JokainenSavelPysyyPaikallaan)
{
    // Quarter notes (480 ticks) held 5 to 60 ticks into the next one.
    auto yli = [](int i) { return qint64(5 + (i * 23) % 56); };
    QList<int> nouseva, laskeva, toistuva, hyppivä;
    for (int i = 0; i < 16; ++i) {
        nouseva.append(60 + i);
        laskeva.append(84 - i);
        toistuva.append(i % 4 < 2 ? 67 : 64);
        hyppivä.append(i % 2 ? 48 + i : 84 - i);
    }
    struct Tapaus {
        const char* nimi;
        QList<int> sävelet;
    } tapaukset[] = {
        {"rising", nouseva}, {"falling", laskeva}, {"repeated pitches", toistuva}, {"leaps both ways", hyppivä}};
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QList<Soitettu> soitetut;
        QList<std::pair<double, int>> odotetut;
        for (int i = 0; i < t.sävelet.size(); ++i) {
            soitetut.append({i * 480, (i + 1) * 480 + yli(i), t.sävelet.at(i)});
            odotetut.append({i, std::clamp(t.sävelet.at(i), 36, 95)});
        }
        const Kappale k = MidiTiedosto::kappale(MidiTesti::tiedosto({soitettuna(soitetut)}), QStringLiteral("x"));
        EXPECT_EQ(melodianSävelet(k), odotetut);
        EXPECT_EQ(k.tahdit.size(), 4);
        EXPECT_FALSE(onHuomautus(k, "Kustakin jäi ylin"));
    }
}

TEST(MidiLegato, UudelleenLyotySavelParitetaanJarjestyksessa)
{
    // The same pitch struck again before its note-off: the first note-off
    // ends the first note, so both keep their places.
    const QList<Soitettu> soitetut{{0, 500, 64}, {480, 990, 64}, {960, 1460, 64}, {1440, 1920, 65}};
    const Kappale k = MidiTiedosto::kappale(MidiTesti::tiedosto({soitettuna(soitetut)}), QStringLiteral("x"));
    EXPECT_EQ(melodianSävelet(k), (QList<std::pair<double, int>>{{0, 64}, {1, 64}, {2, 64}, {3, 65}}));
}

TEST(MidiLegato, SointuHuomautetaanTahdeittain)
{
    // Legato quarters in bar 1; in bar 2 a chord struck a few ticks apart,
    // then legato again; in bar 3 a melody over a held bass note.
    const QList<Soitettu> soitetut{
        {0, 500, 60}, {480, 990, 62}, {960, 1470, 64}, {1440, 1930, 65},
        {1920, 2880, 60}, {1925, 2880, 64}, {1930, 2900, 67}, {2880, 3840, 72},
        {3840, 5760, 48}, {3840, 4330, 76}, {4320, 4810, 74}, {4800, 5290, 72}, {5280, 5760, 71}};
    const Kappale k = MidiTiedosto::kappale(MidiTesti::tiedosto({soitettuna(soitetut)}), QStringLiteral("x"));
    EXPECT_EQ(melodianSävelet(k), (QList<std::pair<double, int>>{{0, 60}, {1, 62}, {2, 64}, {3, 65}, {4, 67},
                                                                 {6, 72}, {8, 76}, {9, 74}, {10, 72}, {11, 71}}));
    const auto huomautus = std::find_if(k.epävarmuudet.cbegin(), k.epävarmuudet.cend(), [](const Epävarmuus& e) {
        return e.viesti.contains(u"Kustakin jäi ylin");
    });
    ASSERT_NE(huomautus, k.epävarmuudet.cend());
    EXPECT_EQ(huomautus->tahti, 2);
    EXPECT_TRUE(huomautus->viesti.endsWith(u"Tahdit: 2, 3."));
}

// A melody of (start tick, end tick, pitch) with accompaniment below it, as
// one track: the melody comes through whole and alone.
TEST(MidiLegato, MelodiaSaestyksenYlla)
{
    struct Tapaus {
        const char* nimi;
        QList<Soitettu> melodia;
        QList<Soitettu> säestys;
        QList<int> alaäänitahdit; // bars named by the remark on notes under a held melody note
        QList<std::pair<double, int>> odotetut = {}; // (quarter, MIDI note); the melody's own starts when empty
    };
    QList<Tapaus> tapaukset;
    const int sävelet[] = {72, 74, 76, 77, 79, 77, 76, 74, 72, 71, 72, 76, 74, 72, 71, 72};
    {
        // Half-note chords rolled upwards, 16 to 40 ticks a note, the melody on top.
        Tapaus t{"rolled 16 to 40 ticks a note", {}, {}, {}};
        for (int i = 0; i < 16; ++i) {
            const qint64 alku = i * 960, väli = 16 + (i * 7) % 25;
            const int pohja = 48 + (i % 3) * 2;
            t.säestys.append({{alku, alku + 940, pohja}, {alku + väli, alku + 940, pohja + 7},
                              {alku + 2 * väli, alku + 940, pohja + 12}});
            t.melodia.append({alku + 3 * väli, alku + 940, sävelet[i]});
            // A rolled chord stands where it began.
            t.odotetut.append({2.0 * i, sävelet[i]});
        }
        tapaukset.append(t);
    }
    {
        // An arpeggio sign written out by a program: 0.13 of a quarter a note.
        Tapaus t{"rolled 0.13 of a quarter a note", {}, {}, {}};
        for (int i = 0; i < 16; ++i) {
            const qint64 alku = i * 960;
            t.säestys.append({{alku, alku + 950, 43}, {alku + 62, alku + 950, 55}, {alku + 124, alku + 950, 64}});
            t.melodia.append({alku + 186, alku + 950, sävelet[i]});
            t.odotetut.append({2.0 * i, sävelet[i]});
        }
        tapaukset.append(t);
    }
    {
        // Half notes held over off-beat chords of eighths.
        Tapaus t{"half notes over off-beat eighths", {}, {}, {1, 2, 3, 4, 5, 6, 7, 8}};
        for (int i = 0; i < 16; ++i) {
            const qint64 alku = i * 960;
            t.melodia.append({alku, alku + 960, sävelet[i]});
            t.säestys.append({{alku, alku + 200, 48}});
            for (const qint64 isku : {240, 720})
                t.säestys.append({{alku + isku, alku + isku + 200, 55}, {alku + isku, alku + isku + 200, 64}});
        }
        tapaukset.append(t);
    }
    {
        // An Alberti bass in eighths under a melody of quarters and halves.
        Tapaus t{"an Alberti bass", {}, {}, {1, 2, 3, 4, 5, 6, 7, 8}};
        for (int i = 0; i < 16; ++i) {
            const qint64 alku = i * 960;
            if (i % 2) {
                t.melodia.append({alku, alku + 470, sävelet[i]});
                t.melodia.append({alku + 480, alku + 950, sävelet[i] - 2});
            } else {
                t.melodia.append({alku, alku + 960, sävelet[i]});
            }
            const int kuvio[] = {48, 55, 52, 55};
            for (int j = 0; j < 4; ++j)
                t.säestys.append({alku + 240 * j, alku + 240 * j + 230, kuvio[j]});
        }
        tapaukset.append(t);
    }
    {
        // Whole notes held over a lower voice moving in quarters.
        Tapaus t{"a held note over a moving voice", {}, {}, {1, 2, 3, 4}};
        for (int i = 0; i < 4; ++i) {
            const qint64 alku = i * 1920;
            t.melodia.append({alku, alku + 1920, sävelet[i * 4]});
            for (int j = 0; j < 4; ++j)
                t.säestys.append({alku + 480 * j, alku + 480 * j + 470, 60 + j});
        }
        tapaukset.append(t);
    }
    {
        // A hymn: dotted halves and quarters over half notes of the bass, the
        // second struck under the held dotted half and outlasting it.
        Tapaus t{"dotted halves over a hymn's half notes", {}, {}, {1, 2, 3, 4}};
        for (int i = 0; i < 4; ++i) {
            const qint64 alku = i * 1920;
            t.melodia.append({{alku, alku + 1440, sävelet[i * 2]}, {alku + 1440, alku + 1920, sävelet[i * 2 + 1]}});
            t.säestys.append({{alku, alku + 940, 48}, {alku + 960, alku + 1900, 43}});
        }
        tapaukset.append(t);
    }
    {
        // A bass pushed an eighth ahead of beats 3 and 1 under held half notes.
        Tapaus t{"a bass pushed ahead of the beat", {}, {}, {1, 2, 3, 4}};
        for (int i = 0; i < 4; ++i) {
            const qint64 alku = i * 1920;
            t.melodia.append({{alku, alku + 900, sävelet[i * 2]}, {alku + 960, alku + 1860, sävelet[i * 2 + 1]}});
            t.säestys.append({alku + 720, alku + 1650, 43});
            if (i < 3)
                t.säestys.append({alku + 1680, alku + 2600, 48});
        }
        t.säestys.prepend({0, 700, 48});
        tapaukset.append(t);
    }
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QList<std::pair<double, int>> odotetut = t.odotetut;
        if (odotetut.isEmpty())
            for (const Soitettu& s : t.melodia)
                odotetut.append({double(s.alku) / 480, s.sävel});
        const Kappale k = MidiTiedosto::kappale(MidiTesti::tiedosto({soitettuna(t.säestys + t.melodia)}),
                                                QStringLiteral("x"));
        EXPECT_EQ(melodianSävelet(k), odotetut);
        const auto huomautus = std::find_if(k.epävarmuudet.cbegin(), k.epävarmuudet.cend(), [](const Epävarmuus& e) {
            return e.viesti.contains(u"alla alkaneita säveliä");
        });
        if (t.alaäänitahdit.isEmpty()) {
            EXPECT_EQ(huomautus, k.epävarmuudet.cend());
            continue;
        }
        ASSERT_NE(huomautus, k.epävarmuudet.cend());
        QStringList tahdit;
        for (const int tahti : t.alaäänitahdit)
            tahdit.append(QString::number(tahti));
        EXPECT_TRUE(huomautus->viesti.endsWith(QStringLiteral("Tahdit: ") + tahdit.join(QStringLiteral(", ")) + u'.')) << huomautus->viesti.toStdString();
    }
}

// Lines a player or a program makes that keep every note: eighths held a
// quarter of a beat into the next, broken chords held to the bar's end by
// the pedal, four-note chords rolled on eighths, whose top note is the
// melody's however short the roll leaves it, and a line alone in its track
// ringing far into its next notes, as bells, a harp or a let-ring guitar do.
TEST(MidiLegato, LinjatPysyvatKokonaisina)
{
    const int asteikko[] = {60, 62, 64, 65, 67, 69, 71, 72};
    struct Tapaus {
        const char* nimi;
        QList<Soitettu> soitetut;
        QList<std::pair<double, int>> odotetut;
    };
    QList<Tapaus> tapaukset;
    for (const int yli : {96, 120}) {
        // 0.20 and 0.25 of a quarter over, falling and rising by turns.
        Tapaus t{yli == 96 ? "eighths held 0.20 over" : "eighths held 0.25 over", {}, {}};
        for (int i = 0; i < 32; ++i) {
            const int sävel = (i / 8) % 2 ? asteikko[i % 8] : asteikko[7 - i % 8];
            t.soitetut.append({i * 240, (i + 1) * 240 + (i < 31 ? yli : 0), sävel});
            t.odotetut.append({i * 0.5, sävel});
        }
        tapaukset.append(t);
    }
    for (const bool laskeva : {false, true}) {
        Tapaus t{laskeva ? "a falling broken chord held to the bar's end" : "a rising broken chord held to the bar's end",
                 {}, {}};
        const int sointu[] = {48, 52, 55, 60, 64, 67, 72, 76};
        for (int tahti = 0; tahti < 2; ++tahti)
            for (int i = 0; i < 8; ++i) {
                const int sävel = sointu[laskeva ? 7 - i : i] + 5 * tahti;
                t.soitetut.append({tahti * 1920 + i * 240, (tahti + 1) * 1920, sävel});
                t.odotetut.append({tahti * 4 + i * 0.5, sävel});
            }
        tapaukset.append(t);
    }
    {
        // Rolled 60 ticks a note, so the top note lasts an eighth of a quarter.
        Tapaus t{"four-note chords rolled on eighths", {}, {}};
        for (int i = 0; i < 16; ++i) {
            const int ylin = asteikko[(i * 3) % 8] + 12;
            for (int k = 0; k < 4; ++k)
                t.soitetut.append({i * 240 + k * 60, i * 240 + 240, ylin - (3 - k) * 5 + (k == 0 ? -12 : 0)});
            t.odotetut.append({i * 0.5, ylin});
        }
        tapaukset.append(t);
    }
    {
        // The last note ends with the bar.
        Tapaus t{"a falling scale ringing a quarter and a half", {}, {}};
        for (int i = 0; i < 16; ++i) {
            const int sävel = asteikko[7 - i % 8] - 12 * (i / 8);
            t.soitetut.append({i * 480, i * 480 + (i < 15 ? 720 : 480), sävel});
            t.odotetut.append({i, sävel});
        }
        tapaukset.append(t);
    }
    {
        // Each note rings 1.45 to 1.8 quarters, whatever its pitch.
        Tapaus t{"a children's tune ringing into its next notes", {}, {}};
        const int sävelet[] = {64, 62, 60, 62, 64, 64, 64, 62, 62, 62, 64, 67, 67, 64, 62, 60};
        for (int i = 0; i < 16; ++i) {
            t.soitetut.append({i * 480, i * 480 + (i < 15 ? 696 + (i * 37) % 169 : 480), sävelet[i]});
            t.odotetut.append({i, sävelet[i]});
        }
        tapaukset.append(t);
    }
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale k = MidiTiedosto::kappale(MidiTesti::tiedosto({soitettuna(t.soitetut)}), QStringLiteral("x"));
        EXPECT_EQ(melodianSävelet(k), t.odotetut);
        EXPECT_FALSE(onHuomautus(k, "alla alkaneita säveliä"));
    }
}

} // namespace

