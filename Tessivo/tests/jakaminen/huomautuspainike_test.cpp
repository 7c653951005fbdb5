/*
 * Checks how a song's uncertainties reach the user as remarks. The first test turns songs directly
 * into rows of bar name and message. The second ties a tool bar button to a document and takes
 * both through one cycle: no remarks, three remarks, list opened and closed, acknowledged, undone.
 * Its steps build on each other, so their order matters.
 */
#include "Tessivo/jakaminen/huomautuspainike.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/sarvudokumentti.h"
#include "piirtotesti.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace piirtotesti;

namespace {

// Three full bars of 4/4, with a pick-up of one quarter first when asked.
Kappale kolmeTahtia(bool kohotahdilla)
{
    QList<Tahti> tahdit;
    if (kohotahdilla)
        tahdit.append(tahti({nuotti(Sävelnimi::g)}));
    for (int i = 0; i < 3; ++i)
        tahdit.append(tahti({nuotti(Sävelnimi::c), nuotti(Sävelnimi::d), nuotti(Sävelnimi::e), nuotti(Sävelnimi::f)}));
    Kappale k = kappale(tahdit);
    // Must agree with the bars above: 1 for the single quarter put first, 0 when the song starts
    // with a full bar.
    k.kohotahti = kohotahdilla ? 1 : 0;
    return k;
}

Epävarmuus huomautus(std::optional<int> tahti, const QString& viesti)
{
    return Epävarmuus{tahti, viesti, Epävarmuus::Lähde::ai};
}

TEST(Huomautukset, TahtienNimetKohotahdinKanssaJaIlman)
{
    Kappale kohotahti = kolmeTahtia(true);
    Kappale tavallinen = kolmeTahtia(false);
    // Stored bar numbers start from 1 and count the pick-up, so with a pick-up 2 is named "Tahti
    // 1". A missing number and 40, past the last bar, both give an empty name. The repeated remark
    // keeps its own row.
    const QList<Epävarmuus> huomautukset{huomautus(1, QStringLiteral("a")), huomautus(2, QStringLiteral("b")),
                                         huomautus(std::nullopt, QStringLiteral("c")),
                                         huomautus(40, QStringLiteral("d")), huomautus(2, QStringLiteral("b"))};
    kohotahti.epävarmuudet = huomautukset;
    tavallinen.epävarmuudet = huomautukset;
    using Rivit = QList<std::pair<QString, QString>>;
    EXPECT_EQ(Huomautuslista::rivit(kohotahti),
              (Rivit{{QStringLiteral("Kohotahti"), QStringLiteral("a")}, {QStringLiteral("Tahti 1"), QStringLiteral("b")},
                     {QString(), QStringLiteral("c")}, {QString(), QStringLiteral("d")},
                     {QStringLiteral("Tahti 1"), QStringLiteral("b")}}));
    EXPECT_EQ(Huomautuslista::rivit(tavallinen).value(1), std::make_pair(QStringLiteral("Tahti 2"), QStringLiteral("b")));
    EXPECT_EQ(Huomautuslista::rivit(tavallinen).value(0), std::make_pair(QStringLiteral("Tahti 1"), QStringLiteral("a")));
}

TEST(Huomautukset, PainikeNakyyVainHuomautuksilleJaKuittausPerutaan)
{
    Kappale k = kolmeTahtia(false);
    Dokumentti dokumentti{SarvuDokumentti{Sarvutiedosto(k)}};
    QToolBar rivi;
    HuomautusPainike* painike = HuomautusPainike::lisää(rivi, dokumentti);
    // Qt shows and hides a tool bar's widget through its action, so visibility is read from there.
    QAction* paikka = rivi.actions().constLast();
    EXPECT_FALSE(paikka->isVisible());

    k.epävarmuudet = {huomautus(1, QStringLiteral("<b>ei muotoilua</b>")), huomautus(std::nullopt, QStringLiteral("x")),
                      huomautus(2, QStringLiteral("y"))};
    dokumentti.asetaKappale(k);
    EXPECT_TRUE(paikka->isVisible());
    EXPECT_EQ(painike->text(), QStringLiteral("3"));
    EXPECT_EQ(painike->toolTip(), QStringLiteral("Huomautukset (3)"));
    EXPECT_EQ(painike->accessibleName(), QStringLiteral("Huomautukset (3)"));

    painike->click();
    ASSERT_TRUE(painike->onAuki());
    const QList<QLabel*> viestit = painike->lista()->findChildren<QLabel*>(QStringLiteral("huomautukset.viesti"));
    ASSERT_EQ(viestit.size(), 3);
    EXPECT_EQ(viestit.first()->textFormat(), Qt::PlainText);
    // Two bar labels for three messages: the remark without a bar gets none.
    EXPECT_EQ(painike->lista()->findChildren<QLabel*>(QStringLiteral("huomautukset.tahti")).size(), 2);
    painike->click();
    EXPECT_FALSE(painike->onAuki());

    painike->avaa();
    painike->lista()->findChild<QPushButton*>(QStringLiteral("huomautukset.kuittaa"))->click();
    EXPECT_FALSE(painike->onAuki());
    EXPECT_TRUE(dokumentti.kappale().epävarmuudet.isEmpty());
    EXPECT_FALSE(paikka->isVisible());

    // Acknowledging is an undo step of its own: one undo brings back the three remarks, not the
    // empty song before them.
    dokumentti.historia().undo();
    EXPECT_EQ(dokumentti.kappale().epävarmuudet.size(), 3);
    EXPECT_TRUE(paikka->isVisible());
}

} // namespace
