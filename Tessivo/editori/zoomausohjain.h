#pragma once
// The zoom of the song page as the user changes it: the commands "Suurenna"
// (Ctrl++), "Pienennä" (Ctrl+−) and "Sovita leveyteen" (Ctrl+0), Ctrl with the
// wheel, and a pinch on a touchpad or a touch screen. The pinch scales the
// page live and stores the zoom when it ends; every change keeps the point
// under the pointer (the middle of the view's top for the commands) where it was.

#include "Tessivo/perusta/zoomaus.h"

#include <QList>
#include <QObject>
#include <QPoint>

class Kappalesivu;
class QAction;

class ZoomausOhjain : public QObject {
    Q_OBJECT
public:
    // Lives as long as the page, whose child it becomes.
    explicit ZoomausOhjain(Kappalesivu& sivu);

    // The three commands, for the window's zoom menu and its shortcuts.
    const QList<QAction*>& komennot() const { return m_komennot; }
    // Shows the page at another zoom, keeping the point of the page area
    // (viewport coordinates) where it is.
    void muuta(const Zoomaus& zoomaus, QPoint kohta);

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    QPoint keskikohta() const;
    bool nipistys(double suurennos, bool loppui, QPoint kohta);

    Kappalesivu& m_sivu;
    QList<QAction*> m_komennot;
    double m_nipistys = 1; // the magnification of a touchpad pinch in progress
};
