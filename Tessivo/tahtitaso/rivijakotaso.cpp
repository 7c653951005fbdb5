// The tiles of line-break mode over the editor page.
#include "Tessivo/tahtitaso/rivijakotaso.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/perusta/teemavarit.h"
#include "Tessivo/tahtitaso/rivijakonsaavutettavuus.h"
#include "SarvuYdin/muokkaus/rivinvaihdot.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Covers the page's paper with draggable tiles while the editor state's rivijakotila is set.
// laatat() derives the tiles anew from the layout, the song and the current drag, and painting,
// hit testing and the accessible elements all use it. A press picks a bar, moves pass the
// pointer's offset to Rivijakoraahaus, and the release finishes the drag. Changed songs go to
// Dokumentti through kirjoita(); the layer itself keeps only the drag and its starting point.
Rivijakotaso::Rivijakotaso(Dokumentti& dokumentti, EditoriOhjain& ohjain, Kappalesivu& sivu)
    : QWidget(sivu.sivu()), m_dokumentti(dokumentti), m_ohjain(ohjain), m_sivu(sivu)
{
    // Before anything asks for this widget's interface, which Qt then keeps.
    asennaRivijakotasonSaavutettavuus();
    setObjectName(QStringLiteral("editori.rivijakotaso"));
    setAccessibleName(tessivoteksti("Rivijako"));
    setAccessibleDescription(
        tessivoteksti("Raahaa toiselle riville tai napauta katkaistaksesi rivin tämän tahdin jälkeen."));
    // Two objects are watched: the paper for its resizes, the page for Escape.
    sivu.sivu()->installEventFilter(this);
    sivu.installEventFilter(this);
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, this, &Rivijakotaso::paivita);
    // A repaint is enough, because no tiles are stored that could go stale.
    connect(&m_sivu, &Kappalesivu::asetteluVaihtui, this, qOverload<>(&QWidget::update));
    paivita();
}

const Kappale& Rivijakotaso::kappale() const
{
    return m_dokumentti.kappale();
}

void Rivijakotaso::siirräRiville(int tahti, int suunta)
{
    // The edit is made on a copy and reaches the document in one write. The leading :: calls the
    // free function of the same name; without it the name would mean this method.
    Kappale k = m_dokumentti.kappale();
    ::siirräRiville(k, tahti, suunta, m_sivu.nuottisivu().asettelu().rivijako());
    kirjoita(k);
}

void Rivijakotaso::paivita()
{
    const bool päällä = m_ohjain.tila().rivijakotila;
    // If the mode ends in mid-drag, the moves and the release that still arrive find no drag and
    // do nothing.
    if (!päällä)
        m_raahaus.reset();
    setGeometry(parentWidget()->rect());
    setVisible(päällä);
    // Brings the layer above its siblings on the paper, so that it is seen and gets the mouse.
    if (päällä)
        raise();
    update();
}

QList<Rivijakotaso::Laatta> Rivijakotaso::laatat() const
{
    const Nuottisivu& nuottisivu = m_sivu.nuottisivu();
    // An unset scale counts as 1, which keeps the tiles from collapsing to nothing.
    const double s = nuottisivu.mittakaava > 0 ? nuottisivu.mittakaava : 1;
    // Page coordinates on the paper, inside its margins.
    const double x0 = Kappalesivu::reunus;
    const double y0 = Kappalesivu::reunus + nuottisivu.nuottienY();
    const Kappale& kappale = m_dokumentti.kappale();
    QList<Laatta> laatat;
    for (const Tahtiasettelu& t : nuottisivu.asettelu().tahdit()) {
        Laatta l;
        l.tahti = t.indeksi;
        // Only layout units are scaled; the origin is already in paper coordinates. At scale 2 a
        // bar with t.x 30 starts at x0 + 60. A pressed tile is not drawn as lifted until the drag
        // itself reports raahataan.
        l.piirros = Rivijakotahti{.alue = QRectF(x0 + t.x * s, y0 + t.y * s, t.leveys * s, t.korkeus * s),
                                 .mittakaava = s,
                                 .päättääRivin = päättääRivin(kappale, t.indeksi),
                                 .raahataan = m_raahaus && m_raahaus->tahti == t.indeksi && m_raahaus->raahataan};
        // Scaled like the tile, so it can be compared with mouse distances: a height of 60 at
        // scale 1.5 gives 108.
        l.rivinKorkeus = (t.korkeus + 12) * s;
        laatat.append(l);
    }
    return laatat;
}

void Rivijakotaso::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor korostus = Teemavarit::korostus(palette());
    // Both passes go through one list, so they agree on which tile is lifted.
    const QList<Laatta> kaikki = laatat();
    // The lifted tile last, over its neighbours.
    for (const Laatta& l : kaikki)
        if (!l.piirros.raahataan)
            l.piirros.piirrä(p, korostus);
    for (const Laatta& l : kaikki)
        if (l.piirros.raahataan)
            l.piirros.piirrä(p, korostus);
}

void Rivijakotaso::kirjoita(const Kappale& kappale)
{
    m_dokumentti.asetaKappale(kappale);
}

void Rivijakotaso::mousePressEvent(QMouseEvent* tapahtuma)
{
    if (tapahtuma->button() != Qt::LeftButton)
        return;
    const QPointF kohta = tapahtuma->position();
    // The first tile under the pointer wins. A press between tiles starts no drag, and the move
    // and release handlers then return at once.
    for (const Laatta& l : laatat())
        if (l.piirros.alue.contains(kohta)) {
            m_raahaus = Rivijakoraahaus{.tahti = l.tahti, .rivinKorkeus = l.rivinKorkeus};
            m_alku = kohta;
            return;
        }
}

void Rivijakotaso::mouseMoveEvent(QMouseEvent* tapahtuma)
{
    if (!m_raahaus)
        return;
    Kappale kappale = m_dokumentti.kappale();
    // The offset is measured from the press, not from the previous move. The drag gets kirjoita()
    // as a callback, so the write happens only when it calls that.
    m_raahaus->liikkui(kappale, tapahtuma->position() - m_alku, m_sivu.nuottisivu().asettelu().rivijako(),
                       [this](const Kappale& k) { kirjoita(k); });
    update();
}

void Rivijakotaso::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_raahaus)
        return;
    Kappale kappale = m_dokumentti.kappale();
    m_raahaus->päättyi(kappale, [this](const Kappale& k) { kirjoita(k); });
    // Cleared only after päättyi(), which runs on the object held here.
    m_raahaus.reset();
    update();
}

bool Rivijakotaso::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    // The layer is not in a layout that would resize it, so it follows the paper by hand.
    if (kohde == parentWidget() && tapahtuma->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Escape ends the mode wherever the page has the keyboard.
    const QEvent::Type tyyppi = tapahtuma->type();
    if (kohde == &m_sivu && m_ohjain.tila().rivijakotila
        && (tyyppi == QEvent::KeyPress || tyyppi == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent*>(tapahtuma)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent*>(tapahtuma)->modifiers() == Qt::NoModifier) {
        // Qt sends ShortcutOverride first; accepting it makes the key arrive as a KeyPress instead
        // of firing a shortcut. The mode ends on that KeyPress, so one Escape changes the state
        // once.
        if (tyyppi == QEvent::KeyPress) {
            Muokkaustila tila = m_ohjain.tila();
            tila.rivijakotila = false;
            m_ohjain.asetaTila(tila);
        }
        tapahtuma->accept();
        // Stops the event here, so the page does not handle the same Escape itself.
        return true;
    }
    return QWidget::eventFilter(kohde, tapahtuma);
}
