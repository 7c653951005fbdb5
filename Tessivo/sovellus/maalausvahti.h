#pragma once
// Waits for a window to show what it has painted. An opening keeps its busy
// window up until the song window it opened has painted its page, so that
// the screen never stands empty between the two while a long song is laid
// out.

#include <QObject>

#include <chrono>
#include <functional>

class QWidget;

class Maalausvahti : public QObject {
    Q_OBJECT
public:
    // Calls `maalattu` once: on the event loop's turn after `kohde` first
    // paints (its pixels then reach the screen), when `kohde` goes before
    // that, or after `raja` at the latest, should it never paint (a window
    // kept off the screen). The watcher lives as a child of `kohde`.
    static void odota(QWidget* kohde, std::function<void()> maalattu,
                      std::chrono::milliseconds raja = std::chrono::seconds(5));
    ~Maalausvahti() override;

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    Maalausvahti(QWidget* kohde, std::function<void()> maalattu, std::chrono::milliseconds raja);
    void valmis();

    std::function<void()> m_maalattu; // empty once called
};
