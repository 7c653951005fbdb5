// Palette headings and their heading role.
#include "Tessivo/tahtitaso/otsikkoteksti.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace {

// Builds small palette headings as ordinary QLabels and makes screen readers see them as headings.
// The property named here is the link between the two halves: otsikkoteksti() sets it on its
// labels, and the factory gives the heading element to labels that carry it.
const char* const otsikkoOminaisuus = "tessivoOtsikko";

class Otsikkoelementti : public QAccessibleWidget {
public:
    explicit Otsikkoelementti(QLabel* teksti) : QAccessibleWidget(teksti, QAccessible::Heading) {}
    QString text(QAccessible::Text laji) const override
    {
        if (laji == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(laji);
    }
};

QAccessibleInterface* tehdas(const QString&, QObject* olio)
{
    auto* teksti = qobject_cast<QLabel*>(olio);
    // Other labels fall through to null and keep Qt's usual element.
    if (teksti && teksti->property(otsikkoOminaisuus).toBool())
        return new Otsikkoelementti(teksti);
    return nullptr;
}

} // namespace

QLabel* otsikkoteksti(const QString& teksti)
{
    static const bool asennettu = [] {
        QAccessible::installFactory(tehdas);
        return true;
    }();
    (void)asennettu;
    auto* l = new QLabel;
    // The property first: the label's interface is made when it is first asked for.
    l->setProperty(otsikkoOminaisuus, true);
    l->setText(teksti);
    QFont f = l->font();
    // A 10 point application font gives an 8.5 point heading.
    f.setPointSizeF(f.pointSizeF() * 0.85);
    l->setFont(f);
    QPalette p = l->palette();
    QColor väri = p.color(QPalette::WindowText);
    // Fading the palette's own text colour keeps the heading in tune with light and dark themes.
    väri.setAlphaF(0.6f);
    p.setColor(QPalette::WindowText, väri);
    l->setPalette(p);
    return l;
}
