#pragma once
// The recording step of "Soinnut äänestä": the recorder's time and level, the
// metronome settings, start and stop, listening to the take, recording again,
// and "Tunnista soinnut", which hands the take (and the metronome's time
// signature when it was on) to the audio chord sheet. The view owns its
// recorder and discards the take when it goes without handing it over; each
// time it is shown it deletes takes of earlier recordings older than an hour.

#include "SarvuAani/aani/tallennin.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/malli/tahtilaji.h"
#include "Tessivo/aanisoinnut/tallennesoitin.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class TahtilajiValinta;

class AaniTallennus : public QWidget {
    Q_OBJECT
public:
    using Valmis = std::function<void(const Tallenne& tallenne, std::optional<Tahtilaji> tahtilaji)>;

    struct Asetukset {
        Tallennin::Asetukset tallennin;                  // the recorder's device, clock and folder
        std::vector<Tallennesoitin::Laitetehdas> soitin; // the devices that play the take
    };

    AaniTallennus(Valmis valmis, Asetukset asetukset, QWidget* vanhempi = nullptr);
    // The view goes: suljettaessa().
    ~AaniTallennus() override;

    Tallennin& tallennin() { return *m_tallennin; }
    bool metronomiPäällä() const;
    double tempo() const;
    Tahtilaji tahtilaji() const;
    bool soi() const { return m_soi; }
    bool luovutettu() const { return m_luovutettu; }
    // The failure of the last start, as shown.
    const std::optional<Syötevirhe>& virhe() const { return m_virhe; }

    // The buttons' actions.
    void aloitaTallennus();
    void lopetaTallennus();
    void kuunteleTallenne();
    void tallennaUusiksi();
    void luovutaTallenne();
    // When the view appears: old takes go.
    void avattaessa();
    // When the view goes: playback stops, and the take goes unless it was handed over.
    void suljettaessa();

    // "1:05 / 10:00" for the seconds recorded.
    static QString aikateksti(double kesto);

protected:
    void showEvent(QShowEvent* tapahtuma) override;

private:
    void pysäytäSoitto();
    void päivitä();

    Valmis m_valmis;
    QString m_kansio;
    std::unique_ptr<Tallennin> m_tallennin;
    Tallennesoitin m_soitin;
    bool m_soi = false;
    bool m_aloitetaan = false;
    bool m_luovutettu = false;
    bool m_suljettu = false;
    std::optional<Syötevirhe> m_virhe;

    QLabel* m_aika;
    QProgressBar* m_taso;
    QWidget* m_asetukset;
    QCheckBox* m_metronomi;
    QWidget* m_metronomiasetukset;
    QSpinBox* m_tempo;
    TahtilajiValinta* m_tahtilaji;
    QPushButton* m_aloita;
    QPushButton* m_lopeta;
    QWidget* m_tallennettu;
    QLabel* m_keskeytyi;
    QPushButton* m_kuuntele;
    QPushButton* m_uusiksi;
    QPushButton* m_tunnista;
    QLabel* m_virheteksti;
    QTimer* m_soittovahti;
};
