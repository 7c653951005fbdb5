#pragma once
// The chord view: the chord in force, large, the next one beside it smaller
// and faded, and one dot per beat of the bar with the current beat lit. In
// practice the current chord pulses while the cue is due. Drawn in the light
// appearance whatever the desktop's is. The count-in number is Esisyotto
// (Tessivo/perusta/esisyotto.h).

#include "SarvuSoitin/soitin/esitysohjain.h"
#include "Tessivo/esitys/sointutilageometria.h"

#include <QWidget>

class QVariantAnimation;

class Sointutila final : public QWidget {
    Q_OBJECT
public:
    explicit Sointutila(Esitysohjain& ohjain, QWidget* vanhempi = nullptr);
    // Follows the controller after a change of its observed state.
    void seuraa();
    void piirrä(QPainter& piirtäjä) const;

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;

private:
    void piirräSoinnut(QPainter& piirtäjä, const Sointutilageometria::Sisältö& sisältö, double peitto) const;

    Esitysohjain& m_ohjain;
    QVariantAnimation* m_syke;
    QVariantAnimation* m_vaihto; // 0.25 s from the chord shown before to the one in force
    std::optional<int> m_näytetty;
    std::optional<int> m_edellinen;
    QWidget* m_nykyinen; // the screen reader's elements over the boxes
    QWidget* m_seuraava;
};
