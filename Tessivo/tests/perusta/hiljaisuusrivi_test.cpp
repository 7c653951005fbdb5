// The silence strip: it appears once when the sound goes to the null device,
// can be closed, goes when a card plays and comes back with the next loss;
// it reads in the light and the dark appearance; and the song window shows
// it when the application's sound output finds no sound card.

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "Tessivo/perusta/hiljaisuusrivi.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "kieli.h"
#include "odotus.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(Hiljaisuusrivi, KerrotaanKerranJaPoistuuKunAaniPalaa)
{
    AanilaiteIlmoitin ilmoitin;
    QWidget ikkuna;
    auto* rivi = new Hiljaisuusrivi(ilmoitin, &ikkuna);
    ikkuna.show();
    struct Vaihe {
        const char* nimi;
        std::function<void()> tee;
        bool esillä;
    };
    const Vaihe vaiheet[] = {
        {"a card plays", [] {}, false},
        {"the sound goes to the null device", [&] { ilmoitin.asetaTyhjaanLaitteeseen(true); }, true},
        {"closed by the user", [&] { rivi->sulkupainike()->click(); }, false},
        {"still silent: not told again", [&] { ilmoitin.asetaTyhjaanLaitteeseen(true); }, false},
        {"a card plays again", [&] { ilmoitin.asetaTyhjaanLaitteeseen(false); }, false},
        {"lost again: told again", [&] { ilmoitin.asetaTyhjaanLaitteeseen(true); }, true},
        {"a card appears: gone by itself", [&] { ilmoitin.asetaTyhjaanLaitteeseen(false); }, false},
    };
    for (const Vaihe& v : vaiheet) {
        SCOPED_TRACE(v.nimi);
        v.tee();
        EXPECT_EQ(rivi->esillä(), v.esillä);
        EXPECT_EQ(rivi->isVisible(), v.esillä);
    }
}

// Closed in one window, the strip is gone from every window, and a window
// opened later does not bring it back; the next loss of sound shows it in
// every window again, new ones too.
TEST(Hiljaisuusrivi, SuljettuPysyySuljettunaKaikissaIkkunoissa)
{
    AanilaiteIlmoitin ilmoitin;
    ilmoitin.asetaTyhjaanLaitteeseen(true);
    std::vector<std::unique_ptr<QWidget>> ikkunat;
    QList<Hiljaisuusrivi*> rivit;
    const auto avaaIkkuna = [&] {
        ikkunat.push_back(std::make_unique<QWidget>());
        rivit.append(new Hiljaisuusrivi(ilmoitin, ikkunat.back().get()));
        ikkunat.back()->show();
        return rivit.back();
    };
    const auto näkyvät = [&] {
        QList<bool> tulos;
        for (const Hiljaisuusrivi* r : rivit)
            tulos.append(r->esillä() && r->isVisible());
        return tulos;
    };
    avaaIkkuna();
    avaaIkkuna();
    EXPECT_EQ(näkyvät(), (QList<bool>{true, true}));

    rivit[1]->sulkupainike()->click();
    EXPECT_EQ(näkyvät(), (QList<bool>{false, false})) << "closed in one window, gone from both";
    avaaIkkuna();
    EXPECT_EQ(näkyvät(), (QList<bool>{false, false, false})) << "a new window keeps it closed";
    ilmoitin.asetaTyhjaanLaitteeseen(true);
    EXPECT_EQ(näkyvät(), (QList<bool>{false, false, false})) << "still the same loss";

    ilmoitin.asetaTyhjaanLaitteeseen(false);
    ilmoitin.asetaTyhjaanLaitteeseen(true);
    EXPECT_EQ(näkyvät(), (QList<bool>{true, true, true})) << "lost again: told in every window";
    avaaIkkuna();
    EXPECT_EQ(näkyvät(), (QList<bool>{true, true, true, true}));

    // Another sound output keeps a state of its own.
    AanilaiteIlmoitin toinen;
    toinen.asetaTyhjaanLaitteeseen(true);
    rivit[0]->sulkupainike()->click();
    QWidget muu;
    auto* muunRivi = new Hiljaisuusrivi(toinen, &muu);
    muu.show();
    EXPECT_TRUE(muunRivi->esillä());
}

TEST(Hiljaisuusrivi, SanooMiksiJaMistaLaiteValitaan)
{
    AanilaiteIlmoitin ilmoitin;
    ilmoitin.asetaTyhjaanLaitteeseen(true);
    const struct {
        const char* kieli;
        const char* viesti;
        const char* ohjeessa;
    } kielet[] = {
        {"fi", "Ääni ei kuulu, koska yksikään äänilaite ei ole käytössä.", "työpöydän ääniasetuksista (PipeWire tai PulseAudio)"},
        {"en", "No sound plays, because no sound device is in use.", "the desktop's sound settings (PipeWire or PulseAudio)"},
    };
    for (const auto& k : kielet) {
        SCOPED_TRACE(k.kieli);
        Kielivalinta kieli(QString::fromLatin1(k.kieli));
        Hiljaisuusrivi rivi(ilmoitin, nullptr);
        QStringList tekstit;
        for (const QLabel* l : rivi.findChildren<QLabel*>())
            tekstit.append(l->text());
        EXPECT_TRUE(tekstit.contains(QString::fromUtf8(k.viesti))) << tekstit.join(u'|').toStdString();
        EXPECT_TRUE(tekstit.join(u' ').contains(QString::fromUtf8(k.ohjeessa))) << tekstit.join(u'|').toStdString();
        EXPECT_TRUE(rivi.accessibleName().startsWith(QString::fromUtf8(k.viesti)));
        EXPECT_FALSE(rivi.sulkupainike()->accessibleName().isEmpty());
    }
}

// The strip's text reads on its own background in either appearance.
TEST(Hiljaisuusrivi, LuettavaVaaleassaJaTummassa)
{
    AanilaiteIlmoitin ilmoitin;
    ilmoitin.asetaTyhjaanLaitteeseen(true);
    const struct {
        const char* nimi;
        QColor ikkuna, teksti;
    } teemat[] = {
        {"light", QColor(0xEF, 0xEF, 0xEF), QColor(0x10, 0x10, 0x10)},
        {"dark", QColor(0x2A, 0x2A, 0x2A), QColor(0xEE, 0xEE, 0xEE)},
        {"dark with a dark text colour left over", QColor(0x2A, 0x2A, 0x2A), QColor(0x60, 0x60, 0x60)},
    };
    for (const auto& t : teemat) {
        SCOPED_TRACE(t.nimi);
        QWidget ikkuna;
        QPalette p = ikkuna.palette();
        p.setColor(QPalette::Window, t.ikkuna);
        p.setColor(QPalette::WindowText, t.teksti);
        ikkuna.setPalette(p);
        auto* rivi = new Hiljaisuusrivi(ilmoitin, &ikkuna);
        ikkuna.resize(600, 80);
        ikkuna.show();
        const QImage kuva = rivi->grab().toImage();
        const QColor tausta = kuva.pixelColor(2, 2);
        const auto* viesti = rivi->findChild<QLabel*>(QStringLiteral("aani.hiljaisuus.viesti"));
        ASSERT_TRUE(viesti);
        EXPECT_GE(Teemavarit::kontrasti(viesti->palette().color(QPalette::WindowText), tausta), 4.5);
        EXPECT_EQ(Teemavarit::onTumma(p), tausta.lightness() < 128) << "the strip follows the appearance";
    }
}

// The song window over the application's sound output: on a machine without
// a sound card (this one) the output goes to the null device at the first
// sound, and the window says so.
TEST(Hiljaisuusrivi, LaulunIkkunaKertooKunAaniMeneeTyhjaanLaitteeseen)
{
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_TRUE(ikkuna);
    auto* rivi = ikkuna->findChild<Hiljaisuusrivi*>();
    ASSERT_TRUE(rivi);
    Äänipalaute& ääni = Äänipalaute::jaettu();
    EXPECT_EQ(rivi->esillä(), ääni.tyhjäänLaitteeseen());
    ääni.käynnistä();
    if (!ääni.tyhjäänLaitteeseen())
        GTEST_SKIP() << "this machine has a sound card: " << ääni.laite()->nimi();
    EXPECT_TRUE(ääni.varalaitteella()) << "the null device keeps the clock running";
    EXPECT_TRUE(rivi->esillä());
    EXPECT_TRUE(rivi->isVisible());
    // A window opened while the sound is lost says so from the start.
    DokumenttiIkkuna* toinen = app.uusiKappale();
    ASSERT_TRUE(toinen);
    EXPECT_TRUE(toinen->findChild<Hiljaisuusrivi*>()->esillä());
}
