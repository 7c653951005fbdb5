/*
 * Gives the key bindings of application commands: four take the platform's own standard keys
 * through vakio(), while settings and the shortcut window have fixed ones.
 */
#include "Tessivo/ohje/sovelluspikanappaimet.h"

namespace Sovelluspikanäppäimet {

QList<QKeySequence> vakio(QKeySequence::StandardKey standardi, const QKeySequence& tavallinen)
{
    const QList<QKeySequence> omat = QKeySequence::keyBindings(standardi);
    // The fallback keeps the list from being empty, so the first binding, which the shortcut
    // window shows, exists even where the platform defines none.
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

} // namespace Sovelluspikanäppäimet
