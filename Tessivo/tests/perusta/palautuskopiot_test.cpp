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
#include "kirjoitusraja.h"
#include "odotus.h"
#include "tiedostoraja.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A copy a moment after each change: the tests wait for the copy itself.
constexpr Kopiorytmi::Ajat heti{.viive = std::chrono::milliseconds(0), .enintään = std::chrono::milliseconds(0)};

// A clock that stands still until the test moves it; a wake-up that comes
// due on the way runs then, as the event loop would run it.
class Valekello : public Kopiokello {
public:
    Aika nyt() const override { return m_nyt; }
    void herätä(Aika hetki, std::function<void()> herätys) override
    {
        m_hetki = hetki;
        m_herätys = std::move(herätys);
    }
    void peru() override { m_herätys = nullptr; }
    std::optional<Aika> herätys() const override { return m_herätys ? std::optional(m_hetki) : std::nullopt; }

    void siirry(std::chrono::milliseconds aika)
    {
        m_nyt += aika;
        while (m_herätys && m_hetki <= m_nyt) {
            herätykset.push_back(m_hetki);
            std::exchange(m_herätys, nullptr)();
        }
    }
    std::vector<Aika> herätykset; // when each wake-up ran

private:
    Aika m_nyt{};
    Aika m_hetki{};
    std::function<void()> m_herätys;
};

struct Muutettava {
    std::unique_ptr<Dokumentti> dokumentti;
    Palautusajastin* ajastin;
    QSignalSpy kirjoitettu;

    Muutettava(const QString& polku, Palautuskopiot& kopiot)
        : dokumentti(Dokumentti::avaa(polku)), ajastin(new Palautusajastin(*dokumentti, kopiot, {.ajat = heti})),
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

// The copy comes a few seconds after the typing stops, and while it goes on
// no change waits for its copy much more than that: at any moment a crash
// loses at most the last ten seconds. The clock is the test's own; each copy
// is read back from the disk.
TEST(Palautuskopiot, KopioPianMuutoksenJalkeenJaKymmenenSekunninValein)
{
    using namespace std::chrono_literals;
    TyhjatAsetukset asetukset;
    QTemporaryDir juuri;
    const QString polku = kopio(juuri, "iltalaulu");
    Palautuskopiot kopiot(juuri.filePath(QStringLiteral("palautus")));
    constexpr auto askel = 100ms;
    const struct {
        const char* nimi;
        std::vector<std::chrono::milliseconds> muutokset; // the moments of the changes
    } tapaukset[] = {
        {"one change", {0ms}},
        {"typing for half a minute, a key every 200 ms", [] {
             std::vector<std::chrono::milliseconds> ajat;
             for (auto t = 0ms; t <= 30s; t += 200ms)
                 ajat.push_back(t);
             return ajat;
         }()},
        {"a change just before each pause would have ended", {0ms, 2900ms, 5800ms, 8700ms, 11600ms, 14500ms}},
        {"two bursts with a pause between", {0ms, 500ms, 1s, 1500ms, 20s, 20500ms, 21s}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        std::unique_ptr<Dokumentti> d(Dokumentti::avaa(polku));
        auto kello = std::make_shared<Valekello>();
        auto* ajastin = new Palautusajastin(*d, kopiot, {.kello = kello});
        QSignalSpy kirjoitettu(ajastin, &Palautusajastin::kopioKirjoitettu);
        EXPECT_EQ(ajastin->seuraavaanKopioon(), std::nullopt) << "no copy without a change";

        // Each copy: when it was taken, and how many changes it holds.
        struct Otettu {
            std::chrono::milliseconds aika;
            int muutoksia;
        };
        std::vector<Otettu> otetut;
        int tehty = 0;
        for (auto nyt = 0ms; nyt <= t.muutokset.back() + 15s; nyt += askel) {
            while (tehty < int(t.muutokset.size()) && t.muutokset[size_t(tehty)] <= nyt) {
                Kappale k = d->kappale();
                k.nimi = QString::number(++tehty);
                d->asetaKappale(k);
            }
            kello->siirry(askel);
            if (kello->herätykset.size() == otetut.size())
                continue;
            // A copy was taken: read back once it is on the disk.
            ASSERT_TRUE(Odotus::kunnes([&] { return size_t(kirjoitettu.count()) == kello->herätykset.size(); }));
            QFile f(ajastin->tiedosto());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const std::optional<Palautuskopio> luettu = Palautuskopio::koodatusta(f.readAll());
            ASSERT_TRUE(luettu);
            otetut.push_back({std::chrono::duration_cast<std::chrono::milliseconds>(kello->herätykset.back().time_since_epoch()),
                              Sarvutiedosto::lue(luettu->kappaletiedosto).kappale.nimi.toInt()});
        }
        ASSERT_FALSE(otetut.empty());
        // Ten seconds at most from a change to its copy on the disk: the
        // copy is taken within eight, which leaves the writing two.
        for (int i = 0; i < int(t.muutokset.size()); ++i) {
            SCOPED_TRACE(i + 1);
            const auto kopio = std::find_if(otetut.cbegin(), otetut.cend(), [&](const Otettu& o) { return o.muutoksia > i; });
            ASSERT_NE(kopio, otetut.cend()) << "the change reached a copy";
            EXPECT_LE(kopio->aika - t.muutokset[size_t(i)], 8s);
        }
        // A few seconds after the last change, the copy holds them all; no
        // copy is taken twice of the same song, nor one at every key.
        EXPECT_EQ(otetut.back().muutoksia, int(t.muutokset.size()));
        EXPECT_LE(otetut.back().aika - t.muutokset.back(), 3s);
        for (size_t i = 1; i < otetut.size(); ++i)
            EXPECT_GT(otetut[i].muutoksia, otetut[i - 1].muutoksia);
        EXPECT_LE(otetut.size(), size_t((t.muutokset.back() - t.muutokset.front()) / 8s) + 2);
        EXPECT_EQ(ajastin->seuraavaanKopioon(), std::nullopt) << "nothing left to copy";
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

// What a copy says of its song comes back as it was: a name that starts
// with U+FEFF or holds a line break, the file, when it was made, the disk.
TEST(Palautuskopiot, KopionTiedotPalaavatSellaisinaan)
{
    const Palautuskopio kopio{.kappaletiedosto = Sarvutiedosto(Kappale{.nimi = QStringLiteral("x")}).kirjoita(),
                              .nimi = QStringLiteral("\uFEFFIlta\n\"laulu\""),
                              .polku = QStringLiteral("/koti/ilta laulu.sarvut.json"),
                              .aika = QDateTime(QDate(2026, 12, 17), QTime(9, 30, 1, 250), Qt::UTC),
                              .levyllä = Levytila{.koko = (qint64(1) << 40) + 3, .tiiviste = QByteArray("\x01\xfe", 2)}};
    const QByteArray koodattu = kopio.koodattu();
    EXPECT_EQ(koodattu.count('\n'), 1 + kopio.kappaletiedosto.count('\n')) << "the facts take one line";
    const std::optional<Palautuskopio> luettu = Palautuskopio::koodatusta(koodattu);
    ASSERT_TRUE(luettu);
    EXPECT_EQ(luettu->nimi, kopio.nimi);
    EXPECT_EQ(luettu->polku, kopio.polku);
    EXPECT_EQ(luettu->aika, kopio.aika);
    EXPECT_EQ(luettu->levyllä, kopio.levyllä);
    EXPECT_EQ(luettu->kappaletiedosto, kopio.kappaletiedosto);
}

// A copy whose first line is damaged cannot be offered, but what it holds
// may still matter: it is moved aside, kept whole, and not looked at again.
TEST(Palautuskopiot, VahingoittunutKopioSiirretaanTalteen)
{
    TyhjatAsetukset asetukset;
    QTemporaryDir juuri;
    const QString kansio = juuri.filePath(QStringLiteral("palautus"));
    const QByteArray laulu = Sarvutiedosto(Kappale{.nimi = QStringLiteral("Ehjä")}).kirjoita();
    // Its line of facts broke off in the middle.
    const QByteArray vahingoittunut = QByteArray("{\"nimi\": \"Il") + '\n' + laulu;
    {
        // A run that ended with one good copy and one damaged at its start.
        Palautuskopiot päättynyt(kansio);
        const Palautuskopio ehjä{.kappaletiedosto = laulu, .nimi = QStringLiteral("Ehjä"), .aika = QDateTime::currentDateTimeUtc()};
        ASSERT_TRUE(päättynyt.kirjoita(päättynyt.uusiTunnus(), ehjä.koodattu()));
        ASSERT_TRUE(päättynyt.kirjoita(päättynyt.uusiTunnus(), vahingoittunut));
    }
    Palautuskopiot tämä(kansio);
    const QList<Palautuskopiot::Jäänyt> jääneet = tämä.jääneet();
    ASSERT_EQ(jääneet.size(), 1);
    EXPECT_EQ(jääneet.front().kopio.nimi, QStringLiteral("Ehjä"));
    ASSERT_EQ(tämä.vahingoittuneet().size(), 1);
    const QString talteen = tämä.vahingoittuneet().front();
    EXPECT_EQ(QFileInfo(talteen).absolutePath(), QFileInfo(tämä.sivuunKansio()).absoluteFilePath());
    EXPECT_FALSE(avoinMuille(tämä.sivuunKansio()));
    QFile f(talteen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vahingoittunut) << "kept whole";
    Palautuskopiot::hylkää(jääneet.front());
    tämä.siivoa();

    SCOPED_TRACE("the next start finds nothing to offer or to tell");
    Palautuskopiot seuraava(kansio);
    EXPECT_TRUE(seuraava.jääneet().isEmpty());
    EXPECT_TRUE(seuraava.vahingoittuneet().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(talteen));
}

namespace {

// A song open in a window whose copies fail, told in that window.
struct EpaonnistuvaKopio {
    EpaonnistuvaKopio() { m.ajastin->kerroEpäonnistumisesta(&ikkuna); }
    TyhjatAsetukset asetukset;
    Vastaukset dialogit;
    QTemporaryDir juuri;
    const QString polku = kopio(juuri, "iltalaulu");
    Palautuskopiot kopiot{juuri.filePath(QStringLiteral("palautus"))};
    Muutettava m{polku, kopiot};
    QSignalSpy epäonnistui{m.ajastin, &Palautusajastin::kopioEpaonnistui};
    QWidget ikkuna;
};

} // namespace

// A copy that cannot be made is told in the window once, not at every try:
// a song whose file cannot be written (a tempo that is no number), and a
// folder that vanished. Once a copy is made again, a new failure is told again.
TEST(Palautuskopiot, KopioJotaEiVoiTehdaKerrotaanKerran)
{
    EpaonnistuvaKopio e;
    auto& [asetukset, dialogit, juuri, polku, kopiot, m, epäonnistui, ikkuna] = e;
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

// A copy past the file size limit (ulimit -f) is told as that limit, not as
// a full disk: the disk may have room.
TEST(Palautuskopiot, KokorajaKerrotaanRajana)
{
    EpaonnistuvaKopio e;
    auto& [asetukset, dialogit, juuri, polku, kopiot, m, epäonnistui, ikkuna] = e;
    {
        const Tiedostoraja raja(64);
        m.muuta(QStringLiteral("Iltalaulu rajalla"));
        ASSERT_TRUE(Odotus::kunnes([&] { return epäonnistui.count() >= 1; }));
    }
    ASSERT_EQ(dialogit->ilmoitukset.size(), 1);
    const QString ohje = dialogit->ilmoitukset[0].ohje.value_or(QString());
    EXPECT_TRUE(ohje.startsWith(QStringLiteral("Muutokset ovat tallessa vain tässä ikkunassa"))) << ohje.toStdString();
    EXPECT_TRUE(ohje.contains(QStringLiteral("ulimit -f"))) << ohje.toStdString();
    EXPECT_FALSE(ohje.contains(QStringLiteral("levyllä on tilaa"))) << ohje.toStdString();
    m.muuta(QStringLiteral("Iltalaulu ilman rajaa"));
    EXPECT_TRUE(m.odotaKopiota(1));
}

namespace {

mode_t oikeudet(const QString& polku)
{
    struct stat tiedot {};
    ::lstat(QFile::encodeName(polku).constData(), &tiedot);
    return tiedot.st_mode & 07777;
}

// The warnings of the recovery copies' log while it lives.
class Loki {
public:
    Loki() { s_rivit.clear(); m_edellinen = qInstallMessageHandler(&Loki::kirjaa); }
    ~Loki() { qInstallMessageHandler(m_edellinen); }
    const QStringList& rivit() const { return s_rivit; }

private:
    static void kirjaa(QtMsgType, const QMessageLogContext& yhteys, const QString& rivi)
    {
        if (QByteArray(yhteys.category) == "com.orvastiworks.tessivo.palautus")
            s_rivit.append(rivi);
    }
    static inline QStringList s_rivit;
    QtMessageHandler m_edellinen;
};

} // namespace

// A `chmod -R 755` or a restored backup leaves the user's own recovery
// folder, and the folders of earlier runs in it, open to others: they are
// made private again and used, and a copy left in one is offered.
TEST(Palautuskopiot, AvattuOmaKansioSuljetaanJaKaytetaan)
{
    QTemporaryDir juuri;
    const QString kansio = juuri.filePath(QStringLiteral("tila/tessivo/palautus"));
    QString jäänyt;
    {
        Palautuskopiot päättynyt(kansio);
        const Palautuskopio kopio{.kappaletiedosto = Sarvutiedosto(Kappale{.nimi = QStringLiteral("Ilta")}).kirjoita(),
                                  .nimi = QStringLiteral("Ilta"),
                                  .aika = QDateTime::currentDateTimeUtc()};
        const QString tunnus = päättynyt.uusiTunnus();
        ASSERT_TRUE(päättynyt.kirjoita(tunnus, kopio.koodattu()));
        jäänyt = päättynyt.polku(tunnus);
    }
    const QString ajonKansio = QFileInfo(jäänyt).absolutePath();
    for (const QString& avattava : {kansio, ajonKansio})
        ASSERT_EQ(::chmod(QFile::encodeName(avattava).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(jäänyt).constData(), 0644), 0);

    Loki loki;
    Palautuskopiot kopiot(kansio);
    EXPECT_TRUE(kopiot.onKäytössä());
    EXPECT_EQ(kopiot.este(), std::nullopt);
    EXPECT_EQ(oikeudet(kansio), 0700u);
    const QList<Palautuskopiot::Jäänyt> jääneet = kopiot.jääneet();
    ASSERT_EQ(jääneet.size(), 1);
    EXPECT_EQ(jääneet.front().kopio.nimi, QStringLiteral("Ilta"));
    EXPECT_EQ(oikeudet(ajonKansio), 0700u);
    EXPECT_TRUE(loki.rivit().isEmpty());
}

bool operator==(const Palautuskopiot::Este& a, const Palautuskopiot::Este& b)
{
    return a.laji == b.laji && a.polku == b.polku;
}

void PrintTo(const Palautuskopiot::Este& este, std::ostream* ulos)
{
    *ulos << int(este.laji) << ' ' << este.polku.toStdString();
}

// A recovery folder that cannot be used is never used in part: no copy is
// made, nothing is written through a link, and why is known and logged
// with the path to set right.
TEST(Palautuskopiot, KayttokelvotonKansioTiedetaanJaKirjataan)
{
    using Laji = Palautuskopiot::Este::Laji;
    QTemporaryDir juuri;
    const auto polku = [&](const char* nimi) { return juuri.filePath(QString::fromUtf8(nimi)); };
    const auto tiedosto = [](const QString& p) {
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const struct {
        const char* nimi;
        QString kansio;
        std::function<void()> tee;
        Palautuskopiot::Este odotettu;
    } tapaukset[] = {
        {"the state folder a file", polku("tiedosto/tessivo/palautus"), [&] { tiedosto(polku("tiedosto")); },
         {Laji::tiedosto, polku("tiedosto")}},
        {"a file in the way", polku("a/tessivo/palautus"), [&] { tiedosto(polku("a/tessivo")); },
         {Laji::tiedosto, polku("a/tessivo")}},
        {"a file for the folder", polku("b/tessivo/palautus"), [&] { tiedosto(polku("b/tessivo/palautus")); },
         {Laji::tiedosto, polku("b/tessivo/palautus")}},
        {"a link to a private folder", polku("c/tessivo/palautus"), [&] {
             QDir().mkpath(polku("c/tessivo"));
             QDir().mkpath(polku("kohde"));
             ::chmod(QFile::encodeName(polku("kohde")).constData(), 0700);
             QFile::link(polku("kohde"), polku("c/tessivo/palautus"));
         }, {Laji::linkki, polku("c/tessivo/palautus")}},
        {"the program's state folder a link", polku("d/tessivo/palautus"), [&] {
             QDir().mkpath(polku("d"));
             QDir().mkpath(polku("kohde/palautus"));
             ::chmod(QFile::encodeName(polku("kohde/palautus")).constData(), 0700);
             QFile::link(polku("kohde"), polku("d/tessivo"));
         }, {Laji::linkki, polku("d/tessivo")}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        t.tee();
        Loki loki;
        Palautuskopiot kopiot(t.kansio);
        EXPECT_FALSE(kopiot.onKäytössä());
        EXPECT_EQ(kopiot.este(), t.odotettu);
        EXPECT_FALSE(kopiot.kirjoita(kopiot.uusiTunnus(), "kopio"));
        ASSERT_EQ(loki.rivit().size(), 1);
        EXPECT_TRUE(loki.rivit().front().contains(QDir::toNativeSeparators(t.odotettu.polku)))
            << loki.rivit().front().toStdString();
    }
    EXPECT_EQ(QDir(polku("kohde")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("palautus")})
        << "nothing made through a link";
    EXPECT_TRUE(QDir(polku("kohde/palautus")).isEmpty()) << "nothing made through a link";
}

// Another user's recovery folder, even one open to all, is theirs.
TEST(Palautuskopiot, ToisenKansiotaEiKayteta)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir juuri;
    const QString kansio = juuri.filePath(QStringLiteral("tessivo/palautus"));
    ASSERT_TRUE(QDir().mkpath(kansio));
    ASSERT_EQ(::chmod(QFile::encodeName(kansio).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(kansio).constData(), 65534, 65534), 0);
    Palautuskopiot kopiot(kansio);
    EXPECT_FALSE(kopiot.onKäytössä());
    EXPECT_EQ(kopiot.este(), (Palautuskopiot::Este{Palautuskopiot::Este::Laji::toisen, kansio}));
    EXPECT_EQ(oikeudet(kansio), 0777u);
    EXPECT_TRUE(QDir(kansio).isEmpty());
}

// A copy that the disk cuts short leaves the last good copy as it was, so
// the next start still offers it whole instead of moving it aside as damaged.
TEST(Palautuskopiot, KokorajaJattaaEdellisenKopion)
{
    QTemporaryDir juuri;
    const QString kansio = juuri.filePath(QStringLiteral("palautus"));
    const QByteArray laulu = Sarvutiedosto(Kappale{.nimi = QStringLiteral("Ehjä")}).kirjoita();
    const Palautuskopio ehjä{.kappaletiedosto = laulu, .nimi = QStringLiteral("Ehjä"), .aika = QDateTime::currentDateTimeUtc()};
    Palautuskopio suurempi = ehjä;
    suurempi.kappaletiedosto = Sarvutiedosto(Kappale{.nimi = QString(6000, u'x')}).kirjoita();
    constexpr rlim_t raja = 4096;
    ASSERT_LT(ehjä.koodattu().size(), qsizetype(raja));
    ASSERT_GT(suurempi.koodattu().size(), qsizetype(raja));
    {
        Palautuskopiot kopiot(kansio);
        const QString tunnus = kopiot.uusiTunnus();
        ASSERT_TRUE(kopiot.kirjoita(tunnus, ehjä.koodattu()));
        EXPECT_EQ(kirjoitusrajalla(raja, [&] {
            int numero = 0;
            return !kopiot.kirjoita(tunnus, suurempi.koodattu(), &numero) && numero == EFBIG ? 0 : 1;
        }), 0);
        QFile tiedosto(kopiot.polku(tunnus));
        ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly));
        EXPECT_EQ(tiedosto.readAll(), ehjä.koodattu());
        EXPECT_EQ(QDir(QFileInfo(tiedosto).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 2)
            << "the copy and the run's lock, nothing left aside";
    }
    Palautuskopiot seuraava(kansio);
    const QList<Palautuskopiot::Jäänyt> jääneet = seuraava.jääneet();
    EXPECT_TRUE(seuraava.vahingoittuneet().isEmpty());
    ASSERT_EQ(jääneet.size(), 1);
    EXPECT_EQ(jääneet.front().kopio.kappaletiedosto, laulu);
    Palautuskopiot::hylkää(jääneet.front());
    seuraava.siivoa();
}
