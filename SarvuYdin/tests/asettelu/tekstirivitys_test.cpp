#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/asettelu/merkkiarvio.h"
#include "SarvuYdin/asettelu/tekstirivitys.h"
#include "merkkiviite.h"
#include "muotomittari.h"
#include "ruutumittari.h"
#include "sanatesti.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <random>

using namespace sanatesti;

namespace {

class Tekstirivitys_ : public ::testing::Test {
protected:
    const Leveys mitoitus{std::make_shared<Merkkiarvio>()};
    double w(const char* teksti) const { return mitoitus.tekstinLeveys(QString::fromUtf8(teksti)); }
    QStringList rivitä(const char* teksti, double leveys, bool katkaise = true) const
    {
        return Tekstirivitys::rivitä(QString::fromUtf8(teksti), leveys, mitoitus, katkaise);
    }
};

} // namespace

TEST_F(Tekstirivitys_, SanatRiveilleAhneesti)
{
    EXPECT_EQ(rivitä("kissa on täällä", w("kissa on")), (QStringList{"kissa on", "täällä"}));
    EXPECT_EQ(rivitä("kissa on täällä", w("kissa on") - 0.01), (QStringList{"kissa", "on", "täällä"}));
    EXPECT_EQ(rivitä("kissa on täällä", 1000), QStringList{"kissa on täällä"});
    // Runs of spaces and spaces at the ends make no words; one space stands between two words.
    EXPECT_EQ(rivitä("  kissa    on  ", 1000), QStringList{"kissa on"});
    EXPECT_TRUE(rivitä("   ", 1000).isEmpty());
    // Tabs and line breaks are part of a word here.
    EXPECT_EQ(rivitä("a\tb\nc d", w("a\tb\nc")), (QStringList{"a\tb\nc", "d"}));
}

TEST_F(Tekstirivitys_, YlileveaSanaKatkeaaIlmanViivaa)
{
    const double leveys = w("kiss") + 0.01;
    EXPECT_EQ(rivitä("kissakala", leveys), (QStringList{"kiss", "akal", "a"}));
    // A character wider than the row on its own still makes a row.
    EXPECT_EQ(rivitä("mm", 5), (QStringList{"m", "m"}));
    // Without cutting the word stands alone and wider; the next word starts a row.
    EXPECT_EQ(rivitä("kissakala on", leveys, false), (QStringList{"kissakala", "on"}));
    EXPECT_EQ(rivitä("on kissakala", leveys, false), (QStringList{"on", "kissakala"}));
    // A width no text fits still ends.
    EXPECT_EQ(rivitä("ab", -1), (QStringList{"a", "b"}));
    EXPECT_EQ(rivitä("ab", std::nan("")), (QStringList{"a", "b"}));
}

TEST_F(Tekstirivitys_, TahdinTavutPaloiksi)
{
    const QList<Tapahtuma> tapahtumat = {nuotti(QStringLiteral("kis"), true), nuotti(QStringLiteral("sa")),
                                         nuotti(QStringLiteral("on"))};
    const QList<Tekstipala> palat = Tekstirivitys::asettele(tapahtumat, 1000, mitoitus);
    const QList<Tekstipala> odotetut = {
        {0, 0, QStringLiteral("kis-"), 0, 0, w("kis-")},
        {1, 0, QStringLiteral("sa"), 0, w("kis-"), w("sa")},
        {2, 0, QStringLiteral("on"), 0, w("kis-sa "), w("on")},
    };
    EXPECT_EQ(palat, odotetut);
    EXPECT_EQ(Tekstirivitys::rivejä(palat), 1);

    // Nothing to show: no pieces, still one row.
    const QList<Tekstipala> tyhjät =
        Tekstirivitys::asettele({tauko(), nuotti(QString()), nuotti(QString(), true)}, 1000, mitoitus);
    EXPECT_TRUE(tyhjät.isEmpty());
    EXPECT_EQ(Tekstirivitys::rivejä(tyhjät), 1);
}

TEST_F(Tekstirivitys_, TavutonTapahtumaEiKatkaiseSanaa)
{
    // A rest or an empty note inside a word adds no space; the bar's first
    // syllable has none before it.
    const QList<Tekstipala> palat = Tekstirivitys::asettele(
        {tauko(), nuotti(QStringLiteral("kis"), true), tauko(), nuotti(QString()), nuotti(QStringLiteral("sa"))}, 1000,
        mitoitus);
    ASSERT_EQ(palat.size(), 2);
    EXPECT_EQ(palat[0].tapahtuma, 1);
    EXPECT_DOUBLE_EQ(palat[0].x, 0);
    EXPECT_EQ(palat[1].tapahtuma, 4);
    EXPECT_DOUBLE_EQ(palat[1].x, w("kis-"));
}

TEST_F(Tekstirivitys_, KatkaistuTavuJaRivit)
{
    // "kiss" and "a on" fit, "kissa" and "akala" do not.
    const double leveys = w("a on") + 0.01;
    const QList<Tekstipala> palat =
        Tekstirivitys::asettele({nuotti(QStringLiteral("kissakala")), nuotti(QStringLiteral("on"))}, leveys, mitoitus);
    const QList<Tekstipala> odotetut = {
        {0, 0, QStringLiteral("kiss"), 0, 0, w("kiss")},
        {0, 4, QStringLiteral("akal"), 1, 0, w("akal")},
        {0, 8, QStringLiteral("a"), 2, 0, w("a")},
        {1, 0, QStringLiteral("on"), 2, w("a "), w("on")},
    };
    EXPECT_EQ(palat, odotetut);
    EXPECT_EQ(Tekstirivitys::rivejä(palat), 3);

    // Positions inside the cut syllable.
    using K = Tekstirivitys::Kohta;
    EXPECT_EQ(Tekstirivitys::x(palat, {0, 0}, mitoitus), (K{0, 0}));
    EXPECT_EQ(Tekstirivitys::x(palat, {0, 6}, mitoitus), (K{1, w("ak")}));
    EXPECT_EQ(Tekstirivitys::x(palat, {0, 8}, mitoitus), (K{2, 0}));
    // Just after the end of the event's text, but no further.
    EXPECT_EQ(Tekstirivitys::x(palat, {0, 9}, mitoitus), (K{2, w("a")}));
    EXPECT_EQ(Tekstirivitys::x(palat, {0, 10}, mitoitus), std::nullopt);
    EXPECT_EQ(Tekstirivitys::x(palat, {1, 2}, mitoitus), (K{2, palat[3].x + w("on")}));
    EXPECT_EQ(Tekstirivitys::x(palat, {0, -1}, mitoitus), std::nullopt);
    EXPECT_EQ(Tekstirivitys::x(palat, {2, 0}, mitoitus), std::nullopt);
}

TEST_F(Tekstirivitys_, MerkitLasketaanKoottuina)
{
    // A decomposed ä is one character of the piece.
    const QList<Tekstipala> palat =
        Tekstirivitys::asettele({nuotti(QStringLiteral("a\u0308i"), true), nuotti(QStringLiteral("ti"))}, 1000, mitoitus);
    ASSERT_EQ(palat.size(), 2);
    EXPECT_EQ(palat[0].teksti, QStringLiteral("äi-"));
    EXPECT_EQ(Tekstirivitys::x(palat, {0, 3}, mitoitus), (Tekstirivitys::Kohta{0, w("äi-")}));
}

TEST_F(Tekstirivitys_, SuomenTavujenAlut)
{
    using A = Tekstirivitys::Tavunalku;
    // A chord-sheet rest carrying a whole word has a start per Finnish syllable.
    const QList<Tekstipala> kissa = Tekstirivitys::asettele({tauko(QStringLiteral("kissa"))}, 1000, mitoitus);
    EXPECT_EQ(Tekstirivitys::tavujenAlut(kissa, mitoitus), (QList<A>{{{0, 0}, 0, 0}, {{0, 3}, 0, w("kis")}}));

    // A continuing syllable: its hyphen is dropped, one start.
    const QList<Tekstipala> kis =
        Tekstirivitys::asettele({nuotti(QStringLiteral("kis"), true), nuotti(QStringLiteral("sa"))}, 1000, mitoitus);
    EXPECT_EQ(Tekstirivitys::tavujenAlut(kis, mitoitus), (QList<A>{{{0, 0}, 0, 0}, {{1, 0}, 0, w("kis-")}}));

    // Surplus syllables joined onto one note, and a word cut over rows.
    const QList<Tekstipala> monta = Tekstirivitys::asettele({nuotti(QStringLiteral("tuu ik-ku"))}, 1000, mitoitus);
    EXPECT_EQ(Tekstirivitys::tavujenAlut(monta, mitoitus),
              (QList<A>{{{0, 0}, 0, 0}, {{0, 4}, 0, w("tuu ")}, {{0, 7}, 0, w("tuu ik-")}}));
    const QList<Tekstipala> katkottu =
        Tekstirivitys::asettele({tauko(QStringLiteral("kissakala"))}, w("kiss") + 0.01, mitoitus);
    EXPECT_EQ(Tekstirivitys::tavujenAlut(katkottu, mitoitus),
              (QList<A>{{{0, 0}, 0, 0}, {{0, 3}, 0, w("kis")}, {{0, 5}, 1, w("a")}, {{0, 7}, 1, w("aka")}}));
    EXPECT_TRUE(Tekstirivitys::tavujenAlut({}, mitoitus).isEmpty());
}

TEST_F(Tekstirivitys_, LyhennettyEllipsiin)
{
    const QString e = Tekstirivitys::ellipsi;
    struct Tapaus {
        const char* teksti;
        double leveys;
        QString odotettu;
    };
    const Tapaus tapaukset[] = {
        {"leijailevat", w("leijailevat"), QStringLiteral("leijailevat")},   // fits as it is
        {"leijailevat", w("leijailevat") - 0.01, QStringLiteral("leijailev") + e},
        {"leijailevat", w("lei") + w("…"), QStringLiteral("lei") + e},
        {"leijailevat", w("lei") + w("…") - 0.01, QStringLiteral("le") + e},
        {"leijailevat", w("…"), e},                                           // the ellipsis alone
        {"leijailevat", w("…") - 0.01, QString()},                            // not even that
        {"ö\u0308ljy", w("ö\u0308") + w("…"), QStringLiteral("ö\u0308") + e}, // whole characters only
        {"", 0, QString()},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        SCOPED_TRACE(t.leveys);
        const QString tulos = Tekstirivitys::lyhennetty(QString::fromUtf8(t.teksti), t.leveys, mitoitus);
        EXPECT_EQ(tulos, t.odotettu);
        EXPECT_LE(mitoitus.tekstinLeveys(tulos), std::max(t.leveys, 0.0));
    }
}

namespace {

// A measurer whose texts set whole differ from their characters summed, as
// kerning makes them: a capital before a vowel sits 1.5 closer, "ff" 0.8
// wider. Counts the characters it is asked to measure.
class Parimittari : public Tekstimittari {
public:
    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        merkkejä += teksti.size();
        double w = m_arvio.leveys(teksti, tyyli);
        for (qsizetype i = 1; i < teksti.size(); ++i) {
            if (teksti[i - 1].isUpper() && QStringLiteral("aeiouyäö").contains(teksti[i]))
                w -= 1.5;
            if (teksti[i - 1] == u'f' && teksti[i] == u'f')
                w += 0.8;
        }
        return w;
    }
    mutable qsizetype merkkejä = 0;

private:
    Merkkiarvio m_arvio;
};

// A word cut as the wrap has always cut it: the rest when it fits, else its
// longest start that fits, found by measuring every start whole. The
// characters are ICU's.
QStringList leikattuAlustaAlkaen(const QString& sana, double leveys, const Leveys& mitoitus)
{
    QStringList loput = merkkiviite::merkit(Unicode::koottu(sana));
    QStringList rivit;
    while (!loput.isEmpty()) {
        if (mitoitus.tekstinLeveys(loput.join(QString())) <= leveys) {
            rivit.append(loput.join(QString()));
            break;
        }
        qsizetype l = 1;
        while (l + 1 < loput.size() && mitoitus.tekstinLeveys(loput.mid(0, l + 1).join(QString())) <= leveys)
            ++l;
        rivit.append(loput.mid(0, l).join(QString()));
        loput = loput.mid(l);
    }
    return rivit;
}

} // namespace

TEST_F(Tekstirivitys_, PitkaSanaKatkeaaKuinJokainenAlkuMitattuna)
{
    const auto kerninki = std::make_shared<Parimittari>();
    const Leveys parit(kerninki);
    const QString pitkä = QStringLiteral("Aaltojen").repeated(40) + QStringLiteral("kaffetta").repeated(30);
    const struct {
        const char* nimi;
        QString sana;
        double leveys;
    } tapaukset[] = {
        {"a syllable that fits", QStringLiteral("kissa"), 100},
        {"one that fits exactly", QStringLiteral("Aalto"), parit.tekstinLeveys(QStringLiteral("Aalto"))},
        {"one character wider", QStringLiteral("Aaltoja"), parit.tekstinLeveys(QStringLiteral("Aaltoj"))},
        {"kerning lets a row take more", QStringLiteral("OaOaOaOaOaOaOaOa"), 40},
        {"kerning lets a row take less", QStringLiteral("kaffeffeffeffeffe"), 33},
        {"a quarter's width", QStringLiteral("Jaakkokultajaakkokultaherääjoherääjo"), 37.5},
        {"an eighth's width", QStringLiteral("kellotsoivatkellotsoivat"), 17.75},
        {"no character fits", QStringLiteral("mmmm"), 5},
        {"no width", QStringLiteral("ab"), -1},
        {"a width that is not a number", QStringLiteral("abc"), std::nan("")},
        {"composed characters", QStringLiteral("o\u0308ljyo\u0308ljyo\u0308ljy"), 20},
        {"hundreds of letters under a quarter", pitkä, 37.5},
        {"hundreds of letters under a whole bar", pitkä, 156},
    };
    // Measurers as a font engine measures, whose pairs tell the width of
    // every piece, and one with a ligature that they cannot tell.
    const Leveys ruudulla(std::make_shared<asettelutesti::Ruutumittari>());
    const Leveys ligatuurein(std::make_shared<asettelutesti::Ruutumittari>(true));
    for (const Leveys& m : {mitoitus, parit, ruudulla, ligatuurein, ruudulla.koolla(10.4)}) {
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(t.nimi);
            const Tekstirivitys::Rivit rivit = Tekstirivitys::rivitäMitaten(t.sana, t.leveys, m, true);
            EXPECT_EQ(rivit.rivit, leikattuAlustaAlkaen(t.sana, t.leveys, m));
            // Widths found without setting a row are those of the row set.
            if (!rivit.mitat.isEmpty()) {
                ASSERT_EQ(rivit.mitat.size(), rivit.rivit.size());
                for (qsizetype r = 0; r < rivit.rivit.size(); ++r)
                    EXPECT_EQ(rivit.mitat.at(r), m.mittari->leveys(rivit.rivit.at(r), Tekstityyli::tavu));
            }
        }
    }
}

TEST_F(Tekstirivitys_, PitkanSananKatkaisuMittaaKirjaimetKertaalleen)
{
    // A syllable thousands of letters long cut into rows of a few letters:
    // every start measured whole would measure millions of letters.
    const auto mittari = std::make_shared<Parimittari>();
    const Leveys m(mittari);
    for (const qsizetype pituus : {400, 4000}) {
        SCOPED_TRACE(pituus);
        const QString sana = QStringLiteral("Aaltoffi").repeated(pituus / 8);
        mittari->merkkejä = 0;
        const QStringList rivit = Tekstirivitys::rivitä(sana, 37.5, m, true);
        EXPECT_EQ(rivit.join(QString()), sana);
        EXPECT_GT(rivit.size(), pituus / 10);
        EXPECT_LT(mittari->merkkejä, 10 * pituus);
    }
}

TEST_F(Tekstirivitys_, PitkaTavuKatkeaaParienMukaanYhdellaTekstilla)
{
    // Where the font only kerns pairs, a syllable of thousands of letters cut
    // into hundreds of rows sets one text longer than a pair, itself whole;
    // where a ligature is in it, each row is set as before.
    for (const bool ligatuuri : {false, true}) {
        SCOPED_TRACE(ligatuuri);
        const auto mittari = std::make_shared<asettelutesti::Ruutumittari>(ligatuuri);
        const Leveys m(mittari);
        const QString sana = QStringLiteral("Aaltoffi").repeated(500);
        const Tekstirivitys::Rivit rivit = Tekstirivitys::rivitäMitaten(sana, 37.5, m, true);
        EXPECT_EQ(rivit.rivit.join(QString()), sana);
        EXPECT_GT(rivit.rivit.size(), 400);
        if (ligatuuri) {
            EXPECT_TRUE(rivit.mitat.isEmpty());
            EXPECT_GT(mittari->pitkiä, 400);
        } else {
            EXPECT_EQ(rivit.mitat.size(), rivit.rivit.size());
            EXPECT_EQ(mittari->pitkiä, 1);
        }
    }
}

TEST_F(Tekstirivitys_, MahtuukoKuinKokoTekstiMitattuna)
{
    const auto mittari = std::make_shared<Parimittari>();
    const Leveys m(mittari);
    const QString pitkä = QStringLiteral("Aaltoffi").repeated(500);
    const struct {
        const char* nimi;
        QString teksti;
        double leveys;
        double koko;
    } tapaukset[] = {
        {"fits", QStringLiteral("kissa"), 100, 13},
        {"fits exactly", QStringLiteral("Aalto"), m.tekstinLeveys(QStringLiteral("Aalto")), 13},
        {"just too wide", QStringLiteral("Aalto"), m.tekstinLeveys(QStringLiteral("Aalto")) - 0.01, 13},
        {"fits only as kerned", QStringLiteral("OaOaOaOa"), 32, 13},
        {"fits at a smaller size", QStringLiteral("kissa"), m.tekstinLeveys(QStringLiteral("kissa"), 10), 10},
        {"a long syllable", pitkä, 37.5, 10},
        {"a long syllable in a wide slot", pitkä, 1e6, 13},
        {"no width", QStringLiteral("ab"), -1, 13},
        {"a width that is not a number", pitkä, std::nan(""), 13},
        {"composed characters", QStringLiteral("o\u0308ljy"), 20, 13},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(Tekstirivitys::mahtuu(t.teksti, t.leveys, m, t.koko), m.tekstinLeveys(t.teksti, t.koko) <= t.leveys);
    }
    // Too wide by far: the syllable's start tells, not its 4000 letters.
    mittari->merkkejä = 0;
    EXPECT_FALSE(Tekstirivitys::mahtuu(pitkä, 37.5, m, 13));
    EXPECT_LT(mittari->merkkejä, 200);
}

namespace {

// The rows of a wrap whole: together the text, cut only between characters.
void ehjätRivit(const QStringList& rivit, const QString& teksti)
{
    EXPECT_EQ(rivit.join(QString()), teksti);
    const QList<qsizetype> rajat = merkkiviite::rajat(teksti);
    qsizetype kohta = 0;
    for (const QString& rivi : rivit) {
        EXPECT_FALSE(rivi.isEmpty());
        EXPECT_TRUE(kohta == 0 || rajat.contains(kohta)) << "cut inside a character at " << kohta;
        kohta += rivi.size();
    }
}

// The rows that the pieces of one event's syllable stand on.
QStringList palojenRivit(const QList<Tekstipala>& palat)
{
    QStringList rivit;
    for (const Tekstipala& p : palat) {
        while (rivit.size() <= p.rivi)
            rivit.append(QString());
        rivit[p.rivi] += p.teksti;
    }
    return rivit;
}

// A syllable cut both ways the layout cuts it (a note's rows and the flowed
// text of a chord sheet) is cut as the rule cuts it, measuring every start.
void katkeaaKuinSaanto(const QString& sana, double leveys, const Leveys& m)
{
    const QStringList odotetut = leikattuAlustaAlkaen(sana, leveys, m);
    const QString koottu = Unicode::koottu(sana);
    const QStringList rivit = Tekstirivitys::rivitä(sana, leveys, m, true);
    EXPECT_EQ(rivit, odotetut);
    ehjätRivit(rivit, koottu);
    const QStringList palat = palojenRivit(Tekstirivitys::asettele({nuotti(sana)}, leveys, m));
    EXPECT_EQ(palat, odotetut);
    ehjätRivit(palat, koottu);
}

const Leveys muodoin(std::make_shared<asettelutesti::Muotomittari>());

} // namespace

TEST_F(Tekstirivitys_, SanaKatkeaaKuinSaantoKunKirjaimetMuuttuvat)
{
    const struct {
        const char* nimi;
        QString sana;
    } tapaukset[] = {
        {"Arabic", QStringLiteral("\u0628\u0628\u0628\u0628\u0628\u0628")},
        {"Arabic words", QStringLiteral("\u0627\u0644\u0633\u0644\u0627\u0645\u0639\u0644\u064A\u0643\u0645")},
        {"Arabic with vowels", QStringLiteral("\u0643\u064E\u062A\u064E\u0628\u064E\u0646\u0650\u064A\u0646\u0650")},
        {"Arabic that joins and breaks", QStringLiteral("\u0645\u0631\u062D\u0628\u0627\u0628\u064A\u062A\u0646\u0648\u0631")},
        {"Devanagari, a joiner and an emoji",
         QString::fromUcs4(U"\u0915\u200D\U0001F600\u0915\u200D\U0001F600\u0928\u092E\u0938\u094D\u0924\u0947")},
        {"an emoji sequence", QString::fromUcs4(U"a\U0001F469\u200D\U0001F469\u200D\U0001F467b\U0001F44D\U0001F3FDc")},
        {"combining marks", QStringLiteral("o\u0308ljyo\u0308ljye\u0301\u0302xe\u0301\u0302x")},
        {"surrogate pairs", QString::fromUcs4(U"\U0001D49C\U0001D49C\U0001D49Cb\U0001F600\U0001F600\U0001F600")},
        {"Latin with ligatures", QStringLiteral("kaffifilmifififiAaltoffi")},
    };
    const Leveys ligatuurein(std::make_shared<asettelutesti::Ruutumittari>(true));
    for (const Leveys& m : {muodoin, mitoitus, ligatuurein}) {
        for (const auto& t : tapaukset) {
            for (const double leveys : {5.0, 9.5, 12.0, 17.75, 20.0, 37.5}) {
                SCOPED_TRACE(t.nimi);
                SCOPED_TRACE(leveys);
                katkeaaKuinSaanto(t.sana, leveys, m);
            }
        }
    }
}

TEST_F(Tekstirivitys_, SekalaisetTekstitKatkeavatKuinSaanto)
{
    // Texts of letters from many scripts, joiners, marks and emoji, made from
    // one seed, so that every run cuts the same ones.
    // A space would part words, and these are single words.
    const QStringList palat = merkkiviite::palat().filter(QRegularExpression(QStringLiteral("^[^ ]+$"))) + QStringList{
        QStringLiteral("a"), QStringLiteral("f"), QStringLiteral("i"), QStringLiteral("m"), QStringLiteral("A"),
        QStringLiteral("\u00E4"), QStringLiteral("\u0301"), QStringLiteral("\u0628"), QStringLiteral("\u0627"),
        QStringLiteral("\u0644"), QStringLiteral("\u0631"), QStringLiteral("\u064E"), QStringLiteral("\u0915"),
        QStringLiteral("\u094D"), QStringLiteral("\u093F"), QStringLiteral("\u200D"), QStringLiteral("\u200C"),
        QString::fromUcs4(U"\U0001F600"), QString::fromUcs4(U"\U0001F469"), QString::fromUcs4(U"\U0001F3FD"),
        QString::fromUcs4(U"\U0001D49C"), QStringLiteral("\u0416"),
    };
    std::mt19937 satunnainen(20261218);
    std::uniform_int_distribution<int> pituus(1, 40);
    std::uniform_int_distribution<qsizetype> pala(0, palat.size() - 1);
    std::uniform_real_distribution<double> leveys(4, 60);
    for (int n = 0; n < 600; ++n) {
        QString sana;
        for (int i = pituus(satunnainen); i > 0; --i)
            sana += palat.at(pala(satunnainen));
        const double w = leveys(satunnainen);
        SCOPED_TRACE(sana.toStdString());
        SCOPED_TRACE(w);
        katkeaaKuinSaanto(sana, w, n % 2 == 0 ? muodoin : mitoitus);
        if (HasFailure())
            return;
    }
}

TEST_F(Tekstirivitys_, LippuPysyyEhjanaMitaTahansaEdella)
{
    // A flag, two flags and a lone regional indicator after every kind of
    // character, cut at every width from less than one character to the
    // whole word: each cut falls between ICU's characters, where the rule
    // puts it.
    const QString liput[] = {QString::fromUcs4(U"\U0001F1EB\U0001F1EE"),
                             QString::fromUcs4(U"\U0001F1EB\U0001F1EE\U0001F1F8\U0001F1EA"),
                             QString::fromUcs4(U"\U0001F1EB\U0001F1EE\U0001F1F8")};
    for (const QString& edellä : merkkiviite::palat()) {
        if (edellä == u" ")
            continue;
        for (const QString& lippu : liput) {
            const QString sana = edellä + lippu + u'x';
            SCOPED_TRACE(sana.toStdString());
            for (const Leveys& m : {muodoin, mitoitus}) {
                const double koko = m.tekstinLeveys(sana);
                for (double leveys = 2; leveys < koko + 4; leveys += 3.5)
                    katkeaaKuinSaanto(sana, leveys, m);
            }
        }
    }
}

TEST_F(Tekstirivitys_, RivejaEiTuleEnempaaKuinPyydetaan)
{
    // A row closed by the next word, then that word cut: the rows asked for
    // are the first rows of the whole wrap, and no more.
    std::mt19937 satunnainen(20261218);
    const QStringList sanat = {QStringLiteral("on"), QStringLiteral("kissakalakissakala"), QStringLiteral("ja"),
                               QStringLiteral("\u0628\u0628\u0628\u0628\u0628"), QStringLiteral("Aaltoffi"),
                               QString::fromUcs4(U"\u0915\u200D\U0001F600\U0001F600")};
    std::uniform_int_distribution<qsizetype> sana(0, sanat.size() - 1);
    std::uniform_int_distribution<int> tapahtumia(1, 6);
    std::uniform_real_distribution<double> leveys(8, 80);
    for (int n = 0; n < 400; ++n) {
        QList<Tapahtuma> tapahtumat;
        for (int i = tapahtumia(satunnainen); i > 0; --i)
            tapahtumat.append(nuotti(sanat.at(sana(satunnainen)), i % 3 == 0));
        const double w = leveys(satunnainen);
        const Leveys& m = n % 2 == 0 ? muodoin : mitoitus;
        const QList<Tekstipala> kaikki = Tekstirivitys::asettele(tapahtumat, w, m);
        for (int rivejä = 1; rivejä <= 4; ++rivejä) {
            QList<Tekstipala> alku;
            for (const Tekstipala& p : kaikki)
                if (p.rivi < rivejä)
                    alku.append(p);
            const QList<Tekstipala> rajattu = Tekstirivitys::asettele(tapahtumat, w, m, rivejä);
            ASSERT_EQ(rajattu, alku) << "n " << n << ", rows " << rivejä;
            EXPECT_LE(Tekstirivitys::rivejä(rajattu), rivejä);
        }
    }
}
