/*
 * Checks how piirrettäväOsa prepares a song for drawing: an ordinary song passes through with its
 * lists shared, while overlong texts come back cut and ended with an ellipsis. The limits are
 * constants of the Piirrettava namespace, and the tests use them by name so that a changed limit
 * needs no change here. One test goes on to lay out and paint the cut song, and the last calls
 * lyhennetty directly with characters made of several code units.
 */
#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuPiirto/piirto/piirrettavaosa.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

const QChar kolmePistettä(0x2026);

// The text cut from a longer one: at most the length and "…", and its beginning.
void lyhennettyAlusta(const QString& tulos, const QString& alkuperäinen, qsizetype pituus)
{
    // The ellipsis comes on top of the limit, hence the one extra. The lower bound lets the cut
    // step back by two units, as it may when the limit would split a character.
    EXPECT_LE(tulos.size(), pituus + 1);
    EXPECT_GE(tulos.size(), pituus - 1);
    EXPECT_TRUE(tulos.endsWith(kolmePistettä));
    // chopped(1) takes off the ellipsis, which is a single UTF-16 unit, and leaves the part that
    // must match the original.
    EXPECT_TRUE(alkuperäinen.startsWith(tulos.chopped(1)));
}

} // namespace

TEST(PiirrettavaOsa, TavallinenKappaleSailyyJaJaetaan)
{
    const Kappale k = esimerkki();
    const Kappale osa = piirrettäväOsa(k);
    // A deep copy would also be equal, so the checks after this one compare the storage itself.
    EXPECT_EQ(osa, k);
    // Nothing was copied: the lists are the same ones.
    EXPECT_TRUE(osa.tahdit.isSharedWith(k.tahdit));
    EXPECT_TRUE(osa.lisäsäkeistöt.isSharedWith(k.lisäsäkeistöt));
    EXPECT_EQ(osa.nimi.constData(), k.nimi.constData());
}

TEST(PiirrettavaOsa, PitkatTekstitLyhennetaan)
{
    using namespace Piirrettava;
    Kappale k = esimerkki();
    // The second track goes with one extra lane in each bar. The loop adds these lanes empty, and
    // the bass note is later put in lane 0 of the first bar.
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia"), {}, {}}, {QStringLiteral("Basso"), {}, {}}};
    for (Tahti& t : k.tahdit)
        t.lisäraidat = QList<QList<Tapahtuma>>{{}};
    k.normalisoiRaidat();
    // 1 << 20 is 1048576 characters. Every field that gets this text must be cut to the limit of
    // its own kind.
    const QString mega(1 << 20, u'x');
    k.nimi = mega;
    k.tekijä = mega;
    k.sanoittaja = mega;
    k.lisäsäkeistöt = QStringList{mega, QStringLiteral("Lyhyt")};
    k.tahdit[0].tapahtumat[0].asetaTavu(mega, true);
    (*k.tahdit[0].lisäraidat)[0] = {nuotti(Sävelnimi::c, Kesto::neljäsosa, Oktaavi::pieni, {}, mega)};
    // A chord is indexed on the next line, so the test stops here if the bar has none.
    ASSERT_FALSE(k.tahdit.at(0).soinnut.isEmpty());
    k.tahdit[0].soinnut[0].sointu.nimi = mega;
    (*k.raidat)[1].nimi = mega;

    const Kappale osa = piirrettäväOsa(k);
    lyhennettyAlusta(osa.nimi, mega, tekstille);
    lyhennettyAlusta(*osa.tekijä, mega, tekstille);
    lyhennettyAlusta(*osa.sanoittaja, mega, tekstille);
    ASSERT_EQ(osa.lisäsäkeistöt.size(), 2);
    lyhennettyAlusta(osa.lisäsäkeistöt.at(0), mega, tekstille);
    EXPECT_EQ(osa.lisäsäkeistöt.at(1), QStringLiteral("Lyhyt"));
    lyhennettyAlusta(*osa.tahdit.at(0).tapahtumat.at(0).tavu(), mega, tavulle);
    // The continuation flag was set together with the long syllable and must survive the cut.
    EXPECT_TRUE(osa.tahdit.at(0).tapahtumat.at(0).tavuJatkuu());
    lyhennettyAlusta(*osa.tahdit.at(0).lisäraidat->at(0).at(0).tavu(), mega, tavulle);
    lyhennettyAlusta(osa.tahdit.at(0).soinnut.at(0).sointu.nimi, mega, soinnulle);
    lyhennettyAlusta(osa.raidat->at(1).nimi, mega, raidannimelle);
    EXPECT_EQ(osa.raidat->at(0).nimi, QStringLiteral("Melodia"));
    // Only the bar with long texts is another; the song given is untouched.
    EXPECT_EQ(osa.tahdit.at(1), k.tahdit.at(1));
    EXPECT_EQ(k.nimi, mega);

    // The page of the cut song is laid out and painted like any other.
    TyhjatAsetukset asetukset;
    const Nuottisivu sivu(osa, {.näkymä = Näkymä::melodia, .leveys = 680, .tahtejaRivilla = 4, .tasaisetRivit = true});
    EXPECT_GT(sivu.koko().height(), 1000);
    // Its title's lines of x's fill the top.
    const QImage kuva = piirtotesti::kuva(QSizeF(680, 100), [&](QPainter& p) { sivu.piirrä(p); });
    // Dark pixels are counted over the whole image. At 680 by 100 pixels the bound is 6800, a
    // tenth of the area.
    int tummia = 0;
    for (int y = 0; y < kuva.height(); ++y)
        for (int x = 0; x < kuva.width(); ++x)
            tummia += kuva.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(tummia, kuva.width() * kuva.height() / 10);
}

TEST(PiirrettavaOsa, SakeistotYhteensaRajattu)
{
    using namespace Piirrettava;
    Kappale k = esimerkki();
    // 17 characters repeated 100 times make a verse of 1700, and fifty of them add 85000
    // characters to the example's own verses.
    const QString säkeistö = QStringLiteral("Laulun säkeistö. ").repeated(100);
    for (int i = 0; i < 50; ++i)
        k.lisäsäkeistöt.append(säkeistö);
    const QStringList osa = piirrettäväOsa(k).lisäsäkeistöt;
    qsizetype yhteensä = 0;
    for (const QString& s : osa)
        yhteensä += s.size();
    // Only the ellipsis may go over the budget. The total falls short of it by less than one
    // verse, because the verse that meets the limit is cut and not dropped.
    EXPECT_LE(yhteensä, säkeistöille + 1);
    EXPECT_GT(yhteensä, säkeistöille - säkeistö.size());
    EXPECT_LT(osa.size(), k.lisäsäkeistöt.size());
    // Whole verses stay whole, up to the one at the end of the budget.
    EXPECT_EQ(osa.at(1), k.lisäsäkeistöt.at(1));
    EXPECT_TRUE(osa.constLast().endsWith(kolmePistettä));
}

TEST(PiirrettavaOsa, KatkaisuEiHajotaMerkkia)
{
    using Piirrettava::lyhennetty;
    // pituus counts UTF-16 units, as QString::size does, and not the characters a reader sees. The
    // ellipsis in odotettu is not part of that length.
    struct Tapaus {
        QString teksti;
        qsizetype pituus;
        QString odotettu;
    };
    const QString kasvot = QStringLiteral("\U0001F600");      // a surrogate pair
    const QString é = QStringLiteral("e\u0301");               // a letter and its combining accent
    const QString peukku = QStringLiteral("\U0001F44D");
    const QString lippu = QStringLiteral("\U0001F1EB\U0001F1EE");   // two regional indicators
    const QString perhe = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // joined emoji
    // A cut that would split a character moves back to its start. With the thumb in units 0 and 1
    // and the flag in 2 to 5, length 4 lands between the flag's halves and keeps the thumb alone,
    // while 6 keeps both. The family is 8 units long, so a limit of 5 removes it whole. If the
    // first character would be split, only the ellipsis is left.
    const QList<Tapaus> tapaukset{
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QStringLiteral("abcd"), 3, QStringLiteral("abc…")},
        {QStringLiteral("ab") + kasvot + QStringLiteral("cd"), 3, QStringLiteral("ab…")},
        {QStringLiteral("ab") + kasvot + QStringLiteral("cd"), 4, QStringLiteral("ab") + kasvot + QStringLiteral("…")},
        {QStringLiteral("ab") + é + QStringLiteral("cd"), 3, QStringLiteral("ab…")},
        {QStringLiteral("a") + perhe + QStringLiteral("b"), 5, QStringLiteral("a…")},
        {QStringLiteral("abc"), 0, QStringLiteral("…")},
        // A flag after an emoji, and a skin tone just past the cut.
        {peukku + lippu + QStringLiteral("x"), 4, peukku + QStringLiteral("…")},
        {peukku + lippu + QStringLiteral("x"), 6, peukku + lippu + QStringLiteral("…")},
        {peukku + QStringLiteral("\U0001F3FBx"), 2, QStringLiteral("…")},
    };
    for (const Tapaus& t : tapaukset)
        EXPECT_EQ(lyhennetty(t.teksti, t.pituus), t.odotettu) << t.teksti.toStdString() << " " << t.pituus;
}
