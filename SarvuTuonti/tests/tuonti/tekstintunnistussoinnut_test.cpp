// The second reading of chord rows: which rows are read again, how misread
// chord tokens are taken apart, and which reading stands.

#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "SarvuTuonti/tuonti/tekstintunnistussoinnut.h"

#include "sanatekstit.h"

#include <gtest/gtest.h>

namespace {

using Sanatekstit::tekstit;
using Tekstintunnistus::Sana;

QList<Sana> rivi(const QStringList& tekstit, double keskiY = 0.5)
{
    QList<Sana> tulos;
    double x = 0.1;
    for (const QString& t : tekstit) {
        tulos.append({t, x, x + 0.02 * t.size(), keskiY, 0.03});
        x += 0.02 * t.size() + 0.05;
    }
    return tulos;
}

TEST(Sointurivit, VaarinLuetutSanatErotetaan)
{
    struct {
        const char* sana;
        QStringList odotettu;
    } tapaukset[] = {
        {"|C", {"|", "C"}},
        {"C|F", {"C", "|", "F"}},
        {"1", {"|"}},
        {"IDIGIA7", {"|", "D", "|", "G", "|", "A7"}},
        {"D71G", {"D7", "|", "G"}},
        {"G7*", {"G7"}},
        {"D]", {"D"}},
        {"DmG7", {"Dm", "G7"}},
        {"CAm", {"C", "Am"}},
        {"GZ", {"G7"}},
        {"ETA", {"E7", "A"}},
        {"C/E", {"C/E"}},
        {"Am7", {"Am7"}},
        {"Cam", {"Cam"}},
        {"Kevät", {"Kevät"}},
        {"tuuli", {"tuuli"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.sana);
        const QList<Sana> palat = Tekstintunnistus::erotaTahtiviivat(rivi({QString::fromUtf8(t.sana)}));
        EXPECT_EQ(tekstit(palat), t.odotettu);
        // The pieces share the word's box, left to right.
        ASSERT_FALSE(palat.isEmpty());
        EXPECT_DOUBLE_EQ(palat.first().vasen, 0.1);
        for (qsizetype i = 1; i < palat.size(); ++i)
            EXPECT_LE(palat[i - 1].oikea, palat[i].vasen + 1e-9);
    }
}

TEST(Sointurivit, UudelleenLuettavatRivit)
{
    struct {
        QStringList sanat;
        bool uudelleen;
    } tapaukset[] = {
        {{"C", "F", "G7", "C"}, false},
        {{"|", "G", "|", "C", "|"}, false},
        {{"c", "F", "GZ", "C"}, true},
        {{"Cc", "Am", "Dm", "G7"}, true},
        {{"(€", "Am", "F", "G7"}, true},
        {{"|GICID71GI"}, true},
        {{"Jo", "joutui", "armas", "aika", "ja", "suvi", "suloinen"}, false},
        {{"Kauniisti", "joka", "paikkaan", "koristaa"}, false},
        {{"Kevätlaulu"}, false},
        {{"D", "A", "ETA"}, true},
        {{"[Am]", "EN", "[le", "|[am]", "[E7]o"}, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.sanat.join(u' ').toStdString());
        EXPECT_EQ(Tekstintunnistus::kaipaaUudelleenlukua(rivi(t.sanat)), t.uudelleen);
    }
}

// A chord stands out when its box is a fifth wider against its text than
// the page's chords usually are; E7 read as E stands out, Em7 read as Em too.
TEST(Sointurivit, LeveampiKuinSivunSoinnut)
{
    // Boxes 0.03 high; the widths in fractions of the page's width.
    const auto sana = [](const char* teksti, double leveys) { return Sana{QString::fromUtf8(teksti), 0.1, 0.1 + leveys, 0.5, 0.03}; };
    const QList<Sana> sivu = {sana("C", 0.022), sana("Am", 0.055), sana("Dm", 0.056), sana("G7", 0.042),
                              sana("E", 0.042), sana("Kevät", 0.2), sana("|", 0.005)};
    const Tekstintunnistus::Sointuleveys leveys = Tekstintunnistus::Sointuleveys::sivulta(sivu, 1.0);
    EXPECT_GT(leveys.tavallinen, 0);
    struct {
        Sana sana;
        bool leveämpi;
    } tapaukset[] = {
        {sana("C", 0.022), false},
        {sana("Am", 0.055), false},
        {sana("E", 0.042), true},   // E7's box
        {sana("Em", 0.072), true},  // Em7's box
        {sana("G7", 0.042), false},
        {sana("|", 0.05), false},   // no chord
        {sana("Kevät", 0.5), false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.sana.teksti.toStdString());
        EXPECT_EQ(leveys.leveämpi(t.sana), t.leveämpi);
    }
    // The same boxes on a page twice as wide as high stand twice as wide.
    const Tekstintunnistus::Sointuleveys leveä{.sivusuhde = 2.0}, kapea{.sivusuhde = 1.0};
    EXPECT_NEAR(leveä.suhde(sana("C", 0.022)), 2 * kapea.suhde(sana("C", 0.022)), 1e-9);
    // One chord alone tells nothing to compare with.
    EXPECT_FALSE(Tekstintunnistus::Sointuleveys::sivulta({sana("E", 0.042)}, 1.0).leveämpi(sana("E", 0.042)));
}

// A chord the first reading cut short takes the second reading's longer
// form; a chord that fits its box, or another chord, does not.
TEST(Sointurivit, LyhennettySointuPitenee)
{
    const auto sana = [](const char* teksti, double vasen, double leveys) {
        return Sana{QString::fromUtf8(teksti), vasen, vasen + leveys, 0.5, 0.03};
    };
    struct {
        const char* nimi;
        Sana ensimmäinen;
        Sana toinen;
        const char* odotettu;
    } tapaukset[] = {
        {"seventh dropped", sana("E", 0.10, 0.04), sana("E7", 0.10, 0.04), "E7"},
        {"minor seventh read with a capital", sana("EM", 0.10, 0.07), sana("Em7", 0.10, 0.07), "Em7"},
        {"fits its box", sana("C", 0.10, 0.02), sana("C7", 0.10, 0.02), "C"},
        {"another root", sana("E", 0.10, 0.04), sana("F7", 0.10, 0.04), "E"},
        {"shorter", sana("E7", 0.10, 0.06), sana("E", 0.10, 0.06), "E7"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The page's chords usually stand 0.75 heights wide a character.
        const QList<Sana> tulos = Tekstintunnistus::yhdistäLuvut({t.ensimmäinen}, {t.toinen},
                                                                   {.sivusuhde = 1.0, .tavallinen = 0.75});
        ASSERT_EQ(tulos.size(), 1);
        EXPECT_EQ(tulos[0].teksti, QString::fromUtf8(t.odotettu));
        EXPECT_EQ(tulos[0].vasen, t.ensimmäinen.vasen);
    }
}

// A reader that gives the page's lines first and then, for each cut-out
// row, the line it was given for that turn, and for each word cut out on
// its own the next of the words it was given. A word is cut out with a
// margin about its height, so that its picture is never three times as
// wide as tall here, while a row's is.
class Kaksivaiheinen : public Tekstinluku::Lukija {
public:
    QList<Tekstinluku::Rivi> sivu;
    QList<QStringList> leikkeet;
    QStringList sanat;
    // The requests after the page's, of cut-out rows and of words.
    QList<Tekstinluku::Asetukset> asetukset;
    QList<QSize> koot;
    QList<Tekstinluku::Asetukset> sanaAsetukset;
    bool sivuLuettu = false;

    QList<Tekstinluku::Rivi> lue(const QImage& kuva, const Tekstinluku::Asetukset& a) override
    {
        if (!sivuLuettu) {
            sivuLuettu = true;
            asetukset.append(a);
            koot.append(kuva.size());
            return sivu;
        }
        if (kuva.width() < 3 * kuva.height()) {
            const QString sana = sanat.value(sanaAsetukset.size());
            sanaAsetukset.append(a);
            if (sana.isEmpty())
                return {};
            return {{sana, QRectF(0.2, 0.3, 0.6, 0.4), {{sana, QRectF(0.2, 0.3, 0.6, 0.4)}}}};
        }
        asetukset.append(a);
        koot.append(kuva.size());
        const QStringList sanat = leikkeet.value(asetukset.size() - 2);
        // Spread over the middle of the cut-out, where the row stands.
        QList<Tekstinluku::Sana> tulos;
        for (qsizetype i = 0; i < sanat.size(); ++i) {
            const double x = 0.2 + 0.6 * double(i) / std::max<qsizetype>(1, sanat.size());
            tulos.append({sanat[i], QRectF(x, 0.3, 0.05, 0.4)});
        }
        return {{sanat.join(u' '), QRectF(0.2, 0.3, 0.6, 0.4), tulos}};
    }
};

Tekstinluku::Rivi sivunRivi(const QStringList& sanat, double y)
{
    Tekstinluku::Rivi r;
    r.teksti = sanat.join(u' ');
    double x = 0.1;
    for (const QString& s : sanat) {
        r.sanat.append({s, QRectF(x, y, 0.02 * s.size(), 0.03)});
        x += 0.02 * s.size() + 0.1;
    }
    r.laatikko = QRectF(0.1, y, x - 0.1, 0.03);
    return r;
}

class Sointurivit_ : public ::testing::Test {
protected:
    void SetUp() override { Tekstinluku::asetaLukija(lukija); }
    void alusta()
    {
        lukija->asetukset.clear();
        lukija->koot.clear();
        lukija->sanaAsetukset.clear();
        lukija->sivuLuettu = false;
    }
    void TearDown() override { Tekstinluku::asetaLukija(nullptr); }

    QStringList luettu(bool sointurivitUudelleen = true)
    {
        alusta();
        QImage kuva(1000, 1000, QImage::Format_RGB32);
        kuva.fill(Qt::white);
        return tekstit(Tekstintunnistus::sanat(kuva, {.sointurivitUudelleen = sointurivitUudelleen}));
    }

    std::shared_ptr<Kaksivaiheinen> lukija = std::make_shared<Kaksivaiheinen>();
};

TEST_F(Sointurivit_, ParempiLukuKorvaaRivin)
{
    lukija->sivu = {sivunRivi({"Cc", "Am", "67"}, 0.8), sivunRivi({"Tuuli", "kulkee", "pellon", "yli"}, 0.7)};
    lukija->leikkeet = {{"C", "Am", "G7"}};
    EXPECT_EQ(luettu(), (QStringList{"C", "Am", "G7", "Tuuli", "kulkee", "pellon", "yli"}));
    // The lyric row is not read again; the chord row's words each at three
    // heights, agreeing on nothing, then the row once, as one line of chord characters.
    EXPECT_EQ(lukija->sanaAsetukset.size(), 9);
    ASSERT_EQ(lukija->asetukset.size(), 2);
    const Tekstinluku::Asetukset& toinen = lukija->asetukset[1];
    EXPECT_EQ(toinen.merkistö, Tekstintunnistus::sointumerkistö());
    EXPECT_TRUE(toinen.yksiRivi);
    EXPECT_FALSE(toinen.kielet.has_value());
    EXPECT_FALSE(toinen.kielikorjaus);
    // Cut out of the row's band, not the whole page.
    EXPECT_LT(lukija->koot[1].height(), lukija->koot[0].height() / 4);
}

TEST_F(Sointurivit_, HuonompiLukuEiKorvaa)
{
    lukija->sivu = {sivunRivi({"Cc", "Am", "G7"}, 0.8)};
    lukija->leikkeet = {{"saaa", "Am"}};
    EXPECT_EQ(luettu(), (QStringList{"Cc", "Am", "G7"}));
}

// A row of chords is read again when one of them is wider than its text,
// read or once a sign at its end is taken off ("A?" for A7).
TEST_F(Sointurivit_, LeveaSointuLuetaanUudelleen)
{
    for (const char* viimeinen : {"A", "A?"}) {
        SCOPED_TRACE(viimeinen);
        lukija->sivu = {sivunRivi({"D", "Bm", "G7"}, 0.8)};
        // Two characters wide: the box of A7.
        lukija->sivu[0].sanat.append({QString::fromUtf8(viimeinen), QRectF(0.6, 0.8, 0.04, 0.03)});
        luettu();
        EXPECT_EQ(lukija->asetukset.size(), 2);
    }
}

// A whole row of chords is not read again as a row: its words are, each
// on its own, and stand when those readings make nothing of them.
TEST_F(Sointurivit_, EhjaRiviJaPyytamatonLukuEivatLueUudelleen)
{
    lukija->sivu = {sivunRivi({"C", "Am", "G7"}, 0.8)};
    EXPECT_EQ(luettu(), (QStringList{"C", "Am", "G7"}));
    EXPECT_EQ(lukija->asetukset.size(), 1);
    EXPECT_EQ(lukija->sanaAsetukset.size(), 9);
    lukija->sivu = {sivunRivi({"Cc", "Am", "67"}, 0.8)};
    EXPECT_EQ(luettu(false), (QStringList{"Cc", "Am", "67"}));
    EXPECT_EQ(lukija->asetukset.size(), 1);
    EXPECT_TRUE(lukija->sanaAsetukset.isEmpty());
}

// Words their own readings settle take the first reading's place, and the
// row is not read again; a bar line read glued to a chord stays only in a
// row that has bar lines.
TEST_F(Sointurivit_, SanaKerrallaanLuetutKorvaavat)
{
    struct {
        const char* nimi;
        QStringList sivulla;
        QStringList sanoina; // the words' readings, in turn
        QStringList odotettu;
    } tapaukset[] = {
        // Fm, a chord, is read at every height before two readings replace it.
        {"marks dropped and letters mixed up", {"EI", "Am", "Fm"}, {"E7", "E7", "Am", "F#m", "F#m", ""},
         {"E7", "Am", "F#m"}},
        {"a comma read as a bar line", {"Am,", "Dm"}, {"Am|", "Am|", "Dm"}, {"Am", "Dm"}},
        {"a bar line and a chord of a progression line", {"|", "Per", "|", "D", "|"}, {"|C7", "|C7", "D"},
         {"|", "|", "C7", "|", "D", "|"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        lukija->sivu = {sivunRivi(t.sivulla, 0.8), sivunRivi({"Tuuli", "kulkee", "pellon", "yli"}, 0.7)};
        lukija->sanat = t.sanoina;
        EXPECT_EQ(luettu(), (t.odotettu + QStringList{"Tuuli", "kulkee", "pellon", "yli"}));
        EXPECT_EQ(lukija->sanaAsetukset.size(), t.sanoina.size());
        EXPECT_EQ(lukija->asetukset.size(), 1);
        for (const Tekstinluku::Asetukset& a : lukija->sanaAsetukset) {
            EXPECT_EQ(a.merkistö, Tekstintunnistus::sointumerkistö());
            EXPECT_TRUE(a.yksiRivi);
            EXPECT_FALSE(a.kielet.has_value());
            EXPECT_FALSE(a.kielikorjaus);
        }
    }
}

// A page of a few dozen chords has every word of its chord rows read again;
// a songbook page with more only the words its first reading doubts.
TEST_F(Sointurivit_, SuurenSivunSoinnuistaVainEpailtavat)
{
    for (const int puhtaita : {15, 16}) {
        SCOPED_TRACE(puhtaita);
        lukija->sivu.clear();
        for (int i = 0; i < puhtaita; ++i)
            lukija->sivu.append(sivunRivi({"C", "Am", "G7", "F"}, 0.95 - 0.05 * i));
        lukija->sivu.append(sivunRivi({"C", "Am", "G7", "Fm)"}, 0.95 - 0.05 * puhtaita));
        luettu();
        const int soinnut = 4 * puhtaita + 3;
        ASSERT_EQ(soinnut <= Tekstintunnistus::enintäänSanoittainLuettaviaSointuja, puhtaita == 15);
        // Nothing agrees, so each word read is read at three heights.
        EXPECT_EQ(lukija->sanaAsetukset.size(), puhtaita == 15 ? 3 * (soinnut + 1) : 3);
    }
}

} // namespace
