#pragma once
// The duration picker of the note palette: one button per duration, each
// showing its glyph (a disc, with a tail to the end of its time for the half
// and the whole note), and the dot toggle. It shows the entry length and
// reports the user's choice; it keeps no state of its own.

#include "SarvuYdin/malli/pituus.h"

#include <QWidget>
#include <functional>

class QAbstractButton;
class QPainter;

// `Kestosymboli`: the glyph of a duration in a box of the given size.
void piirräKestosymboli(QPainter& piirtäjä, QSizeF koko, Kesto kesto, const QColor& ensisijainen,
                        const QColor& toissijainen);
// The width of a duration's button frame, before its padding: 27, 32, 42, 62.
double kestonappiLeveys(Kesto kesto);

class Kestovalitsin : public QWidget {
    Q_OBJECT
public:
    explicit Kestovalitsin(QWidget* vanhempi = nullptr);

    void aseta(const Pituus& pituus);
    // Called when the user picks a duration or toggles the dot.
    std::function<void(Kesto)> kestoValittu;
    std::function<void(bool)> pisteVaihdettu;

    QAbstractButton* nappi(Kesto kesto) const;
    QAbstractButton* piste() const { return m_piste; }

private:
    QList<QAbstractButton*> m_napit; // in picker order
    QAbstractButton* m_piste;
};
