#pragma once
// The record command "Nauhoita" (Ctrl+R) and its settings popover: tempo,
// count-in, metronome and rhythm rounding, and "Aloita nauhoitus", which
// hands the recorder's settings to the editor window. The command can stand
// in a toolbar or a menu; the popover opens under the widget that shows it.

#include "SarvuSoitin/soitin/nauhoitusohjain.h"
#include "SarvuYdin/malli/kappale.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QWidget;

class Nauhoituspainike : public QObject {
    Q_OBJECT
public:
    using Kappalelähde = std::function<Kappale()>;
    using Aloitus = std::function<void(const Nauhoitusohjain::Asetukset& asetukset)>;

    // `kappale` gives the window's song when the popover opens and when the
    // take starts; `jaettu` tells whether the split MIDI mode is in force.
    Nauhoituspainike(Kappalelähde kappale, std::function<bool()> jaettu, Aloitus aloita, QWidget* ikkuna);

    // "nauhoitus.avaa": opens the popover.
    QAction* komento() const { return m_komento; }
    // The open popover; null while closed.
    QFrame* popover() const { return m_popover; }
    double tempo() const { return m_tempo; }

    // Opens the popover with the tempo taken anew from the song.
    void avaa();
    // "Aloita nauhoitus": closes the popover and starts the take.
    void aloita();

private:
    QFrame* luoPopover();
    void askella(int suunta);

    Kappalelähde m_kappale;
    std::function<bool()> m_jaettu;
    Aloitus m_aloita;
    QWidget* m_ikkuna;
    QAction* m_komento;
    QPointer<QFrame> m_popover;
    QLabel* m_tempoteksti = nullptr;
    double m_tempo = 100;
};
