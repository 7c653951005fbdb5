#include "SarvuYdin/asettelu/tavuankkurit.h"
#include "SarvuYdin/muokkaus/sanat.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/tests/asettelu/sanatesti.h"

#include <gtest/gtest.h>

using namespace sanatesti;

namespace {

Kappale neljäNuottia(QList<Tahdinsointu> soinnut = {})
{
    return kappale({tahti({nuotti(), tauko(QStringLiteral("pois")), nuotti(), nuotti(), nuotti()}, soinnut)});
}

} // namespace

TEST(Sanat, TavutNuoteille)
{
    Kappale k = neljäNuottia({vapaa(3.5, QStringLiteral("G"))});
    asetaSanat(k, QStringLiteral("yk-si kak-si kol"), 0, false);
    // The rest loses its syllable; the surplus joins the last note.
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"yk-", "∅", "si", "kak-", "si kol"}));
    EXPECT_EQ(ylimääräisetTavut(k, 0), 1);
    EXPECT_EQ(sanat(k, 0), QStringLiteral("yk-si kak-si kol"));
    // Rhythm and chords stay.
    EXPECT_EQ(k.tahdit[0].tapahtumat.size(), 5);
    EXPECT_EQ(k.tahdit[0].soinnut, QList<Tahdinsointu>{vapaa(3.5, QStringLiteral("G"))});

    // A continuing surplus keeps the last syllable's hyphen.
    asetaSanat(k, QStringLiteral("a b c d e-"), 0, false);
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"a", "∅", "b", "c", "d e-"}));

    asetaSanat(k, QString(), 0, true);
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"∅", "∅", "∅", "∅", "∅"}));
    EXPECT_EQ(ylimääräisetTavut(k, 0), 0);
}

TEST(Sanat, AutomaattinenTavutusVainKunPyydetaan)
{
    struct Tapaus {
        QString teksti;
        bool tavuta;
        QStringList tavut;
    };
    const Tapaus tapaukset[] = {
        {QStringLiteral("tuiki tähti"), true, {"tui-", "∅", "ki", "täh-", "ti"}},
        {QStringLiteral("tuiki tähti"), false, {"tuiki", "∅", "tähti", "∅", "∅"}},
        // A hyphen anywhere: only the user's hyphens and spaces split.
        {QStringLiteral("tuiki täh-ti"), true, {"tuiki", "∅", "täh-", "ti", "∅"}},
        // Enough syllables already.
        {QStringLiteral("tuiki tähti on tuo"), true, {"tuiki", "∅", "tähti", "on", "tuo"}},
    };
    for (const Tapaus& t : tapaukset) {
        Kappale k = neljäNuottia();
        asetaSanat(k, t.teksti, 0, t.tavuta);
        EXPECT_EQ(tavut(k.tahdit[0]), t.tavut) << t.teksti.toStdString() << t.tavuta;
    }
}

TEST(Sanat, TaukotahtiSarvulaulussa)
{
    Kappale k = kappale({tahti({tauko({}, false, Kesto::puoli), tauko({}, false, Kesto::puoli)})});
    asetaSanat(k, QStringLiteral("la la la"), 0, false);
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"la", "la", "la", "∅"}));
    EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 4);

    // Hyphenated only when that gives no more syllables than beats.
    asetaSanat(k, QStringLiteral("tuiki"), 0, true);
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"tui-", "ki", "∅", "∅"}));
    asetaSanat(k, QStringLiteral("lauantaina"), 0, true); // lau-an-tai-na fits four beats
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"lau-", "an-", "tai-", "na"}));
    asetaSanat(k, QStringLiteral("lauantaikahvi"), 0, true); // five syllables would not
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"lauantaikahvi", "∅", "∅", "∅"}));

    // More syllables than beats make the bar longer than its time signature.
    asetaSanat(k, QStringLiteral("a b c d e f"), 0, true);
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"a", "b", "c", "d", "e", "f"}));
    EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 6);

    // Clearing the lyrics of a bar that holds nothing keeps it empty.
    Kappale tyhjä = kappale({tahti({})});
    asetaSanat(tyhjä, QString(), 0, true);
    EXPECT_TRUE(tyhjä.tahdit[0].tapahtumat.isEmpty());
}

TEST(Sanat, SointulehdenTahtiSeuraaSanoja)
{
    Kappale k = kappale({tahti({tauko(), tauko(), tauko(), tauko()})}, Kappalelaji::sointulehti);
    k.tahdit[0].rivinvaihto = true;
    k.tahdit[0].maali = 1;
    // No hyphenation in a chord sheet; the surplus joins the last beat.
    asetaSanat(k, QStringLiteral("kissa istuu ikkunalla ja katsoo lintuja"), 0, true);
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"kissa", "istuu", "ikkunalla", "ja katsoo lintuja"}));
    EXPECT_DOUBLE_EQ(k.tahdit[0].kesto(), 4);
    EXPECT_EQ(k.tahdit[0].rivinvaihto, true);
    EXPECT_EQ(k.tahdit[0].maali, 1);

    asetaSanat(k, QStringLiteral("la"), 0, false);
    EXPECT_EQ(tavut(k.tahdit[0]), (QStringList{"la", "∅", "∅", "∅"}));

    // 6/8: two dotted-quarter beats.
    Kappale kuusi = kappale({tahti({})}, Kappalelaji::sointulehti, {6, 8});
    asetaSanat(kuusi, QStringLiteral("a b- c"), 0, false);
    EXPECT_EQ(tavut(kuusi.tahdit[0]), (QStringList{"a", "b-c"}));
    EXPECT_EQ(kuusi.tahdit[0].tapahtumat[1].kesto(), Kesto::neljäsosa);
    EXPECT_TRUE(kuusi.tahdit[0].tapahtumat[1].pisteellinen());
}

TEST(Sanat, SointulehdenSoinnutPysyvatTavuillaan)
{
    Kappale k = kappale({tahti({tauko()})}, Kappalelaji::sointulehti);
    asetaSanat(k, QStringLiteral("la la"), 0, false);
    k.tahdit[0].soinnut = {sidottu(0, QStringLiteral("C"), 0, 0), sidottu(2, QStringLiteral("G"), 1, 0),
                           vapaa(3.5, QStringLiteral("F"))};

    // A word inserted at the start: each tied chord stays on its syllable.
    asetaSanat(k, QStringLiteral("tra la la"), 0, false);
    const QList<Tahdinsointu> soinnut = k.tahdit[0].soinnut;
    ASSERT_EQ(nimet(soinnut), (QStringList{"C", "G", "F"}));
    EXPECT_EQ(soinnut[0].tavuankkuri, (Tavuankkuri{1, 0}));
    EXPECT_EQ(soinnut[0].isku, tavuankkurinIsku(k, 0, {1, 0}));
    EXPECT_EQ(soinnut[1].tavuankkuri, (Tavuankkuri{2, 0}));
    // A chord past the last rest's onset (beat 3) moves to it.
    EXPECT_EQ(soinnut[2].isku, 3);
    EXPECT_EQ(soinnut[2].tavuankkuri, std::nullopt);
}

TEST(Sanat, SointulehdenTavuMuuttuu)
{
    Kappale k = kappale({tahti({})}, Kappalelaji::sointulehti);
    asetaSanat(k, QStringLiteral("kissa on"), 0, false);
    k.tahdit[0].soinnut = {sidottu(0, QStringLiteral("A"), 0, 1), sidottu(1, QStringLiteral("B"), 1, 0)};
    asetaSanat(k, QStringLiteral("kassa on"), 0, false);
    const QList<Tahdinsointu> soinnut = k.tahdit[0].soinnut;
    ASSERT_EQ(nimet(soinnut), (QStringList{"A", "B"}));
    // The changed letter lets its chord go; the unchanged word keeps its own.
    EXPECT_EQ(soinnut[0].tavuankkuri, std::nullopt);
    EXPECT_EQ(soinnut[0].osuus, 0.0);
    EXPECT_EQ(soinnut[1].tavuankkuri, (Tavuankkuri{1, 0}));
}

TEST(Sanat, RiveittainTahtiKerrallaan)
{
    Kappale k = kappale({tahti({nuotti(), nuotti()})});
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia")}, {QStringLiteral("Basso")}};
    k.normalisoiRaidat();
    EXPECT_EQ(asetaSanatRiveittäin(k, QStringLiteral("yk-si\nkak-si\n"), 0, false), 1);
    ASSERT_EQ(k.tahdit.size(), 2);
    EXPECT_EQ(sanat(k, 0), QStringLiteral("yk-si"));
    // The appended bar follows the track rule and holds the syllables on rests.
    EXPECT_TRUE(k.tahdit[1].lisäraidat.has_value());
    EXPECT_EQ(sanat(k, 1), QStringLiteral("kak-si"));
    EXPECT_EQ(k.tahdit[1].rivinvaihto, std::nullopt);

    // An empty line in between clears its bar; CR LF is one break.
    EXPECT_EQ(asetaSanatRiveittäin(k, QStringLiteral("a\r\n\r\nb"), 0, false), 2);
    ASSERT_EQ(k.tahdit.size(), 3);
    EXPECT_EQ(sanat(k, 0), QStringLiteral("a"));
    EXPECT_EQ(sanat(k, 1), QString());
    EXPECT_EQ(sanat(k, 2), QStringLiteral("b"));

    // Every line break character ends a line.
    Kappale lehti = kappale({tahti({})}, Kappalelaji::sointulehti);
    EXPECT_EQ(asetaSanatRiveittäin(lehti, QStringLiteral("a\rb\u2028c\u2029d\u0085e\vf\fg"), 0, false), 6);
    EXPECT_EQ(sanat(lehti, 6), QStringLiteral("g"));
    EXPECT_DOUBLE_EQ(lehti.tahdit[3].kesto(), 4);

    // One line writes one bar; a start before the song or past what a song
    // may hold does nothing.
    EXPECT_EQ(asetaSanatRiveittäin(lehti, QStringLiteral("uusi"), 2, false), 2);
    EXPECT_EQ(sanat(lehti, 2), QStringLiteral("uusi"));
    const Kappale ennen = lehti;
    EXPECT_EQ(asetaSanatRiveittäin(lehti, QStringLiteral("x"), -1, false), -1);
    EXPECT_EQ(asetaSanatRiveittäin(lehti, QStringLiteral("x"), int(Lukurajat::tahteja), false),
              int(Lukurajat::tahteja));
    EXPECT_EQ(lehti, ennen);
    // Starting just after the last bar appends.
    EXPECT_EQ(asetaSanatRiveittäin(lehti, QStringLiteral("loppu"), 7, false), 7);
    EXPECT_EQ(lehti.tahdit.size(), 8);
    // Starting further on appends the bars up to the start, full of rests in
    // a chord sheet, and without events in a song in the notation.
    EXPECT_EQ(asetaSanatRiveittäin(lehti, QStringLiteral("kau-kana"), 10, false), 10);
    ASSERT_EQ(lehti.tahdit.size(), 11);
    EXPECT_EQ(sanat(lehti, 10), QStringLiteral("kau-kana"));
    for (int i = 8; i < 10; ++i) {
        EXPECT_EQ(sanat(lehti, i), QString());
        EXPECT_DOUBLE_EQ(lehti.tahdit[i].kesto(), 4);
    }
    Kappale laulu = kappale({tahti({nuotti()})});
    EXPECT_EQ(asetaSanatRiveittäin(laulu, QStringLiteral("la"), 3, false), 3);
    ASSERT_EQ(laulu.tahdit.size(), 4);
    EXPECT_TRUE(laulu.tahdit[1].tapahtumat.isEmpty());
    EXPECT_TRUE(laulu.tahdit[2].tapahtumat.isEmpty());
    EXPECT_EQ(sanat(laulu, 3), QStringLiteral("la"));
}
