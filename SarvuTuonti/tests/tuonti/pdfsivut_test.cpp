// The PDF helper's answer as the reader reads it: pages within the limits
// come through whole, in pieces of any size; anything the limits do not
// allow stops the reading.

#include "SarvuTuonti/tuonti/pdfsivut.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Viesti = Nuottikuva::Sivuvastaus::Viesti;

// A page message of `leveys` × `korkeus` pixels, each pixel's bytes its number.
QByteArray sivu(quint32 leveys, quint32 korkeus, qint64 pikseleitä = -1)
{
    QByteArray tavut("S");
    char luku[4];
    qToBigEndian(leveys, luku);
    tavut.append(luku, 4);
    qToBigEndian(korkeus, luku);
    tavut.append(luku, 4);
    const qint64 n = pikseleitä < 0 ? qint64(leveys) * korkeus : pikseleitä;
    for (qint64 i = 0; i < n; ++i)
        tavut.append(QByteArray(4, char(i)));
    return tavut;
}

struct Luettu {
    std::vector<Viesti> viestit;
    std::vector<QImage> sivut;
};

// The answer read in pieces of `pala` bytes.
Luettu lue(const QByteArray& vastaus, const Nuottikuva::Sivurajat& rajat, qsizetype pala)
{
    Nuottikuva::Sivuvastaus lukija(rajat);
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
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_THROW(lue(t.vastaus, t.rajat, 1), Nuottikuva::Vastausvirhe);
        EXPECT_THROW(lue(t.vastaus, t.rajat, t.vastaus.size()), Nuottikuva::Vastausvirhe);
    }
}

} // namespace
