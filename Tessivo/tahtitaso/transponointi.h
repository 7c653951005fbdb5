#pragma once
// The Edit menu's "Transponoi" commands: the song of the editor window a
// semitone up or down. The window's own transpose action does the work
// (Editorityokalut::transponoi(), which moves the key and the song as one
// edit or shows why it cannot); the commands only find it. While a MIDI
// recording runs in the window there is no action: the commands are
// disabled and their shortcuts do nothing.

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

// The window's transpose action: a signed number of semitones.
struct Transponointitoiminto {
    std::function<void(long long puolisävelaskelta)> suorita;
};

// `TransponointiPainikkeet`: the two commands, "Puoli sävelaskelta ylös" and
// "… alas", added to `valikko`; disabled without an action, with the
// shortcuts Alt+Ctrl+↑ and Alt+Ctrl+↓ when `pikanäppäimet`. The action is
// asked for at each press.
QList<QAction*> lisääTransponointipainikkeet(QMenu* valikko,
                                             std::function<std::optional<Transponointitoiminto>()> toiminto,
                                             bool pikanäppäimet);

class Transponointi : public QObject {
    Q_OBJECT
public:
    // The commands of one editor window, whose child this becomes.
    explicit Transponointi(QWidget* ikkuna);

    // The window's action now: none without its toolbar items or while a
    // recording runs.
    std::optional<Transponointitoiminto> toiminto() const;

    // The submenu "Transponoi" after a separator at the end of `muokkaa`;
    // its commands are enabled anew whenever the menu opens, a recording
    // starts or ends, the song or the editor state changes.
    QMenu* lisääValikkoon(QMenu* muokkaa);

private:
    QWidget* m_ikkuna;
};
