// The settings window as the Edit menu opens it: one window in a fixed frame.

#include "Tessivo/asetukset/apuikkunat.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/testitiedostot.h"
#include "kieli.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <functional>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Asetusikkuna, KiinteaKehysJokaEiMuutuKoossa)
{
    TyhjatAsetukset asetukset;
    TessivoApp app;
    QWidget* ikkuna = Apuikkunat::avaaAsetukset(app);
    ASSERT_NE(ikkuna, nullptr);
    EXPECT_EQ(ikkuna->size(), QSize(480, 560));
    EXPECT_EQ(ikkuna->minimumSize(), QSize(480, 560));
    EXPECT_EQ(ikkuna->maximumSize(), QSize(480, 560));
    ikkuna->resize(900, 300);
    EXPECT_EQ(ikkuna->size(), QSize(480, 560));
    // Asked again, the same window comes forward.
    EXPECT_EQ(Apuikkunat::avaaAsetukset(app), ikkuna);
    ikkuna->close();
    poistaSuljetut();
}

// The chosen feature level stands out from the other in light and dark
// palettes, and its label reads on it; a change of the setting moves the mark.
TEST(Asetusikkuna, ValittuOminaisuustasoErottuu)
{
    const QColor ikkuna(0x35, 0x35, 0x35);
    QPalette tumma(Qt::white, ikkuna, ikkuna.lighter(), ikkuna.darker(), ikkuna, Qt::white, Qt::white,
                   QColor(0x25, 0x25, 0x25), ikkuna);
    for (const auto& [nimi, paletti] :
         QList<std::pair<const char*, QPalette>>{{"vaalea", QApplication::style()->standardPalette()}, {"tumma", tumma}}) {
        SCOPED_TRACE(nimi);
        TyhjatAsetukset asetukset;
        Asetus::aseta(ominaisuustasonAvain, QStringLiteral("perus"));
        TessivoApp app;
        QWidget* ikkuna = Apuikkunat::avaaAsetukset(app);
        ASSERT_NE(ikkuna, nullptr);
        ikkuna->setPalette(paletti);
        auto* perus = ikkuna->findChild<QPushButton*>(QStringLiteral("asetukset.ominaisuudet.perus"));
        auto* kaikki = ikkuna->findChild<QPushButton*>(QStringLiteral("asetukset.ominaisuudet.kaikki"));
        ASSERT_TRUE(perus && kaikki);
        for (const auto& [valittu, muu] : {std::pair{perus, kaikki}, std::pair{kaikki, perus}}) {
            SCOPED_TRACE(valittu->objectName().toStdString());
            ASSERT_TRUE(valittu->isChecked());
            // The faces as drawn: a point left of the label.
            const auto pinta = [](QPushButton* nappi) {
                const QImage kuva = nappi->grab().toImage();
                return QColor(kuva.pixel(6, kuva.height() / 2));
            };
            EXPECT_GE(Teemavarit::kontrasti(pinta(valittu), pinta(muu)), 3.0)
                << pinta(valittu).name().toStdString() << " / " << pinta(muu).name().toStdString();
            const QPalette& p = valittu->palette();
            EXPECT_GE(Teemavarit::kontrasti(p.color(QPalette::ButtonText), p.color(QPalette::Button)), 4.5);
            Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
        }
        ikkuna->close();
        poistaSuljetut();
    }
}

// The widest leaves under `juuri`, by their least width, to tell which row
// pushes the window wider than it is.
static std::string leveimmät(QWidget* juuri)
{
    QList<std::pair<int, QWidget*>> lehdet;
    for (QWidget* w : juuri->findChildren<QWidget*>())
        if (w->isVisibleTo(juuri))
            lehdet.append({std::max(w->minimumSizeHint().width(), w->minimumWidth()), w});
    std::sort(lehdet.begin(), lehdet.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string tulos;
    for (qsizetype i = 0; i < std::min<qsizetype>(lehdet.size(), 25); ++i) {
        QWidget* w = lehdet[i].second;
        QString teksti;
        if (auto* l = qobject_cast<QLabel*>(w))
            teksti = l->text().left(40);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            teksti = b->text().left(40);
        tulos += std::to_string(lehdet[i].first) + " " + w->metaObject()->className() + " " +
                 w->objectName().toStdString() + " '" + teksti.toStdString() + "' sh=" + std::to_string(w->sizeHint().width()) + "\n";
    }
    return tulos;
}

// A desktop's larger font (qt6ct's, 11–12 pt of DejaVu Sans or Noto Sans):
// every row still fits the fixed window, in Finnish and in English, without
// a sideways scroll bar ("Nuottien ulkoasu" beside its longest choice once
// made it scroll). The widest rows are listed when it fails.
TEST(Asetusikkuna, MahtuuIlmanSivuttaisvieritystaSuurellaFontilla)
{
    const QFont alkuperäinen = QApplication::font();
    for (const char* kieli : {"fi", "en"})
        for (const char* perhe : {"DejaVu Sans", "Noto Sans"})
            for (const double koko : {11.0, 12.0}) {
                SCOPED_TRACE(std::string(kieli) + " " + perhe + " " + std::to_string(koko));
                Kielivalinta valinta{QString::fromUtf8(kieli)};
                QFont fontti(QString::fromUtf8(perhe));
                fontti.setPointSizeF(koko);
                QApplication::setFont(fontti);
                TyhjatAsetukset asetukset;
                Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
                TessivoApp app;
                QWidget* ikkuna = Apuikkunat::avaaAsetukset(app);
                ASSERT_NE(ikkuna, nullptr);
                ikkuna->show();
                QCoreApplication::processEvents();
                auto* alue = ikkuna->findChild<QScrollArea*>();
                ASSERT_NE(alue, nullptr);
                EXPECT_EQ(alue->horizontalScrollBar()->maximum(), 0)
                    << "viewport " << alue->viewport()->width() << ", content "
                    << alue->widget()->minimumSizeHint().width() << "\n"
                    << leveimmät(alue->widget());
                ikkuna->close();
                poistaSuljetut();
            }
    QApplication::setFont(alkuperäinen);
}

// Every explanation under a section shows whole: each wrapped text gets at
// least the height its lines need at the width it is given (a label short of
// it shows its middle lines only, cut at the top and the bottom), in both
// languages, with the desktop's larger fonts, at both feature levels.
TEST(Asetusikkuna, SelityksetNakyvatKokonaan)
{
    const QFont alkuperäinen = QApplication::font();
    for (const char* kieli : {"fi", "en"})
        for (const char* perhe : {"DejaVu Sans", "Noto Sans"})
            for (const double koko : {9.0, 10.0, 11.0, 12.0})
                for (const char* taso : {"perus", "kaikki"}) {
                    SCOPED_TRACE(std::string(kieli) + " " + perhe + " " + std::to_string(koko) + " " + taso);
                    Kielivalinta valinta{QString::fromUtf8(kieli)};
                    QFont fontti(QString::fromUtf8(perhe));
                    fontti.setPointSizeF(koko);
                    QApplication::setFont(fontti);
                    TyhjatAsetukset asetukset;
                    Asetus::aseta(ominaisuustasonAvain, QString::fromUtf8(taso));
                    TessivoApp app;
                    QWidget* ikkuna = Apuikkunat::avaaAsetukset(app);
                    ASSERT_NE(ikkuna, nullptr);
                    ikkuna->show();
                    QCoreApplication::processEvents();
                    const auto tarkista = [ikkuna](const char* vaihe) {
                        SCOPED_TRACE(vaihe);
                        int selityksiä = 0;
                        for (const QLabel* l : ikkuna->findChildren<QLabel*>()) {
                            if (!l->wordWrap() || !l->isVisibleTo(ikkuna) || l->text().isEmpty())
                                continue;
                            ++selityksiä;
                            EXPECT_GE(l->height(), l->heightForWidth(l->width()))
                                << l->text().left(60).toStdString() << " at width " << l->width();
                        }
                        EXPECT_GT(selityksiä, 5);
                    };
                    tarkista("opened");
                    // The other level chosen while the window is open shows or hides rows.
                    auto* toinen = ikkuna->findChild<QPushButton*>(
                        QStringLiteral("asetukset.ominaisuudet.") + QString::fromLatin1(qstrcmp(taso, "perus") == 0 ? "kaikki" : "perus"));
                    ASSERT_TRUE(toinen);
                    toinen->click();
                    QCoreApplication::processEvents();
                    tarkista("the other level chosen");
                    ikkuna->close();
                    poistaSuljetut();
                }
    QApplication::setFont(alkuperäinen);
}

// The settings window, the guide and the shortcut list close from the
// keyboard as the song window does: Esc and Ctrl+W, even with a field or a
// picker focused; a picker's open list takes its Esc first.
TEST(Asetusikkuna, EscJaCtrlWSulkevatApuikkunat)
{
    TyhjatAsetukset asetukset;
    TessivoApp app;
    const struct {
        const char* nimi;
        std::function<QWidget*()> avaa;
    } ikkunat[] = {
        {"asetukset", [&app] { return Apuikkunat::avaaAsetukset(app); }},
        {"pikanäppäimet", [] { return Apuikkunat::avaaPikanäppäimet(); }},
        {"ohje", [] { return Apuikkunat::avaaOhje(); }},
    };
    for (const auto& rivi : ikkunat)
        for (const QKeyCombination näppäin : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
            SCOPED_TRACE(rivi.nimi);
            SCOPED_TRACE(QKeySequence(näppäin).toString().toStdString());
            QPointer<QWidget> ikkuna = rivi.avaa();
            ASSERT_TRUE(ikkuna);
            ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));
            // Typed into whatever has the keys, as the desktop delivers them.
            if (QWidget* kenttä = ikkuna->findChild<QComboBox*>())
                kenttä->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ikkuna->windowHandle(), näppäin.key(), näppäin.keyboardModifiers());
            QCoreApplication::processEvents();
            EXPECT_TRUE(!ikkuna || !ikkuna->isVisible());
            poistaSuljetut();
            EXPECT_FALSE(ikkuna);
        }

    QPointer<QWidget> ikkuna = Apuikkunat::avaaAsetukset(app);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ikkuna));
    auto* valitsin = ikkuna->findChild<QComboBox*>();
    ASSERT_TRUE(valitsin);
    valitsin->showPopup();
    ASSERT_TRUE(valitsin->view()->isVisible());
    QTest::keyClick(valitsin->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(valitsin->view()->isVisible());
    EXPECT_TRUE(ikkuna->isVisible());
    ikkuna->close();
    poistaSuljetut();
}
