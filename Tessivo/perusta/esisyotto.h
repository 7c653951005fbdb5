#pragma once
// The count-in number, large, the 1 in the accent colour, with a soft shadow
// and read aloud as "Esisyöttö N": the presentation shows it before the
// music starts, the recording overlay before a take.

#include <QWidget>
#include <optional>

class QVariantAnimation;

class Esisyotto final : public QWidget {
    Q_OBJECT
public:
    explicit Esisyotto(QWidget* vanhempi = nullptr);
    // None hides the number.
    void asetaNumero(std::optional<int> numero);
    std::optional<int> numero() const { return m_numero; }
    QFont fontti() const;
    // The new number is still rising into place.
    bool vaihtuu() const;
    // The number's font size for a view `korkeus` high: max(0.3 × height, 60).
    static double fonttikoko(double korkeus);

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;

private:
    std::optional<int> m_numero;
    std::optional<int> m_edellinen;
    QVariantAnimation* m_vaihto;
};
