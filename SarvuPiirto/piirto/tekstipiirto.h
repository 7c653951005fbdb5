#pragma once
// Setting texts of the notation and its pages: one line placed on a point,
// and blocks of text wrapped into a width. Everything in points of the page.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;

// Where a one-line text stands on its point horizontally.
enum class Vaakatasaus { alusta, keskeltä };

// One line of text, vertically centred on the point's y; with `alusta` its
// leading edge is at the point's x, with `keskeltä` its middle.
void piirräRivi(QPainter& piirtäjä, const QFont& fontti, const QString& teksti, QPointF kohta, Vaakatasaus tasaus,
                const QColor& väri);
// One line of text with its top leading corner at the point.
void piirräYläkulmasta(QPainter& piirtäjä, const QFont& fontti, const QString& teksti, QPointF kohta,
                       const QColor& väri);

// A text wrapped into a width at spaces (a word wider than the width is
// broken), its own line breaks kept. The height is its lines' height.
class Tekstilohko {
public:
    // With `enintäänRivejä` above 0 a text that wraps to more lines keeps
    // that many, the last of them cut short with an ellipsis.
    Tekstilohko(const QString& teksti, const QFont& fontti, double leveys, int enintäänRivejä = 0);

    double korkeus() const { return m_korkeus; }
    int rivejä() const;
    // The lines' tops and bottoms from the block's top.
    QList<std::pair<double, double>> rivivälit() const;
    // Draws the block with its top leading corner at the point.
    void piirrä(QPainter& piirtäjä, QPointF kohta, const QColor& väri) const;
    // Draws only the lines from `ensimmäinen` up to `loppu` (excluded), the
    // first of them at the point.
    void piirräRivit(QPainter& piirtäjä, QPointF kohta, const QColor& väri, int ensimmäinen, int loppu) const;

private:
    void asettele(const QString& teksti, const QFont& fontti, double leveys);

    std::shared_ptr<QTextLayout> m_asettelu;
    double m_korkeus = 0;
};
