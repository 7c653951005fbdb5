// An edit that would take a song past what a song file may hold is refused
// where every edit is written to the document: the song, its history and
// its changed-mark stay as they were, the window says why in an alert, and
// the song can still be saved.

#include "SarvuYdin/malli/kappaleenkoko.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/tiedostonkoko.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/avaus.h"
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

// The case in small: a song whose file on one line is three bytes
// short of the limit (its lyrics text kept beside it makes it so large), and
// Transpose, which writes an accidental on each of its notes. The edit is
// refused with the same single alert, and the song still saves and opens.
TEST(Muokkausrajat, IkkunaTorjuuMuokkauksenJostaTulisiLiianSuuriTiedosto)
{
    TyhjatAsetukset asetukset;
    Vastaukset dialogit;
    QTemporaryDir kansio;
    Kappale k;
    k.nimi = QStringLiteral("Melkein liian suuri");
    k.tahdit = QList<Tahti>(2, Tahti{QList<Tapahtuma>(4, Sävel{}), {}});
    QString sanateksti(1, u'x');
    sanateksti += QString(int(Sarvutiedosto::enintäänTavuja - 3 - *Tiedostonkoko::tarkka(k, sanateksti)), u'x');
    ASSERT_EQ(*Tiedostonkoko::tarkka(k, sanateksti), Sarvutiedosto::enintäänTavuja - 3);
    const QString polku = kansio.filePath(QStringLiteral("suuri.sarvut.json"));
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(Sarvutiedosto(k, sanateksti).kirjoita()), Sarvutiedosto::enintäänTavuja - 3);
    }
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = avaaJaOdota(app, polku);
    ASSERT_TRUE(ikkuna);
    Dokumentti& d = ikkuna->dokumentti();
    const Kappale ennen = d.kappale();

    auto* ylös = ikkuna->findChild<QAction*>(QStringLiteral("transponoi.ylos"));
    ASSERT_TRUE(ylös);
    ylös->trigger();
    ASSERT_TRUE(Odotus::kunnes([&] { return !dialogit->ilmoitukset.isEmpty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogit->ilmoitukset.size(), 1);
    EXPECT_TRUE(dialogit->ilmoitukset[0].viesti.startsWith(
        QStringLiteral("Muutosta ei tehty, koska kappaleesta tulisi sen jälkeen liian suuri tiedosto")))
        << dialogit->ilmoitukset[0].viesti.toStdString();
    EXPECT_EQ(dialogit->ilmoitukset[0].ohje, Sarvutiedosto::kokoraja());
    EXPECT_EQ(d.kappale(), ennen);
    EXPECT_FALSE(d.onMuokattu());

    // A small edit still fits, and the song saves and opens again.
    Kappale nimetty = ennen;
    nimetty.nimi += QStringLiteral("!!");
    ASSERT_TRUE(d.asetaKappale(nimetty));
    const QString toinen = kansio.filePath(QStringLiteral("toinen.sarvut.json"));
    ASSERT_NO_THROW(d.tallennaNimellä(toinen));
    QFile tallennettu(toinen);
    ASSERT_TRUE(tallennettu.open(QIODevice::ReadOnly));
    EXPECT_EQ(Sarvutiedosto::lue(tallennettu.readAll()).kappale, nimetty);
}
