#pragma once
// A chord sheet's page drawn small for a preview: the chord view at scale 0.8,
// laid out for the width it is given, the bars per line left to the layout.

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "Tessivo/perusta/puhealueet.h"

#include <QWidget>
#include <optional>

class Esikatselusivu : public QWidget {
    Q_OBJECT
public:
    explicit Esikatselusivu(QWidget* vanhempi = nullptr);

    // Shows the song laid out for `leveys` points; none empties the page.
    void nayta(const std::optional<Kappale>& kappale, double leveys);
    const std::optional<Nuottisivu>& sivu() const { return m_sivu; }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;

private:
    std::optional<Nuottisivu> m_sivu;
    // What a screen reader finds on the page, as on the editor's page.
    Puhealueet m_puhe{*this};
};
