#pragma once
// The song page of an import preview, drawn on white at the width it is given.

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "Tessivo/perusta/puhealueet.h"

#include <QWidget>
#include <optional>

class Sointulappusivu : public QWidget {
    Q_OBJECT
public:
    explicit Sointulappusivu(QWidget* vanhempi = nullptr);

    // Lays the song out anew for `leveys` points, drawn at `mittakaava`, with
    // lyrics and chords only.
    void näytä(const Kappale& kappale, double leveys, double mittakaava);
    const std::optional<Nuottisivu>& sivu() const { return m_sivu; }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;

private:
    std::optional<Nuottisivu> m_sivu;
    // What a screen reader finds on the page, as on the editor's page.
    Puhealueet m_puhe{*this};
};
