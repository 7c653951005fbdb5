#pragma once
// The five bar commands that the editor window offers only by their keys:
// copy, cut, paste, paste over and duplicate bars (Ctrl+C, Ctrl+X, Ctrl+V,
// Ctrl+Alt+V, Ctrl+D). They act through the bar commands of the bar layer,
// which the window hands over once it has them; until then no key is taken.
// They stand aside while text is typed (a lyrics or title field), in
// line-break mode and while a MIDI recording is set up, so that text fields
// keep their own copy and paste.

#include "Tessivo/editori/muokkaustila.h"

#include <QList>
#include <QObject>
#include <functional>

class EditoriOhjain;
class QAction;
class QWidget;

struct Tahtipikatoiminnot {
    std::function<void()> kopioi;
    std::function<void()> leikkaa;
    std::function<void()> liitä;
    std::function<void()> liitäKorvaten;
    std::function<void()> monista;
};

// Whether the keys act now.
bool tahtipikakomennotKäytössä(const Muokkaustila& tila, bool nauhoitus);

class Tahtipikakomennot : public QObject {
    Q_OBJECT
public:
    // Lives as long as the window, whose child it becomes.
    Tahtipikakomennot(QWidget& ikkuna, EditoriOhjain& ohjain);

    // Attaches the keys to the window, acting through `toiminnot`.
    void asetaToiminnot(const Tahtipikatoiminnot& toiminnot);
    // A MIDI recording was set up or ended.
    void asetaNauhoitus(bool nauhoitus);

    const QList<QAction*>& komennot() const { return m_komennot; }

private:
    void paivita();

    QWidget& m_ikkuna;
    EditoriOhjain& m_ohjain;
    bool m_nauhoitus = false;
    QList<QAction*> m_komennot;
};
