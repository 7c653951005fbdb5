// The bound on a song file's size that every edit is checked against: never
// below the file as written, whatever the song holds, and close enough to
// it that a large ordinary song is settled without writing it out.

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/malli/jsonkoodaus.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "SarvuYdin/malli/tiedostonkoko.h"
#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>

using namespace muokkaustesti;

namespace {

Kappale näytekappale(const char* nimi)
{
    QFile tiedosto(QStringLiteral(TESSIVO_TESTIDATA "/%1.sarvut.json").arg(QString::fromUtf8(nimi)));
    EXPECT_TRUE(tiedosto.open(QIODevice::ReadOnly));
    return Sarvutiedosto::lue(tiedosto.readAll()).kappale;
}

// Every field the file writes, at its longest where it has one: texts that
// need escapes, the longest numbers, marks and tracks.
Kappale kaikellaTaytetty()
{
    const QString pako = QStringLiteral("\"\\\n\u0001\uFEFF") + QChar(0xd800) + QString::fromUcs4(U"ä€\U0001F3B5");
    Kappale k;
    k.laji = Kappalelaji::sarvu;
    k.nimi = pako;
    k.tekijä = pako;
    k.sanoittaja = pako;
    k.sävellaji = {Sävelnimi::f, Etumerkki::ylennys, Sävellaji::Laatu::molli};
    k.tahtilaji = {INT_MIN, INT_MIN};
    k.tempo = -DBL_MIN;
    k.kohotahti = 1.2345678901234567e-300;
    k.lisäsäkeistöt = {pako, QString()};
    k.epävarmuudet = {Epävarmuus{INT_MIN, pako, Epävarmuus::Lähde::validointi}, Epävarmuus{std::nullopt, {}, {}}};
    k.raidat = QList<Raitatieto>{{pako, pako, -DBL_MIN}, {QString(), std::nullopt, std::nullopt}, {pako, pako, 0.5}};
    k.soitin = pako;
    Tahti t = tahti("c4:la- d4.:la e8 r2");
    t.tapahtumat[0].asetaTavu(pako, true);
    t.tapahtumat[1].sävel()->etumerkki = Etumerkki::ylennys;
    Sointu s{Sävelnimi::h, Etumerkki::alennus, Sointulaatu::molliSeiska, pako,
             {{Sävelnimi::a, Etumerkki::ylennys}, {Sävelnimi::c, std::nullopt}}, Poikkeussävel{Sävelnimi::e, Etumerkki::alennus}};
    t.soinnut = {Tahdinsointu{-1.2345678901234567e-300, s, Tavuankkuri{INT_MIN, INT_MAX}, -DBL_MIN},
                 Tahdinsointu{0, Sointu{}, std::nullopt, std::nullopt}};
    t.rivinvaihto = false;
    t.kertausAlkaa = false;
    t.kertausLoppuu = INT_MIN;
    t.maali = INT_MIN;
    t.lisäraidat = QList<QList<Tapahtuma>>{tapahtumat("c4:yy e4"), {}, tapahtumat("r1")};
    k.tahdit = {t, Tahti{}, t};
    return k;
}

} // namespace

TEST(Tiedostonkoko, EnintaanEiKoskaanAlleTiedoston)
{
    struct Tapaus {
        const char* nimi;
        std::function<Kappale()> kappale;
        std::optional<QString> sanateksti;
    };
    const Tapaus tapaukset[] = {
        {"an empty song", [] { return Kappale{}; }, std::nullopt},
        {"a sample song", [] { return näytekappale("tuiki-tuiki-tahtonen"); }, std::nullopt},
        {"with its lyrics text", [] { return näytekappale("jaakko-kulta"); }, QStringLiteral("Jaakko kulta\n\"herää\"")},
        {"every field at its longest", kaikellaTaytetty, QStringLiteral("\u0002")},
        {"tracks filled in by normalising", [] {
             Kappale k = näytekappale("iltalaulu");
             k.raidat = QList<Raitatieto>(5, Raitatieto{QStringLiteral("r"), std::nullopt, std::nullopt});
             return k;
         }, std::nullopt},
        {"one track, its instrument moved to the song", [] {
             Kappale k = kaikellaTaytetty();
             k.raidat->resize(1);
             return k;
         }, std::nullopt},
        {"a chord sheet with tracks, which normalising drops", [] {
             Kappale k = kaikellaTaytetty();
             k.laji = Kappalelaji::sointulehti;
             return k;
         }, std::nullopt},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale k = t.kappale();
        const std::optional<qint64> tarkka = Tiedostonkoko::tarkka(k, t.sanateksti);
        ASSERT_TRUE(tarkka);
        EXPECT_EQ(*tarkka, Sarvutiedosto(k, t.sanateksti).tiiviinKoko());
        EXPECT_GE(Tiedostonkoko::enintään(k, t.sanateksti), *tarkka);
        // The size is counted without writing: the count is the song written.
        JsonKirjoitin kirjoitettu(JsonKirjoitin::Muoto::tiivis);
        JsonKirjoitin laskettu(JsonKirjoitin::Muoto::tiivis, JsonKirjoitin::Kohde::pituus);
        Jsonkoodaus::kirjoita(kirjoitettu, k);
        Jsonkoodaus::kirjoita(laskettu, k);
        EXPECT_EQ(laskettu.pituus(), kirjoitettu.tulos().size());
    }
}

// A long song of long syllables, as teachers' files come near the limit: the
// bound stays within a hundredth of the file, so no ordinary edit writes it out.
TEST(Tiedostonkoko, SuurenKappaleenRajaOnLahellaTiedostoa)
{
    Kappale k;
    k.nimi = QStringLiteral("Pitkä laulu");
    Tahti t = tahti("c4 d4 e4 f4 g4 a4 h4 c4 d4 e4");
    for (qsizetype i = 0; i < t.tapahtumat.size(); ++i)
        t.tapahtumat[i].asetaTavu(QStringLiteral("pitkäsanaisempiakin-tavuja%1").arg(i), i % 2 == 0);
    t.soinnut = {Tahdinsointu{0, Sointu{Sävelnimi::a, std::nullopt, Sointulaatu::molli, QStringLiteral("Am"), {}, {}}}};
    k.tahdit = QList<Tahti>(10'000, t);
    const qint64 tarkka = *Tiedostonkoko::tarkka(k);
    const qint64 raja = Tiedostonkoko::enintään(k);
    EXPECT_GE(raja, tarkka);
    EXPECT_LE(raja, tarkka + tarkka / 100) << raja << " for a file of " << tarkka;
}

// A number that cannot be written has no file to measure.
TEST(Tiedostonkoko, KirjoittamatonLukuEiAnnaKokoa)
{
    Kappale k;
    k.tempo = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Tiedostonkoko::tarkka(k), std::nullopt);
    EXPECT_GT(Tiedostonkoko::enintään(k), 0);
}
