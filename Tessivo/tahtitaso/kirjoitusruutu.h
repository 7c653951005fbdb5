#pragma once
// The chord symbol being typed, beside the key's chords: the text and "…"
// while typing, or the text and "Tuntematon sointu" in red after a symbol
// that could not be read.

#include "SarvuYdin/malli/sointukirjoitus.h"

#include <QWidget>

class QLabel;

class Kirjoitusruutu : public QWidget {
    Q_OBJECT
public:
    explicit Kirjoitusruutu(QWidget* vanhempi = nullptr);

    void nayta(const Sointukirjoitus& kirjoitus);
    QString teksti() const;
    QString virheteksti() const;
    bool onVirhe() const { return m_virhe; }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;

private:
    QLabel* m_teksti;
    QLabel* m_virheteksti;
    bool m_virhe = false;
};
