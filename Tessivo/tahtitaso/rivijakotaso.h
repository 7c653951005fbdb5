#pragma once
// Line-break mode over the editor page: while the editor state's
// `rivijakotila` holds, every laid-out bar shows as a tile that can be
// dragged to another line or tapped to switch the line break after it, and
// Escape ends the mode. The layer lies over the page's paper and follows its
// layout; the page itself is left as it is.

#include "Tessivo/tahtitaso/rivijako.h"
#include "Tessivo/tahtitaso/rivijakotahti.h"

#include <QWidget>
#include <optional>

class Dokumentti;
class EditoriOhjain;
class Kappalesivu;

class Rivijakotaso : public QWidget {
    Q_OBJECT
public:
    // Becomes a child of the page's paper.
    Rivijakotaso(Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu);

    // The tiles as they are drawn now, in paper coordinates.
    struct Laatta {
        int tahti = 0;
        Rivijakotahti piirros;
        double rivinKorkeus = 0;
    };
    QList<Laatta> laatat() const;

    // One line move of a bar, as the tile's spoken actions do it: with the
    // page's lines as laid out, one write.
    void siirräRiville(int tahti, int suunta);
    const Kappale& kappale() const;


protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;
    void paintEvent(QPaintEvent* tapahtuma) override;
    void mousePressEvent(QMouseEvent* tapahtuma) override;
    void mouseMoveEvent(QMouseEvent* tapahtuma) override;
    void mouseReleaseEvent(QMouseEvent* tapahtuma) override;

private:
    void paivita();
    void kirjoita(const Kappale& kappale);

    Dokumentti& m_dokumentti;
    EditoriOhjain& m_ohjain;
    Kappalesivu& m_sivu;
    std::optional<Rivijakoraahaus> m_raahaus;
    QPointF m_alku;
};
