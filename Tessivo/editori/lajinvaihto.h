#pragma once
// The song-kind banner: for four seconds after the song became a sarvu song
// or a chord sheet while the window is open (by an edit, an import or undo),
// a capsule over the top of the page says so, and adds for a sarvu song that
// undo brings the chord sheet back. Opening a song never shows it. The timing
// is a plain value driven by a clock, so that it is tested without waiting.

#include "SarvuYdin/malli/enumeraatiot.h"

#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QVariantAnimation;
class QTimer;

// `Lajinvaihtoilmoitus`: which kind's banner shows, and until when.
class Lajinvaihtoilmoitus {
public:
    using Aika = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::milliseconds näkyvissä{4000};

    explicit Lajinvaihtoilmoitus(Kappalelaji laji) : m_laji(laji) {}

    // The song's kind now; a change shows its banner and starts the four
    // seconds anew. True when the banner was shown (to be announced).
    bool asetaLaji(Kappalelaji laji, Aika nyt);
    // Time passed: the banner goes once its four seconds are over.
    void aikaKului(Aika nyt);

    std::optional<Kappalelaji> näkyvä() const { return m_näkyvä; }
    std::optional<Aika> piilotus() const { return m_piilotus; }

    // "Kappale on nyt sointulehti" or "Kappale on nyt sarvu".
    static QString otsikko(Kappalelaji laji);
    // The second line, for a sarvu song only.
    static std::optional<QString> alarivi(Kappalelaji laji);

private:
    Kappalelaji m_laji;
    std::optional<Kappalelaji> m_näkyvä;
    std::optional<Aika> m_piilotus;
};

// The banner over the top edge of its parent, which it follows in size; it
// takes no clicks (they reach the page under it) and fades in and out.
class Lajinvaihtokupla : public QWidget {
    Q_OBJECT
public:
    using Kello = std::function<Lajinvaihtoilmoitus::Aika()>;
    Lajinvaihtokupla(Kappalelaji laji, QWidget* vanhempi);

    // The song's kind at every change of the song.
    void asetaLaji(Kappalelaji laji);
    // For tests: the clock, and the check the timer makes when it fires.
    void asetaKello(Kello kello) { m_kello = std::move(kello); }
    void tarkista();
    const Lajinvaihtoilmoitus& ilmoitus() const { return m_ilmoitus; }

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;
    void paintEvent(QPaintEvent* tapahtuma) override;

private:
    void paivita();
    void sijoita();

    Lajinvaihtoilmoitus m_ilmoitus;
    Kello m_kello;
    QTimer* m_ajastin;
    QLabel* m_otsikko;
    QLabel* m_alarivi;
    QVariantAnimation* m_häivytys;
    double m_esillä = 0; // how far it has come in: 0 hidden above the edge, 1 in place
};
