#include "Tessivo/nappaimet/apuikkunansulkeminen.h"

#include "Tessivo/nappaimet/sovelluspikanappaimet.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace {

// Esc that no control of the window took (an open list closes with it, a
// text field may undo with it) reaches the window itself, as in a dialog.
class Escsulkija : public QObject {
public:
    explicit Escsulkija(QWidget& ikkuna) : QObject(&ikkuna), m_ikkuna(ikkuna) { ikkuna.installEventFilter(this); }

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override
    {
        if (kohde != &m_ikkuna || tapahtuma->type() != QEvent::KeyPress)
            return false;
        const auto* näppäin = static_cast<QKeyEvent*>(tapahtuma);
        if (näppäin->key() != Qt::Key_Escape || näppäin->modifiers() != Qt::NoModifier)
            return false;
        m_ikkuna.close();
        return true;
    }

private:
    QWidget& m_ikkuna;
};

} // namespace

void suljeNäppäimillä(QWidget& ikkuna)
{
    auto* sulje = new QShortcut(&ikkuna);
    sulje->setObjectName(QStringLiteral("apuikkuna.sulje"));
    sulje->setKeys(Sovelluspikanäppäimet::sulje());
    sulje->setContext(Qt::WindowShortcut);
    QObject::connect(sulje, &QShortcut::activated, &ikkuna, &QWidget::close);
    new Escsulkija(ikkuna);
}
