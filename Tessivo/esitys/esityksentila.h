#pragma once
// Where the performance stands, for screen readers and automation: two
// invisible 1 × 1 elements, "esitys.kohta" (the bar's name and the syllable
// sung now) and "esitys.tila" (the state's plain word).

#include "SarvuSoitin/soitin/esitysohjain.h"

#include <QWidget>

class QLabel;

namespace Esityksentila {

// `kohtaTeksti`: empty without a bar; the bar's name, and ", " with the
// sounding event's syllable when it has one.
QString kohtaTeksti(std::optional<int> tahti, const std::optional<Aikajana::Paikka>& soiva, const Kappale& kappale);
// The plain (not translated) word of a state.
QString tilaTeksti(Esitysohjain::Tila tila);

} // namespace Esityksentila

class EsityksenTila final : public QWidget {
    Q_OBJECT
public:
    explicit EsityksenTila(QWidget* vanhempi = nullptr);
    // `kappale`: the single-part song of the followed track.
    void päivitä(const Esitysohjain& ohjain, const Kappale& kappale);

private:
    QWidget* kohta;
    QWidget* tila;
};
