// The recovery copy of a changed song: written a moment after the change,
// privately and whole; removed when the song is saved, its changes undone or
// its document closed; left for the next start only by a run that ended
// without closing it.

#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/palautusajastin.h"
#include "Tessivo/perusta/palautuskopiot.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "Tessivo/perusta/taustapoolit.h"
#include "kieli.h"
#include "odotus.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <memory>

namespace {

// A copy a moment after each change: the tests wait for the copy itself.
constexpr Palautusajastin::Ajat heti{.viive = std::chrono::milliseconds(0), .väli = std::chrono::milliseconds(0)};

struct Muutettava {
    std::unique_ptr<Dokumentti> dokumentti;
    Palautusajastin* ajastin;
    QSignalSpy kirjoitettu;

    Muutettava(const QString& polku, Palautuskopiot& kopiot)
        : dokumentti(Dokumentti::avaa(polku)), ajastin(new Palautusajastin(*dokumentti, kopiot, heti)),
          kirjoitettu(ajastin, &Palautusajastin::kopioKirjoitettu)
    {
    }
    void muuta(const QString& nimi)
    {
        Kappale k = dokumentti->kappale();
        k.nimi = nimi;
        dokumentti->asetaKappale(k);
    }
    bool odotaKopiota(int määrä) { return Odotus::kunnes([&] { return kirjoitettu.count() >= määrä; }); }
};

// Whether anyone but the user may read, write or enter it.
bool avoinMuille(const QString& polku)
{
    const QFile::Permissions muut = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther;
    return (QFileInfo(polku).permissions() & muut) != 0;
}

} // namespace

TEST(Palautuskopiot, MuutoksenJalkeenKirjoitetaanYksityinenKokonainenKopio)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir juuri;
    const QString polku = kopio(juuri, "iltalaulu");
    const QString kansio = juuri.filePath(QStringLiteral("tila/tessivo/palautus"));
    Palautuskopiot kopiot(kansio);
    ASSERT_TRUE(kopiot.onKäytössä());
    Muutettava m(polku, kopiot);
    EXPECT_FALSE(QFileInfo::exists(m.ajastin->tiedosto())) << "no copy of a song without changes";

    m.muuta(QStringLiteral("Ilta muutettuna"));
    ASSERT_TRUE(m.odotaKopiota(1));
    const QString tiedosto = m.ajastin->tiedosto();
    for (const QString& oma : {kansio, QFileInfo(tiedosto).absolutePath(), tiedosto}) {
        SCOPED_TRACE(oma.toStdString());
        EXPECT_FALSE(avoinMuille(oma));
    }
    QFile f(tiedosto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::optional<Palautuskopio> luettu = Palautuskopio::koodatusta(f.readAll());
    ASSERT_TRUE(luettu);
    EXPECT_EQ(luettu->nimi, QStringLiteral("Ilta muutettuna"));
    EXPECT_EQ(luettu->polku, QFileInfo(polku).absoluteFilePath());
    EXPECT_EQ(luettu->levyllä, m.dokumentti->levytila());
    EXPECT_EQ(Sarvutiedosto::lue(luettu->kappaletiedosto).kappale, m.dokumentti->kappale());
}

TEST(Palautuskopiot, KopioViiveenJalkeenJaEnintaanKerranValissa)
{
    using namespace std::chrono_literals;
    TyhjatAsetukset asetukset;
    QTemporaryDir juuri;
    const QString polku = kopio(juuri, "iltalaulu");
    Palautuskopiot kopiot(juuri.filePath(QStringLiteral("palautus")));

    SCOPED_TRACE("the first copy waits for the delay after the change");
    {
        std::unique_ptr<Dokumentti> d(Dokumentti::avaa(polku));
        auto* ajastin = new Palautusajastin(*d, kopiot, {.viive = 1h, .väli = 0ms});
        EXPECT_EQ(ajastin->seuraavaanKopioon(), std::nullopt);
        Kappale k = d->kappale();
        k.nimi = QStringLiteral("Viiveellä");
        d->asetaKappale(k);
        ASSERT_TRUE(ajastin->seuraavaanKopioon());
        EXPECT_GT(*ajastin->seuraavaanKopioon(), 59min);
    }
    SCOPED_TRACE("while the editing goes on, the next copy waits for the interval after the one before");
    {
        std::unique_ptr<Dokumentti> d(Dokumentti::avaa(polku));
        auto* ajastin = new Palautusajastin(*d, kopiot, {.viive = 0ms, .väli = 1h});
        QSignalSpy kirjoitettu(ajastin, &Palautusajastin::kopioKirjoitettu);
        const auto muuta = [&](const QString& nimi) {
            Kappale k = d->kappale();
            k.nimi = nimi;
            d->asetaKappale(k);
        };
        muuta(QStringLiteral("Ensimmäinen muutos"));
        ASSERT_TRUE(Odotus::kunnes([&] { return kirjoitettu.count() > 0; }));
        muuta(QStringLiteral("Toinen muutos"));
        ASSERT_TRUE(ajastin->seuraavaanKopioon());
        EXPECT_GT(*ajastin->seuraavaanKopioon(), 59min);
    }
}

TEST(Palautuskopiot, TallennusKumoaminenJaSulkeminenPoistavatKopion)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir juuri;
    const QString polku = kopio(juuri, "iltalaulu");
    Palautuskopiot kopiot(juuri.filePath(QStringLiteral("palautus")));
    const struct {
        const char* nimi;
        std::function<void(Muutettava&)> lopeta;
    } tapaukset[] = {
        {"saved", [](Muutettava& m) { m.dokumentti->tallenna(); }},
        {"changes undone", [](Muutettava& m) { m.dokumentti->historia().undo(); }},
        {"document closed", [](Muutettava& m) { m.dokumentti.reset(); }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        Muutettava m(polku, kopiot);
        const QString tiedosto = m.ajastin->tiedosto();
        m.muuta(QString::fromUtf8(t.nimi));
        ASSERT_TRUE(m.odotaKopiota(1));
        ASSERT_TRUE(QFileInfo::exists(tiedosto));
        t.lopeta(m);
        EXPECT_FALSE(QFileInfo::exists(tiedosto));
        // No copy written late comes back after its removal.
        if (m.dokumentti) {
            QCoreApplication::processEvents();
            odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
            QCoreApplication::processEvents();
            EXPECT_FALSE(QFileInfo::exists(tiedosto));
        }
    }
}

TEST(Palautuskopiot, VainPaattyneenAjonKopiotJaavat)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir juuri;
    const QString kansio = juuri.filePath(QStringLiteral("palautus"));
    Palautuskopiot tämä(kansio);
    auto toinen = std::make_unique<Palautuskopiot>(kansio);
    // The other run has a changed song (it ends without closing it, as a killed one does).
    Palautuskopio kopio{.kappaletiedosto = Sarvutiedosto(Kappale{.nimi = QStringLiteral("Toisen ajon laulu")}).kirjoita(),
                        .nimi = QStringLiteral("Toisen ajon laulu"),
                        .aika = QDateTime::currentDateTimeUtc()};
    ASSERT_TRUE(toinen->kirjoita(toinen->uusiTunnus(), kopio.koodattu()));
    SCOPED_TRACE("a live run's copies are its own");
    EXPECT_TRUE(tämä.jääneet().isEmpty());

    SCOPED_TRACE("once the run has ended, they are left to this one");
    toinen.reset();
    QList<Palautuskopiot::Jäänyt> jääneet = tämä.jääneet();
    ASSERT_EQ(jääneet.size(), 1);
    EXPECT_EQ(jääneet.front().kopio.nimi, QStringLiteral("Toisen ajon laulu"));
    // Held by this run meanwhile: a third start is not offered them.
    Palautuskopiot kolmas(kansio);
    EXPECT_TRUE(kolmas.jääneet().isEmpty());

    SCOPED_TRACE("taken over, the copy is this run's; the empty folder goes");
    const std::optional<QString> tunnus = tämä.otaHaltuun(jääneet.front());
    ASSERT_TRUE(tunnus);
    EXPECT_TRUE(QFileInfo::exists(tämä.polku(*tunnus)));
    tämä.siivoa();
    EXPECT_EQ(QDir(kansio).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2) << "this run's and the third's";
    EXPECT_TRUE(kolmas.jääneet().isEmpty());
}

// A copy that cannot be made is told in the window once, not at every try:
// a song whose file cannot be written (a tempo that is no number), and a
// folder that vanished. Once a copy is made again, a new failure is told again.
TEST(Palautuskopiot, KopioJotaEiVoiTehdaKerrotaanKerran)
{
    TyhjatAsetukset asetukset;
    Vastaukset dialogit;
    QTemporaryDir juuri;
    const QString polku = kopio(juuri, "iltalaulu");
    Palautuskopiot kopiot(juuri.filePath(QStringLiteral("palautus")));
    Muutettava m(polku, kopiot);
    QSignalSpy epäonnistui(m.ajastin, &Palautusajastin::kopioEpaonnistui);
    QWidget ikkuna;
    m.ajastin->kerroEpäonnistumisesta(&ikkuna);
    const auto tempoksi = [&](double tempo) {
        Kappale k = m.dokumentti->kappale();
        k.tempo = tempo;
        m.dokumentti->asetaKappale(k);
    };
    const auto odotaEpäonnistumista = [&](int määrä) {
        return Odotus::kunnes([&] { return epäonnistui.count() >= määrä; });
    };

    tempoksi(std::numeric_limits<double>::infinity());
    ASSERT_TRUE(odotaEpäonnistumista(1));
    ASSERT_EQ(dialogit->ilmoitukset.size(), 1);
    EXPECT_EQ(dialogit->ilmoitukset[0].viesti, QStringLiteral("Kappaleesta ei voitu tehdä palautuskopiota."));
    EXPECT_TRUE(dialogit->ilmoitukset[0].ohje.value_or(QString()).startsWith(QStringLiteral("Kappaletta ei voitu tallentaa")))
        << "why the song cannot be written";
    EXPECT_EQ(epäonnistui.at(0).at(0).toString(), dialogit->ilmoitukset[0].ohje.value_or(QString()));

    tempoksi(-std::numeric_limits<double>::infinity());
    ASSERT_TRUE(odotaEpäonnistumista(2));
    EXPECT_EQ(dialogit->ilmoitukset.size(), 1) << "told once";

    tempoksi(90);
    ASSERT_TRUE(m.odotaKopiota(1));
    tempoksi(std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(odotaEpäonnistumista(3));
    EXPECT_EQ(dialogit->ilmoitukset.size(), 2) << "a new failure after a copy is told again";

    // The copy's folder taken away: the file cannot be written.
    tempoksi(100);
    ASSERT_TRUE(m.odotaKopiota(2));
    const QString kopionKansio = QFileInfo(m.ajastin->tiedosto()).absolutePath();
    ASSERT_TRUE(QDir(kopionKansio).removeRecursively());
    ASSERT_TRUE(QFile(kopionKansio).open(QIODevice::WriteOnly)) << "a file in the folder's place";
    tempoksi(110);
    ASSERT_TRUE(odotaEpäonnistumista(4));
    ASSERT_EQ(dialogit->ilmoitukset.size(), 3);
    EXPECT_TRUE(dialogit->ilmoitukset[2].ohje.value_or(QString()).contains(QStringLiteral("levyllä on tilaa")));
    EXPECT_EQ(epäonnistui.at(3).at(0).toString(), QString());
}
