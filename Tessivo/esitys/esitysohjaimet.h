#pragma once
// The presentation's control bar: close, restart, play and pause, the tempo
// slider, the sounds menu, following or practising with the practice menu,
// the followed track, the notes or chords view and full screen. It keeps no
// state: every control calls the controller or writes through a binding to
// the window's state, and the window refreshes the bar after each change.

#include "SarvuSoitin/soitin/esitysohjain.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "Tessivo/esitys/harjoitteluasetukset.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QToolButton;

// What the window hands the bar.
struct Esitysohjainsidokset {
    std::function<Harjoitteluasetukset()> harjoittelu;
    std::function<void(const Harjoitteluasetukset&)> asetaHarjoittelu;
    QList<Odotettava> odotettavat;
    std::function<double()> tempo;
    std::function<void(double)> asetaTempo;
    // Both empty when the chord view is not offered.
    std::function<bool()> sointutila;
    std::function<void(bool)> asetaSointutila;
    QStringList raidat; // empty: no track choice
    std::function<void()> kokoNäyttö;
    std::function<void()> sulje;
    Ominaisuustaso taso = Ominaisuustaso::perus;
};

class Esitysohjaimet final : public QWidget {
    Q_OBJECT
public:
    Esitysohjaimet(Esitysohjain& ohjain, QWidget* vanhempi = nullptr);
    // Shows the controls for these bindings and the controller's state now.
    void päivitä(const Esitysohjainsidokset& sidokset);

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void changeEvent(QEvent* tapahtuma) override;

private:
    void seuraaPalettia();
    void täytäÄänet();
    void täytäHarjoittelu();
    void täytäRaidat();
    void muutaHarjoittelua(const std::function<void(Harjoitteluasetukset&)>& muutos);
    void sovitaSoitonLeveys();

    Esitysohjain& m_ohjain;
    Esitysohjainsidokset m_sidokset;
    QToolButton* m_soita;
    std::optional<Qt::ToolButtonStyle> m_soitonTyyli; // the style the play button's width was made for
    QSlider* m_tempo;
    QLabel* m_tempoluku;
    QMenu* m_äänet;
    QWidget* m_moodi;
    QPushButton* m_seuraa;
    QPushButton* m_harjoittele;
    QToolButton* m_harjoittelu;
    QMenu* m_harjoitteluvalikko;
    QToolButton* m_raita;
    QMenu* m_raitavalikko;
    QWidget* m_näkymä;
    QToolButton* m_nuotit;
    QToolButton* m_soinnut;
    QToolButton* m_kokoNäyttö;
};
