/*
 * Gives the key sequences of the application's commands. Commands that ask for a Qt standard key
 * go through `vakio` and follow the desktop, while the others have fixed keys. Nothing is stored:
 * each call builds its result anew. A list may hold several sequences, so a caller should bind the
 * whole list, as `suljeNäppäimillä` does with `setKeys`.
 */
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"

namespace Sovelluspikanäppäimet {

// `tavallinen` replaces an empty list and is never added to a filled one. If the desktop names two
// keys for redo, those two are returned, and Ctrl+Shift+Z works only if it is among them.
QList<QKeySequence> vakio(QKeySequence::StandardKey standardi, const QKeySequence& tavallinen)
{
    const QList<QKeySequence> omat = QKeySequence::keyBindings(standardi);
    return omat.isEmpty() ? QList<QKeySequence>{tavallinen} : omat;
}

QList<QKeySequence> uusiKappale()
{
    return vakio(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N));
}

QList<QKeySequence> kumoa()
{
    return vakio(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z));
}

QList<QKeySequence> teeUudelleen()
{
    return vakio(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

QList<QKeySequence> asetukset()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Comma)};
}

QList<QKeySequence> ohje()
{
    return vakio(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1));
}

QList<QKeySequence> pikanäppäimet()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Slash)};
}

QList<QKeySequence> soita()
{
    // Qt gives the main Return key and the keypad's Enter different codes, so both are listed.
    return {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)};
}

QList<QKeySequence> esitys()
{
    return {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)};
}

QList<QKeySequence> lisääTahti()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_T)};
}

QKeySequence transponoi(int suunta)
{
    // Any value above 0 gives the up arrow; 0 and negative values give the down arrow.
    return QKeySequence(Qt::CTRL | Qt::SHIFT | (suunta > 0 ? Qt::Key_Up : Qt::Key_Down));
}

QList<QKeySequence> kertaaRivi()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)};
}

QList<QKeySequence> rivijako()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)};
}

QList<QKeySequence> tuoTiedosto()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)};
}

QList<QKeySequence> tulosta()
{
    return vakio(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P));
}

QList<QKeySequence> suurenna()
{
    // Where plus is typed as Shift+=, the second sequence lets the user zoom in without Shift.
    return {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)};
}

QList<QKeySequence> pienennä()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
}

QList<QKeySequence> sovitaLeveyteen()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_0)};
}

QList<QKeySequence> sulje()
{
    // The help window closes with these keys too, through `suljeNäppäimillä`.
    return vakio(QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W));
}

QList<QKeySequence> lopeta()
{
    return vakio(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
}

} // namespace Sovelluspikanäppäimet
