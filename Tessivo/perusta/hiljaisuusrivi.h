#pragma once
// The silence strip: a line over a song window or a presentation that says,
// once, why nothing sounds when no sound card plays (the sound output has
// gone to its null device), and where to choose a device. It goes away by
// itself when a card plays, and the user can close it; it comes back only
// when the sound is lost again. Never a dialog: playback and editing go on.

#include <QWidget>

class AanilaiteIlmoitin;
class QLabel;
class QToolButton;

class Hiljaisuusrivi : public QWidget {
    Q_OBJECT
public:
    // Follows the application's sound output.
    explicit Hiljaisuusrivi(QWidget* vanhempi = nullptr);
    // Follows the given sound output's notifier (tests give their own).
    Hiljaisuusrivi(AanilaiteIlmoitin& ilmoitin, QWidget* vanhempi);

    // "Ääni ei kuulu, koska …" and the hint that names the desktop's sound settings.
    static QString viesti();
    static QString ohje();

    // Shown now, or waiting to be shown with its window.
    bool esillä() const { return m_esillä; }
    QToolButton* sulkupainike() const { return m_sulje; }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void changeEvent(QEvent* tapahtuma) override;

private:
    void seuraa(bool tyhjäänLaitteeseen);
    void värit();

    QLabel* m_kuva;
    QLabel* m_viesti;
    QLabel* m_ohje;
    QToolButton* m_sulje;
    bool m_esillä = false;
    bool m_suljettu = false; // closed by the user for this loss of sound
};
