// An edit that would take a song past what a song file may hold is refused
// where every edit is written to the document: the song, its history and
// its changed-mark stay as they were, the window says why in an alert, and
// the song can still be saved.

#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"
#include "odotus.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

Kappale tyhjätTahdit(qsizetype määrä)
{
    Kappale k;
    k.nimi = QStringLiteral("Pitkä harjoitus");
    k.tahdit = QList<Tahti>(määrä, Tahti{});
    return k;
}

} // namespace

TEST(Muokkausrajat, DokumenttiTorjuuMuokkauksenJokaVeisiRajanYli)
{
    TyhjatAsetukset asetukset;
    Dokumentti d(SarvuDokumentti{Sarvutiedosto(tyhjätTahdit(Lukurajat::tahteja))});
    QSignalSpy hylätyt(&d, &Dokumentti::muokkausHylattiin);
    QSignalSpy muuttui(&d, &Dokumentti::kappaleMuuttui);
    const Kappale ennen = d.kappale();

    const struct {
        const char* nimi;
        std::function<bool(const Kappale&)> kirjoita;
    } tavat[] = {
        {"one step", [&](const Kappale& k) { return d.asetaKappale(k); }},
        {"a step of typing", [&](const Kappale& k) { return d.asetaKappaleYhdistäen(k, 7); }},
    };
    for (const auto& tapa : tavat) {
        SCOPED_TRACE(tapa.nimi);
        hylätyt.clear();
        EXPECT_FALSE(tapa.kirjoita(tyhjätTahdit(Lukurajat::tahteja + 1)));
        EXPECT_EQ(d.kappale(), ennen);
        EXPECT_EQ(d.historia().count(), 0);
        EXPECT_FALSE(d.onMuokattu());
        EXPECT_EQ(muuttui.count(), 0);
        ASSERT_EQ(hylätyt.count(), 1);
        EXPECT_TRUE(hylätyt.at(0).at(0).toString().startsWith(QStringLiteral("Muutosta ei tehty")));
        EXPECT_EQ(hylätyt.at(0).at(1).toString(), Kappaleenkoko::rajaohje());
    }

    // An edit within the limits is written as ever.
    Kappale nimetty = ennen;
    nimetty.nimi = QStringLiteral("Uusi nimi");
    EXPECT_TRUE(d.asetaKappale(nimetty));
    EXPECT_EQ(d.kappale().nimi, QStringLiteral("Uusi nimi"));
    EXPECT_EQ(d.historia().count(), 1);
    EXPECT_EQ(muuttui.count(), 1);
}

// The window's own Add Bar on a song at the limit of bars: refused with the
// alert, once the command has run, and the song saves.
TEST(Muokkausrajat, IkkunaKertooHylatystaMuokkauksesta)
{
    TyhjatAsetukset asetukset;
    Vastaukset dialogit;
    QTemporaryDir kansio;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_TRUE(ikkuna);
    Dokumentti& d = ikkuna->dokumentti();
    ASSERT_TRUE(d.asetaKappale(tyhjätTahdit(Lukurajat::tahteja)));
    const int askelia = d.historia().count();

    auto* lisää = ikkuna->findChild<QAction*>(QStringLiteral("editori.lisaaTahti"));
    ASSERT_TRUE(lisää);
    lisää->trigger();
    lisää->trigger();
    EXPECT_TRUE(dialogit->ilmoitukset.isEmpty()) << "told after the command, not inside it";
    ASSERT_TRUE(Odotus::kunnes([&] { return !dialogit->ilmoitukset.isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogit->ilmoitukset.size(), 1) << "two refusals in a row give one alert";
    EXPECT_EQ(dialogit->ilmoitukset[0].viesti,
              QStringLiteral("Muutosta ei tehty, koska kappaleessa olisi sen jälkeen %1 tahtia ja 0 säveltä ja taukoa.")
                  .arg(QLocale().toString(Lukurajat::tahteja + 1)));
    EXPECT_EQ(dialogit->ilmoitukset[0].ohje, Kappaleenkoko::rajaohje());
    EXPECT_EQ(d.kappale().tahdit.size(), Lukurajat::tahteja);
    EXPECT_EQ(d.historia().count(), askelia);

    // A later refusal is told again.
    lisää->trigger();
    ASSERT_TRUE(Odotus::kunnes([&] { return dialogit->ilmoitukset.size() == 2; }));

    const QString polku = kansio.filePath(QStringLiteral("pitka.sarvut.json"));
    ASSERT_NO_THROW(d.tallennaNimellä(polku));
    EXPECT_EQ(Sarvutiedosto::lue([&] {
                  QFile f(polku);
                  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
              }()).kappale.tahdit.size(),
              Lukurajat::tahteja);
}
