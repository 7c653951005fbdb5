/*
 * Filters the change signal of the settings store current at the call down to the given keys.
 * Nothing is called at the start, so callers do their first update themselves.
 */
#include "Tessivo/valitsimet/asetusseuranta.h"

#include "SarvuYdin/alusta/asetusvarasto.h"

void seuraaAsetuksia(QObject* kohde, const QStringList& avaimet, std::function<void()> päivitä)
{
    QObject::connect(&Asetusvarasto::nykyinen(), &Asetusvarasto::muuttui, kohde,
                     [avaimet, päivitä = std::move(päivitä)](const QString& avain) {
                         if (avaimet.contains(avain))
                             päivitä();
                     });
}
