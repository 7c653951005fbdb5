#pragma once
// Keeps the keyboard of an editor window on its page: whenever a control of
// the window is done with, the keys a user types next go to the song. A panel
// that closes while it has the focus, a control that hides with the focus (Qt
// would hand it to the next control in the chain, a title field or a
// toolbar), a click that gives the focus to a palette's row or button, and a
// window that comes back to the front without a focused control all give the
// keyboard back to the page. Text fields keep it (the page's title and
// lyrics fields, the fields of the song settings), and so does a control of a
// side panel, while the panel is open, except a picker whose list closed,
// with a pick or without one: like a palette's button, it gives the keys
// back.

#include <QObject>

class QMainWindow;
class QWidget;

class Fokusvahti : public QObject {
    Q_OBJECT
public:
    // Lives as long as the window, whose child it becomes; the page is the
    // window's central widget or lies inside it.
    Fokusvahti(QMainWindow& ikkuna, QWidget& sivu);
    ~Fokusvahti() override;

    // A control reached from the keyboard has done its work: when it holds
    // the focus, the keys go back to the page of its window.
    static void palautaSivulle(const QWidget& ohjain);

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    void fokusMuuttui(QWidget* vanha, QWidget* uusi);
    // The window is whole: its page is still in place (not while it closes).
    bool käytössä() const;
    bool ikkunassa(const QWidget* w) const;
    // Where the keys may stay: the page with its fields, a text field, a
    // control inside a side panel.
    bool pitääNäppäimet(const QWidget* w) const;
    void sivulle();
    // A window hidden that may be a picker's open list.
    void listaSuljettu(QObject* kohde);

    QMainWindow& m_ikkuna;
    QWidget& m_sivu;
};
