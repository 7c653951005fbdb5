// Renders the shared songs and the typical cases to images and PDFs. The
// checks here are coarse; with TESSIVO_KUVAT set to a folder the renders are
// written there to be looked at.

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuPiirto/piirto/nuottityyli.h"
#include "SarvuPiirto/piirto/tuloste.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

void tallenna(const QImage& kuva, const QString& nimi)
{
    const QString kansio = qEnvironmentVariable("TESSIVO_KUVAT");
    if (!kansio.isEmpty())
        kuva.save(QDir(kansio).filePath(nimi + QStringLiteral(".png")));
}

void tallenna(const QByteArray& pdf, const QString& nimi)
{
    const QString kansio = qEnvironmentVariable("TESSIVO_KUVAT");
    if (kansio.isEmpty())
        return;
    QFile f(QDir(kansio).filePath(nimi + QStringLiteral(".pdf")));
    if (f.open(QIODevice::WriteOnly))
        f.write(pdf);
}

QImage sivunKuva(const Nuottisivu& sivu)
{
    return piirtotesti::kuva(sivu.koko(), [&](QPainter& p) { sivu.piirrä(p); }, 1.5);
}

// A song with a bit of everything the notation draws.
Kappale esimerkki()
{
    using piirtotesti::nuotti;
    using piirtotesti::sointu;
    using piirtotesti::tauko;
    const auto s = [](double isku, const char* merkki) {
        return Tahdinsointu{isku, sointu(QString::fromUtf8(merkki)), std::nullopt, std::nullopt};
    };
    QList<Tahti> tahdit{
        piirtotesti::tahti({nuotti(Sävelnimi::c, Kesto::neljäsosa, Oktaavi::iso, {}, QStringLiteral("Kaik")),
                            nuotti(Sävelnimi::d, Kesto::neljäsosa, Oktaavi::pieni, Etumerkki::ylennys, QStringLiteral("ki")),
                            nuotti(Sävelnimi::e, Kesto::neljäsosa, Oktaavi::yksiviivainen, {}, QStringLiteral("muo")),
                            nuotti(Sävelnimi::f, Kesto::neljäsosa, Oktaavi::kaksiviivainen, {}, QStringLiteral("dot"))},
                           {s(0, "C"), s(2, "F#m7b5")}),
        piirtotesti::tahti({nuotti(Sävelnimi::g, Kesto::puoli, Oktaavi::kolmiviivainen, Etumerkki::alennus, QStringLiteral("ja")),
                            tauko(), nuotti(Sävelnimi::a, Kesto::kahdeksasosa), nuotti(Sävelnimi::h, Kesto::kahdeksasosa)},
                           {s(0, "Gm/Bb"), s(3, "H7")}),
        piirtotesti::tahti({nuotti(Sävelnimi::c, Kesto::koko, Oktaavi::kaksiviivainen, {}, QStringLiteral("vä-"))}, {s(0, "Cadd9")}),
        piirtotesti::tahti({nuotti(Sävelnimi::a), nuotti(Sävelnimi::g)}, {s(0, "Am")}),
        piirtotesti::tahti({nuotti(Sävelnimi::f, Kesto::puoli, Oktaavi::yksiviivainen, {}, QStringLiteral("rit")),
                            nuotti(Sävelnimi::e, Kesto::puoli)}, {s(0, "F"), s(2, "E7")}),
        piirtotesti::tahti({nuotti(Sävelnimi::d, Kesto::puoli), nuotti(Sävelnimi::c, Kesto::puoli)}, {s(0, "Dm")}),
    };
    tahdit[2].tapahtumat[0] = nuotti(Sävelnimi::c, Kesto::koko, Oktaavi::kaksiviivainen, {}, QStringLiteral("vä"));
    tahdit[2].tapahtumat[0].asetaTavu(QStringLiteral("vä"), true);
    tahdit[1].kertausAlkaa = true;
    tahdit[2].kertausLoppuu = 3;
    tahdit[4].maali = 1;
    tahdit[4].kertausLoppuu = 2;
    tahdit[4].kertausAlkaa = true;
    tahdit[5].maali = 2;
    Kappale k = piirtotesti::kappale(tahdit, QStringLiteral("Kaikki muodot ja värit"));
    k.tekijä = QStringLiteral("Säveltäjä");
    k.sanoittaja = QStringLiteral("Sanoittaja");
    k.lisäsäkeistöt = {QStringLiteral("Toinen säkeistö, joka on niin pitkä, että se rivittyy sivun leveydellä "
                                      "kahdelle riville tai useammalle.\nJa toinen rivi."),
                       QStringLiteral("Kolmas säkeistö")};
    return k;
}

} // namespace

TEST(Galleria, EsimerkkiKaikillaMerkeilla)
{
    TyhjatAsetukset asetukset;
    const Kappale k = esimerkki();
    for (const Nuottityyli tyyli : {Nuottityyli::laatikot, Nuottityyli::vapaa}) {
        asetukset.varasto().aseta(nuottityylinAvain, raakaArvo(tyyli));
        const Nuottisivu sivu(k, Näkymä::melodia, 680, 1, 2, 4, true);
        tallenna(sivunKuva(sivu), QStringLiteral("esimerkki-") + raakaArvo(tyyli));
    }
    const Tulostepdf pdf = Tuloste::pdf(k, Näkymä::melodia, true, 4, true, Raitavalinta::kaikki());
    ASSERT_TRUE(pdf.onnistui());
    tallenna(pdf.tavut, QStringLiteral("esimerkki"));
}

TEST(Galleria, NaytteetPiirtyvatSivuiksiJaPdfiksi)
{
    TyhjatAsetukset asetukset;
    for (const char* tiedosto : {"iltalaulu", "jaakko-kulta", "tuiki-tuiki-tahtonen"}) {
        const Kappale k = piirtotesti::näyte(QString::fromUtf8(tiedosto) + QStringLiteral(".sarvut.json"));
        ASSERT_FALSE(k.tahdit.isEmpty()) << tiedosto;
        const Näkymä näkymä = k.laji == Kappalelaji::sointulehti ? Näkymä::soinnut : Näkymä::melodia;
        const Nuottisivu sivu(k, näkymä, 680, 1, std::nullopt, 4, true);
        const QImage kuva = sivunKuva(sivu);
        EXPECT_GT(kuva.height(), 200) << tiedosto;
        tallenna(kuva, QString::fromUtf8(tiedosto));
        const Tulostepdf pdf = Tuloste::pdf(k, näkymä, true, 4, true, Raitavalinta::jokainen());
        ASSERT_TRUE(pdf.onnistui()) << tiedosto;
        EXPECT_TRUE(pdf.tavut.startsWith("%PDF-")) << tiedosto;
        tallenna(pdf.tavut, QString::fromUtf8(tiedosto));
    }
}
