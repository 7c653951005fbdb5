#pragma once
// One chord button of the chord palette: the chord's name on its root's
// colour. Pressing it places the chord; dragging it carries the chord's name
// as text onto the page.

#include "SarvuYdin/malli/sointu.h"

#include <QAbstractButton>

class Sointunappi : public QAbstractButton {
    Q_OBJECT
public:
    explicit Sointunappi(const Sointu& sointu, QWidget* vanhempi = nullptr);

    const Sointu& sointu() const { return m_sointu; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void mousePressEvent(QMouseEvent* tapahtuma) override;
    void mouseMoveEvent(QMouseEvent* tapahtuma) override;

private:
    QString näyttönimi() const;

    Sointu m_sointu;
    QPoint m_painettu;
};
