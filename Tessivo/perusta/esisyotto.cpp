/*
 * Draws one large number centred in the widget and moves from the previous number to the new one.
 * asetaNumero() keeps both numbers and starts a single animation, whose value changes each ask for
 * a repaint. paintEvent() holds no state of its own: it reads the animation's current value and
 * derives both numbers' place and opacity from it.
 */
#include "Tessivo/perusta/esisyotto.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QLocale>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

Esisyotto::Esisyotto(QWidget* vanhempi) : QWidget(vanhempi), m_vaihto(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("esitys.laskuri"));
    // Clicks pass through to whatever lies under the number.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // The digits count up: the new number rises into place with a light spring.
    m_vaihto->setDuration(150);
    // OutBack runs past 1 before it settles, so the painting must cope with a phase above 1.
    m_vaihto->setEasingCurve(QEasingCurve(QEasingCurve::OutBack));
    m_vaihto->setStartValue(0.0);
    m_vaihto->setEndValue(1.0);
    connect(m_vaihto, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void Esisyotto::asetaNumero(std::optional<int> numero)
{
    // Setting the same number again leaves a running animation undisturbed.
    if (numero == m_numero)
        return;
    m_edellinen = m_numero;
    m_numero = numero;
    m_vaihto->stop();
    // Only a change from number to number moves: 4 to 3 animates, while none to 4 appears in
    // place.
    if (m_edellinen && numero)
        m_vaihto->start();
    setVisible(numero.has_value());
    if (numero)
        setAccessibleName(tessivoteksti("Esisyöttö %1", QLocale().toString(*numero)));
    update();
}

bool Esisyotto::vaihtuu() const
{
    return m_vaihto->state() == QAbstractAnimation::Running;
}

double Esisyotto::fonttikoko(double korkeus)
{
    // A height of 1000 gives 300; below 200 the floor of 60 holds.
    return std::max(0.3 * korkeus, 60.0);
}

QFont Esisyotto::fontti() const
{
    QFont fontti = font();
    fontti.setPixelSize(int(std::lround(fonttikoko(height()))));
    fontti.setWeight(QFont::Black);
    return fontti;
}

void Esisyotto::paintEvent(QPaintEvent*)
{
    if (!m_numero)
        return;
    QPainter piirtäjä(this);
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    const QFont f = fontti();
    piirtäjä.setFont(f);
    // A stopped animation may keep a halfway value, so the phase counts only while it runs.
    const double vaihe = m_vaihto->state() == QAbstractAnimation::Running ? m_vaihto->currentValue().toDouble() : 1.0;
    const double matka = f.pixelSize() * 0.4;
    const auto piirräNumero = [&](int numero, double siirto, double peitto) {
        const QString teksti = QLocale().toString(numero);
        const QRectF alue = QRectF(rect()).translated(0, siirto);
        piirtäjä.setOpacity(std::clamp(peitto, 0.0, 1.0));
        piirtäjä.setPen(QColor(0, 0, 0, 51));
        piirtäjä.drawText(alue.translated(0, 4), Qt::AlignCenter, teksti);
        piirtäjä.setPen(numero == 1 ? Teemavarit::korostus(palette()) : palette().color(QPalette::WindowText));
        piirtäjä.drawText(alue, Qt::AlignCenter, teksti);
    };
    // At phase 0.25 the old number is a quarter of the way up at opacity 0.75, the new one three
    // quarters below its place at 0.25.
    if (vaihe < 1 && m_edellinen)
        piirräNumero(*m_edellinen, -matka * vaihe, 1 - vaihe);
    piirräNumero(*m_numero, matka * (1 - vaihe), vaihe);
}
