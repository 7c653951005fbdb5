#pragma once
// The silence strip: a line over a song window or a presentation that says,
// once, why nothing sounds when no sound card plays (the sound output has
// gone to its null device), and where to choose a device. It goes away by
// itself when a card plays, and the user can close it; closed in one window,
// it goes from every window and stays away from new ones until the sound
// comes back and is lost again. Never a dialog: playback and editing go on.

#include <QWidget>

class AanilaiteIlmoitin;
class QLabel;
class QToolButton;

// Whether the user has closed the strip for this loss of sound: one state
// per sound output, shared by every window's strip. A sound card that plays
// again opens it for the next loss.
class HiljaisuusSulku : public QObject {
    Q_OBJECT
public:
    // The state of the given sound output, made with its first strip.
    static HiljaisuusSulku& ilmoittimelle(AanilaiteIlmoitin& ilmoitin);

    bool suljettu() const { return m_suljettu; }
    void sulje();

Q_SIGNALS:
    void suljettiin();

private:
    explicit HiljaisuusSulku(AanilaiteIlmoitin& ilmoitin);
    bool m_suljettu = false;
};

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
    HiljaisuusSulku& m_sulku;
    bool m_esillä = false;
};
