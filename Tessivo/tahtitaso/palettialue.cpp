// The palettes under the page, one at a time.
#include "Tessivo/tahtitaso/palettialue.h"

#include "Tessivo/editori/editorinauhoitus.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/tahtitaso/rivijakopaneeli.h"
#include "Tessivo/tahtitaso/savelpaneeli.h"
#include "Tessivo/tahtitaso/sointupalettinakyma.h"

#include <QTimer>
#include <QVBoxLayout>

Palettialue::Palettialue(Dokumentti& dokumentti, EditoriOhjain& ohjain, Paletinäänet äänet, QWidget* vanhempi)
    : QWidget(vanhempi), m_ohjain(ohjain), m_savelet(new Savelpaneeli(dokumentti, ohjain, äänet, {})),
      m_soinnut(new Sointupaletti(dokumentti, ohjain, äänet)), m_rivijako(new Rivijakopaneeli(dokumentti, ohjain))
{
    setObjectName(QStringLiteral("editori.paletit"));
    auto* pysty = new QVBoxLayout(this);
    pysty->setContentsMargins(0, 0, 0, 0);
    pysty->setSpacing(0);
    pysty->addWidget(m_savelet);
    pysty->addWidget(m_soinnut);
    pysty->addWidget(m_rivijako);
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, this, &Palettialue::paivita);
    paivita();
    // A MIDI recording's overlay takes the palettes' place while a take
    // runs. The window sets its recorder up after this area, and no take
    // starts before the event loop runs.
    QTimer::singleShot(0, this, [this] {
        if (auto* nauhoitus = window()->findChild<EditoriNauhoitus*>())
            connect(nauhoitus, &EditoriNauhoitus::nauhoittaaMuuttui, this, [this](bool käynnissä) { setHidden(käynnissä); });
    });
}

void Palettialue::paivita()
{
    const Muokkaustila& tila = m_ohjain.tila();
    const bool savelet = !tila.rivijakotila && tila.paneeli == Paneeli::sävelet;
    if (savelet && m_savelet->isHidden())
        m_savelet->aloitaSeuranta();
    m_savelet->setVisible(savelet);
    m_soinnut->setVisible(!tila.rivijakotila && tila.paneeli == Paneeli::soinnut);
    m_rivijako->setVisible(tila.rivijakotila);
}
