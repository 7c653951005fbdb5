// The recognition service's section of the settings, with a keyring held in
// memory: the address and its checks, the key stored in the keyring and never
// in the settings or on screen, a desktop without a keyring, the
// administrator's configuration, and the photo sheet that follows it all.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/asetukset/apuikkunat.h"
#include "Tessivo/asetukset/palveluasetukset.h"
#include "Tessivo/jakaminen/nuottikuvaarkki.h"
#include "Tessivo/jakaminen/palveluavain.h"
#include "Tessivo/jakaminen/tunnistuspalvelu.h"
#include "Tessivo/perusta/ikkunapalvelut.h"
#include "Tessivo/tests/tuki/tyhjatpalvelut.h"
#include "Tessivo/tests/tuki/valesalaisuudet.h"
#include "kieli.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int raja = 60000; // far above any machine's need
// One name serves two places: the user's key in the keyring, and the administrator's key in the
// settings.
const QString avaimenNimi = QStringLiteral("OMRPalveluAvain");
const QString osoitteenNimi = QStringLiteral("OMRPalvelu");

// Gives each test its own keyring and settings around the key and service objects that the whole
// program shares. A test first fills the keyring as it needs and then calls käynnistä(), which is
// why SetUp does not load the key itself.
class Palvelutesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        Salaisuusvarasto::asetaJaettu(avainnippu);
        Tunnistuspalvelu::käytäAsetuksia();
    }
    // The service's address and key, the keyring and the key the program
    // holds all go with the test: the next one starts as a new user would.
    void TearDown() override
    {
        // The settings and the keyring are both replaced before the reload, because the key can
        // come from either. Reloading earlier would let the shared key object pick up the finished
        // test's key again.
        Tunnistuspalvelu::asetaJaettu(nullptr);
        Asetusvarasto::asetaNykyinen(std::make_shared<MuistiAsetusvarasto>());
        Salaisuusvarasto::asetaJaettu(std::make_shared<Valesalaisuudet>());
        käynnistä();
        EXPECT_EQ(Palveluavain::jaettu().avain(), std::nullopt);
    }

    // Starts afresh from the keyring as it now is, as at a start of the program.
    void käynnistä()
    {
        // The keyring is read asynchronously: kesken() is true from here until the answer has
        // come, so the key must not be checked before odota() returns.
        Palveluavain::jaettu().lataaUudelleen();
        odota();
    }
    static void odota()
    {
        // The wait runs the event loop, which lets the keyring's answer arrive. A failed assertion
        // here leaves this helper but not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([] { return !Palveluavain::jaettu().kesken(); }, raja));
    }

    // Every text the section shows or holds, and every stored setting.
    static QStringList näkyvät(const QWidget& w)
    {
        // text() gives a line edit's real content even when it is shown as dots, so a key left
        // behind in the password field is found too.
        QStringList t;
        for (const QLabel* l : w.findChildren<QLabel*>())
            t.append(l->text());
        for (const QLineEdit* e : w.findChildren<QLineEdit*>())
            t.append(e->text());
        return t;
    }
    static QStringList asetukset()
    {
        QStringList t;
        // Name and value are joined, so a secret is found in whichever of the two it ends up.
        for (const QString& avain : Asetusvarasto::nykyinen().avaimet())
            t.append(avain + u'=' + Asetusvarasto::nykyinen().arvo(avain).toString());
        return t;
    }

    TyhjatAsetukset asetuksetMuistissa;
    // Shared with the program, so a test can seed the stored secrets, set the next answer and look
    // at what was written.
    std::shared_ptr<Valesalaisuudet> avainnippu = std::make_shared<Valesalaisuudet>();
};

// Matches part of a text, so a key inside a longer message or setting counts as well.
bool sisältää(const QStringList& tekstit, const QString& osa)
{
    return std::any_of(tekstit.cbegin(), tekstit.cend(), [&](const QString& t) { return t.contains(osa); });
}

// Collects the log's lines while it lives.
class Lokikuuntelija {
public:
    QStringList rivit;
    // Qt's message handler is a plain function pointer, so the lambda captures nothing and finds
    // its listener through a static pointer. For that reason two listeners must not live at the
    // same time. Messages are collected here and not passed on to the earlier handler.
    Lokikuuntelija()
    {
        nykyinen() = this;
        m_edellinen = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& viesti) {
            if (nykyinen())
                nykyinen()->rivit.append(viesti);
        });
    }
    ~Lokikuuntelija()
    {
        // The earlier handler comes back first, and only then is the pointer cleared. The
        // handler's own null check covers a message that arrives in between.
        qInstallMessageHandler(m_edellinen);
        nykyinen() = nullptr;
    }
    bool sisältää(const QString& osa) const
    {
        return std::any_of(rivit.cbegin(), rivit.cend(), [&](const QString& r) { return r.contains(osa); });
    }

private:
    // Returns a reference, so the constructor and the destructor can assign to the static pointer
    // through it.
    static Lokikuuntelija*& nykyinen()
    {
        static Lokikuuntelija* k = nullptr;
        return k;
    }
    QtMessageHandler m_edellinen = nullptr;
};

} // namespace

TEST_F(Palvelutesti, OsoiteTarkistetaanEnnenTallennusta)
{
    käynnistä();
    PalveluAsetukset osio;
    const struct {
        const char* osoite;
        bool kelpaa;
        const char* virhe;
    } tapaukset[] = {
        {"https://omr.example.org/api", true, ""},
        {"http://omr.example.org/api", false, "Osoitteen pitää alkaa https://"},
        {"ftp://omr.example.org", false, "Osoitteen pitää alkaa https://"},
        {"http://127.0.0.1:8080/api", true, ""},
        {"http://localhost:8080", true, ""},
        {"omr palvelu", false, "Osoite ei kelpaa."},
        {"https://", false, "Osoite ei kelpaa."},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.osoite);
        // A known address is stored before each case, so a refusal can be told from a save: after
        // "omr palvelu" the setting must still hold this one.
        Asetus::aseta(osoitteenNimi, QStringLiteral("https://edellinen.example.org"));
        osio.osoitekenttä()->setText(QString::fromUtf8(t.osoite));
        EXPECT_EQ(osio.tallennaOsoite(), t.kelpaa);
        EXPECT_EQ(Asetus::teksti(osoitteenNimi),
                  t.kelpaa ? QString::fromUtf8(t.osoite) : QStringLiteral("https://edellinen.example.org"));
        if (t.kelpaa)
            EXPECT_EQ(osio.osoitteenVirhe(), QString());
        else
            EXPECT_TRUE(osio.osoitteenVirhe().startsWith(QString::fromUtf8(t.virhe))) << osio.osoitteenVirhe().toStdString();
    }
    // Emptied: the user's address goes.
    osio.osoitekenttä()->clear();
    // An empty field is a valid save. It removes the setting altogether instead of storing an
    // empty text.
    EXPECT_TRUE(osio.tallennaOsoite());
    EXPECT_FALSE(Asetus::onAsetettu(osoitteenNimi));
}

TEST_F(Palvelutesti, AvainAvainnippuunEiAsetuksiinEikaNakyviin)
{
    käynnistä();
    Asetus::aseta(osoitteenNimi, QStringLiteral("https://omr.example.org/api"));
    PalveluAsetukset osio;
    EXPECT_EQ(osio.avaimenTila(), QStringLiteral("Avainta ei ole asetettu."));
    EXPECT_FALSE(osio.poistoPainike()->isEnabled());
    // An address alone makes no service; a key is needed as well.
    EXPECT_FALSE(Tunnistuspalvelu::jaettu());

    const QString avain = QStringLiteral("s4l41nen-AVAIN-123");
    osio.avainkenttä()->setText(avain);
    EXPECT_EQ(osio.avainkenttä()->echoMode(), QLineEdit::Password);
    ASSERT_TRUE(osio.tallennaAvain());
    odota();
    EXPECT_EQ(avainnippu->salaisuudet.value(avaimenNimi), avain);
    EXPECT_FALSE(sisältää(asetukset(), avain)) << asetukset().join(u' ').toStdString();
    // The saved key is also gone from its own field, as that field's text is among those searched.
    EXPECT_FALSE(sisältää(näkyvät(osio), avain));
    EXPECT_EQ(osio.avaimenTila(), QStringLiteral("Avain on tallessa avainnipussa."));
    EXPECT_TRUE(osio.poistoPainike()->isEnabled());
    EXPECT_EQ(osio.huomautus(), QString());
    ASSERT_TRUE(Tunnistuspalvelu::jaettu());
    EXPECT_EQ(Tunnistuspalvelu::jaettu()->nimi(), QStringLiteral("omr.example.org"));

    // The next start reads it back from the keyring.
    käynnistä();
    // The section was not rebuilt for this start, so its state text below has to follow the shared
    // key by itself.
    EXPECT_EQ(Palveluavain::jaettu().avain(), avain);
    EXPECT_EQ(osio.avaimenTila(), QStringLiteral("Avain on tallessa avainnipussa."));

    // Replaced, then removed.
    osio.avainkenttä()->setText(QStringLiteral("  uusi-avain \n"));
    ASSERT_TRUE(osio.tallennaAvain());
    odota();
    // Space around the key is trimmed before storing, including the line break at the end. A line
    // break inside a key is refused instead, as the next test shows.
    EXPECT_EQ(avainnippu->salaisuudet.value(avaimenNimi), QStringLiteral("uusi-avain"));
    osio.poistoPainike()->click();
    odota();
    EXPECT_FALSE(avainnippu->salaisuudet.contains(avaimenNimi));
    EXPECT_EQ(osio.avaimenTila(), QStringLiteral("Avainta ei ole asetettu."));
    // The address is still set here, so it is the missing key that takes the service away.
    EXPECT_FALSE(Tunnistuspalvelu::jaettu());
}

TEST_F(Palvelutesti, KelvotonAvainTorjutaanJaEdellinenPysyy)
{
    // Put straight into the keyring's store before the start, so the program reads it as a key
    // from an earlier session and the write count stays at zero.
    avainnippu->salaisuudet.insert(avaimenNimi, QStringLiteral("vanha"));
    käynnistä();
    PalveluAsetukset osio;
    const struct {
        QString avain;
        const char* virhe;
    } tapaukset[] = {
        {QStringLiteral("   "), "Kirjoita avain ennen tallentamista."},
        {QStringLiteral("rivi\nrivi"), "Avaimessa ei saa olla rivinvaihtoja eikä muita ohjausmerkkejä."},
        {QStringLiteral("a\u0000b"), "Avaimessa ei saa olla rivinvaihtoja eikä muita ohjausmerkkejä."},
        {QString(Palveluavain::enintäänMerkkejä + 1, u'x'), "Avain on liian pitkä."},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.virhe);
        osio.avainkenttä()->setText(t.avain);
        EXPECT_FALSE(osio.tallennaAvain());
        EXPECT_EQ(osio.huomautus(), QString::fromUtf8(t.virhe));
        // The refusal also leaves the key in use alone, not just the stored one.
        EXPECT_EQ(Palveluavain::jaettu().avain(), QStringLiteral("vanha"));
    }
    // Checked after all the cases: a refused key must not reach the keyring even for a moment.
    EXPECT_EQ(avainnippu->kirjoitettu, 0);
}

// Without a keyring, or with one that fails, the key lasts the session and
// the section says so in plain words with what to do; the keyring's own
// words (a D-Bus error, often) go to the log, never to the screen.
TEST_F(Palvelutesti, IlmanAvainnippuaAvainSailyyIstunnonAjan)
{
    // Serves as a marker: the fake keyring returns this text with its failure, and the test then
    // looks for it in the log and on the screen.
    const QString dbus = QStringLiteral("The name org.freedesktop.secrets was not provided by any .service files");
    const struct {
        const char* nimi;
        Salaisuustulos::Tila tila;
        const char* huomautus;
    } tapaukset[] = {
        {"no keyring", Salaisuustulos::Tila::eiPalvelua,
         "Salasanojen säilytys ei ole käytössä tällä koneella, joten avain säilyy vain tämän istunnon ajan. Jos "
         "haluat, että Tessivo muistaa avaimen, ota työpöydän avainnippu käyttöön (esimerkiksi GNOME-avainnippu tai "
         "KWallet) ja tallenna avain uudelleen."},
        {"a keyring that fails", Salaisuustulos::Tila::virhe,
         "Avainnippu ei vastannut, joten avain säilyy vain tämän istunnon ajan. Avainnippu voi olla lukittu. Avaa se "
         "ja tallenna avain uudelleen."},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Listening starts before the keyring is read, since the failed read is what the log has
        // to show.
        Lokikuuntelija loki;
        // Set before the start, so reading the key fails as well as saving it. The section then
        // shows its note from the moment it is built.
        avainnippu->vastaus = Salaisuustulos{t.tila, {}, dbus};
        käynnistä();
        Asetus::aseta(osoitteenNimi, QStringLiteral("https://omr.example.org/api"));
        PalveluAsetukset osio;
        EXPECT_EQ(osio.huomautus(), QString::fromUtf8(t.huomautus));
        EXPECT_FALSE(sisältää(näkyvät(osio), QStringLiteral("org.freedesktop")));
        EXPECT_TRUE(loki.sisältää(dbus)) << loki.rivit.join(u'\n').toStdString();
        osio.avainkenttä()->setText(QStringLiteral("istunnon-avain"));
        // Saving succeeds although the keyring does not take the key: the key is valid and serves
        // this session.
        ASSERT_TRUE(osio.tallennaAvain());
        odota();
        EXPECT_EQ(osio.avaimenTila(), QStringLiteral("Avain on käytössä vain tämän istunnon ajan."));
        EXPECT_EQ(osio.huomautus(), QString::fromUtf8(t.huomautus));
        EXPECT_EQ(Palveluavain::jaettu().avain(), QStringLiteral("istunnon-avain"));
        // A key held for the session is enough for the service to exist.
        EXPECT_TRUE(Tunnistuspalvelu::jaettu());
        EXPECT_FALSE(sisältää(asetukset(), QStringLiteral("istunnon-avain")));
        EXPECT_FALSE(loki.sisältää(QStringLiteral("istunnon-avain"))) << "never the secret in the log";
        // The shared object would carry the session's key into the next case, so it is removed
        // here.
        Palveluavain::jaettu().poista();
        odota();
    }
    // A keyring that refuses to remove is reported: the key would come back.
    avainnippu->vastaus = Salaisuustulos{Salaisuustulos::Tila::ok, {}, {}};
    // Reading and saving work at first. The keyring's answer is changed to a failure only after
    // the key is stored, so the removal alone meets it.
    käynnistä();
    PalveluAsetukset osio;
    osio.avainkenttä()->setText(QStringLiteral("avain"));
    ASSERT_TRUE(osio.tallennaAvain());
    odota();
    Lokikuuntelija loki;
    avainnippu->vastaus = Salaisuustulos{Salaisuustulos::Tila::virhe, {}, QStringLiteral("Cannot delete: locked")};
    osio.poistoPainike()->click();
    odota();
    EXPECT_EQ(osio.huomautus(), QStringLiteral("Avainta ei voitu poistaa avainnipusta, joten se on taas käytössä, kun "
                                               "Tessivo käynnistetään seuraavan kerran. Avainnippu voi olla lukittu. "
                                               "Avaa se ja poista avain uudelleen."));
    EXPECT_TRUE(loki.sisältää(QStringLiteral("Cannot delete: locked")));
    Asetus::poista(osoitteenNimi);
}

TEST_F(Palvelutesti, YllapitajanAvainPalveleeKunOmaaEiOle)
{
    // The administrator's configuration reaches the program through the settings' system-wide file.
    Asetus::aseta(osoitteenNimi, QStringLiteral("https://ylla.example.org"));
    // Stored under the same name as the keyring's entry, but in the settings. It is used when the
    // keyring holds no key.
    Asetus::aseta(avaimenNimi, QStringLiteral("yllapitajan"));
    käynnistä();
    PalveluAsetukset osio;
    EXPECT_EQ(osio.avaimenTila(), QStringLiteral("Ylläpitäjän asettama avain on käytössä."));
    // The button removes the user's own key, and there is none yet.
    EXPECT_FALSE(osio.poistoPainike()->isEnabled());
    ASSERT_TRUE(Tunnistuspalvelu::jaettu());
    EXPECT_EQ(Tunnistuspalvelu::jaettu()->nimi(), QStringLiteral("ylla.example.org"));
    EXPECT_EQ(osio.osoitekenttä()->text(), QStringLiteral("https://ylla.example.org"));

    osio.avainkenttä()->setText(QStringLiteral("oma"));
    ASSERT_TRUE(osio.tallennaAvain());
    odota();
    // The user's own key goes before the administrator's while both exist.
    EXPECT_EQ(Palveluavain::jaettu().avain(), QStringLiteral("oma"));
    osio.poistoPainike()->click();
    odota();
    // Removing the own key uncovers the administrator's key again; it does not leave the program
    // without one.
    EXPECT_EQ(Palveluavain::jaettu().avain(), QStringLiteral("yllapitajan"));
    EXPECT_EQ(osio.avaimenTila(), QStringLiteral("Ylläpitäjän asettama avain on käytössä."));
}

// Sets a key while the keyring is still being read. The late answer carries "vanha" and must not
// overwrite "uusi", either in use or in the keyring.
TEST_F(Palvelutesti, KeskenLuettuAvainnippuEiKumoaJuuriAsetettua)
{
    avainnippu->salaisuudet.insert(avaimenNimi, QStringLiteral("vanha"));
    Palveluavain::jaettu().lataaUudelleen();
    // Without a read under way the order being tested would not occur, and the checks below would
    // pass for nothing.
    ASSERT_TRUE(Palveluavain::jaettu().kesken());
    ASSERT_TRUE(Palveluavain::jaettu().aseta(QStringLiteral("uusi")));
    odota();
    EXPECT_EQ(Palveluavain::jaettu().avain(), QStringLiteral("uusi"));
    EXPECT_EQ(avainnippu->salaisuudet.value(avaimenNimi), QStringLiteral("uusi"));
}

TEST_F(Palvelutesti, NuotitKuvastaAvaaOsionJaSeuraaSita)
{
    käynnistä();
    NuottikuvaArkki arkki({});
    EXPECT_EQ(arkki.näkymä(), NuottikuvaArkki::Näkymä::eiPalvelua);
    auto* asetuksiin = arkki.findChild<QPushButton*>(QStringLiteral("nuottikuva.asetukset"));
    ASSERT_TRUE(asetuksiin);
    // isHidden() tells whether the button itself was hidden. isVisible() would be false in any
    // case, because the sheet is not shown.
    EXPECT_TRUE(asetuksiin->isHidden()) << "no dead button without a way to the settings";

    TyhjatPalvelut ikkunat;
    // Becomes null if the window is destroyed, so the assertion after the click covers both a
    // window that did not open and one already gone.
    QPointer<QWidget> asetusikkuna;
    // The lambda holds references to the two locals above, so the button must not be clicked after
    // they are gone.
    arkki.asetaAsetustenAvaus([&] { asetusikkuna = Apuikkunat::avaaPalveluasetukset(ikkunat); });
    EXPECT_FALSE(asetuksiin->isHidden());
    asetuksiin->click();
    ASSERT_TRUE(asetusikkuna);
    auto* osio = asetusikkuna->findChild<PalveluAsetukset*>();
    ASSERT_TRUE(osio);
    // The address is what is missing first.
    EXPECT_EQ(asetusikkuna->focusWidget(), osio->osoitekenttä());

    osio->osoitekenttä()->setText(QStringLiteral("https://omr.example.org/api"));
    ASSERT_TRUE(osio->tallennaOsoite());
    // The sheet follows the address at once but still has no key, so its view does not change yet.
    EXPECT_EQ(arkki.näkymä(), NuottikuvaArkki::Näkymä::eiPalvelua);
    osio->avainkenttä()->setText(QStringLiteral("avain"));
    ASSERT_TRUE(osio->tallennaAvain());
    odota();
    // The open sheet serves at once, naming the service.
    EXPECT_EQ(arkki.näkymä(), NuottikuvaArkki::Näkymä::aloitus);
    EXPECT_TRUE(arkki.näkyvätTekstit().constLast().contains(QStringLiteral("(omr.example.org)")));
    osio->poistoPainike()->click();
    odota();
    // The sheet is the one opened at the start: it goes from no service to ready and back without
    // being rebuilt.
    EXPECT_EQ(arkki.näkymä(), NuottikuvaArkki::Näkymä::eiPalvelua);
    // Deleted by hand while the window services it was opened with still live.
    delete asetusikkuna.get();
}
