#pragma once
// The recording overlay that stands in place of the palette while a take
// runs: a red record symbol (pulsing while recording), the status with the
// bar being recorded, "Pysäytä" (Escape), and a live preview of the last
// bars recorded with the presentation's count-in number over it.

#include "SarvuYdin/malli/tahtilaji.h"

#include <QFrame>
#include <memory>
#include <optional>

class Esisyotto;
class NauhoitusMalli;
class QLabel;
class QTimer;
struct Nuotit;

// The preview of the last bars recorded, redrawn when they change.
class NauhoitusEsikatselu final : public QWidget {
    Q_OBJECT
public:
    NauhoitusEsikatselu(NauhoitusMalli& malli, const Tahtilaji& tahtilaji, QWidget* vanhempi = nullptr);
    ~NauhoitusEsikatselu() override;

    // The notation drawn now; none before the first bar.
    const Nuotit* nuotit() const { return m_nuotit.get(); }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void resizeEvent(QResizeEvent* tapahtuma) override;

private:
    void rakenna();

    NauhoitusMalli& m_malli;
    Tahtilaji m_tahtilaji;
    std::unique_ptr<Nuotit> m_nuotit;
};

class Nauhoituskerros final : public QFrame {
    Q_OBJECT
public:
    // `malli` is the running recorder's face; it outlives the overlay.
    Nauhoituskerros(NauhoitusMalli& malli, const Tahtilaji& tahtilaji, QWidget* vanhempi = nullptr);

    NauhoitusEsikatselu* esikatselu() const { return m_esikatselu; }
    Esisyotto* laskuri() const { return m_laskuri; }

protected:
    bool eventFilter(QObject* kohde, QEvent* tapahtuma) override;

private:
    void päivitäTila();

    NauhoitusMalli& m_malli;
    QLabel* m_symboli;
    QLabel* m_tila;
    QTimer* m_syke;
    NauhoitusEsikatselu* m_esikatselu;
    Esisyotto* m_laskuri;
};
