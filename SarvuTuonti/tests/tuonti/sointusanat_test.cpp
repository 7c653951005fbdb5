// Chord words read again one by one: which reading settles a word, and the
// engine's reading of chords cut out of a dim, grainy photo.

#include "SarvuTuonti/tuonti/sointusanat.h"
#include "SarvuTuonti/tuonti/tekstinluku.h"

#include "lukijatesti.h"
#include "sanatekstit.h"
#include "tekstintunnistuskuvat.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Sanatekstit::tekstit;
using Tekstintunnistus::Sana;

// The first reading and the readings the word gets, in turn. A first
// reading of no chord gives way to the first reading two agree on; one of a
// chord stands once a reading sees it, and gives way only when two readings
// agree on another and none sees it.
TEST(Sointusanat, KaksiYhtenevaaLukuaRatkaisevat)
{
    struct {
        const char* nimi;
        const char* ensimmäinen;
        QStringList luennat;
        std::optional<QStringList> odotettu;
        int lukuja; // how many readings were asked for
    } tapaukset[] = {
        {"read the same as first", "E", {"E"}, QStringList{"E"}, 1},
        {"E read for F", "E", {"F", "F"}, QStringList{"F"}, 3},
        {"the first reading outvoted late", "E", {"F", "E7", "F"}, QStringList{"F"}, 3},
        {"a chord two readings outvote and the third sees", "C", {"A", "A", "C"}, QStringList{"C"}, 3},
        {"a chord the last reading sees first", "C", {"A", "C", "A"}, QStringList{"C"}, 2},
        {"a chord every reading reads as another", "C", {"A", "A", "A"}, QStringList{"A"}, 3},
        {"no two agree", "E", {"F", "E7", "Am"}, std::nullopt, 3},
        {"nothing read", "C", {"", "", ""}, std::nullopt, 3},
        {"a seventh read as a bar line glued on", "EI", {"E7", "E7"}, QStringList{"E7"}, 2},
        {"the glued bar line has no say", "EI", {"E7", "EI", "E7"}, QStringList{"E7"}, 3},
        {"a seventh the word's reading takes for a bar line", "C7", {"Ci", "Ci", "Ci"}, std::nullopt, 3},
        {"a seventh read as the i of another spelling", "Am7", {"Ami", "Ami", "Am"}, std::nullopt, 3},
        {"a sharp read as #H", "Fm", {"F#Hm", "F#m"}, QStringList{"F#m"}, 3},
        {"a sharp read as H", "F#7", {"FH7"}, QStringList{"F#7"}, 1},
        {"a sharp read as H by two", "F7", {"FH7", "FH7", "F#"}, QStringList{"F#7"}, 3},
        {"a sharp read as H by the page and one reading", "FH7", {"F#/", "FH7", "F#/"}, QStringList{"F#7"}, 2},
        {"a script face's root read small by the page", "am", {"Am"}, QStringList{"Am"}, 1},
        {"a seventh two readings see and one reads as a slash", "Am", {"Am7", "Am7", "Am/"}, QStringList{"Am7"}, 3},
        {"a flat read as D", "ED", {"Eb", "Eb"}, QStringList{"Eb"}, 2},
        {"a sign the first reading could not make out", "F?7", {"FA7", "F7", "F#7"}, QStringList{"F#7"}, 3},
        {"a sign alone read as a chord once", "=", {"A", "aa", ""}, std::nullopt, 3},
        {"a sharp the page read as a small letter", "Fem", {"F#m", "Fm"}, QStringList{"F#m"}, 1},
        {"a sharp read as an i, the sign seen later", "Cim", {"Cim", "C#m"}, QStringList{"C#m"}, 2},
        {"a sharp read as a t", "Gtm", {"G#m"}, QStringList{"G#m"}, 1},
        {"a sharp read as a capital", "FEm", {"F#m", "Fm", ""}, std::nullopt, 3},
        // Two readings that drop a sharp the page read as a letter get it
        // back, where the letter is one the sign is read as and the chord
        // one a sharp is written in.
        {"a sharp read as a letter that two readings drop", "Fim", {"Fm", "Fm"}, QStringList{"F#m"}, 2},
        {"a sharp read as an e that two readings drop", "Fe7", {"F7", "F7"}, QStringList{"F#7"}, 2},
        {"a sharp alone read as an e", "Fe", {"F", "F"}, QStringList{"F#"}, 2},
        {"an italic F's arm read as an r", "Fr", {"F", "F"}, QStringList{"F"}, 2},
        {"a flat's bowl read as an o", "Fo", {"F", "F"}, QStringList{"F"}, 2},
        {"a seven read as a z", "Az", {"A", "A"}, QStringList{"A"}, 2},
        {"the root read twice", "Cc", {"C", "C"}, QStringList{"C"}, 2},
        {"no sharp is written after E", "Eim", {"Em", "Em"}, QStringList{"Em"}, 2},
        {"an italic major seventh", "Fimaj7", {"Fmaj7", "Fmaj7"}, QStringList{"Fmaj7"}, 2},
        {"a chord lost at the edge", "FE", {"E", "E", "EF"}, std::nullopt, 3},
        {"a letter read as a sign", "tm", {"Em"}, QStringList{"Em"}, 1},
        {"two chords run together", "ECM", {"ECm", "ECm"}, QStringList{"E", "Cm"}, 2},
        {"a bar line and a chord", "Per", {"|C7", "|C7"}, QStringList{"|", "C7"}, 2},
        {"no chord at all", "Kevät", {"sana", "sana", "sana"}, std::nullopt, 3},
        // A reading keeps what the page saw of the word: its marks, its
        // characters, and no more chords than it saw roots.
        {"a flat read as a six", "Eb", {"E6", "E6", "E6"}, std::nullopt, 3},
        {"a seventh read as a six", "E7", {"E6", "E6", "E6"}, std::nullopt, 3},
        {"a sharp read as another chord's root", "C#7", {"CA7", "CA7", "CA7"}, std::nullopt, 3},
        {"a sharp seen as a letter read as a root", "Gim", {"GFm", "GFm", "GFm"}, std::nullopt, 3},
        {"a sharp lost", "F#", {"F", "F", "F"}, std::nullopt, 3},
        {"a minor's letter lost", "Cm", {"C", "C", "C"}, std::nullopt, 3},
        {"a sharp seen as a letter and a seventh lost", "Fe7", {"Fe", "F", "F"}, std::nullopt, 3},
        {"a mark the page lost", "E", {"E7", "E7"}, QStringList{"E7"}, 3},
        {"a speck after the chord", "D>", {"D"}, QStringList{"D"}, 1},
        {"a root read as a round digit", "07", {"D7", "D7"}, QStringList{"D7"}, 2},
        {"three roots seen, two chords read", "ATED", {"A7E7", "A7E7"}, QStringList{"A7", "E7"}, 2},
    };
    const QList<double> korkeudet(std::begin(Tekstintunnistus::sanojenKorkeudet),
                                  std::end(Tekstintunnistus::sanojenKorkeudet));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Sana sana{QString::fromUtf8(t.ensimmäinen), 0.2, 0.26, 0.5, 0.03};
        QList<double> kysytyt;
        const auto tulos = Tekstintunnistus::ratkaiseSana(sana, korkeudet, [&](double korkeus) {
            kysytyt.append(korkeus);
            return t.luennat.value(kysytyt.size() - 1);
        });
        EXPECT_EQ(tulos.has_value(), t.odotettu.has_value());
        EXPECT_EQ(kysytyt, korkeudet.first(t.lukuja));
        if (!tulos || !t.odotettu)
            continue;
        EXPECT_EQ(tekstit(*tulos), *t.odotettu);
        // The pieces share the word's box, left to right.
        EXPECT_DOUBLE_EQ(tulos->first().vasen, sana.vasen);
        EXPECT_DOUBLE_EQ(tulos->last().oikea, sana.oikea);
    }
}

// Against the page's chord widths, a reading of the page's chord with a
// mark less has lost it where the box is as wide as the chord's text, and
// has found the chord as printed where the box is only as wide as its own.
TEST(Sointusanat, MerkinMenettanytLukuEiAanesta)
{
    const Tekstintunnistus::Sointuleveys leveys{.sivusuhde = 1.0, .tavallinen = 0.75};
    struct {
        const char* nimi;
        const char* ensimmäinen;
        double leveys;
        std::optional<QStringList> odotettu;
    } tapaukset[] = {
        {"G7 in a box as wide as G7", "G7", 0.0416, std::nullopt},
        {"F#7 in a box as wide as F#7", "F#7", 0.064, std::nullopt},
        {"G7 in a box one letter wide", "G7", 0.0225, QStringList{"G"}},
    };
    const QList<double> korkeudet(std::begin(Tekstintunnistus::sanojenKorkeudet),
                                  std::end(Tekstintunnistus::sanojenKorkeudet));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString ensin = QString::fromUtf8(t.ensimmäinen);
        const Sana sana{ensin, 0.2, 0.2 + t.leveys, 0.5, 0.03};
        const auto tulos = Tekstintunnistus::ratkaiseSana(
            sana, korkeudet, [&](double) { return ensin.left(1); }, leveys);
        ASSERT_EQ(tulos.has_value(), t.odotettu.has_value());
        if (tulos) {
            EXPECT_EQ(tekstit(*tulos), *t.odotettu);
        }
    }
}

// Against the page's chord widths, the word's box tells what its reading
// may hold. A chord read alone that fills the box is all there is of a
// longer first reading, and one that leaves room has lost a chord at the
// cut-out's edge; more chords than the page saw roots are read only where
// the page's chord leaves room for them.
TEST(Sointusanat, LaatikkoKertooMitaSanassaOn)
{
    // The page's chords usually stand 0.75 heights wide a character.
    const Tekstintunnistus::Sointuleveys leveys{.sivusuhde = 1.0, .tavallinen = 0.75};
    struct {
        const char* nimi;
        const char* ensimmäinen;
        const char* luettu;
        double leveys;
        std::optional<QStringList> odotettu;
    } tapaukset[] = {
        {"a box one letter wide", "FE", "E", 0.022, QStringList{"E"}},
        {"a box two chords wide", "FE", "E", 0.05, std::nullopt},
        // Bb stands 1.85 heights of a capital wide, 0.0416 at this height.
        {"a box as wide as Bb", "Bb", "BbDb", 0.042, std::nullopt},
        {"a box wider than Bb", "Bb", "BbDb", 0.09, QStringList{"Bb", "Db"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Sana sana{QString::fromUtf8(t.ensimmäinen), 0.2, 0.2 + t.leveys, 0.5, 0.03};
        const QString luettu = QString::fromUtf8(t.luettu);
        const auto tulos = Tekstintunnistus::ratkaiseSana(
            sana, {48, 32, 64}, [&](double) { return luettu; }, leveys);
        ASSERT_EQ(tulos.has_value(), t.odotettu.has_value());
        if (tulos) {
            EXPECT_EQ(tekstit(*tulos), *t.odotettu);
        }
    }
}

// The page reads a script face's capitals as small letters, and may take
// one of them for another letter: a chord word 8 pixels tall, one picture
// of its own, read once. A reading that is the page's letters but for
// their case and one root settles the word; one that changes more, is
// longer or shorter, or reads a capital the page saw as a mark does not.
TEST(Sointusanat, PienillaNahdytKirjaimetSoinnuiksi)
{
    const struct {
        const char* nimi;
        const char* ensimmäinen;
        QStringList luennat;
        QList<double> korkeudet;
        std::optional<QStringList> odotettu;
    } tapaukset[] = {
        {"two chords run together, the E read as a c", "cam", {"EAm"}, {48}, QStringList{"E", "Am"}},
        {"the same among three pictures", "cam", {"EAm", "Am", "C"}, {48, 32, 64}, QStringList{"E", "Am"}},
        {"a minor whose G the page read as a c", "cm", {"Gm"}, {48}, QStringList{"Gm"}},
        {"a root read small", "am", {"Am"}, {48}, QStringList{"Am"}},
        {"a seventh whose root the page read small", "am7", {"Am7"}, {48}, QStringList{"Am7"}},
        {"two roots changed", "cam", {"ECm"}, {48}, std::nullopt},
        {"a letter changed that is no root", "cam", {"EAn"}, {48}, std::nullopt},
        {"a mark more than the page saw", "cam", {"EAm7"}, {48}, std::nullopt},
        {"a letter less than the page saw", "cam", {"Am"}, {48}, std::nullopt},
        {"a sharp the page read as an e after a capital", "Fe7", {"FE7"}, {48}, std::nullopt},
        {"a sharp read as an e in a minor", "Gem", {"GEm"}, {48}, std::nullopt},
        {"the page's letters and a bar line", "cam", {"E|m"}, {48}, std::nullopt},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Sana sana{QString::fromUtf8(t.ensimmäinen), 0.2, 0.26, 0.5, 0.018};
        qsizetype kysytty = 0;
        const auto tulos = Tekstintunnistus::ratkaiseSana(sana, t.korkeudet, [&](double) {
            return t.luennat.value(kysytty++);
        });
        EXPECT_EQ(tulos.has_value(), t.odotettu.has_value());
        if (!tulos || !t.odotettu)
            continue;
        EXPECT_EQ(tekstit(*tulos), *t.odotettu);
        // Settled by the first reading; the word's box parted among its chords.
        EXPECT_EQ(kysytty, 1);
        EXPECT_DOUBLE_EQ(tulos->first().vasen, sana.vasen);
        EXPECT_DOUBLE_EQ(tulos->last().oikea, sana.oikea);
    }
}

// A chord row printed on paper photographed in a dim room: a third of the
// light, the sensor's grain, JPEG blocks.
struct HämäräRivi {
    QImage sivu;
    QList<Sana> soinnut; // as printed, with their boxes
};

HämäräRivi hämäräRivi(const QStringList& soinnut)
{
    QImage kuva(900, 160, QImage::Format_RGB32);
    kuva.fill(QColor(250, 248, 243));
    QFont fontti(QStringLiteral("DejaVu Sans"));
    fontti.setPixelSize(30);
    fontti.setBold(true);
    const QFontMetricsF mitat(fontti);
    QList<QRectF> laatikot;
    {
        QPainter maalari(&kuva);
        maalari.setRenderHint(QPainter::TextAntialiasing);
        maalari.setFont(fontti);
        maalari.setPen(QColor(25, 25, 25));
        double x = 60;
        for (const QString& s : soinnut) {
            maalari.drawText(QPointF(x, 90), s);
            laatikot.append(mitat.tightBoundingRect(s).translated(x, 90));
            x += mitat.horizontalAdvance(s) + 90;
        }
    }
    for (int y = 0; y < kuva.height(); ++y) {
        QRgb* rivi = reinterpret_cast<QRgb*>(kuva.scanLine(y));
        for (int x = 0; x < kuva.width(); ++x)
            rivi[x] = qRgb(qRed(rivi[x]) * 45 / 100, qGreen(rivi[x]) * 45 / 100, qBlue(rivi[x]) * 45 / 100);
    }
    Tekstintunnistuskuvat::rakeita(kuva, 58, 28);
    QByteArray jpeg;
    QBuffer puskuri(&jpeg);
    puskuri.open(QIODevice::WriteOnly);
    kuva.save(&puskuri, "JPG", 80);
    HämäräRivi tulos{Tekstinluku::tasattuSivu(QImage::fromData(jpeg, "JPG")), {}};
    const double l = kuva.width(), k = kuva.height();
    for (qsizetype i = 0; i < soinnut.size(); ++i) {
        const QRectF& r = laatikot[i];
        tulos.soinnut.append({soinnut[i], r.left() / l, r.right() / l, 1.0 - r.center().y() / k, r.height() / k});
    }
    return tulos;
}

// The engine's own reading of each word cut out of the photo settles what
// the page's reading got wrong, and leaves what it got right.
TEST(Sointusanat, HamarastaKuvastaLeikattuSanaLuetaan)
{
    const HämäräRivi rivi = hämäräRivi({"E7", "F", "F#m", "C7", "Am"});
    const QStringList ensin = {"EI", "E", "Fm", "C7", "Am"};
    for (qsizetype i = 0; i < rivi.soinnut.size(); ++i) {
        Sana luettu = rivi.soinnut[i];
        luettu.teksti = ensin[i];
        SCOPED_TRACE(QStringLiteral("%1 read as %2").arg(rivi.soinnut[i].teksti, luettu.teksti).toStdString());
        const auto tulos = Tekstintunnistus::ratkaiseSana(
            luettu, Tekstintunnistus::sananKorkeudet(Tekstintunnistus::sananPikselit(luettu, rivi.sivu.height())),
            [&](double korkeus) { return Tekstintunnistus::lueSana(rivi.sivu, luettu, korkeus, {}); });
        ASSERT_TRUE(tulos.has_value());
        EXPECT_EQ(tekstit(*tulos), QStringList{rivi.soinnut[i].teksti});
    }
}

// A word at the page's edge is cut out as far as the page goes; one wholly
// outside it reads nothing, and neither does an empty page.
TEST(Sointusanat, SivunReunallaJaUlkopuolella)
{
    const HämäräRivi rivi = hämäräRivi({"G", "D7"});
    Sana reunalla = rivi.soinnut[0];
    reunalla.vasen -= 0.05;
    reunalla.oikea = rivi.soinnut[0].oikea;
    EXPECT_EQ(Tekstintunnistus::lueSana(rivi.sivu, reunalla, 48, {}), QStringLiteral("G"));
    const Sana ulkona{QStringLiteral("G"), 1.2, 1.3, 0.5, 0.2};
    EXPECT_TRUE(Tekstintunnistus::lueSana(rivi.sivu, ulkona, 48, {}).isEmpty());
    EXPECT_TRUE(Tekstintunnistus::lueSana(QImage(), rivi.soinnut[0], 48, {}).isEmpty());
}

// A word is cut out of its own place, enlarged to the capital height asked
// for, and read as one line of chord characters; a box taller than any
// chord, or one that is not a number, is not read at all.
class Sointusanat_ : public Lukijatesti::Lukijalla {};

TEST_F(Sointusanat_, SanaLeikataanJaSuurennetaan)
{
    lukija->vastaus = [](const QImage&, int) { return QList<Tekstinluku::Rivi>{}; };
    QImage sivu(1000, 1000, QImage::Format_Grayscale8);
    sivu.fill(255);
    // 24 pixels tall: read at 48 it is enlarged twice, at 240 four times, the most.
    EXPECT_TRUE(Tekstintunnistus::lueSana(sivu, {QStringLiteral("E"), 0.5, 0.52, 0.5, 0.024}, 48, {}).isEmpty());
    EXPECT_TRUE(Tekstintunnistus::lueSana(sivu, {QStringLiteral("E"), 0.5, 0.52, 0.5, 0.024}, 240, {}).isEmpty());
    // 96 pixels tall: read at 48 it is halved.
    EXPECT_TRUE(Tekstintunnistus::lueSana(sivu, {QStringLiteral("E"), 0.5, 0.6, 0.5, 0.096}, 48, {}).isEmpty());
    ASSERT_EQ(lukija->kuvat.size(), 3);
    // The word with a fifth of its height above and below (the 34 pixel
    // rows that 1.4 heights touch), and half its height in white around.
    EXPECT_EQ(lukija->kuvat[0].height(), 34 * 2 + 2 * 24);
    EXPECT_EQ(lukija->kuvat[1].height(), 34 * 4 + 2 * 48);
    EXPECT_EQ(lukija->kuvat[2].height(), 136 / 2 + 2 * 24);
    EXPECT_EQ(lukija->asetukset[0].merkistö, Tekstintunnistus::sointumerkistö());
    EXPECT_TRUE(lukija->asetukset[0].yksiRivi);
    const QString e = QStringLiteral("E");
    for (const Sana& sana : {Sana{e, 0.1, 0.3, 0.5, 0.17}, Sana{e, 0.1, 0.3, 0.5, qQNaN()},
                             Sana{e, qInf(), 0.3, 0.5, 0.02}, Sana{e, -1e300, 0.3, 0.5, 0.02}})
        EXPECT_TRUE(Tekstintunnistus::lueSana(sivu, sana, 48, {}).isEmpty());
    EXPECT_EQ(lukija->kuvat.size(), 3);
}

// The heights a word is read at give pictures of their own: a large word is
// shrunk as well as enlarged, and a small one, held at the largest
// enlargement, is read once for the heights that would all enlarge it so.
TEST(Sointusanat, KorkeudetAntavatOmatKuvansa)
{
    const struct {
        double pikseleinä;
        QList<double> korkeudet;
    } tapaukset[] = {
        {150, {48, 32, 64}}, {60, {48, 32, 64}}, {32, {48, 32, 64}}, {14, {48, 32, 64}},
        {12, {48, 32}},      {8, {48}},          {4, {48}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.pikseleinä);
        EXPECT_EQ(Tekstintunnistus::sananKorkeudet(t.pikseleinä), t.korkeudet);
    }
}

// A reader that takes one picture for an A and reads the C right in every
// other: were that picture read twice it would outvote the page's C, as a
// word 60 pixels tall read at 48 and 32 without being shrunk was. Read at
// heights of their own, the word's pictures all differ, and the C stands.
TEST_F(Sointusanat_, YksiKuvaEiAanestaKahdesti)
{
    QImage ensimmäinen;
    lukija->vastaus = [&](const QImage& kuva, int) {
        if (ensimmäinen.isNull())
            ensimmäinen = kuva;
        const QString teksti = kuva == ensimmäinen ? QStringLiteral("A") : QStringLiteral("C");
        return QList<Tekstinluku::Rivi>{{teksti, QRectF(0, 0, 1, 1), {{teksti, QRectF(0, 0, 1, 1)}}}};
    };
    QImage sivu(1000, 1000, QImage::Format_Grayscale8);
    sivu.fill(255);
    const Sana c{QStringLiteral("C"), 0.5, 0.54, 0.5, 0.06};
    const auto lue = [&](double korkeus) { return Tekstintunnistus::lueSana(sivu, c, korkeus, {}); };

    const QList<double> korkeudet = Tekstintunnistus::sananKorkeudet(Tekstintunnistus::sananPikselit(c, sivu.height()));
    const auto tulos = Tekstintunnistus::ratkaiseSana(c, korkeudet, lue);
    ASSERT_TRUE(tulos.has_value());
    EXPECT_EQ(tekstit(*tulos), QStringList{"C"});
    for (qsizetype i = 0; i < lukija->kuvat.size(); ++i)
        for (qsizetype j = i + 1; j < lukija->kuvat.size(); ++j)
            EXPECT_NE(lukija->kuvat[i].size(), lukija->kuvat[j].size()) << i << " " << j;

    // The same picture twice is what the reader above outvotes the page with.
    lukija->kuvat.clear();
    ensimmäinen = QImage();
    const auto kahdesti = Tekstintunnistus::ratkaiseSana(c, {48, 48, 48}, lue);
    ASSERT_TRUE(kahdesti.has_value());
    EXPECT_EQ(tekstit(*kahdesti), QStringList{"A"});
}

} // namespace
