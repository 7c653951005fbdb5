// The keys of a song window clash with nothing: no two commands share a key,
// no command takes a key that the editor reads itself, and the keys of
// transposing are none that a common Linux desktop keeps for itself.

#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"
#include "Tessivo/sovellus/dokumenttiikkuna.h"
#include "Tessivo/sovellus/tessivoapp.h"
#include "Tessivo/tests/tuki/valevuorovaikutus.h"
#include "kieli.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every shortcut of the window's commands, with the command's name.
QMultiHash<QKeySequence, QString> ikkunanNäppäimet(const QWidget& ikkuna)
{
    QMultiHash<QKeySequence, QString> näppäimet;
    for (const QAction* toiminto : ikkuna.findChildren<QAction*>())
        for (const QKeySequence& näppäin : toiminto->shortcuts())
            if (!näppäin.isEmpty())
                näppäimet.insert(näppäin, toiminto->objectName());
    return näppäimet;
}

// The default key bindings of the desktops' window managers and shells, as
// their Debian 12 packages ship them: GNOME from the gsettings schemas of
// gsettings-desktop-schemas 43, mutter 43 and gnome-shell 43
// (org.gnome.desktop.wm.keybindings, org.gnome.mutter, org.gnome.shell);
// Xfce from libxfce4ui 4.18's xfce4-keyboard-shortcuts.xml; openbox 3.6 from
// /etc/xdg/openbox/rc.xml; KDE Plasma from kwin 5.27's built-in defaults.
// Only the combinations of arrow keys and modifiers are listed: the keys a
// transposing command could take.
struct Työpöytä {
    const char* nimi;
    QStringList näppäimet; // as the desktop's file writes them, in Qt's words

    bool varaa(const QKeySequence& näppäin) const
    {
        return std::any_of(näppäimet.cbegin(), näppäimet.cend(), [&](const QString& n) {
            return QKeySequence::fromString(n, QKeySequence::PortableText) == näppäin;
        });
    }
};

QStringList nuolilla(const QStringList& muuntimet)
{
    QStringList tulos;
    for (const QString& m : muuntimet)
        for (const char* nuoli : {"Up", "Down", "Left", "Right"})
            tulos.append(m + QString::fromLatin1(nuoli));
    return tulos;
}

const Työpöytä työpöydät[] = {
    {"GNOME", nuolilla({QStringLiteral("Ctrl+Alt+"), QStringLiteral("Ctrl+Shift+Alt+"), QStringLiteral("Meta+"),
                        QStringLiteral("Meta+Shift+")})
                  + QStringList{QStringLiteral("Meta+Alt+Left"), QStringLiteral("Meta+Alt+Right"),
                                QStringLiteral("Meta+Shift+Alt+Left"), QStringLiteral("Meta+Shift+Alt+Right")}},
    {"KDE Plasma", nuolilla({QStringLiteral("Meta+"), QStringLiteral("Meta+Ctrl+"), QStringLiteral("Meta+Ctrl+Shift+")})},
    {"Xfce", nuolilla({QStringLiteral("Ctrl+Alt+")})
                 + QStringList{QStringLiteral("Ctrl+Shift+Alt+Left"), QStringLiteral("Ctrl+Shift+Alt+Right"),
                               QStringLiteral("Ctrl+Shift+Alt+Up")}},
    {"openbox", nuolilla({QStringLiteral("Ctrl+Alt+"), QStringLiteral("Shift+Alt+"), QStringLiteral("Meta+Shift+")})},
};

} // namespace

TEST(Nappainristiriidat, IkkunanKomennoillaOmatNappaimet)
{
    TyhjatAsetukset asetukset;
    Asetus::aseta(ominaisuustasonAvain, QStringLiteral("kaikki"));
    Vastaukset vastaukset;
    TessivoApp app;
    DokumenttiIkkuna* ikkuna = app.uusiKappale();
    ASSERT_NE(ikkuna, nullptr);
    const QMultiHash<QKeySequence, QString> näppäimet = ikkunanNäppäimet(*ikkuna);
    ASSERT_TRUE(näppäimet.contains(Sovelluspikanäppäimet::transponoi(1)));
    for (const QKeySequence& näppäin : näppäimet.uniqueKeys()) {
        SCOPED_TRACE(näppäin.toString().toStdString());
        EXPECT_EQ(näppäimet.values(näppäin).size(), 1) << näppäimet.values(näppäin).join(u',').toStdString();
    }
    // The editor reads these itself: tracks, line breaks and the bar range.
    for (const QKeySequence& editorin :
         {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::ALT | Qt::Key_Down),
          QKeySequence(Qt::META | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Return),
          QKeySequence(Qt::SHIFT | Qt::Key_Left), QKeySequence(Qt::SHIFT | Qt::Key_Right)}) {
        SCOPED_TRACE(editorin.toString().toStdString());
        EXPECT_FALSE(näppäimet.contains(editorin)) << näppäimet.values(editorin).join(u',').toStdString();
    }
}

TEST(Nappainristiriidat, TransponointiEiTyopoytienNappaimilla)
{
    for (const int suunta : {1, -1}) {
        const QKeySequence näppäin = Sovelluspikanäppäimet::transponoi(suunta);
        for (const Työpöytä& t : työpöydät) {
            SCOPED_TRACE(t.nimi);
            EXPECT_FALSE(t.varaa(näppäin)) << näppäin.toString().toStdString();
        }
    }
    // The table reads as Qt reads keys: the workspace keys that transposing once used are in it.
    EXPECT_TRUE(työpöydät[0].varaa(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up)));
    EXPECT_TRUE(työpöydät[1].varaa(QKeySequence(Qt::META | Qt::CTRL | Qt::Key_Down)));
}
