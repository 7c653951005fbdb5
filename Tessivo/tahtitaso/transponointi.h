#pragma once
// Transposing the song of an editor window a semitone up or down from the
// Edit menu. The window lends its transpose action (none while something,
// such as a MIDI recording, forbids it, which disables the commands); a
// transposition that would take a note out of the range changes nothing and
// tells the user so in an alert.

#include <QObject>
#include <functional>
#include <optional>

class Dokumentti;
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
    Transponointi(Dokumentti& dokumentti, QWidget* ikkuna);

    // Moves the key and the song by n semitones as one edit; false, with the
    // alert shown and nothing changed, when a note would leave the range.
    bool transponoi(long long puolisävelaskelta);
    // The action the window offers: none while transposing is not allowed.
    std::optional<Transponointitoiminto> toiminto();
    void asetaEstetty(bool estetty);

    // The submenu "Transponoi" after a separator at the end of `muokkaa`.
    QMenu* lisääValikkoon(QMenu* muokkaa);

Q_SIGNALS:
    void kaytettavyysMuuttui(bool kaytettavissa);

private:
    Dokumentti& m_dokumentti;
    QWidget* m_ikkuna;
    bool m_estetty = false;
};
