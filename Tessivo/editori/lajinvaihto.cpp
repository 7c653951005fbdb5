/*
 * Shows a capsule over the parent's top edge when the song's kind changes and takes it away when
 * its time is up. The value class holds the decision: which kind shows and the moment it ends. The
 * widget feeds it clock readings and turns its state into labels, a timer and an animation. A
 * change runs through asetaLaji to paivita, which starts the timer; the timer's tarkista lets the
 * value expire and calls paivita again, which then fades the capsule out. The deadline and the
 * remaining time must be read from the same m_kello.
 */
#include "Tessivo/editori/lajinvaihto.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <QAccessible>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>
#include <QTimer>
#include <QVBoxLayout>

bool Lajinvaihtoilmoitus::asetaLaji(Kappalelaji laji, Aika nyt)
{
    // An unchanged kind leaves a running deadline alone, so calls after edits that keep the kind
    // neither show the banner again nor prolong it. The constructor's kind is the first one
    // compared against.
    if (laji == m_laji)
        return false;
    m_laji = laji;
    m_näkyvä = laji;
    m_piilotus = nyt + näkyvissä;
    return true;
}

void Lajinvaihtoilmoitus::aikaKului(Aika nyt)
{
    // A check exactly at the deadline already hides: with a change at 0 ms, 3999 keeps the banner
    // and 4000 clears it.
    if (m_piilotus && nyt >= *m_piilotus) {
        m_näkyvä.reset();
        m_piilotus.reset();
    }
}

QString Lajinvaihtoilmoitus::otsikko(Kappalelaji laji)
{
    return laji == Kappalelaji::sointulehti ? tessivoteksti("Kappale on nyt sointulehti")
                                            : tessivoteksti("Kappale on nyt sarvu");
}

std::optional<QString> Lajinvaihtoilmoitus::alarivi(Kappalelaji laji)
{
    if (laji == Kappalelaji::sarvu)
        return tessivoteksti("Kumoa palauttaa sointulehden.");
    return std::nullopt;
}

Lajinvaihtokupla::Lajinvaihtokupla(Kappalelaji laji, QWidget* vanhempi)
    : QWidget(vanhempi), m_ilmoitus(laji), m_kello([] { return std::chrono::steady_clock::now(); }),
      m_ajastin(new QTimer(this)), m_otsikko(new QLabel), m_alarivi(new QLabel)
{
    setObjectName(QStringLiteral("editori.lajinvaihto"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* pino = new QVBoxLayout(this);
    // 16 and 8 inside the capsule, which leaves room for its shadow.
    pino->setContentsMargins(6 + 16, 3 + 8, 6 + 16, 7 + 8);
    pino->setSpacing(2);
    QFont f = m_otsikko->font();
    f.setWeight(QFont::DemiBold);
    m_otsikko->setFont(f);
    QFont pieni = m_alarivi->font();
    pieni.setPointSizeF(pieni.pointSizeF() * 0.92);
    m_alarivi->setFont(pieni);
    for (QLabel* rivi : {m_otsikko, m_alarivi}) {
        rivi->setAlignment(Qt::AlignCenter);
        rivi->setTextFormat(Qt::PlainText);
        pino->addWidget(rivi);
    }
    m_alarivi->setForegroundRole(QPalette::PlaceholderText);
    auto* läpinäkyvyys = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(läpinäkyvyys);
    // One value from 0 (gone above the top edge) to 1 (in place) moves and fades it.
    m_häivytys = new QVariantAnimation(this);
    m_häivytys->setDuration(250);
    // m_esillä must be set before sijoita, which computes the height from it.
    connect(m_häivytys, &QVariantAnimation::valueChanged, this, [this, läpinäkyvyys](const QVariant& arvo) {
        m_esillä = arvo.toDouble();
        läpinäkyvyys->setOpacity(m_esillä);
        sijoita();
    });
    // The end of the fade in comes here too; the value still has a kind then, so the widget stays.
    // A fade cut short by stop() does not emit finished.
    connect(m_häivytys, &QVariantAnimation::finished, this, [this] {
        if (!m_ilmoitus.näkyvä())
            hide();
    });
    m_ajastin->setSingleShot(true);
    connect(m_ajastin, &QTimer::timeout, this, &Lajinvaihtokupla::tarkista);
    // The parent is used unchecked, so it must not be null.
    vanhempi->installEventFilter(this);
    hide();
}

void Lajinvaihtokupla::asetaLaji(Kappalelaji laji)
{
    if (!m_ilmoitus.asetaLaji(laji, m_kello()))
        return;
    paivita();
    if (QAccessible::isActive()) {
        // Qt 6.4 has no announcement event: the named banner appearing is read out.
        QAccessibleEvent esiin(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&esiin);
    }
}

void Lajinvaihtokupla::tarkista()
{
    m_ilmoitus.aikaKului(m_kello());
    paivita();
}

void Lajinvaihtokupla::paivita()
{
    const std::optional<Kappalelaji> laji = m_ilmoitus.näkyvä();
    if (laji) {
        m_otsikko->setText(Lajinvaihtoilmoitus::otsikko(*laji));
        const std::optional<QString> alarivi = Lajinvaihtoilmoitus::alarivi(*laji);
        m_alarivi->setText(alarivi.value_or(QString()));
        m_alarivi->setVisible(alarivi.has_value());
        setAccessibleName(alarivi ? m_otsikko->text() + u' ' + *alarivi : m_otsikko->text());
        if (const auto piilotus = m_ilmoitus.piilotus()) {
            const auto jäljellä = std::chrono::duration_cast<std::chrono::milliseconds>(*piilotus - m_kello());
            // The remainder is cut to whole milliseconds and the timer may fire a little early.
            // tarkista then finds the banner still due and comes back here, which starts the timer
            // for the rest.
            m_ajastin->start(std::max<qint64>(0, jäljellä.count()));
        }
        // An end value of 1.0 means the fade in is running or done: a second change then just
        // swaps the text. During a fade out it is 0.0, so the capsule comes in anew.
        const bool jo = isVisible() && m_häivytys->endValue() == 1.0;
        sijoita();
        show();
        raise();
        if (!jo) {
            m_häivytys->stop();
            m_häivytys->setEasingCurve(QEasingCurve::OutCubic);
            m_häivytys->setStartValue(0.0);
            m_häivytys->setEndValue(1.0);
            m_häivytys->start();
        }
    } else if (isVisible()) {
        // The widget stays visible while it fades; the finished handler hides it, as the value is
        // already empty.
        m_ajastin->stop();
        m_häivytys->stop();
        m_häivytys->setEasingCurve(QEasingCurve::InCubic);
        m_häivytys->setStartValue(1.0);
        m_häivytys->setEndValue(0.0);
        m_häivytys->start();
    }
}

void Lajinvaihtokupla::sijoita()
{
    adjustSize();
    const QWidget* vanhempi = parentWidget();
    if (!vanhempi)
        return;
    const int ylhäällä = 12;
    // With a height of 50, m_esillä 0 gives 12 - 62 = -50, just out of sight; 0.5 gives -19 and 1
    // gives 12.
    move((vanhempi->width() - width()) / 2, ylhäällä - int(std::lround((1 - m_esillä) * (height() + ylhäällä))));
}

bool Lajinvaihtokupla::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    if (kohde == parent() && tapahtuma->type() == QEvent::Resize)
        sijoita();
    return QWidget::eventFilter(kohde, tapahtuma);
}

void Lajinvaihtokupla::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // These insets are the first terms of the layout margins in the constructor; change both
    // together, or the text is no longer centred in the capsule.
    const QRectF kapseli = QRectF(rect()).adjusted(6, 3, -6, -7);
    const double säde = std::min(kapseli.height(), kapseli.width()) / 2;
    // A soft shadow 2 below, then the capsule on a translucent panel.
    QPainterPath varjo;
    varjo.addRoundedRect(kapseli.translated(0, 2), säde, säde);
    // Pens 6, 4 and 2 wide overlap, so the shadow darkens towards its outline. The widest reaches
    // 3 beyond the path, 5 below the capsule, and fits in the 7 left there.
    for (int i = 3; i >= 1; --i) {
        QColor c(0, 0, 0, 10);
        p.setPen(QPen(c, 2.0 * i));
        p.drawPath(varjo);
    }
    QColor tausta = palette().color(QPalette::Window);
    tausta.setAlphaF(0.92f);
    p.setPen(QPen(QColor(0, 0, 0, 25), 1));
    p.setBrush(tausta);
    p.drawRoundedRect(kapseli, säde, säde);
}
