#include "Tessivo/sovellus/piilomitoitus.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>

namespace {

// Parents first, as Qt sends them when a window shows: a parent's layout
// places its children as its resize event arrives, and their own events
// then carry their final sizes.
void lähetäOdottavat(QWidget& widget)
{
    if (widget.testAttribute(Qt::WA_PendingMoveEvent)) {
        QMoveEvent siirto(widget.pos(), widget.pos());
        QCoreApplication::sendEvent(&widget, &siirto);
        widget.setAttribute(Qt::WA_PendingMoveEvent, false);
    }
    if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent koko(widget.size(), QSize());
        QCoreApplication::sendEvent(&widget, &koko);
        widget.setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    for (QObject* lapsi : widget.children())
        if (auto* w = qobject_cast<QWidget*>(lapsi); w && !w->isWindow())
            lähetäOdottavat(*w);
}

} // namespace

void mitoitaPiilossa(QWidget& ikkuna)
{
    ikkuna.ensurePolished();
    if (QLayout* asettelu = ikkuna.layout())
        asettelu->activate();
    lähetäOdottavat(ikkuna);
}
