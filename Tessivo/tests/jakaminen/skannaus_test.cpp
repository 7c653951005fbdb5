// Scanning a page into the picture sheets, with fake scanners: the menu of
// the scanners (none, several, found while it is open), the page read as a
// pasted picture in the chord-sheet sheet, the import menu's scanner entry,
// the sheet-music sheet sending the page, progress, cancelling and failures.

#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/jakaminen/nuottikuvaarkki.h"
#include "Tessivo/jakaminen/skannaus.h"
#include "Tessivo/jakaminen/skannauspainike.h"
#include "Tessivo/jakaminen/skannausvalikko.h"
#include "Tessivo/jakaminen/sointulappuarkki.h"
#include "Tessivo/jakaminen/sointulapputulkinta.h"
#include "Tessivo/jakaminen/tuontivalikko.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "Tessivo/perusta/taustapoolit.h"
#include "odotus.h"
#include "kuvatesti.h"
#include "valepalvelu.h"
#include "valeskanneri.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs scans against a fake scanner and follows the page to where it is used: the chord-sheet
// editor, the import menu or the recognition service. The fixture shares the fake scanner and text
// reader and matches the scanner's grey page to the reader's page 2, so a scan yields known text.
// A test fills the menu with haeLaitteet(), triggers a scanner's row or calls Skannaus::aloita,
// and waits for the result in the event loop. Holding the scanner with pidätä keeps a scan open
// for progress and cancelling. TearDown lets it go and waits until it rests before the shared
// fakes are removed.
constexpr int raja = 60000; // far above any machine's need

// The first text identifies the device and is what the fake scanner records for a scan; the second
// is the name by which the menu shows it and skannausrivi() finds it.
const Skannauslaite tasoskanneri{QStringLiteral("pixma:04A9"), QStringLiteral("Canon PIXMA")};
const Skannauslaite verkkoskanneri{QStringLiteral("escl:http://10.0.0.5"), QStringLiteral("HP LaserJet")};

class Skannaustesti : public ::testing::Test {
protected:
    void SetUp() override
    {
        Skanneri::asetaJaettu(skanneri);
        Tekstinluku::asetaLukija(lukija);
        // The fake reader's page 2 is grey level 120, the fake scanner's page.
        lukija->sivut[2] = {QStringLiteral("C       G"), QStringLiteral("Skannattu laulu")};
        skanneri->harmaa = Kuvatesti::harmaa(2);
    }
    void TearDown() override
    {
        // A held scan has to be let go first, or the scanner would not come to rest and the wait
        // below would use up its whole limit.
        skanneri->pidätä = false;
        skanneri->päästä();
        // Every scan ends, and what it left behind is delivered or deleted,
        // before the next case sets up its own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return skanneri->levossa(); }, raja));
        odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
        QCoreApplication::sendPostedEvents();
        // Sending posted events without a type does not reliably carry out deferred deletes
        // outside an event loop, so they are asked for by their own type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Skanneri::asetaJaettu(nullptr);
        Tekstinluku::asetaLukija(nullptr);
    }

    // Opens the menu's search and waits for its answer.
    static void haeLaitteet(Skannausvalikko& valikko)
    {
        // The spy exists before the search starts, so a quick answer is not missed. A failed
        // ASSERT leaves only this helper, not the test that called it.
        QSignalSpy haettu(&valikko, &Skannausvalikko::laitteetHaettu);
        valikko.etsi();
        ASSERT_TRUE(haettu.wait(raja));
    }

    // The text the sheet makes of the same page pasted as a PNG picture.
    QString liitetynTeksti() const
    {
        // A page of one even grey, the same level the fake scanner delivers. PNG is lossless, so
        // the reader sees that level unchanged and finds the same page.
        QImage sivu(60, 80, QImage::Format_RGB888);
        sivu.fill(QColor(skanneri->harmaa, skanneri->harmaa, skanneri->harmaa));
        QByteArray png;
        QBuffer puskuri(&png);
        puskuri.open(QIODevice::WriteOnly);
        sivu.save(&puskuri, "PNG");
        const auto teksti = Sointulappuarkki::tunnista({png, QStringLiteral("image/png"), std::nullopt});
        // EXPECT is used because an ASSERT returns without a value, which a function returning
        // QString cannot do.
        EXPECT_TRUE(std::holds_alternative<QString>(teksti));
        const QString* t = std::get_if<QString>(&teksti);
        // Makes sure that the text used for comparison holds the song. Otherwise two results that
        // were both empty would count as equal.
        EXPECT_TRUE(t && t->contains(QStringLiteral("Skannattu laulu")));
        return t ? *t : QString();
    }

    std::shared_ptr<Valeskanneri> skanneri = std::make_shared<Valeskanneri>();
    std::shared_ptr<Kuvatesti::Valelukija> lukija = std::make_shared<Kuvatesti::Valelukija>();
    Vastaukset vastaukset;
};

using Rivit = QList<std::pair<QString, bool>>;

} // namespace

TEST_F(Skannaustesti, ValikkoNayttaaLoydetytTaiYhdenRivinIlmanSkanneria)
{
    const struct {
        const char* nimi;
        QList<Skannauslaite> laitteet;
        Rivit rivit;
    } tapaukset[] = {
        {"ei skanneria", {}, {{QStringLiteral("Skannereita ei löytynyt"), false}}},
        {"kaksi", {tasoskanneri, verkkoskanneri},
         {{QStringLiteral("Canon PIXMA"), false}, {QStringLiteral("Skannaa sivu"), true},
          {QStringLiteral("HP LaserJet"), false}, {QStringLiteral("Skannaa sivu"), true}}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        skanneri->löydetyt = t.laitteet;
        Skannausvalikko valikko(QStringLiteral("Skanneri"), {});
        // Before any search the menu already holds its waiting row, so it is not empty when it
        // opens.
        EXPECT_EQ(valikko.rivit(), (Rivit{{QStringLiteral("Etsitään skannereita…"), false}}));
        haeLaitteet(valikko);
        EXPECT_EQ(valikko.rivit(), t.rivit);
    }
}

// The scanners' names read in a light and a dark menu: headings in the
// menu's own text colour, not rows drawn as unavailable.
TEST_F(Skannaustesti, SkannerienNimetLuettaviaVaaleassaJaTummassa)
{
    const QColor tausta(0x42, 0x42, 0x42);
    QPalette tumma(Qt::white, tausta, tausta.lighter(), tausta.darker(), tausta, Qt::white, Qt::white, tausta, tausta);
    // Grey 0x80 on 0x42 has a contrast of about 2.5 by the WCAG formula, while the white text
    // reaches about 10. A heading drawn in the disabled colour would therefore miss the limit of
    // 4.5.
    tumma.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    tumma.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    skanneri->löydetyt = {tasoskanneri, verkkoskanneri};
    for (const auto& [nimi, paletti] :
         QList<std::pair<const char*, QPalette>>{{"vaalea", QApplication::style()->standardPalette()}, {"tumma", tumma}}) {
        SCOPED_TRACE(nimi);
        Skannausvalikko valikko(QStringLiteral("Skanneri"), {});
        valikko.setPalette(paletti);
        haeLaitteet(valikko);
        const QList<QLabel*> otsakkeet = valikko.findChildren<QLabel*>();
        ASSERT_EQ(otsakkeet.size(), 2);
        for (QLabel* otsake : otsakkeet) {
            EXPECT_TRUE(otsake->isEnabled());
            // The colour is taken by the label's own foreground role, the one it is painted with,
            // and compared with the menu's background.
            EXPECT_GE(Teemavarit::kontrasti(otsake->palette().color(otsake->foregroundRole()),
                                            valikko.palette().color(QPalette::Window)),
                      4.5)
                << otsake->text().toStdString();
        }
    }
}

TEST_F(Skannaustesti, ValikkoEtsiiJokaAvauksellaJaPitaaEdellisetSillaAikaa)
{
    skanneri->löydetyt = {tasoskanneri};
    Skannausvalikko valikko(QStringLiteral("Skanneri"), {});
    haeLaitteet(valikko);
    // The second scanner appears only after the first search, so its row can come only from the
    // search that opening the menu starts.
    skanneri->löydetyt = {tasoskanneri, verkkoskanneri};
    QSignalSpy haettu(&valikko, &Skannausvalikko::laitteetHaettu);
    valikko.popup(QPoint(0, 0));
    // While the new search runs, the scanners found before stay choosable.
    EXPECT_TRUE(valikko.skannausrivi(QStringLiteral("Canon PIXMA")));
    ASSERT_TRUE(haettu.wait(raja));
    EXPECT_TRUE(valikko.skannausrivi(QStringLiteral("HP LaserJet")));
    // One search from haeLaitteet() and one from popup(), which the test does not ask for
    // separately.
    EXPECT_EQ(skanneri->haettu, 2);
    valikko.close();
}

TEST_F(Skannaustesti, SointulapunSivuLuetaanKuinLiitettyKuva)
{
    skanneri->löydetyt = {tasoskanneri, verkkoskanneri};
    skanneri->prosentit = {10, 60};
    SointulappuArkki arkki(QStringLiteral("vanha teksti"), {});
    arkki.show();
    auto* painike = arkki.findChild<SkannausPainike*>();
    ASSERT_TRUE(painike);
    EXPECT_EQ(painike->text(), QStringLiteral("Skannerilla…"));
    // The button takes no keyboard focus, so using it leaves the focus where it was.
    EXPECT_EQ(painike->focusPolicy(), Qt::NoFocus);
    haeLaitteet(*painike->valikko());

    // Held before the row is triggered, so that the waiting dialog is still there when its
    // progress is read.
    skanneri->pidätä = true;
    QSignalSpy tunnistettu(&arkki, &SointulappuArkki::tunnistettu);
    // The rows of both scanners carry the same text, so the row is looked up by the scanner's
    // name.
    painike->valikko()->skannausrivi(QStringLiteral("HP LaserJet"))->trigger();
    auto* odotus = arkki.findChild<QProgressDialog*>(QStringLiteral("skannaus.odotus"));
    ASSERT_TRUE(odotus);
    // Progress comes from the scan through the event loop, so the test waits for the last of the
    // two values, 60.
    ASSERT_TRUE(QTest::qWaitFor([&] { return odotus->value() == 60; }, raja));
    skanneri->päästä();
    ASSERT_TRUE(tunnistettu.wait(raja));
    // The old text is replaced by what the same page gives when pasted as a picture, so both ways
    // have to lead through the same reading.
    EXPECT_EQ(arkki.editori()->toPlainText(), liitetynTeksti());
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    // The scanner's records are shared with the thread that scans, hence the lock. It is released
    // at the end of the test body, before TearDown needs the scanner.
    QMutexLocker l(&skanneri->lukko);
    EXPECT_EQ(skanneri->skannatut, QStringList{verkkoskanneri.tunnus});
    // A page in colour at 300 dpi over A4.
    EXPECT_EQ(skanneri->asetukset.first().tarkkuus, 300);
    EXPECT_EQ(skanneri->asetukset.first().leveysMm, 210.0);
    EXPECT_EQ(skanneri->asetukset.first().korkeusMm, 297.0);
}

TEST_F(Skannaustesti, VirheNaytetaanJaTekstiSailyy)
{
    skanneri->löydetyt = {tasoskanneri};
    skanneri->virhe = Syötevirhe(QStringLiteral("Paperi on juuttunut skanneriin."),
                                 QStringLiteral("Poista juuttunut paperi ja yritä uudelleen."));
    SointulappuArkki arkki(QStringLiteral("C\nvanha"), {});
    // Starts the scan without the menu. The sheet is its parent, and the callback passes the page
    // on as if it had been pasted.
    auto* skannaus = Skannaus::aloita(arkki, tasoskanneri, [&](const Kuvatoimitus& t) { arkki.vastaanota(t); });
    QSignalSpy päättyi(skannaus, &Skannaus::paattyi);
    ASSERT_TRUE(päättyi.wait(raja));
    ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
    EXPECT_EQ(vastaukset->ilmoitukset[0].viesti, QStringLiteral("Paperi on juuttunut skanneriin."));
    EXPECT_EQ(vastaukset->ilmoitukset[0].ohje, QStringLiteral("Poista juuttunut paperi ja yritä uudelleen."));
    EXPECT_FALSE(arkki.tunnistetaan());
    EXPECT_EQ(arkki.editori()->toPlainText(), QStringLiteral("C\nvanha"));
    // The dialog may still exist while it waits to be deleted, so only a visible one counts as
    // left behind.
    EXPECT_FALSE(arkki.findChild<QProgressDialog*>(QStringLiteral("skannaus.odotus"))
                 && arkki.findChild<QProgressDialog*>(QStringLiteral("skannaus.odotus"))->isVisible());
}

// A scanned page with marks but no words read: the advice is about the
// scanner, not about taking a photo.
TEST_F(Skannaustesti, LukematonSkannattuSivuNeuvooSkannaamaan)
{
    // Without its entry in the fake reader the scanned page has no words, although it is not
    // blank.
    lukija->sivut.erase(2);
    skanneri->löydetyt = {tasoskanneri};
    SointulappuArkki arkki(QStringLiteral("C\nvanha"), {});
    QSignalSpy tunnistettu(&arkki, &SointulappuArkki::tunnistettu);
    Skannaus::aloita(arkki, tasoskanneri, [&](const Kuvatoimitus& t) {
        // The delivery carries the mark that it was scanned, which is what lets the sheet tell a
        // scanned page from a photo when it picks the advice.
        EXPECT_TRUE(t.skannattu);
        arkki.vastaanota(t);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return vastaukset->ilmoitukset.size() == 1; }, raja));
    EXPECT_EQ(vastaukset->ilmoitukset[0].viesti, QStringLiteral("Kuvasta ei löytynyt tekstiä."));
    EXPECT_EQ(vastaukset->ilmoitukset[0].ohje,
              QStringLiteral("Skannaa sivu suuremmalla tarkkuudella ja tarkista, että se on suorassa skannerin lasilla."));
    EXPECT_EQ(arkki.editori()->toPlainText(), QStringLiteral("C\nvanha"));
}

TEST_F(Skannaustesti, PeruutusSulkeeOdotuksenEikaSivuaTule)
{
    skanneri->pidätä = true;
    int saatuja = 0;
    QWidget ikkuna;
    // The scan deletes itself when it is over, and the wait further down relies on seeing this
    // pointer turn null.
    QPointer<Skannaus> skannaus;
    {
        skannaus = Skannaus::aloita(ikkuna, tasoskanneri, [&](const Kuvatoimitus&) { ++saatuja; });
        QSignalSpy päättyi(skannaus, &Skannaus::paattyi);
        ASSERT_TRUE(skannaus->odotus());
        // The scan is under way in the scanner when Cancel is clicked.
        ASSERT_TRUE(QTest::qWaitFor([&] { QMutexLocker l(&skanneri->lukko); return !skanneri->skannatut.isEmpty(); }, raja));
        // The dialog's only push button is Cancel, so it can be found without a name.
        auto* peruuta = skannaus->odotus()->findChild<QPushButton*>();
        ASSERT_TRUE(peruuta);
        peruuta->click();
        // The event loop has not run since the click, so cancelling must report the end at once
        // and exactly once, without waiting for the scanner.
        EXPECT_EQ(päättyi.size(), 1);
    }
    // The user's side is finished already; here the cancel must also reach the scanner, which is
    // still held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(skanneri->peruttiin); }, raja));
    // The page would come through the scan's watcher, which goes with the
    // scan: once the scan is deleted and the scanner has returned, nothing
    // can arrive any more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return skannaus.isNull() && skanneri->levossa(); }, raja));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(saatuja, 0);
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());

    // The sheet closes while its scan runs: the scan is cancelled with it.
    skanneri->peruttiin = false;
    // Made with new so that it can be deleted in the middle of the scan; the scanner is still held
    // and cannot finish first.
    auto* toinen = new QWidget;
    Skannaus::aloita(*toinen, tasoskanneri, [&](const Kuvatoimitus&) { ++saatuja; });
    delete toinen;
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(skanneri->peruttiin); }, raja));
    EXPECT_EQ(saatuja, 0);
}

TEST_F(Skannaustesti, TuontivalikonSkanneriAvaaSointulapunSivunKanssa)
{
    skanneri->löydetyt = {tasoskanneri};
    Dokumentti dokumentti{SarvuDokumentti{Sarvutiedosto(uusiSointulehti(QString(), Tahtilaji::neljäNeljäsosaa()))}};
    // Declared after the document, so the window, with the menu it owns, is destroyed before the
    // document the menu was built on.
    QWidget ikkuna;
    auto* valikko = new Tuontivalikko(dokumentti, {}, &ikkuna);
    ASSERT_TRUE(valikko->skannerit());
    EXPECT_EQ(valikko->skannerit()->title(), QStringLiteral("Sointulappu skannerista"));
    haeLaitteet(*valikko->skannerit());
    valikko->skannerit()->skannausrivi(QStringLiteral("Canon PIXMA"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(ikkuna.findChild<SointulappuArkki*>()); }, raja));
    auto* arkki = ikkuna.findChild<SointulappuArkki*>();
    const QString odotettu = liitetynTeksti();
    // The sheet opens when the page arrives, but the text is read afterwards in the background, so
    // its appearance needs a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arkki->editori()->toPlainText() == odotettu; }, raja));
    arkki->close();
}

// Through the import menu, the chord-sheet sheet opens only with a page on
// its way: a cancelled scan and a blank page open none, and the blank page
// gets advice on scanning.
TEST_F(Skannaustesti, TuontivalikkoEiAvaaTyhjaaSointulappua)
{
    skanneri->löydetyt = {tasoskanneri};
    // The scanner is held only in the cancelled case. The blank page runs to its end and is turned
    // away with a single message.
    const struct {
        const char* nimi;
        bool peruta;
        bool muste;
        QStringList ilmoitukset;
    } tapaukset[] = {
        {"peruttu", true, true, {}},
        {"tyhjä sivu", false, false, {QStringLiteral("Skannatulla sivulla ei ole mitään luettavaa.")}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        vastaukset->ilmoitukset.clear();
        skanneri->muste = t.muste;
        skanneri->pidätä = t.peruta;
        Dokumentti dokumentti{SarvuDokumentti{Sarvutiedosto(uusiSointulehti(QString(), Tahtilaji::neljäNeljäsosaa()))}};
        QWidget ikkuna;
        auto* valikko = new Tuontivalikko(dokumentti, {}, &ikkuna);
        haeLaitteet(*valikko->skannerit());
        // The fake scanner keeps its list over both cases, so a new scan shows only as growth. The
        // lambda is called on the spot and holds the lock for just this one read.
        const int skannattuja = [&] { QMutexLocker l(&skanneri->lukko); return int(skanneri->skannatut.size()); }();
        valikko->skannerit()->skannausrivi(QStringLiteral("Canon PIXMA"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { QMutexLocker l(&skanneri->lukko); return skanneri->skannatut.size() > skannattuja; }, raja));
        auto* odotus = ikkuna.findChild<QProgressDialog*>(QStringLiteral("skannaus.odotus"));
        // The dialog is required only for the cancel: an unheld scan may be over by now and its
        // dialog gone.
        if (t.peruta) {
            ASSERT_TRUE(odotus);
            odotus->findChild<QPushButton*>()->click();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return skanneri->levossa(); }, raja));
        // Whatever was on its way has arrived or been dropped.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents();
            const auto* o = ikkuna.findChild<QProgressDialog*>(QStringLiteral("skannaus.odotus"));
            return !o || !o->isVisible();
        }, raja));
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(ikkuna.findChild<SointulappuArkki*>());
        QStringList viestit;
        for (const auto& ilmoitus : vastaukset->ilmoitukset)
            viestit.append(ilmoitus.viesti);
        // The whole list is compared, so a cancelled scan must stay silent and a blank page must
        // give one message and no more.
        EXPECT_EQ(viestit, t.ilmoitukset);
        if (!t.ilmoitukset.isEmpty()) {
            EXPECT_EQ(vastaukset->ilmoitukset[0].ohje,
                      QStringLiteral("Aseta sivu skannerin lasille tekstipuoli alaspäin ja skannaa uudelleen."));
        }
    }
}

TEST_F(Skannaustesti, NuottikuvaLahettaaSkannatunSivunPngKuvana)
{
    auto palvelu = std::make_shared<Valepalvelu>();
    Tunnistuspalvelu::asetaJaettu(palvelu);
    skanneri->löydetyt = {tasoskanneri};
    Kappale saatu;
    auto* arkki = new NuottikuvaArkki([&](const Kappale& k, Siivous s) {
        saatu = k;
        // Calling an empty std::function throws, so the cleanup is tested first. Running it at
        // once is what leads to the single deletion awaited below.
        if (s)
            s();
    });
    arkki->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<NuottikuvaArkki> vahti(arkki);
    auto* painike = arkki->findChild<SkannausPainike*>();
    ASSERT_TRUE(painike);
    haeLaitteet(*painike->valikko());
    painike->valikko()->skannausrivi(QStringLiteral("Canon PIXMA"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return palvelu->tunnistuksia.load() == 1; }, raja));
    // The sheet may be closed but not yet deleted, or already gone, and both count as finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!vahti || !vahti->isVisible()); }, raja));
    {
        // The lock ends with this block, so the fake service is free to record the deletion that
        // the next wait looks for.
        QMutexLocker l(&palvelu->lukko);
        EXPECT_EQ(palvelu->tyypit, QStringList{QStringLiteral("image/png")});
        EXPECT_EQ(palvelu->nimet, QStringList{QStringLiteral("nuotti.png")});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return palvelu->poistoja.load() == 1; }, raja));
    // Deletes the sheet now if its deferred delete has not run, since its callback refers to local
    // variables of this test.
    if (vahti)
        delete vahti.get();
    // This fixture's TearDown resets only the scanner and the reader, so the service set in this
    // test has to be removed here.
    Tunnistuspalvelu::asetaJaettu(nullptr);
}
