#pragma once
// The karaoke rows: a few rows of the followed track, the row being played
// in the middle at full strength, the rows next to it faded, gliding to the
// next row in 0.45 s; the bouncing ball over them and, in practice, a
// pulsing ring on the note that keeps being missed. A tap on a bar while the
// performance stands moves it there. Drawn from the presentation's sizing
// and the controller's observed state; the rows are drawn in the light
// appearance whatever the desktop's is.

#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuSoitin/soitin/esitysohjain.h"
#include "Tessivo/esitys/esitysmitoitus.h"
#include "Tessivo/perusta/puhealueet.h"

#include <QHash>
#include <QImage>
#include <QWidget>
#include <optional>

class QVariantAnimation;

class KaraokeRivit final : public QWidget {
    Q_OBJECT
public:
    KaraokeRivit(Esitysohjain& ohjain, bool tavuilla, QWidget* vanhempi = nullptr);

    // The sizing to draw; none draws nothing (the sizing is for another size).
    void asetaMitoitus(const std::optional<Esitysmitoitus>& mitoitus);
    // Follows the controller after a change of its observed state.
    void seuraa();

    // For tests and the screen reader: the row centred now, the rows drawn
    // with their opacity, the ball's and the cue's centres in window points.
    int nykyinenRivi() const { return m_rivi; }
    double pystysiirto() const;
    double vaakasiirto() const;
    std::optional<QPointF> pallonKeskipiste() const;
    std::optional<QPointF> vihjeenKeskipiste() const;
    bool liukuu() const;
    // A single tap at a point of this widget.
    void napauta(QPointF kohta);
    // The bars of the rows shown, for the screen reader: one element each,
    // where the bar stands once the rows have glided, labelled with the
    // notation's own description of the bar.
    QList<QWidget*> tahtielementit() const;

    // Paints everything, for the widget, images and benchmarks.
    void piirrä(QPainter& piirtäjä) const;

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void mousePressEvent(QMouseEvent* tapahtuma) override;
    void resizeEvent(QResizeEvent* tapahtuma) override;

private:
    double siirtoRivilleen(int rivi) const;
    // The row drawn once into an image and reused for every frame until its
    // highlight, the layout or the note settings change.
    struct Rivikuva {
        QImage kuva;
        std::optional<Soivapaikka> soiva;
        qreal tarkkuus = 1;
    };
    const QImage& rivinKuva(int rivi, const std::optional<Soivapaikka>& soiva, qreal tarkkuus) const;
    double peitto(int rivi) const;
    void päivitäTahtielementit();
    // The area the ball and the cue cover now, shadow and pulse included.
    QRect pallonAlue() const;

    Esitysohjain& m_ohjain;
    bool m_tavuilla;
    std::optional<Esitysmitoitus> m_mitoitus;
    QList<Nuotit> m_rivit; // one canvas per row of the layout
    mutable QHash<int, Rivikuva> m_kuvat;
    int m_rivi = 0;
    int m_edellinenRivi = 0;
    double m_liukuma = 1; // 0 … 1 of the glide from the previous row
    QVariantAnimation* m_liuku;
    QVariantAnimation* m_syke;
    QWidget* m_vihje;
    Puhealueet m_tahtielementit;
    // What the last repaint showed, so that a frame in which only the ball
    // moved repaints only around it.
    QRect m_piirrettyPallo;
    std::optional<Aikajana::Paikka> m_piirrettySoiva;
};
