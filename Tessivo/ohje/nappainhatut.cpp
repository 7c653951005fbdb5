/*
 * Collects key caps by feeding each second key through the editor's own key translation and
 * keeping those that come out as the wanted key and flags. The wanted key itself is appended last,
 * so the list is never empty.
 */
#include "Tessivo/ohje/nappainhatut.h"

#include "SarvuYdin/muokkaus/nappainmerkinnat.h"
#include "Tessivo/nappaimet/nappaintapahtuma.h"

#include <QKeyEvent>

QStringList näppäinhatut(const Näppäin& näppäin, bool ohjaus, bool optio)
{
    QStringList hatut;
    // A second key counts when the window reads it as this key with these flags.
    for (const Lisäsidonta& sidonta : lisäsidonnat()) {
        // Only the first chord of the sequence is read.
        const QKeyCombination k = sidonta.näppäin[0];
        // Alt+Return comes back as enter with `ohjaus` set and `optio` clear, and so matches
        // Meta+Return.
        const QKeyEvent painettu(QEvent::KeyPress, k.key(), k.keyboardModifiers());
        const std::optional<Painallus> p = painallusTapahtumasta(painettu);
        if (p && p->näppäin == näppäin && p->liput.ohjaus == ohjaus && p->liput.optio == optio)
            hatut.append(näppäinmerkintä(näppäin, k.keyboardModifiers().testFlag(Qt::MetaModifier),
                                         k.keyboardModifiers().testFlag(Qt::AltModifier)));
    }
    hatut.append(näppäinmerkintä(näppäin, ohjaus, optio));
    return hatut;
}
