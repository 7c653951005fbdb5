// The editor's toolbar with a desktop icon theme (one the test makes, with a
// picture for every name the toolbar and its menus ask for): every item
// stands on the toolbar itself, none behind the "»" button, at the window's
// default width, in Finnish and in English (whose labels are often longer),
// with every optional item shown; every button shows its label beside its
// symbol, only the program's own drawn symbols standing alone where the
// width runs short; and every menu of the menu bar shows its name.

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/editori/editoritesti.h"
#include "kieli.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace editoritesti;

namespace {

// An icon theme of plain squares under every name the program asks for,
// set for the lifetime of the object.
class Kuvaketeema {
public:
    Kuvaketeema() : m_haku(QIcon::themeSearchPaths()), m_nimi(QIcon::themeName())
    {
        const QString juuri = m_kansio.filePath(QStringLiteral("Testiteema"));
        QDir().mkpath(juuri + QStringLiteral("/16x16/actions"));
        QFile indeksi(juuri + QStringLiteral("/index.theme"));
        if (indeksi.open(QIODevice::WriteOnly))
            indeksi.write("[Icon Theme]\nName=Testiteema\nDirectories=16x16/actions\n\n"
                          "[16x16/actions]\nSize=16\nType=Fixed\n");
        QImage kuva(16, 16, QImage::Format_ARGB32);
        kuva.fill(Qt::darkCyan);
        for (const char* nimi :
             {"video-display", "view-list-text", "format-justify-left", "view-list-details", "preferences-other",
              "audio-volume-high", "audio-volume-medium", "view-split-left-right", "list-add", "media-playlist-repeat",
              "document-import", "document-open", "edit-copy", "audio-midi", "audio-card", "audio-x-generic",
              "media-record", "media-playback-start", "media-playback-stop", "document-edit", "zoom-in",
              "document-send", "document-print", "dialog-information"})
            kuva.save(juuri + QStringLiteral("/16x16/actions/") + QString::fromLatin1(nimi) + QStringLiteral(".png"));
        QIcon::setThemeSearchPaths({m_kansio.path()});
        QIcon::setThemeName(QStringLiteral("Testiteema"));
    }
    ~Kuvaketeema()
    {
        QIcon::setThemeSearchPaths(m_haku);
        QIcon::setThemeName(m_nimi);
    }

private:
    QTemporaryDir m_kansio;
    QStringList m_haku;
    QString m_nimi;
};

// The commands whose drawn symbol may stand alone where the width runs short.
const QStringList piirretyt{QStringLiteral("editori.zoomaus"), QStringLiteral("editori.aanet"),
                            QStringLiteral("editori.soita"), QStringLiteral("editori.kappaleenAsetukset")};

} // namespace

TEST(Tyokalurivi, KaikkiKohdatNimineenMahtuvatOletusleveyteen)
{
    // A song with a second track, a repeat and a remark shows the track menu,
    // "Poista kertaus" and the remarks button; level "kaikki" shows the rest.
    Kappale k = kappale({"c4 d4 e4 f4", "g4 a4 h4 c5"});
    k.lisääRaita(QStringLiteral("Basso"));
    k.tahdit[0].kertausAlkaa = true;
    k.tahdit[1].kertausLoppuu = 2;
    k.epävarmuudet.append({.tahti = 1, .viesti = QStringLiteral("Tahti 1: liian pitkä")});
    Kuvaketeema teema;
    ASSERT_FALSE(QIcon::fromTheme(QStringLiteral("list-add")).isNull());
    for (const char* kieli : {"fi", "en"}) {
        SCOPED_TRACE(kieli);
        TyhjatAsetukset asetukset;
        Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
        Kielivalinta kielivalinta{QString::fromLatin1(kieli)};
        TessivoApp app;
        DokumenttiIkkuna* ikkuna = app.uusiKappale();
        ASSERT_NE(ikkuna, nullptr);
        ikkuna->dokumentti().asetaKappale(k);
        ikkuna->show();
        QCoreApplication::processEvents();
        auto* rivi = ikkuna->findChild<QToolBar*>(QStringLiteral("editori.tyokalut"));
        ASSERT_NE(rivi, nullptr);
        auto* laajennus = rivi->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(laajennus, nullptr);

        for (const int leveys : {1100, 1600}) {
            SCOPED_TRACE(leveys);
            ikkuna->resize(leveys, 800);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            ASSERT_EQ(ikkuna->width(), leveys);
            int näkyviä = 0, kuvallisia = 0;
            QString mitat;
            for (QAction* toiminto : rivi->actions()) {
                QWidget* kohta = rivi->widgetForAction(toiminto);
                if (!toiminto->isVisible() || !kohta)
                    continue;
                ++näkyviä;
                mitat += QStringLiteral("%1 [%2] %3 px; ").arg(toiminto->objectName(), toiminto->text()).arg(kohta->width());
                EXPECT_TRUE(kohta->isVisible()) << "behind »: " << toiminto->text().toStdString();
                const auto* nappi = qobject_cast<QToolButton*>(kohta);
                if (!nappi)
                    continue;
                kuvallisia += !nappi->icon().isNull();
                EXPECT_FALSE(nappi->text().isEmpty()) << toiminto->objectName().toStdString();
                // A label beside the symbol; alone only a drawn symbol, only at the narrow width.
                const bool nimellä = nappi->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
                EXPECT_TRUE(nimellä || (leveys == 1100 && piirretyt.contains(toiminto->objectName())))
                    << toiminto->objectName().toStdString() << " " << nappi->text().toStdString();
            }
            EXPECT_GE(näkyviä, 12);
            EXPECT_GE(kuvallisia, 8) << "the theme's pictures show";
            EXPECT_FALSE(laajennus->isVisible()) << mitat.toStdString();
        }
        // Song Settings is heard by its whole name, whatever its short label
        // or the width: "Settings" is the application's own settings window.
        auto* asetusnappi = rivi->widgetForAction(ikkuna->findChild<QAction*>(QStringLiteral("editori.kappaleenAsetukset")));
        ASSERT_NE(asetusnappi, nullptr);
        QAccessibleInterface* puhe = QAccessible::queryAccessibleInterface(asetusnappi);
        ASSERT_NE(puhe, nullptr);
        EXPECT_EQ(puhe->text(QAccessible::Name),
                  QString::fromUtf8(QByteArray(kieli) == "fi" ? "Kappaleen asetukset" : "Song Settings"));
        // Every menu of the menu bar by its name, MIDI too: a menu bar shows
        // a menu's symbol in place of its name.
        for (QAction* valikko : ikkuna->menuBar()->actions()) {
            SCOPED_TRACE(valikko->text().toStdString());
            EXPECT_FALSE(valikko->text().isEmpty());
            EXPECT_TRUE(valikko->icon().isNull());
        }
        ikkuna->suljeKysymättä();
    }
}
