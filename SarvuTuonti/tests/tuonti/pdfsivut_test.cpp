// The helper's answer as the reader reads it: pages and pictures within the
// limits come through whole, in pieces of any size; anything the limits do
// not allow stops the reading. The helper tells a page during which memory
// ran out.

#include "SarvuTuonti/tuonti/pdfsivut.h"
#include "pdftesti.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Viesti = Nuottikuva::Sivuvastaus::Viesti;

// A message of `laji` for `leveys` × `korkeus` pixels (or `pikseleitä`),
// each pixel's bytes its number: a page (S) of four-byte pixels, or a picture
// (K) with its format's byte.
QByteArray kuvaviesti(char laji, quint32 leveys, quint32 korkeus, std::optional<QImage::Format> muoto,
                      int tavujaPikselille, qint64 pikseleitä)
{
    QByteArray tavut(1, laji);
    char luku[4];
    qToBigEndian(leveys, luku);
    tavut.append(luku, 4);
    qToBigEndian(korkeus, luku);
    tavut.append(luku, 4);
    if (muoto)
        tavut.append(char(*muoto));
    const qint64 n = pikseleitä < 0 ? qint64(leveys) * korkeus : pikseleitä;
    for (qint64 i = 0; i < n; ++i)
        tavut.append(QByteArray(tavujaPikselille, char(i)));
    return tavut;
}

QByteArray sivu(quint32 leveys, quint32 korkeus, qint64 pikseleitä = -1)
{
    return kuvaviesti('S', leveys, korkeus, std::nullopt, 4, pikseleitä);
}

QByteArray kuva(quint32 leveys, quint32 korkeus, QImage::Format muoto, int tavujaPikselille)
{
    return kuvaviesti('K', leveys, korkeus, muoto, tavujaPikselille, -1);
}

struct Luettu {
    std::vector<Viesti> viestit;
    std::vector<QImage> sivut;
};

// The answer read in pieces of `pala` bytes.
Luettu lue(const QByteArray& vastaus, const Nuottikuva::Sivurajat& rajat, qsizetype pala,
           Nuottikuva::Apulaji laji = Nuottikuva::Apulaji::pdf)
{
    Nuottikuva::Sivuvastaus lukija(laji, rajat);
    Luettu tulos;
    for (qsizetype kohta = 0; kohta < vastaus.size(); kohta += pala) {
        QByteArrayView loput = QByteArrayView(vastaus).sliced(kohta, std::min(pala, vastaus.size() - kohta));
        while (!loput.isEmpty()) {
            const Viesti viesti = lukija.lue(loput);
            if (viesti == Viesti::kesken)
                continue;
            tulos.viestit.push_back(viesti);
            if (viesti == Viesti::sivu)
                tulos.sivut.push_back(lukija.otaSivu());
        }
    }
    return tulos;
}

TEST(Pdfsivut, VastausLuetaanPaloissa)
{
    const QByteArray vastaus = "L" + sivu(3, 2) + "O" + sivu(2000, 1) + "V";
    for (const qsizetype pala : {qsizetype(1), qsizetype(5), vastaus.size()}) {
        SCOPED_TRACE(pala);
        const Luettu luettu = lue(vastaus, {}, pala);
        EXPECT_EQ(luettu.viestit, (std::vector{Viesti::ladattu, Viesti::sivu, Viesti::ohitettu, Viesti::sivu,
                                               Viesti::valmis}));
        ASSERT_EQ(luettu.sivut.size(), 2u);
        EXPECT_EQ(luettu.sivut[0].size(), QSize(3, 2));
        EXPECT_EQ(luettu.sivut[0].format(), QImage::Format_RGBA8888_Premultiplied);
        // Row after row: the second row's first pixel is the fourth.
        EXPECT_EQ(luettu.sivut[0].constScanLine(1)[0], 3);
        EXPECT_EQ(luettu.sivut[1].size(), QSize(2000, 1));
    }
    // A document that does not load gives the end alone.
    EXPECT_EQ(lue("V", {}, 1).viestit, std::vector{Viesti::valmis});
}

TEST(Pdfsivut, RajojenYliMenevaVastausHylataan)
{
    struct Tapaus {
        const char* nimi;
        QByteArray vastaus;
        Nuottikuva::Sivurajat rajat;
    } tapaukset[] = {
        {"a page before loading", sivu(1, 1) + "V", {}},
        {"loaded twice", "LL", {}},
        {"an unknown message", "LX", {}},
        {"after the end", "VL", {}},
        {"wider than pages are rendered", "L" + sivu(2001, 1, 0), {}},
        {"no pixels", "L" + sivu(0, 5, 0), {}},
        {"above the page limit", "L" + sivu(10, 10, 0), {.pikseleitäSivulla = 99}},
        {"above what is left of the total", "L" + sivu(10, 5) + sivu(10, 6, 0),
         {.pikseleitäSivulla = 100, .pikseleitäYhteensä = 109}},
        {"more pages than asked", "LOO", {.sivuja = 1}},
        {"a page past four thousand million pixels", "L" + sivu(2000, 0xffffffff, 0), {}},
        {"a picture in a PDF's answer", "L" + kuva(1, 1, QImage::Format_RGB32, 4) + "V", {}},
        {"anything after memory ran out", "LMV", {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_THROW(lue(t.vastaus, t.rajat, 1), Nuottikuva::Vastausvirhe);
        EXPECT_THROW(lue(t.vastaus, t.rajat, t.vastaus.size()), Nuottikuva::Vastausvirhe);
    }
    const auto kuvana = Nuottikuva::Apulaji::kuva;
    struct Kuvatapaus {
        const char* nimi;
        QByteArray vastaus;
    } kuvatapaukset[] = {
        {"a PDF page in a picture's answer", "L" + sivu(1, 1) + "V"},
        {"a format that is not sent", "L" + kuva(1, 1, QImage::Format_RGB888, 3) + "V"},
        {"above the page limit", "L" + kuva(10, 10, QImage::Format_Grayscale8, 1) + "V"},
    };
    for (const Kuvatapaus& t : kuvatapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_THROW(lue(t.vastaus, {.pikseleitäSivulla = 99}, 1, kuvana), Nuottikuva::Vastausvirhe);
    }
}

// A picture keeps its own width and format; rows of one-byte pixels, which
// QImage pads, come through row by row.
TEST(Pdfsivut, KuvaLuetaanOmassaMuodossaan)
{
    const QByteArray vastaus = "L" + kuva(3, 2, QImage::Format_Grayscale8, 1) + "V";
    for (const qsizetype pala : {qsizetype(1), vastaus.size()}) {
        SCOPED_TRACE(pala);
        const Luettu luettu = lue(vastaus, {}, pala, Nuottikuva::Apulaji::kuva);
        ASSERT_EQ(luettu.sivut.size(), 1u);
        EXPECT_EQ(luettu.sivut[0].format(), QImage::Format_Grayscale8);
        EXPECT_EQ(luettu.sivut[0].constScanLine(1)[0], 3);
        EXPECT_EQ(luettu.sivut[0].constScanLine(1)[2], 5);
    }
    const Luettu leveä = lue("L" + kuva(2500, 1, QImage::Format_ARGB32, 4) + "V", {}, 4096, Nuottikuva::Apulaji::kuva);
    ASSERT_EQ(leveä.sivut.size(), 1u);
    EXPECT_EQ(leveä.sivut[0].size(), QSize(2500, 1));
    EXPECT_EQ(leveä.sivut[0].format(), QImage::Format_ARGB32);
    // Memory ran out: the reading ends there.
    EXPECT_EQ(lue("LM", {}, 1, Nuottikuva::Apulaji::kuva).viestit, (std::vector{Viesti::ladattu, Viesti::muistiLoppui}));
}

// The helper answers `M` for the page during which an allocation failed,
// and nothing after it; pages drawn whole come as before.
TEST(Pdfsivut, SivuJonkaMuistiLoppuiKerrotaan)
{
    const QByteArray pdf = Pdftesti::sivuin(2, QSizeF(600, 60));
    struct Tapaus {
        const char* nimi;
        int epäonnistuuSivulla; // from 1; 0 for none
        std::vector<Viesti> viestit;
    } tapaukset[] = {
        {"no allocation fails", 0, {Viesti::ladattu, Viesti::sivu, Viesti::sivu, Viesti::valmis}},
        {"one fails on the first page", 1, {Viesti::ladattu, Viesti::muistiLoppui}},
        {"one fails on the second page", 2, {Viesti::ladattu, Viesti::sivu, Viesti::muistiLoppui}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The count is asked before and after each page: it grows during the failing one.
        int kysymyksiä = 0;
        const auto epäonnistuneet = [&] {
            ++kysymyksiä;
            return quint64(t.epäonnistuuSivulla && kysymyksiä > 2 * t.epäonnistuuSivulla - 1 ? 1 : 0);
        };
        QByteArray vastaus;
        const QByteArray pyyntö = Nuottikuva::pyynnönOtsake(Nuottikuva::Apulaji::pdf, {}) + pdf;
        ASSERT_TRUE(Nuottikuva::vastaaPyyntöön(pyyntö, [&](QByteArrayView tavut) {
            vastaus += tavut;
            return true;
        }, epäonnistuneet));
        EXPECT_EQ(lue(vastaus, {}, vastaus.size()).viestit, t.viestit);
    }
}

} // namespace
