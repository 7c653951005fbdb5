// The line-break panel.
#include "Tessivo/tahtitaso/rivijakopaneeli.h"

#include "SarvuYdin/muokkaus/rivinvaihdot.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/tahtitaso/palettikirjoitus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Three bars side by side: the mode's symbol.
QPixmap rivikuva(const QColor& väri)
{
    // 56 x 44 pixels at ratio 2, so the drawing below works in 28 x 22 logical units and stays
    // sharp on dense screens.
    QPixmap kuva(QSize(28, 22) * 2);
    kuva.setDevicePixelRatio(2);
    // A new pixmap's contents are undefined until filled.
    kuva.fill(Qt::transparent);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(väri, 1.6));
    p.drawRoundedRect(QRectF(1, 3, 26, 16), 3, 3);
    // The dividers cut the frame, x 1 to 27, into thirds: 1 + 26/3 is about 9.7 and 1 + 52/3 about
    // 18.3.
    p.drawLine(QPointF(9.7, 3), QPointF(9.7, 19));
    p.drawLine(QPointF(18.3, 3), QPointF(18.3, 19));
    return kuva;
}

} // namespace

// The buttons start without a parent; adding them to the layout of this widget makes the panel
// their owner.
Rivijakopaneeli::Rivijakopaneeli(Dokumentti& dokumentti, EditoriOhjain& ohjain, QWidget* vanhempi)
    : QWidget(vanhempi), m_dokumentti(dokumentti), m_ohjain(ohjain),
      m_automaattinen(new QPushButton(tessivoteksti("Automaattinen rivijako"))),
      m_valmis(new QPushButton(tessivoteksti("Valmis")))
{
    setObjectName(QStringLiteral("paletti.rivijako"));
    auto* rivi = new QHBoxLayout(this);
    rivi->setContentsMargins(20, 14, 20, 14);
    rivi->setSpacing(16);
    auto* kuva = new QLabel;
    kuva->setPixmap(rivikuva(palette().color(QPalette::Highlight)));
    rivi->addWidget(kuva);
    auto* sarake = new QVBoxLayout;
    sarake->setSpacing(2);
    auto* otsikko = new QLabel(tessivoteksti("Rivijako"));
    QFont lihava = otsikko->font();
    lihava.setBold(true);
    otsikko->setFont(lihava);
    auto* ohje = new QLabel(tessivoteksti("Raahaa tahti toiselle riville. Napautus katkaisee rivin tahdin jälkeen."));
    ohje->setWordWrap(true);
    QPalette toissijainen = ohje->palette();
    toissijainen.setColor(QPalette::WindowText, Teemavarit::paneelinToissijainenTeksti(toissijainen));
    ohje->setPalette(toissijainen);
    sarake->addWidget(otsikko);
    sarake->addWidget(ohje);
    // The stretch gives spare width to the text column, which keeps the buttons at the right edge.
    rivi->addLayout(sarake, 1);
    m_automaattinen->setObjectName(QStringLiteral("rivijako.automaattinen"));
    // A click then leaves the keyboard focus where it was, for instance on the page.
    m_automaattinen->setFocusPolicy(Qt::NoFocus);
    m_valmis->setObjectName(QStringLiteral("rivijako.valmis"));
    m_valmis->setDefault(true);
    m_valmis->setFocusPolicy(Qt::NoFocus);
    rivi->addWidget(m_automaattinen);
    rivi->addWidget(m_valmis);

    connect(m_automaattinen, &QPushButton::clicked, this, [this] {
        muokkaaPaletista(m_dokumentti, m_ohjain, [](Kappale& k, Muokkaustila&) { poistaRivinvaihdot(k); });
    });
    // Changes one flag in a copy of the state and hands the whole back, so the other editing
    // settings survive.
    const auto lopeta = [this] {
        Muokkaustila tila = m_ohjain.tila();
        tila.rivijakotila = false;
        m_ohjain.asetaTila(tila);
    };
    connect(m_valmis, &QPushButton::clicked, this, lopeta);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, lopeta);
    // The panel's buttons take no focus, so the shortcut has to work from anywhere in the window.
    escape->setContext(Qt::WindowShortcut);
    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, &Rivijakopaneeli::paivita);
    // The signal reports later changes only; this call sets the button for the song as it is now.
    paivita();
}

void Rivijakopaneeli::paivita()
{
    // With no line breaks of its own in the song there is nothing for the button to remove.
    m_automaattinen->setEnabled(onOmaRivijako(m_dokumentti.kappale()));
}

void Rivijakopaneeli::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Teemavarit::paneeli(palette()));
}
