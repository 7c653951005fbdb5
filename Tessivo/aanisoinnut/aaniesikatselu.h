#pragma once
// The last step of "Soinnut äänestä": the recognised chords as an editable
// chord-progression text, with the time signature, the beat on which the bars
// start and the tempo grid (half, as recognised, double) that write the text
// anew, a live page of the chord sheet the text makes, and "Tuo", which hands
// that song on.

#include "SarvuAani/aani/sointuanalyysi.h"
#include "SarvuYdin/malli/kappale.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/malli/tahtilaji.h"

#include <QWidget>

#include <functional>
#include <variant>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TahtilajiValinta;
class Esikatselusivu;

class AaniEsikatselu : public QWidget {
    Q_OBJECT
public:
    using Tuo = std::function<void(const Kappale&)>;

    // `tuo` receives the song of "Tuo"; the caller closes what shows the view.
    AaniEsikatselu(Sointuanalyysi analyysi, QString nimi, Tahtilaji alkutahtilaji, Tuo tuo,
                   QWidget* vanhempi = nullptr);

    Tahtilaji tahtilaji() const { return m_tahtilaji; }
    int siirto() const { return m_siirto; }
    int tempokerroin() const { return m_tempokerroin; }
    QString teksti() const;
    const QList<int>& epävarmat() const { return m_epävarmat; }
    // The tempo shown: the working grid's, rounded half away from zero.
    int näytettäväTempo() const;

    // The controls as the user moves them; each writes the text anew.
    void asetaTahtilaji(const Tahtilaji& tahtilaji);
    void asetaSiirto(int siirto);
    void asetaTempokerroin(int kerroin);
    void asetaTeksti(const QString& teksti);

    // The song the current text makes, or why it makes none.
    std::variant<Kappale, Syötevirhe> rakennaKappale() const;
    // "Tuo": hands the song to `tuo` when the text builds; false otherwise.
    bool tuoKappale();

protected:
    // The page follows the preview pane's width.
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    const Sointuanalyysi& työanalyysi() const;
    void päivitäTeksti();
    void päivitäOhjaimet();
    void päivitäEsikatselu();

    Sointuanalyysi m_analyysi;
    Sointuanalyysi m_puolitettu;
    Sointuanalyysi m_tuplattu;
    QString m_nimi;
    Tuo m_tuo;
    Tahtilaji m_tahtilaji;
    int m_siirto = 0;
    int m_tempokerroin = 0;
    QList<int> m_epävarmat;
    bool m_kirjoitetaan = false;

    TahtilajiValinta* m_tahtilajiValinta;
    QSpinBox* m_siirtoValinta;
    QLabel* m_tempo;
    QPushButton* m_puolita;
    QPushButton* m_tuplaa;
    QPlainTextEdit* m_teksti;
    QLabel* m_virhe;
    Esikatselusivu* m_sivu;
    QScrollArea* m_vieritys;
    QPushButton* m_tuoPainike;
};
