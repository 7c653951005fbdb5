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

// Does nothing when the variable is unset or empty. The folder has to exist already, since saving
// an image does not create it.
void tallenna(const QImage& kuva, const QString& nimi)
{
    const QString kansio = qEnvironmentVariable("TESSIVO_KUVAT");
    if (!kansio.isEmpty())
        kuva.save(QDir(kansio).filePath(nimi + QStringLiteral(".png")));
}

// Shares its base names with the image overload; the suffix alone keeps a song's page and its PDF
// from overwriting each other.
void tallenna(const QByteArray& pdf, const QString& nimi)
{
    const QString kansio = qEnvironmentVariable("TESSIVO_KUVAT");
    if (kansio.isEmpty())
        return;
    QFile f(QDir(kansio).filePath(nimi + QStringLiteral(".pdf")));
    if (f.open(QIODevice::WriteOnly))
        f.write(pdf);
}

// The scale of 1.5 enters the height checks below, which count pixels: 200 pixels stand for about
// 133 units of page height.
QImage sivunKuva(const Nuottisivu& sivu)
{
    return piirtotesti::kuva(sivu.koko(), [&](QPainter& p) { sivu.piirrä(p); }, 1.5);
}

} // namespace

TEST(Galleria, EsimerkkiTulosteena)
{
    TyhjatAsetukset asetukset;
    const Kappale k = piirtotesti::esimerkki();
    const Tulostepdf pdf = Tuloste::pdf(k, Näkymä::melodia, true, 4, true, Raitavalinta::kaikki());
    ASSERT_TRUE(pdf.onnistui());
    tallenna(pdf.tavut, QStringLiteral("esimerkki"));
}

TEST(Galleria, NaytteetPiirtyvatSivuiksiJaPdfiksi)
{
    TyhjatAsetukset asetukset;
    for (const char* tiedosto : {"iltalaulu", "jaakko-kulta", "tuiki-tuiki-tahtonen"}) {
        const Kappale k = piirtotesti::näyte(QString::fromUtf8(tiedosto) + QStringLiteral(".sarvut.json"));
        // An empty song ends the whole test here, so the songs after it in the list are not
        // rendered either.
        ASSERT_FALSE(k.tahdit.isEmpty()) << tiedosto;
        // A chord sheet is shown in the chord view and other kinds in the melody view. The page
        // and the PDF get the same choice.
        const Näkymä näkymä = k.laji == Kappalelaji::sointulehti ? Näkymä::soinnut : Näkymä::melodia;
        const Nuottisivu sivu(k, {.näkymä = näkymä, .leveys = 680, .tahtejaRivilla = 4, .tasaisetRivit = true});
        const QImage kuva = sivunKuva(sivu);
        EXPECT_GT(kuva.height(), 200) << tiedosto;
        tallenna(kuva, QString::fromUtf8(tiedosto));
        const Tulostepdf pdf = Tuloste::pdf(k, näkymä, true, 4, true, Raitavalinta::jokainen());
        ASSERT_TRUE(pdf.onnistui()) << tiedosto;
        EXPECT_TRUE(pdf.tavut.startsWith("%PDF-")) << tiedosto;
        tallenna(pdf.tavut, QString::fromUtf8(tiedosto));
    }
}

TEST(Galleria, EtumerkitKahdeksasosilla)
{
    TyhjatAsetukset asetukset;
    // Every pitch name with both accidentals as eighths, a bar per octave, and
    // the same on quarters.
    QList<Tahti> tahdit;
    // Five octaves in two note values give ten bars, each with 7 names × 2 accidentals = 14 notes.
    for (const Kesto kesto : {Kesto::kahdeksasosa, Kesto::neljäsosa})
        for (const Oktaavi oktaavi : kaikki<Oktaavi>()) {
            QList<Tapahtuma> tapahtumat;
            for (const Sävelnimi nimi : kaikki<Sävelnimi>())
                for (const Etumerkki e : {Etumerkki::ylennys, Etumerkki::alennus})
                    tapahtumat.append(piirtotesti::nuotti(nimi, kesto, oktaavi, e));
            tahdit.append(piirtotesti::tahti(tapahtumat));
            // A forced break after each bar gives every octave its own line, although the page
            // allows four bars to a line.
            tahdit.last().rivinvaihto = true;
        }
    Kappale k = piirtotesti::kappale(tahdit, QStringLiteral("Etumerkit"));
    // Fourteen eighths fill 7/4 exactly; the bars of quarters last 14/4, twice the time signature.
    k.tahtilaji = Tahtilaji{7, 4};
    for (const Nuottityyli tyyli : {Nuottityyli::laatikot, Nuottityyli::vapaa}) {
        // The page takes no style among its options, so the style goes into the settings before
        // the page is built.
        asetukset.varasto().aseta(nuottityylinAvain, raakaArvo(tyyli));
        const Nuottisivu sivu(k, {.leveys = 680, .tahtejaRivilla = 4, .tasaisetRivit = false});
        const QImage kuva = sivunKuva(sivu);
        EXPECT_GT(kuva.height(), 400);
        // The style in the name keeps the second render from replacing the first.
        tallenna(kuva, QStringLiteral("etumerkit-") + raakaArvo(tyyli));
    }
}
