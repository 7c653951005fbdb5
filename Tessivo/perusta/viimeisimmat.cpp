/*
 * Keeps absolute song paths, newest first, under one settings key; adding and removing start from
 * the cleaned, shortened list that lista returns, and clearing removes the key itself.
 */
#include "Tessivo/perusta/viimeisimmat.h"

#include "SarvuYdin/alusta/asetusvarasto.h"

#include <QFileInfo>

namespace Viimeisimmat {

QStringList lista()
{
    QStringList polut = Asetus::tekstilista(avain).value_or(QStringList());
    polut.removeAll(QString());
    polut.removeDuplicates();
    return polut.mid(0, enimmäismäärä);
}

void lisää(const QString& polku)
{
    const QString absoluuttinen = QFileInfo(polku).absoluteFilePath();
    QStringList polut = lista();
    polut.removeAll(absoluuttinen);
    polut.prepend(absoluuttinen);
    // An eleventh song pushes out the oldest, while one already listed just moves to the front.
    Asetus::aseta(avain, polut.mid(0, enimmäismäärä));
}

void poista(const QString& polku)
{
    QStringList polut = lista();
    if (polut.removeAll(QFileInfo(polku).absoluteFilePath()) > 0)
        Asetus::aseta(avain, polut);
}

void tyhjennä()
{
    Asetus::poista(avain);
}

} // namespace Viimeisimmat
