/*
 * Gives a button a palette of its own while it is checked and takes it away when it is not. seuraa
 * attaches a Seuranta to the button, which sets the palette at once and again when the button is
 * toggled, gets a new parent, or its parent's palette changes. The colours are worked out from the
 * parent's palette, or the application's when there is no parent, because the button's own already
 * holds what was set before.
 */
#include "Tessivo/perusta/valintakorostus.h"

#include "Tessivo/perusta/teemavarit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace Valintakorostus {

namespace {

// Sets the button's colours from its parent's palette, and again whenever
// that palette changes (the button's own palette is the one it sets).
class Seuranta : public QObject {
public:
    // The button is the QObject parent and deletes the watcher with itself, so the reference to it
    // needs no guard.
    Seuranta(QAbstractButton& nappi, Naapuri naapuri) : QObject(&nappi), m_nappi(nappi), m_naapuri(std::move(naapuri))
    {
        nappi.installEventFilter(this);
        seuraaVanhempaa();
        connect(&nappi, &QAbstractButton::toggled, this, [this] { päivitä(); });
        päivitä();
    }

    void päivitä()
    {
        const QPalette perus = m_nappi.parentWidget() ? m_nappi.parentWidget()->palette() : QApplication::palette();
        // A palette with no colours set lets the button fall back to the inherited ones, which is
        // how unchecking undoes the look.
        QPalette paletti;
        if (m_nappi.isChecked()) {
            const QColor pinta = Teemavarit::valinta(perus, m_naapuri(perus));
            const QColor teksti = Teemavarit::valinnanTeksti(pinta);
            // Set for the three groups alike, so that the choice still shows in an inactive window
            // or on a disabled button.
            for (const QPalette::ColorGroup ryhmä : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                paletti.setColor(ryhmä, QPalette::Button, pinta);
                paletti.setColor(ryhmä, QPalette::ButtonText, teksti);
            }
        }
        m_nappi.setPalette(paletti);
    }

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override
    {
        // The button's own PaletteChange is passed over on purpose: päivitä causes it, and
        // answering it would call päivitä again without end.
        if (kohde == &m_nappi) {
            if (tapahtuma->type() == QEvent::ParentChange) {
                seuraaVanhempaa();
                päivitä();
            }
        } else if (tapahtuma->type() == QEvent::PaletteChange) {
            päivitä();
        }
        return QObject::eventFilter(kohde, tapahtuma);
    }

private:
    // A button is often made first and placed in its row after.
    void seuraaVanhempaa()
    {
        // Without this a former parent would go on triggering updates. The QPointer is null if
        // that parent has been destroyed.
        if (m_vanhempi)
            m_vanhempi->removeEventFilter(this);
        m_vanhempi = m_nappi.parentWidget();
        if (m_vanhempi)
            m_vanhempi->installEventFilter(this);
    }

    QAbstractButton& m_nappi;
    QPointer<QWidget> m_vanhempi;
    Naapuri m_naapuri;
};

} // namespace

QColor napinPinta(const QPalette& paletti)
{
    return paletti.color(QPalette::Button);
}

void seuraa(QAbstractButton& nappi, Naapuri naapuri)
{
    // Owned by the button, so nothing is kept here. Call once per button, as a second call would
    // add a second watcher.
    new Seuranta(nappi, std::move(naapuri));
}

} // namespace Valintakorostus
