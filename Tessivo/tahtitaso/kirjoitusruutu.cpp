// The box of the typed chord symbol.
#include "Tessivo/tahtitaso/kirjoitusruutu.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

Kirjoitusruutu::Kirjoitusruutu(QWidget* vanhempi)
    : QWidget(vanhempi), m_teksti(new QLabel), m_virheteksti(new QLabel(tessivoteksti("Tuntematon sointu")))
{
    setObjectName(QStringLiteral("soinnut.kirjoitus"));
    setMinimumHeight(36);
    auto* rivi = new QHBoxLayout(this);
    rivi->setContentsMargins(10, 0, 10, 0);
    rivi->setSpacing(6);
    QFont nimi = m_teksti->font();
    // Only the families come from the serif font; the size is scaled from the label's own font, so
    // a 13 pt default becomes 17 pt.
    nimi.setFamilies(fontti(Kirjasin::serif, 17).families());
    nimi.setPointSizeF(nimi.pointSizeF() * 17.0 / 13.0);
    nimi.setBold(true);
    m_teksti->setFont(nimi);
    // Without this the label could take typed characters for rich text markup.
    m_teksti->setTextFormat(Qt::PlainText);
    QFont pieni = m_virheteksti->font();
    pieni.setPointSizeF(pieni.pointSizeF() * 0.85);
    m_virheteksti->setFont(pieni);
    rivi->addWidget(m_teksti);
    rivi->addWidget(m_virheteksti);
    m_virheteksti->hide();
}

void Kirjoitusruutu::nayta(const Sointukirjoitus& kirjoitus)
{
    m_virhe = kirjoitus.virhe;
    // The ellipsis marks a symbol still being typed: "Am" shows as "Am…", while a failed one shows
    // just as it was typed.
    m_teksti->setText(kirjoitus.virhe ? kirjoitus.teksti : kirjoitus.teksti + QStringLiteral("…"));
    m_virheteksti->setVisible(kirjoitus.virhe);
    // The colour is read from the box's own palette, which stays unchanged; only the labels are
    // recoloured, so the normal colour returns after an error.
    const QColor väri = m_virhe ? QColor(Qt::red) : palette().color(QPalette::WindowText);
    for (QLabel* l : {m_teksti, m_virheteksti}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, väri);
        l->setPalette(p);
    }
    // One element for the screen reader.
    setAccessibleName(m_virhe ? m_teksti->text() + u' ' + m_virheteksti->text() : m_teksti->text());
    // The frame's colour depends on m_virhe, so the box itself must be repainted along with the
    // labels.
    update();
}

QString Kirjoitusruutu::teksti() const
{
    // This is the text as shown, so it includes the ellipsis while typing.
    return m_teksti->text();
}

QString Kirjoitusruutu::virheteksti() const
{
    // The hidden label keeps its text, so the flag decides whether there is an error to report.
    return m_virhe ? m_virheteksti->text() : QString();
}

void Kirjoitusruutu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath laatikko;
    // Half a unit of inset keeps the 1-unit frame line inside the widget's edge.
    laatikko.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(laatikko, palette().color(QPalette::Window));
    QColor reuna = palette().color(QPalette::WindowText);
    reuna.setAlphaF(0.55f);
    p.setPen(QPen(m_virhe ? QColor(Qt::red) : reuna, 1));
    p.drawPath(laatikko);
}
