// F1 in each window opens the guide at the page about that window, and the
// first-use hint links to the guide.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/aanisoinnut/aaniarkki.h"
#include "Tessivo/asetukset/apuikkunat.h"
#include "Tessivo/editori/ensikayttovihje.h"
#include "Tessivo/esitys/esitysnakyma.h"
#include "Tessivo/jakaminen/nuottikuvaarkki.h"
#include "Tessivo/jakaminen/sointulappuarkki.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/ohje/ohjeavain.h"
#include "Tessivo/ohje/ohjekansio.h"
#include "Tessivo/ohje/ohjeselain.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"

#include <QApplication>
#include <QFile>
#include <QShortcut>
#include <gtest/gtest.h>

namespace {

// The page the help window shows now, or "" when it is not open.
QString näkyväSivu()
{
    for (QWidget* ikkuna : QApplication::topLevelWidgets())
        if (auto* selain = ikkuna->findChild<Ohjeselain*>(); selain && ikkuna->isVisible())
            return selain->source().path();
    return {};
}

void suljeOhje()
{
    for (QWidget* ikkuna : QApplication::topLevelWidgets())
        if (ikkuna->findChild<Ohjeselain*>())
            ikkuna->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Presses the window's help key as its shortcut would; the key must be the
// desktop's help key.
void painaOhjeavainta(QWidget& ikkuna)
{
    auto* avain = ikkuna.findChild<QShortcut*>(u"ohje.avain"_qs);
    ASSERT_NE(avain, nullptr) << ikkuna.objectName().toStdString();
    EXPECT_EQ(avain->keys(), Sovelluspikanäppäimet::ohje());
    EXPECT_EQ(avain->context(), Qt::WindowShortcut);
    Q_EMIT avain->activated();
}

} // namespace

TEST(Ohjeavain, SivuOnOhjeenSivuTaiAloitussivu)
{
    const QString juuri = Ohjekansio::juuri();
    struct Tapaus {
        QString sivu;
        QString polku;
    };
    for (const Tapaus& t : {Tapaus{u"esitys.html"_qs, u"/Ohje/en/esitys.html"_qs}, Tapaus{u""_qs, u"/Ohje/en/index.html"_qs},
                            Tapaus{u"eiole.html"_qs, u"/Ohje/en/index.html"_qs},
                            Tapaus{u"../fi/esitys.html"_qs, u"/Ohje/en/index.html"_qs}}) {
        SCOPED_TRACE(t.sivu.toStdString());
        const std::optional<QUrl> osoite = Ohjekansio::sivunOsoite({}, u"en"_qs, juuri, t.sivu);
        ASSERT_TRUE(osoite);
        EXPECT_EQ(osoite->path(), t.polku);
    }
    // Every window's page exists in both languages.
    for (const QString& sivu : {Ohjeavain::editori, Ohjeavain::aloitus, Ohjeavain::soinnut, Ohjeavain::esitys,
                                Ohjeavain::sointulappu, Ohjeavain::nuottikuva, Ohjeavain::äänestä, Ohjeavain::asetukset,
                                Ohjeavain::pikanäppäimet})
        for (const char* kieli : {"fi", "en"})
            EXPECT_TRUE(QFile::exists(juuri + u'/' + QLatin1String(kieli) + u'/' + sivu)) << kieli << ' ' << sivu.toStdString();
}

TEST(Ohjeavain, JokainenIkkunaAvaaOmanSivunsa)
{
    TessivoApp app;
    DokumenttiIkkuna* editori = app.uusiKappale();
    ASSERT_NE(editori, nullptr);

    // The song window: its Help menu's command, which holds F1.
    QAction* ohje = editori->findChild<QAction*>(u"valikko.ohje"_qs);
    ASSERT_NE(ohje, nullptr);
    EXPECT_EQ(ohje->shortcuts(), Sovelluspikanäppäimet::ohje());
    ohje->trigger();
    EXPECT_EQ(näkyväSivu(), u"/Ohje/fi/editori.html"_qs);
    // An open guide moves to the page of the window asking.
    painaOhjeavainta(*Apuikkunat::avaaAsetukset(app));
    EXPECT_EQ(näkyväSivu(), u"/Ohje/fi/asetukset.html"_qs);
    suljeOhje();

    painaOhjeavainta(*Apuikkunat::avaaPikanäppäimet());
    EXPECT_EQ(näkyväSivu(), u"/Ohje/fi/nappaimet.html"_qs);
    suljeOhje();

    const auto arkki = [&](QDialog* ikkuna, const QString& sivu) {
        painaOhjeavainta(*ikkuna);
        EXPECT_EQ(näkyväSivu(), u"/Ohje/fi/"_qs + sivu);
        suljeOhje();
        delete ikkuna;
    };
    arkki(new SointulappuArkki(u"C"_qs, [](const Kappale&) {}, editori), Ohjeavain::sointulappu);
    arkki(new NuottikuvaArkki([](const Kappale&, Siivous) {}, editori), Ohjeavain::nuottikuva);
    arkki(new AaniArkki([](const Kappale&) {}, editori), Ohjeavain::äänestä);

    QAction* esitys = editori->findChild<QAction*>(u"esitys.avaa"_qs);
    ASSERT_NE(esitys, nullptr);
    esitys->trigger();
    EsitysNakyma* näkymä = nullptr;
    for (QWidget* ikkuna : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<EsitysNakyma*>(ikkuna); e && e->isVisible())
            näkymä = e;
    ASSERT_NE(näkymä, nullptr);
    painaOhjeavainta(*näkymä);
    EXPECT_EQ(näkyväSivu(), u"/Ohje/fi/esitys.html"_qs);
    suljeOhje();
    näkymä->close();
    editori->suljeKysymättä();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The hint of an empty chord sheet leads to getting started, the hint about
// a chord place to the chords.
TEST(Ohjeavain, EnsikayttovihjeLinkittaaOhjeeseen)
{
    TessivoApp app;
    DokumenttiIkkuna* editori = app.uusiKappale();
    auto* vihje = editori->findChild<Ensikayttovihje*>(u"editori.vihje"_qs);
    ASSERT_NE(vihje, nullptr);
    EXPECT_TRUE(vihje->text().contains(u"href=\"aloitus.html\""_qs));
    Q_EMIT vihje->linkActivated(u"aloitus.html"_qs);
    EXPECT_EQ(näkyväSivu(), u"/Ohje/fi/aloitus.html"_qs);
    suljeOhje();
    editori->suljeKysymättä();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
