#include "Tessivo/editori/fokusvahti.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

bool onTekstikenttä(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    const auto* valikko = qobject_cast<const QComboBox*>(w);
    return valikko && valikko->isEditable();
}

bool sivupaneelissa(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QDockWidget*>(w))
            return true;
    return false;
}

} // namespace

Fokusvahti::Fokusvahti(QMainWindow& ikkuna, QWidget& sivu) : QObject(&ikkuna), m_ikkuna(ikkuna), m_sivu(sivu)
{
    connect(qApp, &QApplication::focusChanged, this, &Fokusvahti::fokusMuuttui);
    m_ikkuna.installEventFilter(this);
    // A click gives the focus to whatever first takes it on the way up from
    // the clicked control, which the control itself cannot see.
    qApp->installEventFilter(this);
}

Fokusvahti::~Fokusvahti()
{
    qApp->removeEventFilter(this);
}

void Fokusvahti::palautaSivulle(const QWidget& ohjain)
{
    if (!ohjain.hasFocus())
        return;
    if (auto* vahti = ohjain.window()->findChild<Fokusvahti*>(QString(), Qt::FindDirectChildrenOnly))
        vahti->sivulle();
}

bool Fokusvahti::käytössä() const
{
    // While the window closes it takes its page out first; focus moves then
    // are none of ours.
    const QWidget* keski = m_ikkuna.centralWidget();
    return keski && (keski == &m_sivu || keski->isAncestorOf(&m_sivu));
}

bool Fokusvahti::ikkunassa(const QWidget* w) const
{
    return w && w->window() == &m_ikkuna;
}

bool Fokusvahti::pitääNäppäimet(const QWidget* w) const
{
    // A panel's scroll area takes the focus of a click on a step button
    // inside it, where no key means anything.
    return w == &m_sivu || m_sivu.isAncestorOf(w) || onTekstikenttä(w)
           || (sivupaneelissa(w) && !qobject_cast<const QAbstractScrollArea*>(w));
}

void Fokusvahti::sivulle()
{
    if (käytössä() && m_sivu.isVisible())
        m_sivu.setFocus(Qt::OtherFocusReason);
}

void Fokusvahti::fokusMuuttui(QWidget* vanha, QWidget* uusi)
{
    if (!käytössä() || !ikkunassa(vanha) || uusi == &m_sivu)
        return;
    // The control that had the keys was hidden or disabled (a side panel
    // closed, a palette switched): Qt hands the focus to the next control in
    // the chain, or to none, where the user's next keys would be lost.
    // Whoever opens a control and gives it the focus does so after this.
    if (vanha->isVisible() && vanha->isEnabled())
        return;
    if (uusi ? ikkunassa(uusi) : m_ikkuna.isActiveWindow())
        sivulle();
}

bool Fokusvahti::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    if (tapahtuma->type() == QEvent::WindowActivate && kohde == &m_ikkuna) {
        // Back from a dialog or another window with no control focused.
        if (käytössä() && !m_ikkuna.focusWidget())
            sivulle();
        return false;
    }
    if (tapahtuma->type() == QEvent::Hide) {
        listaSuljettu(kohde);
        return false;
    }
    if (tapahtuma->type() != QEvent::FocusIn
        || static_cast<QFocusEvent*>(tapahtuma)->reason() != Qt::MouseFocusReason)
        return false;
    auto* w = qobject_cast<QWidget*>(kohde);
    if (!käytössä() || !ikkunassa(w) || pitääNäppäimet(w))
        return false;
    // A click on a palette's button, row or switch: once the click is
    // handled, the keys are the page's again.
    QMetaObject::invokeMethod(this, [this, w = QPointer<QWidget>(w)] {
        if (w && QApplication::focusWidget() == w)
            sivulle();
    }, Qt::QueuedConnection);
    return false;
}

void Fokusvahti::listaSuljettu(QObject* kohde)
{
    // A picker's open list is a window of its own whose parent is the
    // picker. However it closed (an item picked with the mouse or the keys,
    // Escape, a click outside), the picker is done: the keys are the page's
    // again, so that the next letter enters a note and no picker's search
    // picks a key, a metre or an instrument by its first letter.
    auto* lista = qobject_cast<QWidget*>(kohde);
    auto* valitsin = lista && lista->isWindow() ? qobject_cast<QComboBox*>(lista->parentWidget()) : nullptr;
    if (!käytössä() || !valitsin || valitsin->window() != &m_ikkuna || valitsin->isEditable()
        || m_sivu.isAncestorOf(valitsin))
        return;
    QMetaObject::invokeMethod(this, [this, valitsin = QPointer<QComboBox>(valitsin)] {
        if (valitsin && !valitsin->view()->isVisible() && valitsin->hasFocus())
            sivulle();
    }, Qt::QueuedConnection);
}
