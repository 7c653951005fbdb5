// The palettes under the page, one at a time, under the "Syöttö" picker
// that switches them.
#include "Tessivo/tahtitaso/palettialue.h"

#include "Tessivo/editori/editorinauhoitus.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/paneelivalitsin.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/tahtitaso/rivijakopaneeli.h"
#include "Tessivo/tahtitaso/savelpaneeli.h"
#include "Tessivo/tahtitaso/sointupalettinakyma.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

Palettialue::Palettialue(Dokumentti& dokumentti, EditoriOhjain& ohjain, Paletinäänet äänet, QWidget* vanhempi)
    : QWidget(vanhempi), m_ohjain(ohjain), m_savelet(new Savelpaneeli(dokumentti, ohjain, äänet, {})),
      m_soinnut(new Sointupaletti(dokumentti, ohjain, äänet)), m_rivijako(new Rivijakopaneeli(dokumentti, ohjain)),
      m_valitsin(new QWidget)
{
    setObjectName(QStringLiteral("editori.paletit"));
    auto* pysty = new QVBoxLayout(this);
    pysty->setContentsMargins(0, 0, 0, 0);
    pysty->setSpacing(0);
    // The picker at its natural size, centred over the palette it switches.
    auto* valitsinrivi = new QHBoxLayout(m_valitsin);
    valitsinrivi->setContentsMargins(0, 8, 0, 0);
    valitsinrivi->addStretch();
    valitsinrivi->addWidget(new Paneelivalitsin(ohjain));
    valitsinrivi->addStretch();
    pysty->addWidget(m_valitsin);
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
    m_savelet->setVisible(savelet);
    m_soinnut->setVisible(!tila.rivijakotila && tila.paneeli == Paneeli::soinnut);
    m_rivijako->setVisible(tila.rivijakotila);
    m_valitsin->setVisible(!tila.rivijakotila);
}

void Palettialue::paintEvent(QPaintEvent*)
{
    // The picker stands on the palettes' own background.
    QPainter(this).fillRect(rect(), Teemavarit::paneeli(palette()));
}
