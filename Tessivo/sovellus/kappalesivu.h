#pragma once
// The content of a song window: the song's page in a vertical scroll area,
// fitted to the width, on the window's background gradient. Redrawn when the
// song or a drawing setting changes.
//
// The page inside is the read-only Lukusivu for now; the notation's own song
// page replaces it here and nowhere else.

#include "SarvuYdin/malli/kappale.h"

#include <QScrollArea>

class Lukusivu;

class Kappalesivu : public QScrollArea {
    Q_OBJECT
public:
    explicit Kappalesivu(QWidget* vanhempi = nullptr);

    void naytaKappale(const Kappale& kappale);
    QWidget* sivu() const;

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void resizeEvent(QResizeEvent* tapahtuma) override;
    void changeEvent(QEvent* tapahtuma) override;

private:
    void sovitaKorkeus();

    Lukusivu* m_sivu;
};
