#pragma once
// The two line-layout controls of the notation page, bound straight to their
// settings: the bars per line ("Vapaa" 0, "Vähintään 3", "Vähintään 4") and
// even lines, which can be switched only while the number is 2 or more. The
// host places the two controls where it wants them (a form, a menu).

#include <QObject>

class QCheckBox;
class QComboBox;
class QWidget;

class TahtejaRivillaValinta : public QObject {
    Q_OBJECT
public:
    // The controls are children of `isäntä`.
    explicit TahtejaRivillaValinta(QWidget* isäntä);

    QComboBox* valitsin() const { return m_valitsin; }
    QCheckBox* tasaiset() const { return m_tasaiset; }

private:
    QComboBox* m_valitsin;
    QCheckBox* m_tasaiset;
};
