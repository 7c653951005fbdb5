// The palette's keyboard widget over the shared keyboard drawing.
#include "Tessivo/tahtitaso/koskettimistoalue.h"

#include <QMouseEvent>
#include <QPainter>

Koskettimistoalue::Koskettimistoalue(QWidget* vanhempi) : QWidget(vanhempi)
{
    setObjectName(QStringLiteral("paletti.koskettimisto"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(200);
}

void Koskettimistoalue::asetaOktaavit(const QList<Oktaavi>& oktaavit)
{
    // Setting the same octaves again keeps the tracking of a held key; different ones drop it, as
    // the keys have moved.
    if (oktaavit == m_oktaavit)
        return;
    m_oktaavit = oktaavit;
    m_seuranta.reset();
    update();
}

Koskettimisto Koskettimistoalue::koskettimisto() const
{
    // Built anew for each use from the current octaves. The lambda holds this widget, so the
    // result must not outlive it, and it looks up the callback at the press.
    return Koskettimisto{.oktaavit = m_oktaavit, .painettu = [this](int midi) {
                             if (painettu)
                                 painettu(midi);
                         }};
}

std::optional<QRectF> Koskettimistoalue::koskettimenAlue(int midi) const
{
    // The keys are laid out at the widget's current size, so the area holds until the next resize;
    // a note outside the octaves gives none.
    for (const Koskettimisto::Kosketin& k : koskettimisto().koskettimet(QSizeF(size())))
        if (k.midi == midi)
            return k.alue;
    return std::nullopt;
}

void Koskettimistoalue::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QSet<int> alhaalla;
    if (m_seuranta && m_seuranta->alhaalla())
        alhaalla.insert(*m_seuranta->alhaalla());
    koskettimisto().piirrä(p, QSizeF(size()), alhaalla);
}

void Koskettimistoalue::mousePressEvent(QMouseEvent* tapahtuma)
{
    if (tapahtuma->button() != Qt::LeftButton)
        return;
    // Each left press starts a new tracking, replacing the one left from the press before.
    m_seuranta.emplace(koskettimisto());
    // The call may rebuild the palette; the seuranta stays until release.
    m_seuranta->paina(QSizeF(size()), tapahtuma->position());
    update();
}

void Koskettimistoalue::mouseReleaseEvent(QMouseEvent*)
{
    // There is no tracking before the first left press, or when new octaves arrived while the key
    // was held.
    if (m_seuranta)
        m_seuranta->päästä();
    update();
}
