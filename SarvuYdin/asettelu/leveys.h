#pragma once
// A measurer paired with the syllable size in force: turns measured widths into
// the widths the layout needs. Copied freely; the layout carries the one it
// fitted through the whole page.

#include "SarvuYdin/asettelu/tekstimittari.h"
#include "SarvuYdin/malli/kappale.h"

#include <QList>
#include <memory>
#include <optional>

struct Leveys {
    std::shared_ptr<const Tekstimittari> mittari;
    double tavuKoko = Mitat::tavuKoko; // lowered to as little as 10 when lines are fitted

    static constexpr double pieninTavuKoko = 10;
    static constexpr double pieninYksikkö = 18; // narrowest quarter note

    Leveys(std::shared_ptr<const Tekstimittari> mittari, double tavuKoko = Mitat::tavuKoko);

    // The same measurer at another syllable size.
    Leveys koolla(double koko) const;

    // A text in the syllable style at the current syllable size.
    double tekstinLeveys(const QString& teksti) const;
    // `tekstinLeveys(teksti, koko)`: the same at another size; koolla(koko)
    // without the copy, for a pass that asks at many sizes.
    double tekstinLeveys(const QString& teksti, double koko) const;
    // A width the measurer gave (at its reference size) at a syllable size.
    static double koossa(double mitta, double koko) { return mitta * koko / Mitat::tavuKoko; }
    // Room for a syllable: 0 when absent or empty; otherwise its width + 4, and
    // 2 more for the hyphen of a continuing word.
    double tavunLeveys(const std::optional<QString>& tavu, bool jatkuu) const;
    // Chord names are never scaled with the syllable size.
    double sointunimenTarve(const QString& nimi) const;
    double sointunimenLeveys(const Sointu& sointu) const;
    // The name and a marker for every shown exception note.
    double sointuruudunLeveys(const Sointu& sointu) const;
    // The room of a chord box: the cell, plus 10 per added note and for a bass.
    double sointulaatikonLeveys(const Sointu& sointu) const;

    // Per bar, per melody event: tavunLeveys of its syllable, in chord sheets too.
    QList<QList<double>> tavuleveydet(const Kappale& kappale) const;
    // Per bar: the narrowest quarter note under which every syllable fits.
    QList<double> vähimmäisYksiköt(const Kappale& kappale) const;
    // Per bar, all equal: the quarter-note width of a uniform grid.
    QList<double> ruudukonYksiköt(const Kappale& kappale) const;
};
