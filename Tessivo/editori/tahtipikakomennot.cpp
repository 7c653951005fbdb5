/*
 * Keeps a set of window-wide shortcut actions and switches them on and off together. The actions
 * are made when the window hands over its functions, and their enabled state is worked out again
 * from the editor state and the recording flag whenever either changes. A disabled action does not
 * take its key, which leaves the key to a text field.
 */
#include "Tessivo/editori/tahtipikakomennot.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"

#include <QAction>
#include <QWidget>

bool tahtipikakomennotKäytössä(const Muokkaustila& tila, bool nauhoitus)
{
    return !tila.sanatMuokattavana && !tila.otsikkoMuokattavana && !tila.rivijakotila && !nauhoitus;
}

Tahtipikakomennot::Tahtipikakomennot(QWidget& ikkuna, EditoriOhjain& ohjain)
    : QObject(&ikkuna), m_ikkuna(ikkuna), m_ohjain(ohjain)
{
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, this, &Tahtipikakomennot::paivita);
}

void Tahtipikakomennot::asetaToiminnot(const Tahtipikatoiminnot& toiminnot)
{
    // A second call replaces the earlier actions; a deleted QAction also leaves the window's
    // action list, so no shortcut is registered twice.
    qDeleteAll(m_komennot);
    m_komennot.clear();
    const auto lisää = [this](const QString& teksti, const QKeySequence& näppäin, const char* nimi,
                              const std::function<void()>& toiminto) {
        // A command without a function gets no action, so its key stays free.
        if (!toiminto)
            return;
        auto* a = new QAction(teksti, &m_ikkuna);
        a->setObjectName(QString::fromLatin1(nimi));
        a->setShortcut(näppäin);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, toiminto);
        m_ikkuna.addAction(a);
        m_komennot.append(a);
    };
    lisää(tessivoteksti("Kopioi tahdit"), QKeySequence(Qt::CTRL | Qt::Key_C), "tahdit.kopioi", toiminnot.kopioi);
    lisää(tessivoteksti("Leikkaa tahdit"), QKeySequence(Qt::CTRL | Qt::Key_X), "tahdit.leikkaa", toiminnot.leikkaa);
    lisää(tessivoteksti("Liitä tahdit"), QKeySequence(Qt::CTRL | Qt::Key_V), "tahdit.liita", toiminnot.liitä);
    lisää(tessivoteksti("Liitä korvaten"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), "tahdit.liitaKorvaten",
          toiminnot.liitäKorvaten);
    lisää(tessivoteksti("Monista tahdit"), QKeySequence(Qt::CTRL | Qt::Key_D), "tahdit.monista", toiminnot.monista);
    // New actions start out enabled, so the current state must be applied to them at once.
    paivita();
}

void Tahtipikakomennot::asetaNauhoitus(bool nauhoitus)
{
    m_nauhoitus = nauhoitus;
    paivita();
}

void Tahtipikakomennot::paivita()
{
    const bool käytössä = tahtipikakomennotKäytössä(m_ohjain.tila(), m_nauhoitus);
    for (QAction* a : std::as_const(m_komennot))
        a->setEnabled(käytössä);
}
