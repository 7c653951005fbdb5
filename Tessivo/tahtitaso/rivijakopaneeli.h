#pragma once
// The strip under the page in line-break mode: what the mode does,
// "Automaattinen rivijako" (the layout chooses the lines again) and "Valmis",
// which ends the mode (also Escape).

#include <QWidget>

class Dokumentti;
class EditoriOhjain;
class QPushButton;

class Rivijakopaneeli : public QWidget {
    Q_OBJECT
public:
    Rivijakopaneeli(Dokumentti& dokumentti, EditoriOhjain& ohjain, QWidget* vanhempi = nullptr);

    QPushButton* automaattinen() const { return m_automaattinen; }
    QPushButton* valmis() const { return m_valmis; }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;

private:
    void paivita();

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    QPushButton* m_automaattinen;
    QPushButton* m_valmis;
};
