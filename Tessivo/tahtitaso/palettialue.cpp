// The palettes under the page, one at a time.
#include "Tessivo/tahtitaso/palettialue.h"

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/tahtitaso/savelpaneeli.h"
#include "Tessivo/tahtitaso/sointupalettinakyma.h"

#include <QVBoxLayout>

Palettialue::Palettialue(Dokumentti& dokumentti, EditoriOhjain& ohjain, Paletinäänet äänet, QWidget* vanhempi)
    : QWidget(vanhempi), m_ohjain(ohjain), m_savelet(new Savelpaneeli(dokumentti, ohjain, äänet, {})),
      m_soinnut(new Sointupaletti(dokumentti, ohjain, äänet))
{
    setObjectName(QStringLiteral("editori.paletit"));
    auto* pysty = new QVBoxLayout(this);
    pysty->setContentsMargins(0, 0, 0, 0);
    pysty->setSpacing(0);
    pysty->addWidget(m_savelet);
    pysty->addWidget(m_soinnut);
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, this, &Palettialue::paivita);
    paivita();
}

void Palettialue::paivita()
{
    const Muokkaustila& tila = m_ohjain.tila();
    const bool savelet = !tila.rivijakotila && tila.paneeli == Paneeli::sävelet;
    if (savelet && m_savelet->isHidden())
        m_savelet->aloitaSeuranta();
    m_savelet->setVisible(savelet);
    m_soinnut->setVisible(!tila.rivijakotila && tila.paneeli == Paneeli::soinnut);
}
