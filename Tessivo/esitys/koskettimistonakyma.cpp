// The on-screen keyboard as a widget.

#include "Tessivo/esitys/koskettimistonakyma.h"

#include <QMouseEvent>
#include <QPainter>

Koskettimistonakyma::Koskettimistonakyma(QWidget* vanhempi) : QWidget(vanhempi)
{
    setObjectName(QStringLiteral("esitys.koskettimisto"));
    setFixedHeight(150);
}

void Koskettimistonakyma::asetaKoskettimisto(const Koskettimisto& koskettimisto)
{
    m_koskettimisto = koskettimisto;
    // Made anew together with the keyboard, so a press held on the old one is forgotten.
    m_seuranta = std::make_unique<Kosketusseuranta>(koskettimisto);
    update();
}

void Koskettimistonakyma::paintEvent(QPaintEvent*)
{
    QPainter piirtäjä(this);
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    QSet<int> alhaalla;
    // There is no tracker until a keyboard has been set; the set then stays empty and no key is
    // drawn down.
    if (m_seuranta && m_seuranta->alhaalla())
        alhaalla.insert(*m_seuranta->alhaalla());
    m_koskettimisto.piirrä(piirtäjä, size(), alhaalla);
}

void Koskettimistonakyma::mousePressEvent(QMouseEvent* tapahtuma)
{
    if (m_seuranta)
        m_seuranta->paina(size(), tapahtuma->position());
    update();
}

void Koskettimistonakyma::mouseReleaseEvent(QMouseEvent*)
{
    if (m_seuranta)
        m_seuranta->päästä();
    update();
}
