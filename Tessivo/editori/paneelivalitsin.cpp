/*
 * Lets the user choose the palette with two checkable buttons that mirror the editor state. A
 * click copies that state, changes the palette in the copy and hands it to the editor. The marks
 * are set in paivita(), which reads them back from the editor on tilaMuuttui, so a palette changed
 * elsewhere shows here too.
 */
#include "Tessivo/editori/paneelivalitsin.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/fokusvahti.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/perusta/valintakorostus.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// The button is made without a parent; adding it to the picker's layout gives it one, which then
// owns and deletes it.
QToolButton* valintanappi(const QString& teksti, const QString& nimi)
{
    auto* nappi = new QToolButton;
    nappi->setText(teksti);
    nappi->setObjectName(nimi);
    nappi->setCheckable(true);
    nappi->setAutoRaise(true);
    // Reached with Tab, never by a click: the page keeps the keys.
    nappi->setFocusPolicy(Qt::TabFocus);
    // Unchosen, the flat button shows the panel behind it.
    Valintakorostus::seuraa(*nappi, Teemavarit::paneeli);
    return nappi;
}

} // namespace

Paneelivalitsin::Paneelivalitsin(EditoriOhjain& ohjain, QWidget* vanhempi)
    : QWidget(vanhempi), m_ohjain(ohjain),
      m_savelet(valintanappi(tessivoteksti("Sävelet"), QStringLiteral("editori.paneeli.savelet"))),
      m_soinnut(valintanappi(tessivoteksti("Soinnut"), QStringLiteral("editori.paneeli.soinnut")))
{
    setObjectName(QStringLiteral("editori.paneeli"));
    const QString otsikko = tessivoteksti("Syöttö");
    setAccessibleName(otsikko);
    auto* rivi = new QHBoxLayout(this);
    rivi->setContentsMargins(4, 0, 4, 0);
    rivi->addWidget(new QLabel(otsikko));
    rivi->addWidget(m_savelet);
    rivi->addWidget(m_soinnut);
    // A QButtonGroup is exclusive by default, so clicking the chosen button again cannot uncheck
    // it and leave neither marked.
    auto* ryhmä = new QButtonGroup(this);
    ryhmä->addButton(m_savelet);
    ryhmä->addButton(m_soinnut);
    const auto valitse = [this](QToolButton* nappi, Paneeli paneeli) {
        Muokkaustila tila = m_ohjain.tila();
        tila.paneeli = paneeli;
        m_ohjain.asetaTila(tila);
        // Chosen from the keyboard: the next keys write notes or chords.
        Fokusvahti::palautaSivulle(*nappi);
    };
    // clicked is not emitted by setChecked(), so paivita() can set the marks without writing the
    // state again.
    connect(m_savelet, &QToolButton::clicked, this, [this, valitse] { valitse(m_savelet, Paneeli::sävelet); });
    connect(m_soinnut, &QToolButton::clicked, this, [this, valitse] { valitse(m_soinnut, Paneeli::soinnut); });
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, this, &Paneelivalitsin::paivita);
    // Sets the marks for the state as it stands, before a first change is signalled.
    paivita();
}

void Paneelivalitsin::paivita()
{
    const bool sävelet = m_ohjain.tila().paneeli == Paneeli::sävelet;
    m_savelet->setChecked(sävelet);
    m_soinnut->setChecked(!sävelet);
}
