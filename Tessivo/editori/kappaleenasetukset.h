#pragma once
// The song settings inspector of an editor window: title and credits, song
// kind, time signature, pick-up, key, tempo and melody instrument, each
// written to the document at once as one undo step, and the button that
// keeps the time signature, key and tempo for new songs. It keeps no copy of
// the song: every field is shown from the document again after each change,
// whoever made it.

#include "SarvuYdin/malli/kappaleoletukset.h"

#include <QWidget>
#include <optional>

class Dokumentti;
class QComboBox;
class QDockWidget;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class SavellajiValinta;
class TahtilajiValinta;
class TempoValinta;

class KappaleenAsetukset : public QWidget {
    Q_OBJECT
public:
    explicit KappaleenAsetukset(Dokumentti& dokumentti, QWidget* vanhempi = nullptr);

    // The inspector as the window's right-hand column, hidden at first.
    static QDockWidget* telakoi(QMainWindow& ikkuna, Dokumentti& dokumentti);

    // "Käytä oletuksena uusille kappaleille".
    void tallennaOletukset();

private:
    void paivita();
    void mahduSarakkeeseen();
    void muuta(const std::function<void(Kappale&)>& muutos);
    void vaihdaSavellaji(const Sävellaji& sävellaji);

    Dokumentti& m_dokumentti;
    // The saved defaults while the footer names them: until the song's time
    // signature, key or tempo changes.
    std::optional<Kappaleoletukset> m_tallennetut;
    // The time signature, key and tempo last shown, to tell when one changed.
    struct Perusarvot {
        Tahtilaji tahtilaji;
        Sävellaji sävellaji;
        std::optional<double> tempo;
        friend bool operator==(const Perusarvot&, const Perusarvot&) = default;
    };
    std::optional<Perusarvot> m_näytetyt;

    QLineEdit* m_nimi;
    QLineEdit* m_säveltäjä;
    QLineEdit* m_sanoittaja;
    QComboBox* m_laji;
    QLabel* m_lajiviite;
    TahtilajiValinta* m_tahtilaji;
    QFormLayout* m_musiikki;
    QComboBox* m_kohotahti;
    SavellajiValinta* m_sävellaji;
    TempoValinta* m_tempo;
    QComboBox* m_soitin;
    QLabel* m_soitinotsikko;
    QPushButton* m_oletukseksi;
    QLabel* m_oletusviite;
};
