// The chord-sheet sheet: its preview and "Tuo" for each kind of text, the
// text read from pictures off the main thread, and what happens to a
// recognition that ends after the sheet has closed.

#include "SarvuTuonti/tuonti/sointulappu.h"
#include "Tessivo/jakaminen/sointulappuarkki.h"
#include "Tessivo/jakaminen/sointulappusivu.h"
#include "Tessivo/jakaminen/sointurivi.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "Tessivo/perusta/taustapoolit.h"
#include "Tessivo/tests/tuki/yksipooli.h"
#include "kuvatesti.h"
#include "odotus.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QRandomGenerator>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QFile>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class Sointulapputesti : public ::testing::Test {
protected:
    void SetUp() override { Tekstinluku::asetaLukija(lukija); }
    void TearDown() override
    {
        odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
        Tekstinluku::asetaLukija(nullptr);
    }

    // Waits until the sheet's recognition has ended.
    static void odotaTunnistus(SointulappuArkki& arkki)
    {
        QSignalSpy valmis(&arkki, &SointulappuArkki::tunnistettu);
        ASSERT_TRUE(valmis.wait(Odotus::raja));
    }

    std::shared_ptr<Kuvatesti::Valelukija> lukija = std::make_shared<Kuvatesti::Valelukija>();
    Vastaukset vastaukset;
};

} // namespace

TEST_F(Sointulapputesti, EsikatseluJaTuoSeuraavatTekstia)
{
    struct Tapaus {
        const char* nimi;
        QString teksti;
        bool kappale;
        Sointulappuarkki::Tyhjätila tyhjä;
    };
    const Tapaus tapaukset[] = {
        {"tyhjä", QString(), false, {QStringLiteral("Liitä tai kirjoita sointulappu"), QStringLiteral("Esikatselu näkyy tässä.")}},
        {"välilyöntejä", QStringLiteral("   \n "), false,
         {QStringLiteral("Ei vielä tunnistettavaa"), QStringLiteral("Tekstistä ei löytynyt sanoja eikä sointuja.")}},
        {"soinnut sanojen yllä", QStringLiteral("C       G\nTuiki tuiki tähtönen"), true, {}},
        {"ChordPro", QStringLiteral("[C]Tuiki [G]tuiki"), true, {}},
        {"sointukulku", QStringLiteral("C | F G | C"), true, {}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        SointulappuArkki arkki(t.teksti, {});
        EXPECT_EQ(arkki.editori()->toPlainText(), t.teksti);
        EXPECT_EQ(arkki.tuoPainike()->isEnabled(), t.kappale);
        EXPECT_EQ(arkki.näkyväTyhjätila(), t.tyhjä);
        EXPECT_EQ(arkki.esikatselusivu() != nullptr, t.kappale);
    }
}

TEST_F(Sointulapputesti, ViimeisenMerkinPoistoTyhjentaaEsikatselunJaTuoLukeeNykyisenTekstin)
{
    QList<Kappale> tuodut;
    auto* arkki = new SointulappuArkki(QStringLiteral("C"), [&](const Kappale& k) { tuodut.append(k); });
    arkki->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(arkki->tuoPainike()->isEnabled());
    arkki->editori()->clear();
    arkki->paivitaEsikatselu();
    EXPECT_FALSE(arkki->tuoPainike()->isEnabled());
    EXPECT_EQ(arkki->näkyväTyhjätila().otsikko, QStringLiteral("Liitä tai kirjoita sointulappu"));
    arkki->tuo(); // nothing to import: the sheet stays
    EXPECT_TRUE(tuodut.isEmpty());

    // Typed and imported within the preview's pause: the song of the text as it stands.
    arkki->editori()->setPlainText(QStringLiteral("Am | F | C | G"));
    arkki->tuo();
    ASSERT_EQ(tuodut.size(), 1);
    EXPECT_EQ(tuodut[0].tahdit.size(), 4);
    EXPECT_EQ(tuodut[0].laji, Kappalelaji::sointulehti);
    arkki->tuo();
    EXPECT_EQ(tuodut.size(), 1);
    poistaSuljetut();
}

TEST_F(Sointulapputesti, PdfnSivutLuetaanJarjestyksessaTyhjanRivinErottamina)
{
    lukija->sivut = {{0, {QStringLiteral("C G")}}, {1, {QStringLiteral("Am F")}}, {2, {QStringLiteral("Dm G7")}}};
    SointulappuArkki arkki(QStringLiteral("vanha"), {});
    arkki.vastaanota({Kuvatesti::pdf(3, Kuvatesti::kaistale), QStringLiteral("application/pdf"), std::nullopt});
    EXPECT_TRUE(arkki.tunnistetaan());
    odotaTunnistus(arkki);
    EXPECT_FALSE(arkki.tunnistetaan());
    EXPECT_EQ(arkki.editori()->toPlainText(), QStringLiteral("C G\n\nAm F\n\nDm G7"));
    EXPECT_TRUE(arkki.tuoPainike()->isEnabled());
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    // The old text is one undo away.
    arkki.editori()->undo();
    EXPECT_EQ(arkki.editori()->toPlainText(), QStringLiteral("vanha"));
}

TEST_F(Sointulapputesti, VirheellinenSivuTaiKuvaNayttaaVirheenJaTekstiSailyy)
{
    struct Tapaus {
        const char* nimi;
        Kuvatoimitus toimitus;
        QString viesti;
        std::optional<QString> ohje;
    };
    lukija->sivut = {{0, {QStringLiteral("C G")}}, {2, {QStringLiteral("Am")}}}; // page 2 holds no text
    const Tapaus tapaukset[] = {
        {"tyhjä toinen sivu", {Kuvatesti::pdf(3, Kuvatesti::kaistale), QStringLiteral("application/pdf"), std::nullopt},
         QStringLiteral("Kuvasta ei löytynyt tekstiä."), QStringLiteral("Kuvaa sointulappu suoraan edestä ja tarpeeksi läheltä.")},
        {"tyhjä skannattu sivu", {Kuvatesti::pdf(3, Kuvatesti::kaistale), QStringLiteral("application/pdf"), std::nullopt, true},
         QStringLiteral("Kuvasta ei löytynyt tekstiä."),
         QStringLiteral("Skannaa sivu suuremmalla tarkkuudella ja tarkista, että se on suorassa skannerin lasilla.")},
        {"ei kuva", {QByteArray("ei kuvaa"), QStringLiteral("image/png"), std::nullopt},
         QStringLiteral("Kuvaa ei voitu avata."), std::nullopt},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        vastaukset->ilmoitukset.clear();
        SointulappuArkki arkki(QStringLiteral("C"), {});
        arkki.vastaanota(t.toimitus);
        odotaTunnistus(arkki);
        EXPECT_EQ(arkki.editori()->toPlainText(), QStringLiteral("C"));
        ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
        EXPECT_EQ(vastaukset->ilmoitukset[0].viesti, t.viesti);
        EXPECT_EQ(vastaukset->ilmoitukset[0].ohje, t.ohje);
    }
}

TEST_F(Sointulapputesti, MyohastynytTunnistusTuonninJalkeenHylataan)
{
    lukija->sivut = {{0, {QStringLiteral("Em D")}}};
    lukija->pidätä = true;
    QList<Kappale> tuodut;
    auto* arkki = new SointulappuArkki(QStringLiteral("C | G"), [&](const Kappale& k) { tuodut.append(k); });
    arkki->setAttribute(Qt::WA_DeleteOnClose);
    arkki->vastaanota({Kuvatesti::png(0), QStringLiteral("image/png"), std::nullopt});
    ASSERT_TRUE(arkki->tunnistetaan());
    // A second picture while the first is read is refused.
    arkki->vastaanota({Kuvatesti::png(0), QStringLiteral("image/png"), std::nullopt});
    arkki->tuo();
    ASSERT_EQ(tuodut.size(), 1);
    EXPECT_EQ(tuodut[0].tahdit.size(), 2);
    poistaSuljetut();
    lukija->päästä(2);
    odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
    QCoreApplication::processEvents();
    // Closing stopped the reading: it never reached the reader, or its result was dropped.
    EXPECT_LE(lukija->luettuja, 1);
    EXPECT_EQ(tuodut.size(), 1);
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
}

TEST_F(Sointulapputesti, TiedostostaValittuKuvaLuetaan)
{
    lukija->sivut = {{1, {QStringLiteral("G D")}}};
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("lappu.png"));
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Kuvatesti::png(1));
    }
    vastaukset->avattavat.enqueue({polku});
    SointulappuArkki arkki(QString(), {});
    arkki.findChild<QToolButton*>(QStringLiteral("sointulappu.tiedostosta"))->click();
    odotaTunnistus(arkki);
    EXPECT_EQ(arkki.editori()->toPlainText(), QStringLiteral("G D"));
    // A cancelled chooser starts nothing.
    arkki.valitseKuva(true);
    EXPECT_FALSE(arkki.tunnistetaan());
}

TEST_F(Sointulapputesti, PitkastaPdfstaLuetaanKymmenenEnsimmaistaSivua)
{
    for (int i = 0; i < 5; ++i) // the levels repeat after five pages
        lukija->sivut[i] = {QStringLiteral("C")};
    SointulappuArkki arkki(QString(), {});
    arkki.vastaanota({Kuvatesti::pdf(11, Kuvatesti::kaistale), QStringLiteral("application/pdf"), std::nullopt});
    odotaTunnistus(arkki);
    EXPECT_EQ(lukija->luettuja, 10);
    EXPECT_EQ(arkki.editori()->toPlainText().count(u'C'), 10);
}

TEST_F(Sointulapputesti, EsikatseluOdottaaKirjoituksenTaukoa)
{
    SointulappuArkki arkki(QString(), {});
    arkki.editori()->setPlainText(QStringLiteral("C | G"));
    // Within the pause the preview still shows the text before.
    EXPECT_FALSE(arkki.esikatselusivu());
    EXPECT_TRUE(Odotus::kunnes([&] { return arkki.esikatselusivu() != nullptr; }));
    EXPECT_TRUE(arkki.tuoPainike()->isEnabled());
}

TEST_F(Sointulapputesti, PudotettuKuvatiedostoLuetaan)
{
    lukija->sivut = {{2, {QStringLiteral("Dm A7")}}};
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("pudotettu.png"));
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Kuvatesti::png(2));
    }
    SointulappuArkki arkki(QString(), {});
    QMimeData tiedot;
    tiedot.setUrls({QUrl::fromLocalFile(polku)});
    QWidget* kohde = arkki.editori()->viewport();
    QDragEnterEvent veto(QPoint(5, 5), Qt::CopyAction, &tiedot, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(kohde, &veto);
    EXPECT_TRUE(veto.isAccepted());
    QDropEvent pudotus(QPointF(5, 5), Qt::CopyAction, &tiedot, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(kohde, &pudotus);
    ASSERT_TRUE(arkki.tunnistetaan());
    odotaTunnistus(arkki);
    EXPECT_EQ(arkki.editori()->toPlainText(), QStringLiteral("Dm A7"));
}

TEST(Sointurivi, SarakkeetPitaen)
{
    struct Tapaus {
        const char* nimi;
        QString ennen, jälkeen, odotettu;
    } tapaukset[] = {
        {"a misread chord shortened", "Cc     G    Am", "C     G    Am", "C      G    Am"},
        {"a chord lengthened", "C      G    Am", "C7      G    Am", "C7     G    Am"},
        {"one space always stays", "C G", "Cmaj7 G", "Cmaj7 G"},
        {"the last chord edited", "C      Gg", "C      G", "C      G"},
        {"a space typed moves the chords", "C      G", "C       G", "C       G"},
        {"a lyric line is left alone", "Laulan tänään", "Laula tänään", "Laula tänään"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        EXPECT_EQ(Sointurivi::sarakkeetPitäen(t.ennen, t.jälkeen), t.odotettu);
    }
}

TEST_F(Sointulapputesti, KorjattuSointuriviPitaaSarakkeet)
{
    SointulappuArkki arkki(QStringLiteral("Cc     G\nLaulan tänään"), {});
    QPlainTextEdit* editori = arkki.editori();
    QTextCursor c = editori->textCursor();
    c.setPosition(2);
    editori->setTextCursor(c);
    QTest::keyClick(editori, Qt::Key_Backspace);
    EXPECT_EQ(editori->toPlainText(), QStringLiteral("C      G\nLaulan tänään"));
    EXPECT_EQ(editori->textCursor().position(), 1);
    // Undo takes back the spacing first, then the edit itself.
    editori->undo();
    EXPECT_EQ(editori->toPlainText(), QStringLiteral("C     G\nLaulan tänään"));
    editori->undo();
    EXPECT_EQ(editori->toPlainText(), QStringLiteral("Cc     G\nLaulan tänään"));
}

// As on a machine of one core: while a picture is read, the sheet paints,
// its overlay over the text, since the reading holds no thread of the pool
// that the painter waits for; and each way of closing stops the reading.
TEST_F(Sointulapputesti, SulkeminenPysayttaaTunnistuksen)
{
    const YksiPoolinSäie yksiSäie;
    struct {
        const char* nimi;
        std::function<void(SointulappuArkki&)> sulje;
    } tapaukset[] = {
        {"Peruuta", [](SointulappuArkki& a) { a.findChild<QPushButton*>(QStringLiteral("sointulappu.peruuta"))->click(); }},
        {"ikkuna suljetaan", [](SointulappuArkki& a) { a.close(); }},
        {"Tuo", [](SointulappuArkki& a) { a.tuo(); }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const auto lukija = std::make_shared<Kuvatesti::Pysahtyva>();
        Tekstinluku::asetaLukija(lukija);
        QList<Kappale> tuodut;
        auto* arkki = new SointulappuArkki(QStringLiteral("C | G"), [&](const Kappale& k) { tuodut.append(k); });
        arkki->setAttribute(Qt::WA_DeleteOnClose);
        arkki->open();
        arkki->vastaanota({Kuvatesti::png(0), QStringLiteral("image/png"), std::nullopt});
        ASSERT_TRUE(Odotus::kunnes([&] { return lukija->alkaneita > 0; }));
        ASSERT_TRUE(YksiPoolinSäie::vapaa()) << "the reading holds the painter's pool";
        EXPECT_GT(maalatutVärit(*arkki), 2);
        t.sulje(*arkki);
        // The reading is told to stop and stops; its end shows nothing.
        ASSERT_TRUE(Odotus::kunnes([&] { return lukija->pysähtyneitä > 0; }));
        poistaSuljetut();
        odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
        QCoreApplication::processEvents();
        EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
        EXPECT_EQ(tuodut.size(), t.nimi == std::string("Tuo") ? 1 : 0);
    }
}

// Cancel on a large PNG of sparse dots: the picture is read shrunk, so that
// the engine's page analysis, which no cancel reaches, stays short; the
// reading stops and its end shows nothing.
TEST_F(Sointulapputesti, PeruutusSuurestaPngKuvasta)
{
    QImage pisteet(6000, 6000, QImage::Format_Grayscale8);
    pisteet.fill(255);
    QRandomGenerator satunnainen(3);
    for (int i = 0; i < 300'000; ++i)
        pisteet.scanLine(int(satunnainen.bounded(6000)))[satunnainen.bounded(6000)] = 0;
    QByteArray png;
    QBuffer puskuri(&png);
    puskuri.open(QIODevice::WriteOnly);
    ASSERT_TRUE(pisteet.save(&puskuri, "PNG", 90));

    const auto lukija = std::make_shared<Kuvatesti::Pysahtyva>();
    Tekstinluku::asetaLukija(lukija);
    SointulappuArkki arkki(QStringLiteral("C | G"), [](const Kappale&) { ADD_FAILURE() << "imported"; });
    arkki.open();
    arkki.vastaanota({png, QStringLiteral("image/png"), std::nullopt});
    ASSERT_TRUE(Odotus::kunnes([&] { return lukija->alkaneita > 0; }));
    arkki.findChild<QPushButton*>(QStringLiteral("sointulappu.peruuta"))->click();
    ASSERT_TRUE(Odotus::kunnes([&] { return lukija->pysähtyneitä > 0; }));
    odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja));
    QCoreApplication::processEvents();
    EXPECT_LE(lukija->suurinKuva, Tekstinluku::enintäänPikseleitä);
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    EXPECT_EQ(arkki.editori()->toPlainText(), QStringLiteral("C | G"));
}

// The text box holds no more than the reader reads: a paste, a drop or a key
// that would pass the limit is refused with the reader's message, and the
// box keeps what it had; up to the limit everything is taken in.
TEST_F(Sointulapputesti, TekstiRajanYliHylataanJaTekstiSailyy)
{
    const qsizetype raja = Sointulappu::enintäänMerkkejä;
    const QString alku = QStringLiteral("C | G");
    SointulappuArkki arkki(alku, {});
    QPlainTextEdit& editori = *arkki.editori();
    editori.moveCursor(QTextCursor::End);
    const auto hylätty = [&](const char* miten) {
        SCOPED_TRACE(miten);
        ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
        EXPECT_EQ(vastaukset->ilmoitukset[0].viesti, QStringLiteral("Teksti on liian pitkä sointulapuksi."));
        EXPECT_EQ(vastaukset->ilmoitukset[0].ohje, Sointulappu::liianPitkä().ohje());
        vastaukset->ilmoitukset.clear();
    };

    // A line of ten megabytes, pasted and dropped.
    const QString rivi(10 * 1024 * 1024, u'C');
    QApplication::clipboard()->setText(rivi);
    editori.paste();
    hylätty("paste");
    EXPECT_EQ(editori.toPlainText(), alku);
    auto* pudotus = new QMimeData;
    pudotus->setText(rivi);
    const QPoint kohta = editori.viewport()->rect().center();
    QDragEnterEvent tulo(kohta, Qt::CopyAction, pudotus, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editori.viewport(), &tulo);
    QDropEvent pudota(QPointF(kohta), Qt::CopyAction, pudotus, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editori.viewport(), &pudota);
    hylätty("drop");
    EXPECT_EQ(editori.toPlainText(), alku);
    EXPECT_TRUE(arkki.tuoPainike()->isEnabled());

    // Exactly up to the limit, in place of a selection: taken in.
    editori.selectAll();
    const QString täysi = alku + u'\n' + QString(raja - alku.size() - 1, u'x');
    QApplication::clipboard()->setText(täysi);
    editori.paste();
    EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    EXPECT_EQ(editori.toPlainText().size(), raja);

    // One more character, typed or pasted: refused.
    QTest::keyClick(&editori, Qt::Key_A);
    hylätty("key");
    QApplication::clipboard()->setText(QStringLiteral("y"));
    editori.paste();
    hylätty("one character");
    EXPECT_EQ(editori.toPlainText(), täysi);
    delete pudotus;
}

// A drawing of shapes used within shapes, which a decoder would draw for
// ever without a point where Cancel reaches it: refused with its own
// message, whether pasted as a drawing, as a PNG or chosen as a file; Cancel
// meanwhile ends the sheet, and the pools are left with nothing to wait for.
TEST_F(Sointulapputesti, SisakkainenPiirrosHylataanEikaPidaPoolia)
{
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("kuva.svg"));
    {
        QFile f(tiedosto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Kuvatesti::sisäkkäinenSvg());
    }
    const Kuvatoimitus toimitukset[] = {
        {Kuvatesti::sisäkkäinenSvg(), QStringLiteral("image/svg+xml"), std::nullopt},
        {Kuvatesti::sisäkkäinenSvg(), QStringLiteral("image/png"), std::nullopt},
        {{}, QStringLiteral("image/svg+xml"), tiedosto},
    };
    for (const Kuvatoimitus& toimitus : toimitukset) {
        SCOPED_TRACE(toimitus.tyyppi.toStdString() + (toimitus.tiedosto ? " file" : ""));
        {
            SointulappuArkki arkki(QStringLiteral("C | G"), {});
            arkki.vastaanota(toimitus);
            odotaTunnistus(arkki);
            ASSERT_EQ(vastaukset->ilmoitukset.size(), 1);
            EXPECT_EQ(vastaukset->ilmoitukset[0].viesti, QStringLiteral("Kuva on piirros (SVG), eikä sitä voi tunnistaa."));
            EXPECT_EQ(vastaukset->ilmoitukset[0].ohje, QStringLiteral("Valitse valokuva, skannattu kuva tai PDF-tiedosto."));
            EXPECT_EQ(arkki.editori()->toPlainText(), QStringLiteral("C | G"));
            vastaukset->ilmoitukset.clear();
        }
        // Cancelled at once: nothing shows, and no pool keeps working.
        auto* arkki = new SointulappuArkki(QStringLiteral("C | G"), {});
        arkki->setAttribute(Qt::WA_DeleteOnClose);
        arkki->open();
        arkki->vastaanota(toimitus);
        arkki->findChild<QPushButton*>(QStringLiteral("sointulappu.peruuta"))->click();
        poistaSuljetut();
        EXPECT_TRUE(odotaTaustatyöt(std::chrono::milliseconds(Odotus::raja)));
        QCoreApplication::processEvents();
        EXPECT_TRUE(vastaukset->ilmoitukset.isEmpty());
    }
}
