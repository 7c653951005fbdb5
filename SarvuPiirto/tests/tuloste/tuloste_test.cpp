#include "SarvuPiirto/piirto/tuloste.h"
#include "SarvuPiirto/piirto/tulostesivutus.h"
#include "SarvuYdin/asettelu/sivutus.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

// Bars of four quarter notes with a syllable each, a line break after every fourth.
Kappale laulu(int tahteja, const QString& nimi = QStringLiteral("Laulu"))
{
    QList<Tahti> tahdit;
    for (int i = 0; i < tahteja; ++i) {
        tahdit.append(tahti({nuotti(Sävelnimi::c, Kesto::neljäsosa, Oktaavi::yksiviivainen, {}, QStringLiteral("tuu")),
                             nuotti(Sävelnimi::d), nuotti(Sävelnimi::e), nuotti(Sävelnimi::f)}));
        tahdit.last().rivinvaihto = i % 4 == 3;
    }
    tahdit.last().rivinvaihto.reset();
    Kappale k = kappale(tahdit, nimi);
    k.tekijä = QStringLiteral("Säveltäjä");
    return k;
}

Kappale kolmiraitainen(int tahteja)
{
    Kappale k = laulu(tahteja);
    k.lisääRaita(QStringLiteral("Basso"));
    k.lisääRaita(QStringLiteral("Kakkonen"));
    k.normalisoiRaidat();
    return k;
}

// The page numbers printed in the footers, "" for a page without one.
QStringList sivunumerot(const QByteArray& pdf)
{
    QStringList numerot;
    const QList<PdfSana> sanat = pdfSanat(pdf);
    const int sivuja = pdfTiedot(pdf).value(QStringLiteral("Pages")).toInt();
    for (int s = 1; s <= sivuja; ++s) {
        QString numero;
        for (const PdfSana& w : sanat)
            if (w.sivu == s && w.alue.top() > 770 && w.teksti.contains(u'/'))
                numero = w.teksti;
        numerot.append(numero);
    }
    return numerot;
}

} // namespace

TEST(Tuloste, SivukokoOtsikkoJaTekija)
{
    TyhjatAsetukset asetukset;
    const Tulostepdf pdf = Tuloste::pdf(laulu(4, QStringLiteral("Kesäpäivä")), Näkymä::melodia, false, 4, true,
                                        Raitavalinta::kaikki());
    ASSERT_TRUE(pdf.onnistui());
    const QMap<QString, QString> tiedot = pdfTiedot(pdf.tavut);
    EXPECT_EQ(tiedot.value(QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(tiedot.value(QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842 pts")))
        << tiedot.value(QStringLiteral("Page size")).toStdString();
    EXPECT_EQ(tiedot.value(QStringLiteral("Title")), QStringLiteral("Kesäpäivä"));
    EXPECT_EQ(tiedot.value(QStringLiteral("Creator")), QStringLiteral("Tessivo"));
    // One page: the credit line and no page number.
    const QString teksti = pdfSivujenTekstit(pdf.tavut).value(0);
    EXPECT_TRUE(teksti.contains(QStringLiteral("Kesäpäivä")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Säveltäjä")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Sarvu-nuottikirjoitus")));
    EXPECT_EQ(sivunumerot(pdf.tavut), QStringList({QString()}));
}

TEST(Tuloste, NimetonKappale)
{
    TyhjatAsetukset asetukset;
    const Tulostepdf pdf = Tuloste::pdf(laulu(2, QString()), Näkymä::melodia, false, 4, true, Raitavalinta::kaikki());
    EXPECT_EQ(pdfTiedot(pdf.tavut).value(QStringLiteral("Title")), QStringLiteral("Sarvut"));
    EXPECT_TRUE(pdfSivujenTekstit(pdf.tavut).value(0).contains(QStringLiteral("Nimetön kappale")));
    Kielivalinta englanniksi(QStringLiteral("en"));
    const Tulostepdf en = Tuloste::pdf(laulu(2, QString()), Näkymä::melodia, false, 4, true, Raitavalinta::kaikki());
    EXPECT_EQ(pdfTiedot(en.tavut).value(QStringLiteral("Title")), QStringLiteral("Sarvu notation"));
    EXPECT_TRUE(pdfSivujenTekstit(en.tavut).value(0).contains(QStringLiteral("Untitled song")));
}

TEST(Tuloste, SivunumerotVastaKahdestaSivustaAlkaen)
{
    TyhjatAsetukset asetukset;
    // 40 bars in lines of four: more than one page.
    const Tulostepdf pitkä = Tuloste::pdf(laulu(40), Näkymä::melodia, false, 4, true, Raitavalinta::kaikki());
    const int sivuja = pdfTiedot(pitkä.tavut).value(QStringLiteral("Pages")).toInt();
    ASSERT_GE(sivuja, 2);
    QStringList odotetut;
    for (int s = 1; s <= sivuja; ++s)
        odotetut.append(QStringLiteral("%1/%2").arg(s).arg(sivuja));
    EXPECT_EQ(sivunumerot(pitkä.tavut), odotetut);
    // The title block only on the first page.
    const QStringList tekstit = pdfSivujenTekstit(pitkä.tavut);
    EXPECT_TRUE(tekstit.value(0).contains(QStringLiteral("Laulu")));
    EXPECT_FALSE(tekstit.value(1).contains(QStringLiteral("Laulu")));
}

TEST(Tuloste, KoskettimistosivuOsanViimeisenaSivuna)
{
    TyhjatAsetukset asetukset;
    const Tulostepdf yksi = Tuloste::pdf(laulu(4), Näkymä::melodia, true, 4, true, Raitavalinta::kaikki());
    EXPECT_EQ(pdfTiedot(yksi.tavut).value(QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_EQ(sivunumerot(yksi.tavut), QStringList({QStringLiteral("1/2"), QStringLiteral("2/2")}));
    const QString opaste = pdfSivujenTekstit(yksi.tavut).value(1);
    EXPECT_TRUE(opaste.contains(QStringLiteral("Koskettimisto-opaste")));
    EXPECT_TRUE(opaste.contains(QStringLiteral("Risti: iso oktaavi C–H")));
    EXPECT_TRUE(opaste.contains(QStringLiteral("Vinoneliö: kolmiviivainen c3–h3")));
    // Two parts: the guide page has no number, and each part starts with its own title block.
    const Tulostepdf kaksi =
        Tuloste::pdf(kolmiraitainen(4), Näkymä::melodia, true, 4, true, Raitavalinta::jokainen());
    EXPECT_EQ(pdfTiedot(kaksi.tavut).value(QStringLiteral("Pages")), QStringLiteral("4"));
    EXPECT_EQ(sivunumerot(kaksi.tavut), QStringList({QString(), QString(), QString(), QString()}));
}

TEST(Tuloste, OsaJokaiselleRaidalle)
{
    TyhjatAsetukset asetukset;
    const Tulostepdf pdf = Tuloste::pdf(kolmiraitainen(40), Näkymä::melodia, false, 4, true, Raitavalinta::jokainen());
    const QStringList tekstit = pdfSivujenTekstit(pdf.tavut);
    const QStringList numerot = sivunumerot(pdf.tavut);
    // Each part starts at 1 with its own title and name.
    QStringList nimet;
    for (int s = 0; s < tekstit.size(); ++s)
        if (numerot.at(s).startsWith(QStringLiteral("1/")) || numerot.at(s).isEmpty()) {
            EXPECT_TRUE(tekstit.at(s).contains(QStringLiteral("Laulu"))) << s;
            for (const QString& nimi : {QStringLiteral("Melodia"), QStringLiteral("Basso"), QStringLiteral("Kakkonen")})
                if (tekstit.at(s).contains(nimi))
                    nimet.append(nimi);
        }
    EXPECT_EQ(nimet, QStringList({QStringLiteral("Melodia"), QStringLiteral("Basso"), QStringLiteral("Kakkonen")}));
    // The document's title is the song's, not a part's.
    EXPECT_EQ(pdfTiedot(pdf.tavut).value(QStringLiteral("Title")), QStringLiteral("Laulu"));
    // A single part of one track; a track index on a single-track song prints it whole.
    const QString basso = pdfSivujenTekstit(
        Tuloste::pdf(kolmiraitainen(4), Näkymä::melodia, false, 4, true, Raitavalinta::yksi(1)).tavut).value(0);
    EXPECT_TRUE(basso.contains(QStringLiteral("Basso")));
    EXPECT_FALSE(basso.contains(QStringLiteral("tuu"))); // a part of an extra track has no lyrics
    const QString kokonaan = pdfSivujenTekstit(
        Tuloste::pdf(laulu(4), Näkymä::melodia, false, 4, true, Raitavalinta::yksi(3)).tavut).value(0);
    EXPECT_FALSE(kokonaan.contains(QStringLiteral("Melodia")));
    EXPECT_TRUE(kokonaan.contains(QStringLiteral("tuu")));
}

TEST(Tuloste, SakeistotEivatKoskaanAlatunnisteeseen)
{
    TyhjatAsetukset asetukset;
    // Verses that wrap over many lines: by the estimate (18 per line break) they would fit.
    Kappale k = laulu(24);
    const QString pitkä = QStringLiteral("Pitkä säkeistö, joka rivittyy monelle riville sivun leveydellä, ").repeated(12);
    k.lisäsäkeistöt = {pitkä, pitkä, pitkä};
    const QList<Tekstilohko> lohkot = tulosteenSäkeistöt(k);
    ASSERT_GT(lohkot.first().rivejä(), 5);
    const QList<Tulostesivu> sivut = Tuloste::osanSivut(k, std::nullopt, Näkymä::melodia, 4, true, lohkot);
    for (const Tulostesivu& sivu : sivut)
        EXPECT_LE(sivunKorkeus(sivu, lohkot), Tuloste::nuottitila + 1e-9) << sivu.sivunumero;
    // Every line of every verse is printed once, in order.
    int rivejä = 0;
    for (const Tulostesivu& sivu : sivut)
        for (const Säkeistöpala& p : sivu.säkeistöt)
            rivejä += p.loppu - p.alku;
    EXPECT_EQ(rivejä, 3 * lohkot.first().rivejä());

    // In the document: no word of a verse reaches the footer.
    const Tulostepdf pdf = Tuloste::pdf(k, Näkymä::melodia, false, 4, true, Raitavalinta::kaikki());
    int säkeistöjenSanoja = 0;
    for (const PdfSana& w : pdfSanat(pdf.tavut))
        if (w.teksti.startsWith(QStringLiteral("säkeistö"))) {
            ++säkeistöjenSanoja;
            EXPECT_LT(w.alue.bottom(), A4::korkeus - A4::marginaali - Tuloste::alatunniste) << w.sivu;
        }
    EXPECT_EQ(säkeistöjenSanoja, 3 * 12);
}

TEST(Tuloste, SakeistotViimeistenRivienAllaTaiOmallaSivulla)
{
    TyhjatAsetukset asetukset;
    Kappale k = laulu(4);
    k.lisäsäkeistöt = {QStringLiteral("Toinen säkeistö\nrivi kaksi")};
    const QList<Tekstilohko> lohkot = tulosteenSäkeistöt(k);
    const QList<Tulostesivu> yksi = Tuloste::osanSivut(k, std::nullopt, Näkymä::melodia, 4, true, lohkot);
    ASSERT_EQ(yksi.size(), 1);
    ASSERT_EQ(yksi.first().säkeistöt.size(), 1);
    // A page full of lines: the verses go to a page of their own, whole.
    Kappale täysi = laulu(4 * 12);
    täysi.lisäsäkeistöt = k.lisäsäkeistöt;
    const QList<Tulostesivu> sivut = Tuloste::osanSivut(täysi, std::nullopt, Näkymä::melodia, 4, true, lohkot);
    for (int i = 0; i + 1 < sivut.size(); ++i)
        EXPECT_TRUE(sivut.at(i).säkeistöt.isEmpty()) << i;
    EXPECT_EQ(sivut.last().säkeistöt.size(), 1);
}

TEST(Tuloste, VirheKunPdfiaEiVoiKirjoittaa)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir kansio;
    QFile tiedosto(kansio.filePath(QStringLiteral("puuttuva/kansio/laulu.pdf")));
    const std::optional<Syötevirhe> virhe =
        Tuloste::kirjoita(tiedosto, laulu(4), Näkymä::melodia, false, 4, true, Raitavalinta::kaikki());
    ASSERT_TRUE(virhe);
    EXPECT_EQ(virhe->viesti(), QStringLiteral("PDF-tiedostoa ei voitu luoda."));
    EXPECT_TRUE(virhe->ohje());
    // Into a file that can be written the same call succeeds.
    QFile hyvä(kansio.filePath(QStringLiteral("laulu.pdf")));
    EXPECT_FALSE(Tuloste::kirjoita(hyvä, laulu(4), Näkymä::melodia, false, 4, true, Raitavalinta::kaikki()));
    hyvä.close();
    EXPECT_GT(QFileInfo(hyvä).size(), 1000);
}

TEST(Tuloste, Raitavalinta)
{
    EXPECT_EQ(Raitavalinta::yksi(2), Raitavalinta::yksi(2));
    EXPECT_NE(Raitavalinta::yksi(2), Raitavalinta::yksi(1));
    EXPECT_EQ(Raitavalinta::kaikki(), (Raitavalinta{Raitavalinta::Laji::kaikki, 5}));
    EXPECT_NE(Raitavalinta::kaikki(), Raitavalinta::jokainen());
    EXPECT_EQ(qHash(Raitavalinta::kaikki()), qHash(Raitavalinta{Raitavalinta::Laji::kaikki, 5}));
}

TEST(Tuloste, SivuaKorkeampiRiviPienennetaanSivulle)
{
    TyhjatAsetukset asetukset;
    // 24 tracks: one line of bars is taller than a page.
    Kappale k = laulu(8);
    for (int i = 1; i < 24; ++i)
        k.lisääRaita(QStringLiteral("Raita %1").arg(i + 1));
    k.normalisoiRaidat();
    const QList<Tulostesivu> sivut = Tuloste::osanSivut(k, std::nullopt, Näkymä::melodia, 4, true, {});
    ASSERT_EQ(sivut.size(), 2);
    for (const Tulostesivu& sivu : sivut) {
        EXPECT_LE(sivunKorkeus(sivu, {}), Tuloste::nuottitila + 1e-9) << sivu.sivunumero;
        EXPECT_LT(sivu.nuottienMittakaava, A4::mittakaava) << sivu.sivunumero;
    }
    // Lines that fit keep the print scale.
    EXPECT_EQ(Tuloste::osanSivut(laulu(8), std::nullopt, Näkymä::melodia, 4, true, {}).first().nuottienMittakaava,
              A4::mittakaava);
}

TEST(Tuloste, SivuaLeveampiTahtiPienennetaanSivulle)
{
    TyhjatAsetukset asetukset;
    // Without even lines a syllable stays whole on one line: a bar of a long
    // one stands alone on its line, wider than the page, and its page is
    // printed smaller so that the whole bar is on the paper.
    Kappale k = laulu(12);
    k.tahdit[9].tapahtumat[1].asetaTavu(QStringLiteral("kissakala").repeated(21), false);
    const QList<Tulostesivu> sivut = Tuloste::osanSivut(k, std::nullopt, Näkymä::melodia, 4, false, {});
    ASSERT_FALSE(sivut.isEmpty());
    bool levein = false;
    for (const Tulostesivu& sivu : sivut) {
        const double leveys = sivu.asettelu.ulottuma() * sivu.nuottienMittakaava;
        EXPECT_LE(leveys, A4::leveys - 2 * A4::marginaali + 1e-9) << sivu.sivunumero;
        if (sivu.asettelu.ulottuma() > Mitat::sivuLeveys) {
            levein = true;
            EXPECT_LT(sivu.nuottienMittakaava, A4::mittakaava) << sivu.sivunumero;
        } else {
            EXPECT_EQ(sivu.nuottienMittakaava, A4::mittakaava) << sivu.sivunumero;
        }
    }
    EXPECT_TRUE(levein);
}

namespace {

// The top of the notation on a printed page, in points: the first row of a
// rendering (at 144 dpi) with a dark horizontal run across most of a bar,
// which only the bars' frames draw.
double nuottienYläreuna(const QByteArray& pdf, int sivu)
{
    constexpr int dpi = 144;
    const QImage kuva = pdfSivu(pdf, sivu, dpi).convertToFormat(QImage::Format_RGB32);
    const int pisin = int(100.0 * dpi / 72);
    for (int y = 0; y < kuva.height(); ++y) {
        int jakso = 0;
        for (int x = 0; x < kuva.width(); ++x) {
            jakso = qGray(kuva.pixel(x, y)) < 128 ? jakso + 1 : 0;
            if (jakso >= pisin)
                return y * 72.0 / dpi;
        }
    }
    return -1;
}

// The words of page 1 whose text is one of `sanat`, in order of appearance.
QList<PdfSana> sanatSivulta(const QList<PdfSana>& kaikki, int sivu, const QStringList& sanat)
{
    QList<PdfSana> tulos;
    for (const PdfSana& w : kaikki)
        if (w.sivu == sivu && sanat.contains(w.teksti))
            tulos.append(w);
    return tulos;
}

} // namespace

TEST(Tuloste, OtsikkolohkoEiKoskeNuotteihin)
{
    TyhjatAsetukset asetukset;
    const QString pitkä = QStringLiteral("Pitkä iltalaulu järven rannalla kun aurinko laskee ja tuuli hiljaa laulaa");
    struct Tapaus {
        const char* nimi;
        QString otsikko;
        bool tekijä;
        Raitavalinta raidat;
        QString osa; // the part name printed, "" for none
    };
    const Tapaus tapaukset[] = {
        {"osa tekijän kanssa", QStringLiteral("Tuiki"), true, Raitavalinta::yksi(1), QStringLiteral("Basso")},
        {"osa ilman tekijää", QStringLiteral("Tuiki"), false, Raitavalinta::yksi(1), QStringLiteral("Basso")},
        {"koko laulu tekijän kanssa", QStringLiteral("Tuiki"), true, Raitavalinta::kaikki(), QString()},
        {"pitkä otsikko osana", pitkä, true, Raitavalinta::yksi(2), QStringLiteral("Kakkonen")},
        {"pitkä otsikko kokonaan", pitkä, false, Raitavalinta::kaikki(), QString()},
    };
    for (const Tapaus& tapaus : tapaukset) {
        SCOPED_TRACE(tapaus.nimi);
        Kappale k = kolmiraitainen(8);
        k.nimi = tapaus.otsikko;
        if (!tapaus.tekijä)
            k.tekijä.reset();
        const Tulostepdf pdf = Tuloste::pdf(k, Näkymä::melodia, false, 4, true, tapaus.raidat);
        ASSERT_TRUE(pdf.onnistui());
        const QList<PdfSana> sanat = pdfSanat(pdf.tavut);
        const double nuotit = nuottienYläreuna(pdf.tavut, 1);
        ASSERT_GT(nuotit, A4::marginaali);
        // The block keeps at least its frame of 58 and 14 below it.
        EXPECT_GE(nuotit, A4::marginaali + 58 + 14 - 1);

        const QList<PdfSana> otsikko = sanatSivulta(sanat, 1, tapaus.otsikko.split(u' '));
        const QList<PdfSana> tekijä = sanatSivulta(sanat, 1, {QStringLiteral("Säveltäjä")});
        const QList<PdfSana> osa = sanatSivulta(sanat, 1, {tapaus.osa});
        // Every word of the title, whole, no ellipsis; within the content width.
        EXPECT_EQ(otsikko.size(), tapaus.otsikko.split(u' ').size());
        EXPECT_FALSE(pdfSivujenTekstit(pdf.tavut).value(0).contains(u'…'));
        EXPECT_EQ(tekijä.size(), tapaus.tekijä ? 1 : 0);
        EXPECT_EQ(osa.size(), tapaus.osa.isEmpty() ? 0 : 1);
        double otsikonAla = 0;
        for (const PdfSana& w : otsikko) {
            EXPECT_LE(w.alue.right(), A4::leveys - A4::marginaali + 0.5) << w.teksti.toStdString();
            otsikonAla = std::max(otsikonAla, w.alue.bottom());
        }
        // Title, credit line and part name one below the other, all above the notation.
        double ala = otsikonAla;
        for (const QList<PdfSana>* rivi : {&tekijä, &osa})
            for (const PdfSana& w : *rivi) {
                EXPECT_GE(w.alue.top(), ala - 0.5) << w.teksti.toStdString();
                ala = w.alue.bottom();
            }
        EXPECT_LT(ala, nuotit - 2);
        // A long title wraps onto more lines.
        if (tapaus.otsikko == pitkä) {
            EXPECT_GT(otsikko.last().alue.top(), otsikko.first().alue.bottom() - 1);
        }
    }
}

TEST(Tuloste, HyvinPitkaOtsikkoLyhennetaanKolmelleRiville)
{
    TyhjatAsetukset asetukset;
    Kappale k = laulu(4, QStringLiteral("Sana ").repeated(80).trimmed());
    const Tulostepdf pdf = Tuloste::pdf(k, Näkymä::melodia, false, 4, true, Raitavalinta::kaikki());
    QList<double> rivit;
    for (const PdfSana& w : pdfSanat(pdf.tavut))
        if (w.teksti.startsWith(QStringLiteral("Sana")) && !rivit.contains(w.alue.top()))
            rivit.append(w.alue.top());
    EXPECT_EQ(rivit.size(), Otsikkolohko::otsikonRivit);
    EXPECT_TRUE(pdfSivujenTekstit(pdf.tavut).value(0).contains(u'…'));
    EXPECT_GT(nuottienYläreuna(pdf.tavut, 1), rivit.last() + 20);
    // The page breaking counts the taller block: no page runs into its footer.
    Kappale pitkä = laulu(48, k.nimi);
    for (const Tulostesivu& sivu : Tuloste::osanSivut(pitkä, QStringLiteral("Melodia"), Näkymä::melodia, 4, true, {}))
        EXPECT_LE(sivunKorkeus(sivu, {}), Tuloste::nuottitila + 1e-9) << sivu.sivunumero;
}

namespace {

// How many pixels of a printed page show the warning tint of a marked bar.
qsizetype varoitusvärisiä(const QImage& sivu)
{
    qsizetype määrä = 0;
    for (int y = 0; y < sivu.height(); ++y)
        for (int x = 0; x < sivu.width(); ++x)
            if (lähellä(QColor(sivu.pixel(x, y)), Piirtovärit::epävarmaTausta(), 3))
                ++määrä;
    return määrä;
}

} // namespace

// A bass that enters in the last bar, under chords in every bar: its printed
// part rests in the first bars and shows no warning there, while a melody bar
// that is truly too long keeps its warning on paper as on screen.
TEST(Tuloste, OsanTaukotahdeissaEiVaroitusta)
{
    TyhjatAsetukset asetukset;
    Kappale k = laulu(4);
    k.lisääRaita(QStringLiteral("Basso"));
    for (int i = 0; i < k.tahdit.size(); ++i) {
        k.tahdit[i].soinnut = {Tahdinsointu{0, sointu(QStringLiteral("C")), std::nullopt, std::nullopt}};
        k.tahdit[i].lisäraidat = QList<QList<Tapahtuma>>{
            i == 3 ? QList<Tapahtuma>{nuotti(Sävelnimi::c, Kesto::koko, Oktaavi::pieni)} : QList<Tapahtuma>{}};
    }
    const auto merkityt = [](const QList<Tulostesivu>& sivut) {
        QList<int> tulos;
        for (const Tulostesivu& sivu : sivut)
            for (const Tahtiasettelu& t : sivu.asettelu.tahdit())
                if (t.epävarma)
                    tulos.append(t.indeksi);
        return tulos;
    };
    const auto sivu = [](const Kappale& kappale, const Raitavalinta& raidat) {
        return pdfSivu(Tuloste::pdf(kappale, Näkymä::melodia, false, 4, true, raidat).tavut, 1);
    };
    struct Tapaus {
        const char* nimi;
        Kappale kappale;
        Raitavalinta raidat;
        QList<int> merkityt; // bars marked on paper
    };
    Kappale pitkä = k;
    pitkä.tahdit[1].tapahtumat.append(nuotti(Sävelnimi::g));
    const Tapaus tapaukset[] = {
        {"basso", k, Raitavalinta::yksi(1), {}},
        {"melodia", k, Raitavalinta::yksi(0), {}},
        {"koko kappale", k, Raitavalinta::kaikki(), {}},
        {"basso pitkän melodiatahdin kanssa", pitkä, Raitavalinta::yksi(1), {}},
        {"pitkä melodiatahti", pitkä, Raitavalinta::yksi(0), {1}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const Kappale osa = t.raidat.laji == Raitavalinta::Laji::yksi ? t.kappale.stemma(t.raidat.raita) : t.kappale;
        EXPECT_EQ(merkityt(Tuloste::osanSivut(osa, std::nullopt, Näkymä::melodia, 4, true, {})), t.merkityt);
        const QImage kuva = sivu(t.kappale, t.raidat);
        ASSERT_FALSE(kuva.isNull());
        EXPECT_EQ(varoitusvärisiä(kuva) > 0, !t.merkityt.isEmpty());
    }
    // On screen the bass's resting bars still carry the editor's warning.
    const Sivuasettelu ruudulla(k.stemma(1), 680, Näkymä::melodia, leveysFontilla());
    EXPECT_TRUE(ruudulla.tahdit().at(1).epävarma);
}
