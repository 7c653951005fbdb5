#pragma once
// The busy indicator of a file import, "Tuodaan tiedostoa…", or of a song
// file being opened, with the text it is given. It shows only
// when the import outlasts a short delay, and only while no other dialog is
// up, so it never comes over a question or an alert nor takes their keys; it
// is deleted as soon as the import ends.

#include <QDialog>

#include <chrono>

class QTimer;

class Tuontiodotus : public QDialog {
    Q_OBJECT
public:
    // The delay before it shows when nothing has ended the import by then.
    static constexpr std::chrono::milliseconds oletusviive{300};

    // `teksti` names the work; empty: "Tuodaan tiedostoa…".
    Tuontiodotus(std::chrono::milliseconds viive, QWidget* ikkuna, const QString& teksti = QString());

    // Shows it now, without waiting for the delay (as soon as no other dialog is up).
    void naytaHeti();
    // One not shown yet never shows: the work is about to end.
    void alaNayta();

Q_SIGNALS:
    // "Peruuta": the user does not wait for the import.
    void peruttu();

protected:
    void reject() override;

private:
    void naytaJosVapaa();

    QTimer* m_ajastin;
};
