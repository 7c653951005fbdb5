#include "Tessivo/perusta/asetustenkirjoitus.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/perusta/tiedostot.h"

#include <QDir>

void kerroAsetustenKirjoitusvirheistä(Asetusvarasto& varasto, QObject* vastaanottaja)
{
    QObject::connect(&varasto, &Asetusvarasto::kirjoitusEpaonnistui, vastaanottaja,
                     [kerrottu = false](const QString& tiedosto, int numero, const QString& järjestelmältä) mutable {
                         if (std::exchange(kerrottu, true))
                             return;
                         const Ehjäkirjoitus::Virhe virhe{.numero = numero, .järjestelmältä = järjestelmältä};
                         Vuorovaikutus::nykyinen().ilmoita(
                             nullptr, {.viesti = tessivoteksti("Asetuksia ei voitu tallentaa."),
                                       .ohje = kirjoitusohje(virhe, tiedosto) + u' '
                                           + tessivoteksti("Muutetut asetukset ovat voimassa, kunnes suljet Tessivon."),
                                       .tiedosto = QDir::toNativeSeparators(tiedosto)});
                     }, Qt::QueuedConnection);
}
