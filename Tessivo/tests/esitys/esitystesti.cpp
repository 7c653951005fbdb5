// Key presses sent to a test's presentation window.

#include "esitystesti.h"

#include <QKeyEvent>
#include <QCoreApplication>

namespace esitystesti {

void Esitys::näppäin(int näppäin, Qt::KeyboardModifiers muuntimet)
{
    QKeyEvent painallus(QEvent::KeyPress, näppäin, muuntimet);
    QCoreApplication::sendEvent(ikkuna.get(), &painallus);
}

} // namespace esitystesti
