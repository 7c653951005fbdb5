/*
 * Delays a window-modal busy dialog with a single-shot timer and holds it back while another modal
 * dialog is active. Cancelling only hides it and emits a signal; dropping the result and deleting
 * the dialog are left to the receiver.
 */
#include "Tessivo/jakaminen/tuontiodotus.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

Tuontiodotus::Tuontiodotus(std::chrono::milliseconds viive, QWidget* ikkuna, const QString& teksti)
    : QDialog(ikkuna), m_ajastin(new QTimer(this))
{
    setObjectName(QStringLiteral("tuonti.odotus"));
    const QString otsikko = teksti.isEmpty() ? tessivoteksti("Tuodaan tiedostoa…") : teksti;
    setWindowTitle(otsikko);
    setWindowModality(Qt::WindowModal);
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(new QLabel(otsikko, this));
    auto* palkki = new QProgressBar(this);
    // A range of 0 to 0 makes the bar a moving busy sign without a percentage.
    palkki->setRange(0, 0);
    asettelu->addWidget(palkki);
    auto* napit = new QDialogButtonBox(this);
    napit->addButton(tessivoteksti("Peruuta"), QDialogButtonBox::RejectRole);
    connect(napit, &QDialogButtonBox::rejected, this, &Tuontiodotus::reject);
    asettelu->addWidget(napit);
    m_ajastin->setSingleShot(true);
    m_ajastin->setInterval(viive);
    connect(m_ajastin, &QTimer::timeout, this, &Tuontiodotus::naytaJosVapaa);
    m_ajastin->start();
}

void Tuontiodotus::naytaHeti()
{
    if (!isVisible()) {
        m_ajastin->stop();
        naytaJosVapaa();
    }
}

void Tuontiodotus::alaNayta()
{
    m_ajastin->stop();
}

void Tuontiodotus::naytaJosVapaa()
{
    // Another dialog keeps its place and its keys; the indicator waits for it.
    if (QWidget* toinen = QApplication::activeModalWidget(); toinen && toinen != this) {
        // Tries again after the same delay but no sooner than 100 ms: a delay of 0 would fire on
        // every pass of the event loop, while 300 stays 300.
        m_ajastin->start(std::max(m_ajastin->interval(), 100));
        return;
    }
    show();
}

void Tuontiodotus::reject()
{
    // Escape comes here as well as the button.
    m_ajastin->stop();
    hide();
    Q_EMIT peruttu();
}
