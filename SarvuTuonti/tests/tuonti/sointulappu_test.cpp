#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "SarvuYdin/muokkaus/sanat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Tekstit = std::vector<std::string>;

// One text per bar: its lyrics (with "-" when the last word goes on), then each chord as "name@beat", then "/"
// for a line break after the bar: "Tuuli G@0 /".
Tekstit lapunTahdit(const Kappale& kappale)
{
    Tekstit tulos;
    for (int i = 0; i < kappale.tahdit.size(); ++i) {
        QStringList osat;
        QString lyriikka = sanat(kappale, i);
        // A word that goes on into the next bar.
        const QList<Tapahtuma>& tapahtumat = kappale.tahdit[i].tapahtumat;
        const auto viimeinen = std::find_if(tapahtumat.crbegin(), tapahtumat.crend(),
                                            [](const Tapahtuma& e) { return e.tavu().has_value(); });
        if (viimeinen != tapahtumat.crend() && viimeinen->tavuJatkuu())
            lyriikka += u'-';
        if (!lyriikka.isEmpty())
            osat.append(lyriikka);
        for (const Tahdinsointu& s : kappale.tahdit[i].soinnut)
            osat.append(s.sointu.nimi + u'@' + QString::number(s.isku));
        if (kappale.tahdit[i].rivinvaihto.value_or(false))
            osat.append(QStringLiteral("/"));
        tulos.push_back(osat.join(u' ').toStdString());
    }
    return tulos;
}

Kappale tuoLappu(const char* teksti, Tahtilaji tahtilaji = Tahtilaji::neljäNeljäsosaa())
{
    return Sointulappu::tuo(QString::fromUtf8(teksti), QStringLiteral("Varanimi"), tahtilaji);
}

TEST(Sointulappu, SoinnutSanojenYllaJaSanaanOsuvaSointu)
{
    struct Tapaus {
        const char* nimi;
        const char* teksti;
        Tekstit odotus;
    } tapaukset[] = {
        {"C on the first letter", "G     C\nTuuli kulkee pellon yli", {"Tuuli G@0", "kulkee pellon yli C@0 /"}},
        {"two letters in moves back", "G       C\nTuuli kulkee pellon yli", {"Tuuli G@0", "kulkee pellon yli C@0 /"}},
        {"three letters in splits", "G        C\nTuuli kulkee pellon yli", {"Tuuli kul- G@0", "kee pellon yli C@0 /"}},
        {"lyrics before the first chord", "      C\nTuuli kulkee", {"Tuuli", "kulkee C@0 /"}},
        {"chord beyond the words", "G              Am\nTuuli kulkee", {"Tuuli kulkee G@0", "Am@0 /"}},
        {"bracketed chords keep their column", "(G)   C\nTuuli kulkee", {"Tuuli G@0", "kulkee C@0 /"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(lapunTahdit(tuoLappu(t.teksti)), t.odotus);
    }
}

TEST(Sointulappu, SarkainRivinAlussaSiirtaaSanatSamaanSarakkeeseen)
{
    // The tab before the lyrics is four columns, like the tab before the chord.
    EXPECT_EQ(lapunTahdit(tuoLappu("\tG\n\tTuuli kulkee")), (Tekstit{"Tuuli kulkee G@0 /"}));
    EXPECT_EQ(lapunTahdit(tuoLappu("    G\n\tTuuli")), (Tekstit{"Tuuli G@0 /"}));
}

TEST(Sointulappu, SanatIskuittainTahteihin)
{
    EXPECT_EQ(lapunTahdit(tuoLappu("yksi kaksi kolme neljä viisi\nkuusi")),
              (Tekstit{"yksi kaksi kolme neljä", "viisi /", "kuusi /"}));
    // 6/8 beats in two: five words make bars of 2, 2 and 1.
    EXPECT_EQ(lapunTahdit(tuoLappu("C\nyks kaks koo nee vii", Tahtilaji{6, 8})),
              (Tekstit{"yks kaks C@0", "koo nee", "vii /"}));
}

TEST(Sointulappu, ChordPro)
{
    EXPECT_EQ(lapunTahdit(tuoLappu("[G][C]Joulu")), (Tekstit{"G@0", "Joulu C@0 /"}));
    EXPECT_EQ(lapunTahdit(tuoLappu("Kuu[G]tamo")), (Tekstit{"Kuu-", "tamo G@0 /"}));
    EXPECT_EQ(lapunTahdit(tuoLappu("Ku[G]utamo")), (Tekstit{"Kuutamo G@0 /"}));
    EXPECT_EQ(lapunTahdit(tuoLappu("[Am]Sininen [X]uni [Dm7]vaan")), (Tekstit{"Sininen uni Am@0", "vaan Dm7@0 /"}));

    const Sointulappu::ChordProRivi rivi = Sointulappu::chordProRivi(QStringLiteral("Kuu[G]ta[sana]mo"));
    EXPECT_EQ(rivi.sanat, QStringLiteral("Kuutamo"));
    ASSERT_EQ(rivi.soinnut.size(), 1);
    EXPECT_EQ(rivi.soinnut[0].sarake, 3);
}

TEST(Sointulappu, SointurivitIlmanSanoja)
{
    struct Tapaus {
        const char* teksti;
        Tekstit odotus;
    } tapaukset[] = {
        {"C G Am F", {"C@0", "G@0", "Am@0", "F@0 /"}},
        {"C - G", {"C@0", "G@0 /"}},
        {"C G x2", {"C@0", "G@0 /"}},
        {"C G | Am F", {"C@0 G@2", "Am@0 F@2 /"}},
        // A chord line over another chord line: the first stands alone, the second pairs with the lyrics.
        {"C G\nAm\nSinä", {"C@0", "G@0 /", "Sinä Am@0 /"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        EXPECT_EQ(lapunTahdit(tuoLappu(t.teksti)), t.odotus);
    }
}

TEST(Sointulappu, Rivilajit)
{
    using L = Sointulappu::Rivilaji;
    struct Tapaus {
        const char* rivi;
        L laji;
    } tapaukset[] = {
        {"   ", L::ohita},
        {"{start_of_chorus}", L::ohita},
        {"# kommentti", L::ohita},
        {"[Chorus]", L::ohita},
        {"Kertosäe 2:", L::ohita},
        {"KERTOSÄE", L::ohita},
        {"(Intro)", L::ohita},
        {"V1", L::ohita},
        {"Chorus x2", L::ohita},
        {"C:", L::ohita},
        {"c", L::ohita},
        {"C", L::soinnut},
        {"Am  F  (G)", L::soinnut},
        {"| C | G |", L::sointukulku},
        {"Intro: C G", L::sanat},
        {"N.C.", L::sanat},
        {"| | |", L::sanat},
        {"[G]Tuu[C]li", L::chordPro},
        {"Tuuli kulkee", L::sanat},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.rivi);
        EXPECT_EQ(Sointulappu::rivilaji(QString::fromUtf8(t.rivi)), t.laji);
    }
}

TEST(Sointulappu, Merkit)
{
    EXPECT_EQ(Sointulappu::merkit(QStringLiteral("| (C) G, 2x % / - N.C Am. x3 nc |")),
              (QStringList{QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("Am")}));
}

TEST(Sointulappu, OtsikkolohkoJaDirektiivit)
{
    Kappale k = tuoLappu("Kesäpäivä\nTrad.\n\nG     C\nTuuli kulkee");
    EXPECT_EQ(k.nimi, QStringLiteral("Kesäpäivä"));
    EXPECT_EQ(k.tekijä, QStringLiteral("Trad."));
    EXPECT_EQ(lapunTahdit(k), (Tekstit{"Tuuli G@0", "kulkee C@0 /"}));

    // Three lines, a line over 60 characters, or the paragraph alone: read as lyrics.
    EXPECT_EQ(tuoLappu("Yksi\nKaksi\nKolme\n\nC\nLaulu").nimi, QStringLiteral("Varanimi"));
    EXPECT_EQ(tuoLappu("Tämä rivi on niin pitkä ettei se millään voi olla laulun nimi vaan sanoja\n\nC\nLaulu").nimi,
              QStringLiteral("Varanimi"));
    EXPECT_EQ(tuoLappu("Kesäpäivä").nimi, QStringLiteral("Varanimi"));

    k = tuoLappu("{title: Talvi}\nKesäpäivä\n\nC\nLumi");
    EXPECT_EQ(k.nimi, QStringLiteral("Talvi"));
    EXPECT_EQ(lapunTahdit(k), (Tekstit{"Kesäpäivä /", "Lumi C@0 /"}));

    k = tuoLappu("{artist: A}\n{composer: B}\n{title: X}\n{t: Y}\n{key: G}\n{time: 3/4}\n{tempo: 90}\nC\nLaulu");
    EXPECT_EQ(k.nimi, QStringLiteral("Y"));
    EXPECT_EQ(k.tekijä, QStringLiteral("A"));
    EXPECT_EQ(k.tahtilaji, Tahtilaji::neljäNeljäsosaa());
    const Kappale uusi = uusiSointulehti(QString(), Tahtilaji::neljäNeljäsosaa());
    EXPECT_EQ(k.tempo, uusi.tempo);
    EXPECT_EQ(k.sävellaji, uusi.sävellaji);
}

TEST(Sointulappu, LisasakeistotJaHuomautus)
{
    const Kappale k = tuoLappu("{title: T}\nAlku ilman sointuja\n\nC\nTuuli\n\n# toinen\nToinen säkeistö\n  ja sen rivi  \n\n[Chorus]\n");
    EXPECT_EQ(lapunTahdit(k), (Tekstit{"Alku ilman sointuja /", "Tuuli C@0 /"}));
    EXPECT_EQ(k.lisäsäkeistöt, (QStringList{QStringLiteral("Toinen säkeistö\nja sen rivi")}));
    ASSERT_EQ(k.epävarmuudet.size(), 1);
    EXPECT_FALSE(k.epävarmuudet[0].tahti.has_value());
    EXPECT_EQ(k.epävarmuudet[0].lähde, Epävarmuus::Lähde::validointi);
    EXPECT_TRUE(k.epävarmuudet[0].viesti.startsWith(QStringLiteral("Tahdit on päätelty soinnuista")));
    EXPECT_EQ(k.laji, Kappalelaji::sointulehti);
}

TEST(Sointulappu, RivinvaihdotJaVälilyönnit)
{
    // CR LF, U+2028 and a no-break space.
    EXPECT_EQ(lapunTahdit(tuoLappu("G\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0C\r\nTuuli kulkee\u2028yli")),
              (Tekstit{"Tuuli G@0", "kulkee C@0 /", "yli /"}));
}

TEST(Sointulappu, VirheetTyhjastaJaKelvottomastaKulusta)
{
    for (const char* teksti : {"", "\n  \n", "{title: X}\n# vain kommentti\n[Chorus]"}) {
        SCOPED_TRACE(teksti);
        try {
            tuoLappu(teksti);
            ADD_FAILURE();
        } catch (const Syötevirhe& v) {
            EXPECT_EQ(v.viesti(), QStringLiteral("Tekstistä ei löytynyt sanoja eikä sointuja."));
            EXPECT_EQ(v.ohje(), QStringLiteral("Liitä sointulappu, jossa soinnut ovat sanojen yläpuolella."));
        }
    }
}

} // namespace

namespace {

// The column of a ChordPro chord is the character count of the lyric text
// before it, also where that text ends inside a character of the whole line.
TEST(Sointulappu, ChordProSarakkeetMerkkeina)
{
    const QString tapaukset[] = {
        QStringLiteral("a[C]b"),
        QStringLiteral("[C]x"),
        QStringLiteral("e[C]\u0301x"),                    // a combining accent after the chord
        QStringLiteral("\U0001F44D\U0001F3FD[G]x[C]"),    // an emoji with a skin tone, a chord at the end
        QStringLiteral("\U0001F1EB[C]\U0001F1EE[G]\U0001F1EE"), // regional indicators cut between pairs
        QStringLiteral("ka\u200D[C]\u200Dlla [Am]y[F]y"),
    };
    for (const QString& rivi : tapaukset) {
        SCOPED_TRACE(rivi.toStdString());
        const Sointulappu::ChordProRivi tulos = Sointulappu::chordProRivi(rivi);
        // Independently: the text before each bracket, counted whole.
        QList<int> odotetut;
        QString ennen;
        for (qsizetype i = 0; i < rivi.size(); ++i) {
            if (rivi[i] == u'[') {
                odotetut.append(Unicode::merkkeja(ennen));
                i = rivi.indexOf(u']', i);
                continue;
            }
            ennen += rivi[i];
        }
        ASSERT_EQ(tulos.soinnut.size(), odotetut.size());
        for (qsizetype k = 0; k < odotetut.size(); ++k)
            EXPECT_EQ(tulos.soinnut[k].sarake, odotetut[k]) << k;
        EXPECT_EQ(tulos.sanat, ennen);
    }
}

// Hundreds of thousands of chords in one word finish in linear time: a
// reader that counted the text before each chord again, or walked back to
// the word's start for each, would run for hours.
TEST(Sointulappu, PitkaChordProRiviOnLineaarinen)
{
    constexpr int sointuja = 200'000;
    const QString rivi = QStringLiteral("[C]la").repeated(sointuja);
    const Sointulappu::ChordProRivi r = Sointulappu::chordProRivi(rivi);
    ASSERT_EQ(r.soinnut.size(), sointuja);
    EXPECT_EQ(r.soinnut.last().sarake, 2 * (sointuja - 1));
    Kappale kappale = uusiSointulehti(QString(), Tahtilaji::neljäNeljäsosaa());
    kappale.tahdit.clear();
    Sointulappu::lisääRivi(r.sanat, r.soinnut, kappale);
    // The second chord moves back to the word's start and leaves the first
    // alone in its bar; every later one splits the word.
    EXPECT_EQ(kappale.tahdit.size(), sointuja);
    EXPECT_EQ(sanat(kappale, 1), QStringLiteral("lala"));
    EXPECT_EQ(sanat(kappale, sointuja - 1), QStringLiteral("la"));
}

TEST(Sointulappu, PitkaRiviTuodaanTaiHylataanSelvasti)
{
    // One long ChordPro line within the text limit becomes a bar per chord.
    const Kappale k = Sointulappu::tuo(QStringLiteral("[C]la").repeated(9'000), QString(), Tahtilaji::neljäNeljäsosaa());
    EXPECT_EQ(k.tahdit.size(), 9'000);
    // More chords than an import may make bars of, or a text beyond the limit: a clear refusal.
    struct {
        QString teksti;
        const char* viesti;
    } tapaukset[] = {
        {QStringLiteral("[C]la").repeated(16'000), "Tuonnista tulisi liian suuri kappale"},
        {QStringLiteral("la ").repeated(Sointulappu::enintäänMerkkejä / 3 + 1), "Teksti on liian pitkä sointulapuksi."},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.viesti);
        try {
            Sointulappu::tuo(t.teksti, QString(), Tahtilaji::neljäNeljäsosaa());
            ADD_FAILURE() << "luettiin";
        } catch (const Syötevirhe& v) {
            EXPECT_TRUE(v.viesti().startsWith(QString::fromUtf8(t.viesti))) << v.viesti().toStdString();
        }
    }
}

} // namespace
