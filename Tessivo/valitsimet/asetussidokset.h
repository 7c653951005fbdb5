#pragma once
// Controls bound straight to a settings key: each shows the stored value (its
// default when nothing usable is stored), writes the key when the user
// changes it, and follows changes of the key made anywhere else.

#include <QString>
#include <QVariant>
#include <functional>

class QAbstractButton;
class QComboBox;

// A check box or toggle over a Boolean key.
void sidoValintaruutu(QAbstractButton* ruutu, const QString& avain, bool oletus);

// A picker whose items carry the stored values as their data. `luettu` gives
// the value in force (already fallen back to its default); a value that no
// item carries leaves the picker without a selection until the user picks one.
void sidoValikko(QComboBox* valikko, const QString& avain, std::function<QVariant()> luettu);
