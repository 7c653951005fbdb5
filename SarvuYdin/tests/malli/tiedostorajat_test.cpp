// What a song file may hold and how exactly it comes back: the reader takes
// only standard JSON, keeps every text as it stands (lone surrogates and
// escaped control characters too), refuses songs beyond the limits that
// imports keep with a message that says so, and every song that opens can be
// saved again, without its indentation when that would pass the size limit.

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/malli/jsonkoodaus.h"
#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString yksiköistä(std::initializer_list<char16_t> yksiköt)
{
    QString tulos;
    for (const char16_t c : yksiköt)
        tulos.append(QChar(c));
    return tulos;
}

// A small valid file whose title is `nimi`, written as it stands (JSON text).
QByteArray nimellä(const QByteArray& nimi)
{
    return R"({"versio":1,"kappale":{"nimi":)" + nimi
         + R"(,"tekijä":null,"sävellaji":{"perussävel":"c","etumerkki":null,"laatu":"duuri"},)"
           R"("tahtilaji":{"osoittaja":4,"nimittäjä":4},"tahdit":[],"lisäsäkeistöt":[],"epävarmuudet":[]}})";
}

std::optional<Syötevirhe> lukuvirhe(const QByteArray& tavut)
{
    try {
        Sarvutiedosto::lue(tavut);
    } catch (const Syötevirhe& virhe) {
        return virhe;
    }
    return std::nullopt;
}

std::optional<Syötevirhe> tallennusvirhe(const Kappale& kappale)
{
    try {
        Sarvutiedosto(kappale).kirjoita();
    } catch (const Syötevirhe& virhe) {
        return virhe;
    }
    return std::nullopt;
}

// `tahteja` bars holding `tapahtumia` rests in all, spread over them.
Kappale kooltaan(qsizetype tahteja, qsizetype tapahtumia)
{
    Kappale k;
    k.tahdit.resize(tahteja);
    for (qsizetype i = 0; i < tapahtumia; ++i)
        k.tahdit[i % tahteja].tapahtumat.append(Tauko{Kesto::kahdeksasosa});
    return k;
}

Kappale tavulla(qsizetype merkkejä)
{
    Kappale k = kooltaan(1, 1);
    k.tahdit[0].tapahtumat[0].asetaTavu(QString(merkkejä, u'a'), false);
    return k;
}

TEST(TiedostonJson, VainStandardinMukainenJsonKelpaa)
{
    const struct {
        const char* nimi;
        QByteArray nimiJsonina;
        bool kelpaa;
    } tapaukset[] = {
        {"tavallinen", R"("Laulu")", true},
        {"pakotetut", R"("a\"\\\/\b\f\n\r\t\u00e4")", true},
        {"NUL pakotettuna", R"("a\u0000b")", true},
        {"NUL sellaisenaan", QByteArray("\"a\0b\"", 5), false},
        {"sarkain sellaisenaan", "\"a\tb\"", false},
        {"rivinvaihto sellaisenaan", "\"a\nb\"", false},
        {"tuntematon pako", R"("a\qb")", false},
        {"puolikas pako", R"("a\u12")", false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const std::optional<Syötevirhe> virhe = lukuvirhe(nimellä(t.nimiJsonina));
        if (t.kelpaa) {
            EXPECT_FALSE(virhe) << virhe->viesti().toStdString();
            continue;
        }
        ASSERT_TRUE(virhe);
        EXPECT_EQ(virhe->viesti(), QStringLiteral("Tiedosto ei ole kelvollista JSONia."));
    }
    // Numbers as the standard spells them.
    for (const char* tempo : {".5", "5.", "-.5", "+5", "05"}) {
        SCOPED_TRACE(tempo);
        QByteArray tavut = nimellä(R"("x")");
        tavut.replace(R"("tahdit")", QByteArray(R"("tempo":)") + tempo + R"(,"tahdit")");
        ASSERT_TRUE(lukuvirhe(tavut));
        EXPECT_EQ(lukuvirhe(tavut)->viesti(), QStringLiteral("Tiedosto ei ole kelvollista JSONia."));
    }
}

// Open and save never change a text: what a file says in escapes comes back
// code unit for code unit, a lone UTF-16 surrogate as well (UTF-8 has no
// form for it, so it is written as an escape again).
TEST(TiedostonJson, TekstitPalaavatSellaisinaan)
{
    const struct {
        const char* nimi;
        QByteArray nimiJsonina;
        QString odotettu;
    } tapaukset[] = {
        {"yksinäiset sijaismerkit", R"("\ud800x\udfff")", yksiköistä({0xD800, u'x', 0xDFFF})},
        {"väärin päin", R"("\udc00\ud800")", yksiköistä({0xDC00, 0xD800})},
        {"pari", R"("\ud83c\udfb5 ♪")", QStringLiteral("🎵 ♪")},
        {"ohjausmerkit", R"("a\u0000b\u001f\u007f")", yksiköistä({u'a', 0, u'b', 0x1f, 0x7f})},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Sarvutiedosto luettu = Sarvutiedosto::lue(nimellä(t.nimiJsonina));
        ASSERT_EQ(luettu.kappale.nimi.size(), t.odotettu.size());
        EXPECT_TRUE(std::equal(luettu.kappale.nimi.cbegin(), luettu.kappale.nimi.cend(), t.odotettu.cbegin()));
        const QByteArray tallennettu = luettu.kirjoita();
        EXPECT_FALSE(tallennettu.contains('?'));
        const Sarvutiedosto uudelleen = Sarvutiedosto::lue(tallennettu);
        EXPECT_TRUE(std::equal(uudelleen.kappale.nimi.cbegin(), uudelleen.kappale.nimi.cend(), t.odotettu.cbegin()));
        EXPECT_EQ(uudelleen.kappale.nimi.size(), t.odotettu.size());
        EXPECT_EQ(uudelleen.kirjoita(), tallennettu);
    }
}

TEST(Tiedostorajat, RajojenYliMenevaKappaleHylataanSelvastiLukiessaJaTallentaessa)
{
    const QString liianSuuri = QStringLiteral("Kappale on liian suuri avattavaksi.");
    const QString rajaohje =
        QStringLiteral("Kappaleessa voi olla enintään %1 tahtia ja %2 säveltä ja taukoa.")
            .arg(QLocale().toString(Lukurajat::tahteja), QLocale().toString(Lukurajat::tapahtumia));
    const QString liianPitkä = QStringLiteral("Kappaleessa on liian pitkä tavu.");
    const QString tavuohje = QStringLiteral("Tavussa voi olla enintään %1 merkkiä.").arg(QLocale().toString(Lukurajat::tavunMerkkejä));
    const struct {
        const char* nimi;
        Kappale kappale;
        std::optional<QString> viesti; // none: opens and saves
        QString ohje;
    } tapaukset[] = {
        {"tahteja rajalla", kooltaan(Lukurajat::tahteja, 0), std::nullopt, {}},
        {"tahti liikaa", kooltaan(Lukurajat::tahteja + 1, 0), liianSuuri, rajaohje},
        {"tapahtumia rajalla", kooltaan(10, Lukurajat::tapahtumia), std::nullopt, {}},
        {"tapahtuma liikaa", kooltaan(10, Lukurajat::tapahtumia + 1), liianSuuri, rajaohje},
        {"tavu rajalla", tavulla(Lukurajat::tavunMerkkejä), std::nullopt, {}},
        {"tavu liian pitkä", tavulla(Lukurajat::tavunMerkkejä + 1), liianPitkä, tavuohje},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const std::optional<Syötevirhe> tallennus = tallennusvirhe(t.kappale);
        if (!t.viesti) {
            ASSERT_FALSE(tallennus) << tallennus->viesti().toStdString();
            EXPECT_EQ(Sarvutiedosto::lue(Sarvutiedosto(t.kappale).kirjoita()), Sarvutiedosto(t.kappale));
            continue;
        }
        // Saving refuses it too: no file is written that would not open.
        ASSERT_TRUE(tallennus);
        EXPECT_TRUE(tallennus->viesti().startsWith(u"Kappaletta ei voitu tallentaa")) << tallennus->viesti().toStdString();
        EXPECT_EQ(tallennus->ohje(), t.ohje);
        // A file made elsewhere, with the same song.
        JsonKirjoitin k;
        k.alkaOlio();
        k.avain(u"versio");
        k.kokonaisluku(1);
        k.avain(u"kappale");
        Jsonkoodaus::kirjoita(k, t.kappale);
        k.lopetaOlio();
        const std::optional<Syötevirhe> luku = lukuvirhe(k.tulos());
        ASSERT_TRUE(luku);
        EXPECT_EQ(luku->viesti(), *t.viesti);
        EXPECT_EQ(luku->ohje(), t.ohje);
    }
}

// The extra tracks' events count with the melody's.
TEST(Tiedostorajat, LisaraitojenTapahtumatLasketaan)
{
    Kappale k = kooltaan(2, Lukurajat::tapahtumia / 2 + 1);
    k.raidat = QList<Raitatieto>{{QStringLiteral("Melodia")}, {QStringLiteral("Basso")}};
    for (Tahti& t : k.tahdit)
        t.lisäraidat = QList<QList<Tapahtuma>>{t.tapahtumat};
    const Kappaleenkoko koko = Kappaleenkoko::laske(k);
    EXPECT_EQ(koko.tapahtumia, Lukurajat::tapahtumia + 2);
    EXPECT_FALSE(koko.mahtuu());
    ASSERT_TRUE(tallennusvirhe(k));
}

TEST(Tiedostorajat, LiianSuuriTiedostoHylataanLukematta)
{
    QByteArray tavut = nimellä(R"("x")");
    tavut.append(QByteArray(Sarvutiedosto::enintäänTavuja + 1 - tavut.size(), ' '));
    const std::optional<Syötevirhe> virhe = lukuvirhe(tavut);
    ASSERT_TRUE(virhe);
    EXPECT_EQ(virhe->viesti(), QStringLiteral("Kappaletiedosto on liian suuri avattavaksi."));
    EXPECT_EQ(virhe->ohje(), Sarvutiedosto::kokoraja());
    tavut.chop(1);
    EXPECT_FALSE(lukuvirhe(tavut));
}

// Within the limits, a song whose indented file would be above the size
// limit is saved on one line, and that file opens to the same song.
TEST(Tiedostorajat, SuuriKappaleTallennetaanIlmanSisennysta)
{
    Kappale k = kooltaan(Lukurajat::tahteja, Lukurajat::tapahtumia);
    for (Tahti& t : k.tahdit)
        for (Tapahtuma& e : t.tapahtumat)
            e.asetaTavu(QString(160, u'a'), false);
    const Sarvutiedosto tiedosto(k);
    const QByteArray tavut = tiedosto.kirjoita();
    EXPECT_LE(tavut.size(), Sarvutiedosto::enintäänTavuja);
    EXPECT_FALSE(tavut.contains("\n  "));
    EXPECT_EQ(Sarvutiedosto::lue(tavut), tiedosto);

    // A small song keeps its indentation.
    EXPECT_TRUE(Sarvutiedosto(kooltaan(2, 2)).kirjoita().startsWith("{\n  \"versio\": 1,"));
}

} // namespace
