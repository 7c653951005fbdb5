#pragma once
// The tempo control: "♩ = 100" and a stepper that moves it by 4 quarter notes
// per minute, always within 40 to 200. A tempo outside that range (from an
// imported song) is shown as it is and reaches the range at the first step.

#include <QWidget>

class QLabel;

class TempoValinta : public QWidget {
    Q_OBJECT
public:
    explicit TempoValinta(QWidget* vanhempi = nullptr);

    double tempo() const { return m_tempo; }
    void asetaTempo(double tempo);
    // One press of the stepper: +1 up, −1 down.
    void askella(int suunta);

    static constexpr double askel = 4;

Q_SIGNALS:
    // The user stepped the tempo; already within 40 to 200.
    void valittu(double arvo);

private:
    void näytä();

    double m_tempo = 100;
    QLabel* m_arvo;
};
