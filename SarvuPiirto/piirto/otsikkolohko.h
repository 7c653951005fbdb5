#pragma once
// The title block of a printed part's first page: the title, the song's
// credit line and the part's name, each wrapped into the content width. The
// block is at least 58 high and as high as its texts need, with 14 below it,
// so that the notation always starts below the last of them.

#include "SarvuPiirto/piirto/tekstipiirto.h"
#include "SarvuYdin/malli/kappale.h"

#include <QString>
#include <optional>

class QPainter;

class Otsikkolohko {
public:
    // The lines a text of the block may wrap to; beyond them it is cut short.
    static constexpr int otsikonRivit = 3;
    static constexpr int muidenRivit = 2;
    static constexpr double vähintään = 58; // the block's frame, however short its texts
    static constexpr double alapuolella = 14;
    static constexpr double väli = 4;

    Otsikkolohko(const Kappale& kappale, const std::optional<QString>& alaotsikko, double leveys);

    // The room the block takes above the notation, the space below it included.
    double korkeus() const;
    // Draws the texts with the block's top leading corner at the point.
    void piirrä(QPainter& piirtäjä, QPointF kohta) const;

private:
    Tekstilohko m_otsikko;
    std::optional<Tekstilohko> m_tekijät;
    std::optional<Tekstilohko> m_alaotsikko;
};
