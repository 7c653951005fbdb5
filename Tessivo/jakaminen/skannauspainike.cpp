/*
 * Joins a scanner menu to a button: a click pops the menu up, and the scanner chosen in it starts
 * a scan whose page goes to the receiver.
 */
#include "Tessivo/jakaminen/skannauspainike.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/jakaminen/skannausvalikko.h"

SkannausPainike::SkannausPainike(Skannaus::Vastaanotto vastaanota, QWidget* vanhempi)
    : QPushButton(QIcon::fromTheme(QStringLiteral("scanner")), tessivoteksti("Skannerilla…"), vanhempi)
{
    setObjectName(QStringLiteral("skanneri.painike"));
    setToolTip(tessivoteksti("Skannaa sivu skannerilla, joka on kytketty tietokoneeseen tai samaan verkkoon."));
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    m_valikko = new Skannausvalikko(tessivoteksti("Skanneri"), [this, vastaanota](const Skannauslaite& laite) {
        // window() is asked at the choice, not in the constructor, where a button without a parent
        // would still be its own window.
        Skannaus::aloita(*window(), laite, vastaanota);
    }, this);
    connect(this, &QPushButton::clicked, this, &SkannausPainike::näytäLaitteet);
}

void SkannausPainike::näytäLaitteet()
{
    m_valikko->popup(mapToGlobal(QPoint(0, height() + 4)));
}
