/*
 * Builds a row with a tempo label and two arrow buttons, and keeps label and stored tempo in step.
 * A value set by the owner and a step by the user both end in m_tempo and are drawn by näytä(),
 * but only a step is limited and announced with valittu. An owner can therefore set a tempo from
 * its slot for valittu without starting a signal loop.
 */
#include "Tessivo/valitsimet/tempovalinta.h"

#include "SarvuYdin/malli/kappaleoletukset.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <cmath>

TempoValinta::TempoValinta(QWidget* vanhempi) : QWidget(vanhempi), m_arvo(new QLabel(this))
{
    m_arvo->setObjectName(QStringLiteral("asetukset.tempoarvo"));
    m_arvo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* askellin = new QWidget(this);
    askellin->setObjectName(QStringLiteral("asetukset.tempo"));
    askellin->setAccessibleName(tessivoteksti("Tempo"));
    auto* napit = new QHBoxLayout(askellin);
    napit->setContentsMargins(0, 0, 0, 0);
    napit->setSpacing(0);
    for (const int suunta : {-1, 1}) {
        auto* nappi = new QToolButton(askellin);
        nappi->setArrowType(suunta < 0 ? Qt::DownArrow : Qt::UpArrow);
        nappi->setAutoRepeat(true);
        nappi->setAccessibleName(suunta < 0 ? tessivoteksti("Hitaammin") : tessivoteksti("Nopeammin"));
        // Captures suunta by value, since the loop variable is gone by the time a click arrives.
        connect(nappi, &QToolButton::clicked, this, [this, suunta] { askella(suunta); });
        napit->addWidget(nappi);
    }
    auto* asettelu = new QHBoxLayout(this);
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->addWidget(m_arvo, 0, Qt::AlignVCenter);
    asettelu->addWidget(askellin, 0, Qt::AlignVCenter);
    asettelu->addStretch(1);
    näytä();
}

void TempoValinta::asetaTempo(double tempo)
{
    m_tempo = tempo;
    näytä();
}

void TempoValinta::askella(int suunta)
{
    // The limit applies after the step: 198 stepped up becomes 202 and ends at 200, and 300
    // stepped down ends there too.
    m_tempo = Kappaleoletukset::rajattuTempo(m_tempo + askel * suunta);
    näytä();
    // Sent on each step, even when the limit left the tempo unchanged.
    Q_EMIT valittu(m_tempo);
}

void TempoValinta::näytä()
{
    // The whole part only; a tempo that is no number in range shows as "?".
    const QString luku = std::isfinite(m_tempo) && std::fabs(m_tempo) < 1e9 ? QString::number(qint64(std::trunc(m_tempo)))
                                                                          : QStringLiteral("?");
    m_arvo->setText(QStringLiteral("♩ = ") + luku);
}
