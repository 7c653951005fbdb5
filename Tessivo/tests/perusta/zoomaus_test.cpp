#include "Tessivo/perusta/zoomaus.h"

#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/asettelu/tavuviiva.h"
#include "Tessivo/editori/zoomausohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/editori/editoritesti.h"

#include <QAction>
#include <QCoreApplication>
#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <cmath>

using namespace editoritesti;

TEST(Zoomaus, SovitusLeveyteen)
{
    struct Rivi {
        double alue, leveys, mittakaava;
    };
    // 88 points of margins; 680 is drawn at 1, wider areas enlarge up to 2,
    // narrower ones never shrink, and the page is never narrower than 200.
    const Rivi rivit[] = {{100, 200, 1}, {288, 200, 1}, {768, 680, 1}, {1108, 1020, 1.5}, {1448, 1360, 2},
                          {3000, 2912, 2}};
    for (const Rivi& r : rivit) {
        SCOPED_TRACE(r.alue);
        EXPECT_DOUBLE_EQ(Zoomaus::sivunLeveys(r.alue), r.leveys);
        EXPECT_DOUBLE_EQ(Zoomaus{}.mittakaava(r.alue), r.mittakaava);
        EXPECT_DOUBLE_EQ(Zoomaus{}.sivunMittakaava(r.alue), r.mittakaava);
    }
}

TEST(Zoomaus, KomennotPysyvatRajoissa)
{
    const double alue = 768; // fits at 1
    Zoomaus z{.tallennettu = 1.2};
    const double odotetut[] = {1.44, 1.728, 2.0736, 2.48832, 2.985984, 3.5831808, 4.29981696, 5, 5};
    for (const double odotettu : odotetut) {
        z = z.suurennettu(alue);
        EXPECT_NEAR(z.tallennettu, odotettu, 1e-12);
    }
    EXPECT_DOUBLE_EQ((Zoomaus{.tallennettu = 0.7}.pienennetty(alue).tallennettu), 0.6);
    EXPECT_DOUBLE_EQ(z.sovitettu().tallennettu, 0);
    EXPECT_DOUBLE_EQ(z.sovitettu().mittakaava(1108), 1.5);
    // The step starts from the effective zoom, not from the stored 0.
    EXPECT_NEAR(Zoomaus{}.suurennettu(1108).tallennettu, 1.8, 1e-12);
    EXPECT_NEAR(Zoomaus{}.pienennetty(1108).tallennettu, 1.25, 1e-12);
}

TEST(Zoomaus, NipistysJaRulla)
{
    const double alue = 768;
    // Live, only the pinch factor changes, and the page shows within the limits.
    const Zoomaus kesken = Zoomaus{}.nipistäen(0.1);
    EXPECT_DOUBLE_EQ(kesken.tallennettu, 0);
    EXPECT_DOUBLE_EQ(kesken.sivunMittakaava(alue), 0.6);
    EXPECT_DOUBLE_EQ(Zoomaus{}.nipistäen(1.5).sivunMittakaava(alue), 1.5);
    EXPECT_DOUBLE_EQ(Zoomaus{}.nipistäen(9).sivunMittakaava(alue), 5);
    // Its end stores the zoom and drops the factor.
    const Zoomaus loppu = kesken.nipistetty(0.1, alue);
    EXPECT_EQ(loppu, (Zoomaus{.tallennettu = 0.6, .nipistys = 1}));
    EXPECT_NEAR(Zoomaus{}.nipistetty(1.3, 1108).tallennettu, 1.95, 1e-12);
    // A gesture that reports nonsense changes nothing.
    EXPECT_EQ(Zoomaus{.tallennettu = 1.2}.nipistetty(std::nan(""), alue), (Zoomaus{.tallennettu = 1.2}));
    EXPECT_DOUBLE_EQ(Zoomaus{}.nipistäen(-1).sivunMittakaava(alue), 1);

    // One notch of the wheel is one step; half a notch half of one.
    EXPECT_NEAR(Zoomaus{}.rullattu(120, alue).tallennettu, 1.2, 1e-12);
    EXPECT_NEAR(Zoomaus{}.rullattu(-120, alue).tallennettu, 1 / 1.2, 1e-12);
    EXPECT_NEAR(Zoomaus{}.rullattu(60, alue).tallennettu, std::sqrt(1.2), 1e-12);
    EXPECT_EQ(Zoomaus{}.rullattu(0, alue), Zoomaus{});
    EXPECT_DOUBLE_EQ(Zoomaus{}.rullattu(1200, alue).tallennettu, 5);
}

TEST(Zoomaus, TallennettuMuuKuinLukuSovittaa)
{
    EXPECT_DOUBLE_EQ(Zoomaus{.tallennettu = std::nan("")}.sivunMittakaava(1108), 1.5);
    EXPECT_DOUBLE_EQ(Zoomaus{.tallennettu = INFINITY}.sivunMittakaava(768), 1);
}

TEST(Zoomaus, SivukohtaLoytyyUudestaAsettelusta)
{
    Tekstit tahdit(12, "c4 d4 e4 f4");
    const Kappale k = kappale(tahdit);
    const Sivuasettelu leveä(k, 680, Näkymä::melodia, leveysFontilla());
    const Sivuasettelu kapea(k, 340, Näkymä::melodia, leveysFontilla(), {.tahtejaRivilla = 2});
    ASSERT_GT(kapea.rivit.size(), leveä.rivit.size());
    // The middle of bar 6 on the wide page is the middle of bar 6 on the narrow one.
    const Tahtiasettelu kuudes = leveä.tahdit().at(6);
    const QPointF keski(kuudes.x + kuudes.leveys / 2, kuudes.y + kuudes.korkeus / 2);
    const std::optional<Sivukohta> kohta = sivukohta(leveä, keski);
    ASSERT_TRUE(kohta);
    EXPECT_EQ(kohta->tahti, 6);
    EXPECT_NEAR(kohta->x, 0.5, 1e-9);
    const Tahtiasettelu kapeaKuudes = kapea.tahdit().at(6);
    const std::optional<QPointF> piste = sivukohdanPiste(kapea, *kohta);
    ASSERT_TRUE(piste);
    EXPECT_NEAR(piste->x(), kapeaKuudes.x + kapeaKuudes.leveys / 2, 1e-9);
    EXPECT_NEAR(piste->y(), kapeaKuudes.y + kapeaKuudes.korkeus / 2, 1e-9);
    // A point beside the bars belongs to the nearest one; a page without bars has none.
    const std::optional<Sivukohta> ohi = sivukohta(leveä, QPointF(-50, kuudes.y + 1));
    ASSERT_TRUE(ohi);
    EXPECT_EQ(ohi->tahti, leveä.rivit.at(1).tahdit.first().indeksi);
    EXPECT_LT(ohi->x, 0);
    EXPECT_FALSE(sivukohta(Sivuasettelu(), QPointF(10, 10)));
    EXPECT_FALSE(sivukohdanPiste(kapea, Sivukohta{.tahti = 99}));
}

namespace {

// The bar under a point of the page area, and where in it.
std::optional<Sivukohta> kohtaAlueella(Kappalesivu& sivu, QPoint kohta)
{
    const QPoint vieritys(sivu.horizontalScrollBar()->value(), sivu.verticalScrollBar()->value());
    return sivukohta(sivu.nuottisivu().asettelu(), sivu.nuotteihin(QPointF(kohta + vieritys)));
}

} // namespace

TEST(ZoomausOhjain, RullaJaNipistysPitavatKohdanOsoittimenAlla)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    ikkuna->dokumentti().asetaKappale(kappale(Tekstit(40, "c4 d4 e4 f4")));
    ikkuna->resize(1000, 700);
    ikkuna->show();
    Kappalesivu& sivu = *ikkuna->sivu();
    QCoreApplication::sendPostedEvents();
    sivu.verticalScrollBar()->setValue(300);
    const QPoint kohta(400, 300);
    const std::optional<Sivukohta> ennen = kohtaAlueella(sivu, kohta);
    ASSERT_TRUE(ennen);
    const double f = Zoomaus::sovitus(sivu.alueenLeveys()); // the fit, the base of every step

    QWheelEvent rulla(kohta, sivu.viewport()->mapToGlobal(kohta), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(sivu.viewport(), &rulla);
    EXPECT_NEAR(sivu.zoomaus().tallennettu, std::min(Zoomaus::suurin, 1.44 * f), 1e-9);
    EXPECT_NEAR(sivu.nuottisivu().mittakaava, std::min(Zoomaus::suurin, 1.44 * f), 1e-9);
    const std::optional<Sivukohta> jälkeen = kohtaAlueella(sivu, kohta);
    ASSERT_TRUE(jälkeen);
    EXPECT_EQ(jälkeen->tahti, ennen->tahti);
    // Within a pixel or two of the height it was at. Zoomed in, the page holds
    // fewer bars per line, so the bar itself moves sideways.
    EXPECT_NEAR(jälkeen->y, ennen->y, 0.05);
    EXPECT_LT(sivu.nuottisivu().asettelu().rivit.first().tahdit.size(), 4);

    // A touchpad pinch scales live and stores the zoom when it ends.
    const auto ele = [&](Qt::NativeGestureType tyyppi, double arvo) {
        QNativeGestureEvent e(tyyppi, QPointingDevice::primaryPointingDevice(), 2, kohta, kohta,
                              sivu.viewport()->mapToGlobal(kohta), arvo, QPointF());
        QCoreApplication::sendEvent(sivu.viewport(), &e);
    };
    ele(Qt::BeginNativeGesture, 0);
    ele(Qt::ZoomNativeGesture, -0.25);
    EXPECT_NEAR(sivu.zoomaus().tallennettu, std::min(Zoomaus::suurin, 1.44 * f), 1e-9);
    EXPECT_NEAR(sivu.nuottisivu().mittakaava, 1.08 * f, 1e-9);
    ele(Qt::EndNativeGesture, 0);
    EXPECT_NEAR(sivu.zoomaus().tallennettu, 1.08 * f, 1e-9);
    EXPECT_DOUBLE_EQ(sivu.zoomaus().nipistys, 1);
    EXPECT_EQ(kohtaAlueella(sivu, kohta)->tahti, ennen->tahti);

    // The commands, by their shortcuts' actions.
    QAction* sovita = ikkuna->findChild<QAction*>(QStringLiteral("editori.sovita"));
    ASSERT_NE(sovita, nullptr);
    EXPECT_TRUE(sovita->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_0)));
    sovita->trigger();
    EXPECT_EQ(sivu.zoomaus(), Zoomaus{});
    ikkuna->findChild<QAction*>(QStringLiteral("editori.suurenna"))->trigger();
    EXPECT_NEAR(sivu.zoomaus().tallennettu, 1.2 * f, 1e-9);
    // Without Ctrl the wheel scrolls.
    QWheelEvent vieritys(kohta, sivu.viewport()->mapToGlobal(kohta), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(sivu.viewport(), &vieritys);
    EXPECT_NEAR(sivu.zoomaus().tallennettu, 1.2 * f, 1e-9);
}

TEST(ZoomausOhjain, SuurennusAntaaVahemmanTahtejaJaTavuviivatPysyvat)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    // Words split under eighths, in a window as wide as a maximised one on a 1600-point screen.
    ikkuna->dokumentti().asetaKappale(
        kappale(Tekstit(12, "c8:kel- d8:lo- e8:ja f8:kel- g8:lo- a8:ja g8:soi- e8:vat")));
    ikkuna->resize(1600, 1000);
    ikkuna->show();
    QCoreApplication::sendPostedEvents();
    Kappalesivu& sivu = *ikkuna->sivu();
    ASSERT_GE(sivu.alueenLeveys(), 1448); // fits the width at 2
    const auto tahtejaRivilla = [&] { return int(sivu.nuottisivu().asettelu().rivit.first().tahdit.size()); };
    // Every split word shows its hyphen, drawn where no letter is.
    const auto viivatNäkyvät = [&] {
        const Sivuasettelu& asettelu = sivu.nuottisivu().asettelu();
        const Leveys viiva = leveysFontilla().koolla(asettelu.tavuKoko);
        for (const Tahtiasettelu& t : asettelu.tahdit())
            for (int i = 0; i < t.paikat.size(); ++i)
                if (t.paikat.at(i).tapahtuma.tavuJatkuu() && !Tavuviiva::x(t, i, viiva))
                    return false;
        return true;
    };
    // Every syllable reads whole, at the page's size.
    const auto sanatKokonaisina = [&] {
        const Sivuasettelu& asettelu = sivu.nuottisivu().asettelu();
        for (const Tahtiasettelu& t : asettelu.tahdit())
            for (const Tahtiasettelu::Paikka& p : t.paikat)
                if (p.tavuKoko != asettelu.tavuKoko || p.tavurivit != QStringList{*p.tapahtuma.tavu()})
                    return false;
        return true;
    };
    // The eighths' syllables and hyphens need more room than four bars a
    // line leave them: the lines take three.
    EXPECT_EQ(tahtejaRivilla(), 3);
    EXPECT_TRUE(viivatNäkyvät());
    EXPECT_TRUE(sanatKokonaisina());
    QAction* suurenna = ikkuna->findChild<QAction*>(QStringLiteral("editori.suurenna"));
    ASSERT_NE(suurenna, nullptr);
    QList<int> määrät{tahtejaRivilla()};
    for (int askel = 0; askel < 20; ++askel) {
        const Zoomaus ennen = sivu.zoomaus();
        suurenna->trigger();
        QCoreApplication::sendPostedEvents();
        if (sivu.zoomaus() == ennen)
            break; // at the limit
        SCOPED_TRACE(sivu.zoomaus().tallennettu);
        EXPECT_TRUE(viivatNäkyvät());
        EXPECT_TRUE(sanatKokonaisina());
        määrät.append(tahtejaRivilla());
    }
    // From 3 bars a line at least two steps each give fewer bars.
    int vähemmän = 0;
    for (qsizetype i = 1; i < määrät.size(); ++i)
        vähemmän += määrät.at(i) < määrät.at(i - 1) ? 1 : 0;
    EXPECT_GE(vähemmän, 2) << määrät.size();
    EXPECT_LE(määrät.last(), 2);
}
