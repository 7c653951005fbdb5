// The single-track print choice in the song window, used as a teacher does:
// a track chosen in the Share menu, moved with Tracks ▸ Move Up, deleted
// and brought back with Ctrl+Z, printed each time with Ctrl+P.

#include "Tessivo/editori/raitavalikko.h"
#include "Tessivo/jakaminen/jakovalikko.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"
#include "piirtotesti.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A song of three tracks with notes: the melody, "Basso" and "Rummut".
Kappale kolmiraitainen()
{
    Kappale k;
    k.nimi = QStringLiteral("Kevätlaulu");
    k.tahdit = {Tahti{}, Tahti{}};
    Sävel c;
    c.sävelnimi = Sävelnimi::c;
    for (Tahti& t : k.tahdit)
        t.tapahtumat = {c, c, c, c};
    for (const char* nimi : {"Basso", "Rummut"}) {
        const int raita = *k.lisääRaita(QString::fromUtf8(nimi));
        for (Tahti& t : k.tahdit)
            t.asetaTapahtumat({c, c, c, c}, raita);
    }
    return k;
}

} // namespace

TEST(TulostusIkkunassa, RaitavalintaSeuraaRaitaaSiirrossaJaKumoamisessa)
{
    TyhjatAsetukset asetukset;
    Vastaukset vastaukset;
    QTemporaryDir kansio;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_TRUE(ikkuna->dokumentti().asetaKappale(kolmiraitainen()));
    ikkuna->show();
    ikkuna->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));

    int tulosteita = 0;
    // Ctrl+P in the window; the track names the printout shows.
    const auto tulosta = [&] {
        const QString polku = kansio.filePath(QStringLiteral("%1.pdf").arg(++tulosteita));
        vastaukset->tulostustiedosto = polku;
        QTest::keyClick(ikkuna, Qt::Key_P, Qt::ControlModifier);
        QFile f(polku);
        const QString teksti = f.open(QIODevice::ReadOnly) ? piirtotesti::pdfSivujenTekstit(f.readAll()).join(u'\n')
                                                          : QString();
        QStringList nimet;
        for (const QString& nimi : {QStringLiteral("Basso"), QStringLiteral("Rummut")})
            if (teksti.contains(nimi))
                nimet.append(nimi);
        return nimet;
    };
    // An item of a track's submenu in Tracks, as the opened menu shows it.
    const auto raitakomento = [&](int raita, const QString& nimi) {
        auto* raidat = ikkuna->findChild<Raitavalikko*>(QStringLiteral("editori.raidat"));
        Q_EMIT raidat->aboutToShow();
        for (QAction* a : raidat->actions())
            if (a->objectName() == QStringLiteral("raita-valikko-%1").arg(raita))
                return a->menu()->findChild<QAction*>(nimi);
        return static_cast<QAction*>(nullptr);
    };

    auto* jako = ikkuna->findChild<Jakovalikko*>(QStringLiteral("jako"));
    ASSERT_NE(jako, nullptr);
    Q_EMIT jako->aboutToShow();
    jako->findChild<QAction*>(QStringLiteral("jako.raidat.2"))->trigger(); // "Rummut"
    ASSERT_EQ(tulosta(), QStringList{QStringLiteral("Rummut")});

    // Choose, move, print.
    QAction* ylös = raitakomento(2, QStringLiteral("raita-ylos"));
    ASSERT_NE(ylös, nullptr);
    ylös->trigger();
    ASSERT_EQ(ikkuna->dokumentti().kappale().raidanNimi(1), QStringLiteral("Rummut"));
    EXPECT_EQ(tulosta(), QStringList{QStringLiteral("Rummut")});

    // Choose, delete, undo, print.
    vastaukset->vastaukset.enqueue(true); // "Poista raita"
    raitakomento(1, QStringLiteral("raita-poista"))->trigger();
    // The question comes once the event loop turns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ikkuna->dokumentti().kappale().raitoja() == 2; }, 60000));
    EXPECT_EQ(vastaukset->kysymykset.size(), 1);
    EXPECT_EQ(tulosta(), QStringList{QStringLiteral("Basso")}) << "gone: all tracks, the one left";
    QTest::keyClick(ikkuna, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(ikkuna->dokumentti().kappale().raitoja(), 3);
    EXPECT_EQ(tulosta(), QStringList{QStringLiteral("Rummut")});
    EXPECT_EQ(vastaukset->tulostusdialogeja, tulosteita);
}
