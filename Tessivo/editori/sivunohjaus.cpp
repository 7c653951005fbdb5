/*
 * Joins the song page to the editor controller in both directions. Key events reach the controller
 * through an event filter, and its state comes back as an overlay that the page paints. Each new
 * layout is copied here with its scale and vertical offset, and its bar geometry goes on into the
 * editor state. Painting and scrolling both work from that copy, so the mark is placed by the same
 * figures in both.
 */
#include "Tessivo/editori/sivunohjaus.h"

#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/editori/kohdistinalue.h"
#include "Tessivo/nappaimet/nappaintapahtuma.h"
#include "Tessivo/perusta/kappalesivu.h"
#include "Tessivo/perusta/teemavarit.h"

#include <QKeyEvent>
#include <QPainter>

Sivunohjaus::Sivunohjaus(EditoriOhjain& ohjain, Kappalesivu& sivu)
    : QObject(&sivu), m_ohjain(ohjain), m_sivu(sivu)
{
    m_sivu.installEventFilter(this);
    m_sivu.asetaPaallyste([this](QPainter& p) { piirra(p); });
    connect(&m_sivu, &Kappalesivu::asetteluVaihtui, this, &Sivunohjaus::asetteluVaihtui);
    connect(&m_ohjain, &EditoriOhjain::tilaMuuttui, &m_sivu, &Kappalesivu::paivitaPaallyste);
    // The page may already be laid out when this object is made, so the first layout is fetched
    // without waiting for the signal.
    asetteluVaihtui();
}

void Sivunohjaus::asetteluVaihtui()
{
    const Nuottisivu& nuottisivu = m_sivu.nuottisivu();
    m_asettelu = nuottisivu.asettelu();
    m_nuottienY = nuottisivu.nuottienY();
    // A scale of zero or less is replaced by 1, so the geometry below is not collapsed or
    // mirrored.
    m_mittakaava = nuottisivu.mittakaava > 0 ? nuottisivu.mittakaava : 1;
    Muokkaustila tila = m_ohjain.tila();
    tila.tahtiasettelut = m_asettelu.tahdit();
    tila.rivijako = m_asettelu.rivijako();
    m_ohjain.asetaTila(tila);
}

bool Sivunohjaus::eventFilter(QObject* kohde, QEvent* tapahtuma)
{
    const QEvent::Type tyyppi = tapahtuma->type();
    if (kohde != &m_sivu || (tyyppi != QEvent::KeyPress && tyyppi != QEvent::ShortcutOverride))
        return QObject::eventFilter(kohde, tapahtuma);
    const auto& näppäin = static_cast<QKeyEvent&>(*tapahtuma);
    const std::optional<Painallus> painallus = painallusTapahtumasta(näppäin);
    if (!painallus)
        return false;
    // Qt sends this event before it tries the shortcuts. Accepting it makes the key arrive as an
    // ordinary key press, which the code further down then handles; nothing is edited yet at this
    // point.
    if (tyyppi == QEvent::ShortcutOverride) {
        // Plain keys, and the editor's Alt or Meta with ↑ ↓ Return, are the
        // editor's before they are any menu's; Ctrl and Alt with letters stay
        // the menus' shortcuts and mnemonics.
        const Qt::KeyboardModifiers m = näppäin.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const int koodi = näppäin.key();
        const bool editorinNuoli = koodi == Qt::Key_Up || koodi == Qt::Key_Down || koodi == Qt::Key_Return
                                   || koodi == Qt::Key_Enter;
        // Shift and the keypad flag are already masked out, and the modifier must match exactly:
        // Alt+Up and Shift+Alt+Up are taken, while Alt+K and Ctrl+Alt+Up are left to the menus.
        if (m != Qt::NoModifier && !((m == Qt::AltModifier || m == Qt::MetaModifier) && editorinNuoli))
            return false;
        tapahtuma->accept();
        return true;
    }
    if (!m_ohjain.ohjaaNäppäin(painallus->näppäin, painallus->liput))
        return false;
    // Runs after the controller has handled the key, so the page scrolls to the mark's new place
    // and not the old one.
    seuraa();
    return true;
}

QRectF Sivunohjaus::merkinAlue() const
{
    const std::optional<Kohdistinalue> merkki = kohdistinalue(m_asettelu, m_ohjain.tila());
    if (!merkki)
        return {};
    const QRectF& a = merkki->alue;
    // The offset is already in page units, so only the layout's own coordinates are scaled: with
    // offset 40 and scale 1.5, a y of 10 lands at 55.
    return QRectF(a.x() * m_mittakaava, m_nuottienY + a.y() * m_mittakaava, a.width() * m_mittakaava,
                  a.height() * m_mittakaava);
}

void Sivunohjaus::seuraa()
{
    m_sivu.naytaSivulla(merkinAlue());
}

void Sivunohjaus::piirra(QPainter& p) const
{
    const QColor korostus = Teemavarit::korostus(m_sivu.palette());
    if (const std::optional<Tahtialue>& alue = m_ohjain.tila().tahtialue) {
        QColor tausta = korostus;
        tausta.setAlphaF(0.18f);
        // The anchor may lie after the moving end: anchor 5 and end 2 shade bars 2 to 5, both
        // included. The shading is drawn before the mark, which therefore stays on top.
        const int alku = std::min(alue->ankkuri, alue->pää);
        const int loppu = std::max(alue->ankkuri, alue->pää);
        for (const Riviasettelu& rivi : m_asettelu.rivit)
            for (const Tahtiasettelu& t : rivi.tahdit)
                if (t.indeksi >= alku && t.indeksi <= loppu)
                    p.fillRect(QRectF(t.x * m_mittakaava, m_nuottienY + t.y * m_mittakaava, t.leveys * m_mittakaava,
                                      t.korkeus * m_mittakaava),
                               tausta);
    }
    const std::optional<Kohdistinalue> merkki = kohdistinalue(m_asettelu, m_ohjain.tila());
    if (!merkki)
        return;
    const QRectF alue = merkinAlue();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (merkki->laji) {
    case Kohdistinalue::Laji::kohdistin:
        p.fillRect(alue, korostus);
        break;
    case Kohdistinalue::Laji::valittu: {
        QColor tausta = korostus;
        tausta.setAlphaF(0.25f);
        p.setPen(QPen(korostus, 2));
        p.setBrush(tausta);
        // The frame is drawn one unit outside the event on each side.
        p.drawRoundedRect(alue.adjusted(-1, -1, 1, 1), 4, 4);
        break;
    }
    case Kohdistinalue::Laji::sointupaikka:
        p.setPen(QPen(korostus, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(alue, 4, 4);
        break;
    }
    p.restore();
}
