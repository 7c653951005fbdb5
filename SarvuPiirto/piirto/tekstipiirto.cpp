/*
 * Draws single lines placed by their font metrics, and blocks of text wrapped with QTextLayout. A
 * block is laid out in its constructor, a second time if it has too many lines; after that its
 * queries and drawing only read the kept layout and height. Copies of a block share that layout.
 */
#include "SarvuPiirto/piirto/tekstipiirto.h"

#include "SarvuPiirto/piirto/fontit.h"

#include <QPainter>
#include <QTextOption>
#include <algorithm>

void piirräRivi(QPainter& piirtäjä, const QFont& fontti, const QString& teksti, QPointF kohta, Vaakatasaus tasaus,
                const QColor& väri)
{
    if (teksti.isEmpty())
        return;
    const QFontMetricsF mitat = fonttimitat(fontti);
    double x = kohta.x();
    if (tasaus == Vaakatasaus::keskeltä)
        x -= mitat.horizontalAdvance(teksti) / 2;
    // Puts the middle of ascent and descent on the point: at y 50 with ascent 12 and descent 4 the
    // baseline is 54, and the text reaches from 42 to 58.
    const double perusviiva = kohta.y() + (mitat.ascent() - mitat.descent()) / 2;
    piirtäjä.save();
    asetaFontti(piirtäjä, fontti);
    piirtäjä.setPen(väri);
    piirtäjä.drawText(QPointF(x, perusviiva), teksti);
    piirtäjä.restore();
}

void piirräYläkulmasta(QPainter& piirtäjä, const QFont& fontti, const QString& teksti, QPointF kohta,
                       const QColor& väri)
{
    if (teksti.isEmpty())
        return;
    const QFontMetricsF mitat = fonttimitat(fontti);
    piirtäjä.save();
    asetaFontti(piirtäjä, fontti);
    piirtäjä.setPen(väri);
    // drawText takes the baseline, so the ascent is added to bring the text's top to the point.
    piirtäjä.drawText(QPointF(kohta.x(), kohta.y() + mitat.ascent()), teksti);
    piirtäjä.restore();
}

namespace {

// Every line break of the text as the one QTextLayout knows.
QString rivinvaihdoin(const QString& teksti)
{
    QString tulos;
    tulos.reserve(teksti.size());
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        const QChar c = teksti.at(i);
        // The \r of a \r\n pair is dropped and its \n makes the break; otherwise the pair would
        // give an empty line between.
        if (c == u'\r' && i + 1 < teksti.size() && teksti.at(i + 1) == u'\n')
            continue;
        const bool vaihto = c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == QChar(0x85)
            || c == QChar(0x2028) || c == QChar(0x2029);
        tulos += vaihto ? QChar(QChar::LineSeparator) : c;
    }
    return tulos;
}

} // namespace

Tekstilohko::Tekstilohko(const QString& teksti, const QFont& fontti, double leveys, int enintäänRivejä)
{
    const QString rivit = rivinvaihdoin(teksti);
    asettele(rivit, fontti, leveys);
    if (enintäänRivejä <= 0 || m_asettelu->lineCount() <= enintäänRivejä)
        return;
    // The lines before the last kept one wrap as they did; the rest becomes
    // one line cut short.
    const int alku = m_asettelu->lineAt(enintäänRivejä - 1).textStart();
    // The layout was made from `rivit`, so its text positions index that string and not `teksti`,
    // which may be longer by its dropped \r characters.
    QString loput = rivit.mid(alku);
    // A break left in the rest would start a new line past the limit.
    loput.replace(QChar(QChar::LineSeparator), u' ');
    asettele(rivit.left(alku)
                 + fonttimitat(fontti).elidedText(loput.trimmed(), Qt::ElideRight, std::max(leveys, 1.0)),
             fontti, leveys);
}

void Tekstilohko::asettele(const QString& teksti, const QFont& fontti, double leveys)
{
    m_asettelu = std::make_shared<QTextLayout>(teksti, fontti, pistelaite());
    QTextOption valinnat;
    valinnat.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_asettelu->setTextOption(valinnat);
    m_asettelu->setCacheEnabled(true);
    // QTextLayout takes new lines only between beginLayout and endLayout.
    m_asettelu->beginLayout();
    double y = 0;
    for (;;) {
        QTextLine rivi = m_asettelu->createLine();
        if (!rivi.isValid())
            break;
        // The width decides how much text the line takes, so it is set before the line's height is
        // read and before the next line is created. It is kept at 1 or more even for a zero or
        // negative `leveys`.
        rivi.setLineWidth(std::max(leveys, 1.0));
        rivi.setPosition(QPointF(0, y));
        // Unrounded, so that a page drawn at twice the size is twice as high.
        y += rivi.ascent() + rivi.descent();
    }
    m_asettelu->endLayout();
    m_korkeus = y;
}

int Tekstilohko::rivejä() const
{
    return m_asettelu->lineCount();
}

QList<std::pair<double, double>> Tekstilohko::rivivälit() const
{
    QList<std::pair<double, double>> välit;
    for (int i = 0; i < m_asettelu->lineCount(); ++i) {
        const QTextLine rivi = m_asettelu->lineAt(i);
        välit.append({rivi.y(), rivi.y() + rivi.ascent() + rivi.descent()});
    }
    return välit;
}

void Tekstilohko::piirrä(QPainter& piirtäjä, QPointF kohta, const QColor& väri) const
{
    piirräRivit(piirtäjä, kohta, väri, 0, m_asettelu->lineCount());
}

void Tekstilohko::piirräRivit(QPainter& piirtäjä, QPointF kohta, const QColor& väri, int ensimmäinen,
                              int loppu) const
{
    // Bounds outside the block are cut to its lines, and an empty range returns before lineAt is
    // asked for a line that does not exist.
    ensimmäinen = std::max(ensimmäinen, 0);
    loppu = std::min(loppu, m_asettelu->lineCount());
    if (ensimmäinen >= loppu)
        return;
    const double siirto = m_asettelu->lineAt(ensimmäinen).y();
    piirtäjä.save();
    piirtäjä.setPen(väri);
    for (int i = ensimmäinen; i < loppu; ++i)
        m_asettelu->lineAt(i).draw(&piirtäjä, QPointF(kohta.x(), kohta.y() - siirto));
    piirtäjä.restore();
}
