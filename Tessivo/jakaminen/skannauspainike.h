#pragma once
// The picture sheets' button for a page from a scanner: it opens the menu of
// the scanners right below itself, and the page scanned goes to the sheet's
// receiver as a pasted picture does. Clicking it leaves the keyboard focus
// where it was.

#include "Tessivo/jakaminen/skannaus.h"

#include <QPushButton>

class Skannausvalikko;

class SkannausPainike : public QPushButton {
    Q_OBJECT
public:
    SkannausPainike(Skannaus::Vastaanotto vastaanota, QWidget* vanhempi = nullptr);

    Skannausvalikko* valikko() const { return m_valikko; }
    // Opens the menu below the button.
    void näytäLaitteet();

private:
    Skannausvalikko* m_valikko;
};
