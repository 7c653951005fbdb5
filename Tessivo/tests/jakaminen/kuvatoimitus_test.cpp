// Pictures pasted or dropped on the picture sheets: which offered format is
// taken, files from a file manager, and the size limit.

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/jakaminen/kuvatoimitus.h"
#include "Tessivo/jakaminen/kuvavastaanotin.h"

#include <QApplication>
#include <QFile>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMap>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Encodes a small white picture in memory; QBuffer writes straight into the array it was given, so
// the bytes are there once save() returns. Tests call this again to get the expected bytes, which
// works because the same picture gives the same encoding.
QByteArray pngTavut()
{
    QImage kuva(8, 8, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QByteArray tavut;
    QBuffer puskuri(&tavut);
    puskuri.open(QIODevice::WriteOnly);
    kuva.save(&puskuri, "PNG");
    return tavut;
}

// Returns what the reading handed to its callback, or nothing. The reading reports success twice,
// by its return value and by calling back, and the two must agree: true with no delivery, or a
// delivery with false, fails every test that comes through here. If the callback ran more than
// once, the last delivery would be kept.
std::optional<Kuvatoimitus> toimitettu(const QMimeData& tiedot)
{
    std::optional<Kuvatoimitus> saatu;
    const bool luettu = Kuvatoimitukset::lueLeikepöydältä(tiedot, [&](const Kuvatoimitus& t) { saatu = t; });
    EXPECT_EQ(luettu, saatu.has_value());
    return saatu;
}

// Data that counts how often each format is fetched.
class LaskevaData : public QMimeData {
public:
    // Mutable because retrieveData() is const. A format that was never fetched has no entry, and
    // value() then gives 0.
    mutable QMap<QString, int> haut;

protected:
    // QMimeData's getters end up here when they need the contents, while asking for the list of
    // formats does not, so the count separates looking at an offer from fetching it.
    QVariant retrieveData(const QString& muoto, QMetaType tyyppi) const override
    {
        ++haut[muoto];
        return QMimeData::retrieveData(muoto, tyyppi);
    }
};

} // namespace

TEST(Kuvatoimitus, DataHaetaanVastaPudotuksessaJaLiitettaessa)
{
    // Drag moves and key presses are answered from the formats: a large
    // payload is fetched once, when it is dropped or pasted.
    QWidget arkki;
    QList<Kuvatoimitus> saadut;
    new Kuvavastaanotin(arkki, [&](const Kuvatoimitus& t) { saadut.append(t); });
    LaskevaData tiedot;
    tiedot.setData(QStringLiteral("image/png"), pngTavut());
    // The enter event has to come first: Qt passes later moves and the drop on to the widget that
    // accepted it.
    for (const QEvent::Type tyyppi : {QEvent::DragEnter, QEvent::DragMove, QEvent::DragMove}) {
        QDragMoveEvent veto(QPoint(5, 5), Qt::CopyAction, &tiedot, Qt::LeftButton, Qt::NoModifier, tyyppi);
        QApplication::sendEvent(&arkki, &veto);
        EXPECT_TRUE(veto.isAccepted());
    }
    EXPECT_EQ(tiedot.haut.value(QStringLiteral("image/png")), 0);
    QDropEvent pudotus(QPointF(5, 5), Qt::CopyAction, &tiedot, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&arkki, &pudotus);
    EXPECT_EQ(saadut.size(), 1);
    // The count runs over the whole drag. It was 0 after the moves, so this single fetch belongs
    // to the drop.
    EXPECT_EQ(tiedot.haut.value(QStringLiteral("image/png")), 1);

    // The clipboard takes ownership of the object, so the test doesn't delete it and reads its
    // counts before clearing the clipboard.
    auto* leikepöydällä = new LaskevaData;
    leikepöydällä->setData(QStringLiteral("image/png"), pngTavut());
    QApplication::clipboard()->setMimeData(leikepöydällä);
    // Counting works only if the clipboard hands back this very object; fetches from a copy would
    // not show in haut.
    if (QApplication::clipboard()->mimeData() != leikepöydällä)
        GTEST_SKIP() << "this platform's clipboard copies the data";
    // Qt asks with ShortcutOverride before it sends the key press itself. Both are sent here, so a
    // fetch in each would make the count 2.
    QKeyEvent ohitus(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&arkki, &ohitus);
    QKeyEvent painallus(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&arkki, &painallus);
    EXPECT_EQ(saadut.size(), 2);
    EXPECT_EQ(leikepöydällä->haut.value(QStringLiteral("image/png")), 1);
    QApplication::clipboard()->clear();
}

// The JPEG is set first and the PDF second, so taking the first usable format would give the wrong
// answer. The contents are mere placeholders: the delivery carries bytes as offered, without
// decoding them.
TEST(Kuvatoimitus, PdfVoittaaMuodostaJarjestyksesta)
{
    QMimeData tiedot;
    tiedot.setData(QStringLiteral("image/jpeg"), "jpeg");
    tiedot.setData(QStringLiteral("application/pdf"), "%PDF");
    const std::optional<Kuvatoimitus> saatu = toimitettu(tiedot);
    ASSERT_TRUE(saatu);
    EXPECT_EQ(saatu->tyyppi, QStringLiteral("application/pdf"));
    EXPECT_EQ(saatu->tavut, QByteArray("%PDF"));
}

TEST(Kuvatoimitus, EnsimmainenKelpaavaKuvamuotoJollaOnDataa)
{
    // One offer and the type expected from it, with nullopt when nothing should be taken.
    // QMimeData lists formats in the order they were set, so the order within muodot is part of
    // the case: in the third row the PNG comes first but has zero bytes, and the JPEG after it is
    // taken.
    struct Tapaus {
        const char* nimi;
        QList<std::pair<QString, QByteArray>> muodot;
        std::optional<QString> odotettu;
    };
    const Tapaus tapaukset[] = {
        {"pelkkä teksti", {{QStringLiteral("text/plain"), "C G Am F"}}, std::nullopt},
        {"tuntematon ensin, PNG toisena",
         {{QStringLiteral("application/x-tessivo-tuntematon"), "x"}, {QStringLiteral("image/png"), pngTavut()}},
         QStringLiteral("image/png")},
        {"tyhjä ehdokas ohitetaan",
         {{QStringLiteral("image/png"), QByteArray()}, {QStringLiteral("image/jpeg"), "jpeg"}},
         QStringLiteral("image/jpeg")},
        {"kuvatyyppi, jota Qt ei lue, kelpaa", {{QStringLiteral("image/vnd.adobe.photoshop"), "8BPS"}},
         QStringLiteral("image/vnd.adobe.photoshop")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QMimeData tiedot;
        for (const auto& [muoto, data] : t.muodot)
            tiedot.setData(muoto, data);
        const std::optional<Kuvatoimitus> saatu = toimitettu(tiedot);
        // Comparing optionals covers both outcomes at once: an unexpected delivery fails against
        // nullopt just as a missing one fails against a type.
        EXPECT_EQ(saatu ? std::optional<QString>(saatu->tyyppi) : std::nullopt, t.odotettu);
    }
}

// Judges a type by its name alone. A list of files is refused here, although a copied picture file
// is accepted when the clipboard is read, and a name without a slash is refused too.
TEST(Kuvatoimitus, PalautustyypitKuvatJaPdf)
{
    EXPECT_TRUE(Kuvatoimitukset::kelpaakoPalautustyyppi(QStringLiteral("application/pdf")));
    EXPECT_TRUE(Kuvatoimitukset::kelpaakoPalautustyyppi(QStringLiteral("image/png")));
    EXPECT_TRUE(Kuvatoimitukset::kelpaakoPalautustyyppi(QStringLiteral("image/tiff")));
    EXPECT_FALSE(Kuvatoimitukset::kelpaakoPalautustyyppi(QStringLiteral("text/plain")));
    EXPECT_FALSE(Kuvatoimitukset::kelpaakoPalautustyyppi(QStringLiteral("text/uri-list")));
    EXPECT_FALSE(Kuvatoimitukset::kelpaakoPalautustyyppi(QStringLiteral("ei-tyyppi")));
    // A drawing holds no photo to read, whether or not Qt could draw it.
    EXPECT_FALSE(Kuvatoimitukset::kelpaakoPalautustyyppi(QStringLiteral("image/svg+xml")));
    EXPECT_FALSE(Kuvatoimitukset::kelpaakoPalautustyyppi(QStringLiteral("image/svg+xml-compressed")));
}

TEST(Kuvatoimitus, TiedostonhallinnastaKopioituKuvatiedostoLuetaanTiedostosta)
{
    QTemporaryDir kansio;
    const QString kuva = kansio.filePath(QStringLiteral("lappu.png"));
    // The text file goes first in the list below, so the reading has to pass over it to reach the
    // picture instead of giving up at the first file.
    const QString teksti = kansio.filePath(QStringLiteral("lappu.txt"));
    {
        QFile f(kuva);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pngTavut());
        QFile g(teksti);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("C G Am F\n");
    }
    QMimeData tiedot;
    tiedot.setUrls({QUrl::fromLocalFile(teksti), QUrl::fromLocalFile(kuva)});
    const std::optional<Kuvatoimitus> saatu = toimitettu(tiedot);
    ASSERT_TRUE(saatu);
    EXPECT_EQ(saatu->tiedosto, kuva);
    EXPECT_EQ(saatu->tyyppi, QStringLiteral("image/png"));
    // The delivery names the file, and lue() turns that into bytes.
    const Kuvadata luettu = Kuvatoimitukset::lue(*saatu);
    EXPECT_EQ(luettu.tavut, pngTavut());

    QMimeData vainTeksti;
    vainTeksti.setUrls({QUrl::fromLocalFile(teksti)});
    EXPECT_FALSE(toimitettu(vainTeksti));
}

// A dropped file is judged by its content where its name says drawing, as
// the reader judges it: a photo named *.svg is taken as what it is, a real
// drawing is not.
TEST(Kuvatoimitus, PiirroksenNiminenKuvaLuetaanSisallostaan)
{
    QTemporaryDir kansio;
    struct Tapaus {
        const char* nimi;
        QByteArray tavut;
        const char* tyyppi; // none when not taken
    } tapaukset[] = {
        {"lappu.svg", pngTavut(), "image/png"},
        {"lappu2.svg", QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(64, '\0'), "image/jpeg"},
        {"piirros.svg", "<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>", nullptr},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QString polku = kansio.filePath(QString::fromLatin1(t.nimi));
        {
            // The inner block closes the file, which flushes it to disk before the offer is
            // examined by content.
            QFile f(polku);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(t.tavut);
        }
        QMimeData tiedot;
        tiedot.setUrls({QUrl::fromLocalFile(polku)});
        // The offer is checked apart from the delivery, so that what a drag is told in advance
        // matches what is then taken. For the drawing both must say no.
        EXPECT_EQ(Kuvatoimitukset::tarjous(tiedot),
                  t.tyyppi ? Kuvatoimitukset::Tarjous::tiedosto : Kuvatoimitukset::Tarjous::eiKuvaa);
        const std::optional<Kuvatoimitus> saatu = toimitettu(tiedot);
        // Must stop on a mismatch: the lines below dereference saatu and read t.tyyppi, which is
        // null for the drawing.
        ASSERT_EQ(saatu.has_value(), t.tyyppi != nullptr);
        if (!saatu)
            continue;
        EXPECT_EQ(saatu->tyyppi, QString::fromLatin1(t.tyyppi));
        EXPECT_EQ(Kuvatoimitukset::lue(*saatu).tavut, t.tavut);
    }
}

TEST(Kuvatoimitus, LiianSuuriJaKadonnutTiedostoOvatVirheita)
{
    QTemporaryDir kansio;
    const QString suuri = kansio.filePath(QStringLiteral("suuri.pdf"));
    {
        QFile f(suuri);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused.
        ASSERT_TRUE(f.resize(Kuvatoimitukset::enintäänTavuja + 1)); // sparse: nothing is written
    }
    struct Tapaus {
        const char* nimi;
        Kuvatoimitus toimitus;
        QString viesti;
    };
    // The deliveries hold no bytes, only a type and a path, so lue() has to go to the file. The
    // second path is never created.
    const Tapaus tapaukset[] = {
        {"suuri tiedosto", {{}, QStringLiteral("application/pdf"), suuri}, QStringLiteral("Kuvatiedosto on liian suuri.")},
        {"kadonnut tiedosto", {{}, QStringLiteral("image/png"), kansio.filePath(QStringLiteral("poissa.png"))},
         QStringLiteral("Tiedostoa ei voitu lukea.")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        try {
            Kuvatoimitukset::lue(t.toimitus);
            // Reached only if lue() returns normally. An exception of another type isn't caught
            // here and fails the test as well.
            ADD_FAILURE() << "ei virhettä";
        } catch (const Syötevirhe& virhe) {
            EXPECT_EQ(virhe.viesti(), t.viesti);
            EXPECT_TRUE(virhe.ohje().has_value());
        }
    }
}

TEST(Kuvatoimitus, CtrlVLiittaaKuvanMuttaTekstikenttaLiittaaTekstin)
{
    QWidget arkki;
    // The layout makes the field a child of arkki, which then deletes it.
    auto* kenttä = new QPlainTextEdit;
    auto* pysty = new QVBoxLayout(&arkki);
    pysty->addWidget(kenttä);
    QList<Kuvatoimitus> saadut;
    new Kuvavastaanotin(arkki, [&](const Kuvatoimitus& t) { saadut.append(t); });
    // Sends the key straight to the given widget, so the test doesn't depend on a shown window or
    // on keyboard focus.
    auto painaCtrlV = [](QWidget* kohde) {
        QKeyEvent painallus(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(kohde, &painallus);
    };

    auto* kuva = new QMimeData;
    kuva->setData(QStringLiteral("image/png"), pngTavut());
    QApplication::clipboard()->setMimeData(kuva);
    // With a picture alone on the clipboard, even a key press in the text field delivers it, and
    // the field stays empty.
    painaCtrlV(kenttä);
    ASSERT_EQ(saadut.size(), 1);
    EXPECT_EQ(saadut.constFirst().tyyppi, QStringLiteral("image/png"));
    EXPECT_TRUE(kenttä->toPlainText().isEmpty());

    auto* molemmat = new QMimeData;
    molemmat->setText(QStringLiteral("C G"));
    molemmat->setData(QStringLiteral("image/png"), pngTavut());
    QApplication::clipboard()->setMimeData(molemmat);
    // Now there is text too, and the field takes that: the count stays at 1 from the first paste.
    // The same clipboard pasted on the sheet then raises it to 2.
    painaCtrlV(kenttä);
    EXPECT_EQ(saadut.size(), 1);
    EXPECT_EQ(kenttä->toPlainText(), QStringLiteral("C G"));
    painaCtrlV(&arkki); // outside the text field the picture wins
    EXPECT_EQ(saadut.size(), 2);
    QApplication::clipboard()->clear();
}
