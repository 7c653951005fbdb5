/*
 * Translates a Qt key event into the editor's key and modifier flags. Escape is tried first, then
 * the named keys, and typed text only when neither fits; the first that fits decides the result.
 * The list of second keys at the end describes the Alt+Return rewrite made in
 * `painallusTapahtumasta`, so the two must change together.
 */
#include "Tessivo/nappaimet/nappaintapahtuma.h"

#include "SarvuYdin/alusta/unicode.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QKeyEvent>

namespace {

std::optional<Näppäin::Laji> nimettyNäppäin(int koodi)
{
    using L = Näppäin::Laji;
    switch (koodi) {
    case Qt::Key_Left: return L::vasen;
    case Qt::Key_Right: return L::oikea;
    case Qt::Key_Up: return L::ylös;
    case Qt::Key_Down: return L::alas;
    case Qt::Key_Return:
    case Qt::Key_Enter: return L::enter;
    case Qt::Key_Space: return L::välilyönti;
    case Qt::Key_Backspace: return L::poisto;
    case Qt::Key_Delete: return L::eteenpäinPoisto;
    default: return std::nullopt;
    }
}

// The text is one user-perceived character.
bool onYksiMerkki(const QString& teksti)
{
    // Drops presses without text, such as Shift alone, and control characters such as Tab's.
    if (teksti.isEmpty() || !teksti.at(0).isPrint())
        return false;
    return Unicode::merkkeja(teksti) == 1;
}

} // namespace

std::optional<Painallus> painallusTapahtumasta(const QKeyEvent& tapahtuma)
{
    const Qt::KeyboardModifiers m = tapahtuma.modifiers();
    Painallus p;
    p.liput.ohjaus = m.testFlag(Qt::MetaModifier);
    p.liput.optio = m.testFlag(Qt::AltModifier);
    // Shift is left out because it belongs to ordinary typing. Ctrl has no flag of its own: it
    // shows as `muokkain` set while `ohjaus` and `optio` are both false.
    p.liput.muokkain = p.liput.ohjaus || p.liput.optio || m.testFlag(Qt::ControlModifier);
    p.liput.vaihto = m.testFlag(Qt::ShiftModifier);
    const int koodi = tapahtuma.key();
    // Escape leaves `näppäin` empty, so the flag is the only sign of it.
    if (koodi == Qt::Key_Escape) {
        p.liput.escape = true;
        return p;
    }
    if (const std::optional<Näppäin::Laji> laji = nimettyNäppäin(koodi)) {
        p.näppäin = Näppäin(*laji);
        // Alt+Return stands for Meta+Return, the line break.
        if (*laji == Näppäin::Laji::enter && p.liput.optio && !p.liput.ohjaus
            && !m.testFlag(Qt::ControlModifier)) {
            // `muokkain` was worked out above and rightly stays true, since the rewritten press
            // still has a modifier.
            p.liput.optio = false;
            p.liput.ohjaus = true;
        }
        return p;
    }
    if (!onYksiMerkki(tapahtuma.text()))
        return std::nullopt;
    p.näppäin = Näppäin::merkki(tapahtuma.text());
    return p;
}

const QList<Lisäsidonta>& lisäsidonnat()
{
    static const QList<Lisäsidonta> sidonnat = {
        {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::META | Qt::Key_Return),
         tessivoteksti("Rivinvaihto")},
    };
    return sidonnat;
}
