#pragma once
// The key picker: the major keys under "Duuri" and the minor keys under
// "Molli", each named in the letter naming of the interface language
// (H or B). A key that is not offered leaves the picker without a selection.

#include "SarvuYdin/malli/savellaji.h"

#include <QComboBox>

class SavellajiValinta : public QComboBox {
    Q_OBJECT
public:
    explicit SavellajiValinta(QWidget* vanhempi = nullptr);

    Sävellaji sävellaji() const { return m_sävellaji; }
    void asetaSävellaji(const Sävellaji& sävellaji);

Q_SIGNALS:
    // The user chose a key.
    void valittu(const Sävellaji& arvo);

private:
    void näytäValinta();

    Sävellaji m_sävellaji;
};
