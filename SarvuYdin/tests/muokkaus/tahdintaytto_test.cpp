/*
 * Checks how bars are filled with rests. An empty bar of a chord sheet gets one rest per beat, an
 * empty bar of a sarvu song gets no events, and a bar that falls short is topped up after what it
 * already holds. The expected length follows the time signature, or the pick-up when the index is
 * 0 and there is one. taukojenPituudet reduces a bar to lengths where a quarter is 1, so the
 * tables compare plain numbers.
 */
#include "SarvuYdin/muokkaus/tahdintaytto.h"
#include "SarvuYdin/tests/asettelu/sanatesti.h"

#include <gtest/gtest.h>

using namespace sanatesti;

namespace {

// The rests of a bar as lengths, each checked to carry no syllable.
QList<double> taukojenPituudet(const Tahti& t)
{
    // The checks are EXPECTs, so a note or a rest with a syllable fails the test while its length
    // still enters the list.
    QList<double> tulos;
    for (const Tapahtuma& e : t.tapahtumat) {
        EXPECT_TRUE(e.onTauko());
        EXPECT_FALSE(e.tavu().has_value());
        tulos.append(e.leveys());
    }
    return tulos;
}

} // namespace

TEST(Tahdintaytto, TyhjaTahtiSointulehdessaIskuittain)
{
    struct Tapaus {
        Tahtilaji tahtilaji;
        double kohotahti;
        int indeksi;
        QList<double> tauot;
    };
    // In 6/8 a beat is 1.5, so a pick-up of 1 holds no whole beat and is expected as two rests of
    // 0.5.
    const Tapaus tapaukset[] = {
        {{4, 4}, 0, 0, {1, 1, 1, 1}},
        {{6, 8}, 0, 3, {1.5, 1.5}},
        {{3, 2}, 0, 1, {2, 2, 2}},
        {{2, 4}, 0, 1, {1, 1}},
        {{5, 8}, 0, 1, {0.5, 0.5, 0.5, 0.5, 0.5}},
        // Pick-ups: a beat rest per whole beat, then the rest of the length.
        {{4, 4}, 1.5, 0, {1, 0.5}},
        {{4, 4}, 1, 0, {1}},
        {{4, 4}, 1, 1, {1, 1, 1, 1}},
        {{6, 8}, 1, 0, {0.5, 0.5}},
    };
    for (const Tapaus& t : tapaukset) {
        // The song has two bars, yet one row asks for index 3: the index need not exist in the
        // song.
        Kappale k = kappale({tahti({}), tahti({})}, Kappalelaji::sointulehti, t.tahtilaji, t.kohotahti);
        k.tahdit[0].rivinvaihto = true;
        const Tahti tyhjä = tyhjäTahti(k, t.indeksi);
        EXPECT_EQ(taukojenPituudet(tyhjä), t.tauot) << t.tahtilaji.nimi().toStdString() << " " << t.indeksi;
        EXPECT_TRUE(tyhjä.soinnut.isEmpty());
        EXPECT_FALSE(tyhjä.rivinvaihto || tyhjä.kertausAlkaa || tyhjä.kertausLoppuu || tyhjä.maali || tyhjä.lisäraidat);
    }
}

TEST(Tahdintaytto, TyhjaTahtiSarvulaulussaIlmanTapahtumia)
{
    const Kappale k = kappale({tahti({nuotti()})}, Kappalelaji::sarvu, {3, 4}, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tyhjäTahti(k, i), Tahti{});
}

TEST(Tahdintaytto, TaydennysIskuistaJaLoput)
{
    const Kappale k = kappale({tahti({})});
    // The dotted quarter takes 1.5 of the bar's 4. The missing 2.5 come as two beat rests and a
    // last one of 0.5.
    Tahti t = tahti({tauko(QStringLiteral("la"), false, Kesto::neljäsosa, true)});
    täytäTahti(k, t, 0);
    ASSERT_EQ(t.tapahtumat.size(), 4);
    EXPECT_EQ(t.tapahtumat[0].tavu(), QStringLiteral("la")); // what was there stays
    EXPECT_EQ(taukojenPituudet(tahti(t.tapahtumat.mid(1))), (QList<double>{1, 1, 0.5}));

    // A bar as long as expected, or longer, gets nothing.
    for (const QList<Tapahtuma>& tapahtumat :
         {QList<Tapahtuma>{nuotti({}, false, Kesto::koko)}, QList<Tapahtuma>{nuotti({}, false, Kesto::koko), nuotti()}}) {
        Tahti täysi = tahti(tapahtumat);
        täytäTahti(k, täysi, 0);
        EXPECT_EQ(täysi.tapahtumat, tapahtumat);
    }
}

TEST(Tahdintaytto, Iskutauko)
{
    const Kappale k = kappale({tahti({})}, Kappalelaji::sointulehti, {6, 8});
    EXPECT_EQ(iskutauko(k, 0), (Tauko{Kesto::neljäsosa, true, std::nullopt, false}));
    EXPECT_EQ(iskutauko(kappale({}), 0), (Tauko{Kesto::neljäsosa, false, std::nullopt, false}));
}
