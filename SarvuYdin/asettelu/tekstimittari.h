#pragma once
// Text measurement of the layout. The core never touches a font: it asks a
// measurer, which the drawing package implements with the notation's font and
// Merkkiarvio implements by estimate.

#include "SarvuYdin/asettelu/mitat.h"

#include <QString>

class Tavumuisti;

// A text kept past the call that gave it: shared when it holds characters
// of its own, copied when it borrows them (QString::fromRawData).
inline QString pysyväTeksti(const QString& teksti)
{
    return teksti.data_ptr().isMutable() ? teksti : QString(teksti.constData(), teksti.size());
}

enum class Tekstityyli {
    tavu,   // lyric syllables
    sointu, // chord names
};

// `Tekstityyli.koko`: the reference size at which widths are reported.
constexpr double koko(Tekstityyli tyyli)
{
    return tyyli == Tekstityyli::tavu ? Mitat::tavuKoko : Mitat::sointuKoko;
}

class Tekstimittari {
public:
    virtual ~Tekstimittari() = default;
    // The width of the text in the style's font at the style's reference size.
    // Pure: no side effects, cheap enough to call many times per layout. The
    // text may borrow its characters for the span of the call
    // (QString::fromRawData): a measurer that keeps it keeps a copy of its own.
    // A text of characters below U+0300 (no CR: letters that keep their shape
    // whatever their neighbours) never measures narrower than its start, as
    // a font that kerns by less than a letter's width and joins "fi" into a
    // glyph no narrower than "f" sets it; the wrap relies on that to cut long
    // syllables (Tekstirivitys). Other text may shrink as a character joins.
    virtual double leveys(const QString& teksti, Tekstityyli tyyli) const = 0;
    // Whether it remembers what it has measured, so that a layout need not
    // (Mittausmuisti) keep the same widths a second time.
    virtual bool muistaa() const { return false; }
    // The syllables set with it in even lines, remembered for the next
    // layout, by a measurer that lives longer than one; none by default.
    virtual const Tavumuisti* tavumuisti() const { return nullptr; }
};
