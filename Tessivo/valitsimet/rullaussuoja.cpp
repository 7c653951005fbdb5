/*
 * An event filter on the combo boxes and spin boxes of a form keeps the wheel from those without
 * keyboard focus. The boxes are gathered once, so the form must be filled before the call.
 */
#include "Tessivo/valitsimet/rullaussuoja.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QObject>

namespace {

class Rullaussuoja : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override
    {
        if (tapahtuma->type() != QEvent::Wheel)
            return false;
        auto* w = qobject_cast<QWidget*>(kohde);
        if (!w || w->hasFocus())
            return false;
        // Ignored, the wheel goes on to the scroll area around the form.
        tapahtuma->ignore();
        // True stops the event before the box's own wheel handler can change its value.
        return true;
    }
};

} // namespace

void suojaaRullaukselta(QWidget* lomake)
{
    auto* suoja = new Rullaussuoja(lomake);
    QList<QWidget*> kohteet;
    for (QComboBox* w : lomake->findChildren<QComboBox*>())
        kohteet.append(w);
    for (QAbstractSpinBox* w : lomake->findChildren<QAbstractSpinBox*>())
        kohteet.append(w);
    for (QWidget* w : kohteet) {
        // With a policy that takes focus from the wheel, the first turn would focus the box and so
        // pass the filter.
        w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(suoja);
    }
}
