#pragma once
// The song page as the editor's surface: it takes the keyboard, hands every
// key press to the editor controller (a press the editor ignores goes on to
// the page's own handling, such as scrolling), paints the cursor, the
// selected event or the chord place over the notation, follows them with the
// scroll position after each key, and copies the page's bar geometry into the
// editor state whenever the page is laid out.

#include "SarvuYdin/asettelu/sivuasettelu.h"

#include <QObject>

class EditoriOhjain;
class Kappalesivu;
class QPainter;

class Sivunohjaus : public QObject {
    Q_OBJECT
public:
    // Lives as long as the page, whose child it becomes.
    Sivunohjaus(EditoriOhjain& ohjain, Kappalesivu& sivu);

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    void asetteluVaihtui();
    void piirra(QPainter& piirtaja) const;
    void seuraa();
    // The rectangle of the state's mark on the page, scaled; empty when none shows.
    QRectF merkinAlue() const;

    EditoriOhjain& m_ohjain;
    Kappalesivu& m_sivu;
    Sivuasettelu m_asettelu;
    double m_nuottienY = 0;
    double m_mittakaava = 1;
};
