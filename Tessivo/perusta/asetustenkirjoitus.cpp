#include "Tessivo/perusta/asetustenkirjoitus.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/perusta/tiedostot.h"

#include <QDir>

#include <memory>

void kerroAsetustenKirjoitusvirheistä(Asetusvarasto& varasto, QObject* vastaanottaja)
{
    // One message a run: a file that could not be read and then not be
    // written either is told once, as what it is.
    auto kerrottu = std::make_shared<bool>(false);
    auto* tiedostossa = qobject_cast<QSettingsAsetusvarasto*>(&varasto);
    if (tiedostossa && tiedostossa->lukuvirhe()) {
        // The values it could read are in use; a copy goes aside and they
        // are written to a fresh file at once, so the next start has them.
        const bool uudistettu = tiedostossa->uudista();
        const QSettingsAsetusvarasto::Lukuvirhe virhe = *tiedostossa->lukuvirhe();
        *kerrottu = true;
        const QString tiedosto = QDir::toNativeSeparators(virhe.tiedosto);
        QMetaObject::invokeMethod(vastaanottaja, [tiedosto, talteen = QDir::toNativeSeparators(virhe.talteen), uudistettu] {
            Vuorovaikutus::nykyinen().ilmoita(
                nullptr, {.viesti = tessivoteksti("Asetustiedostoa ei voitu lukea kokonaan."),
                          .ohje = uudistettu
                              ? tessivoteksti("Tessivo käyttää niitä asetuksia, jotka tiedostosta voitiin lukea, ja tallensi ne uuteen tiedostoon. Alkuperäinen tiedosto on tallessa nimellä %1.", talteen)
                              : tessivoteksti("Tessivo käyttää niitä asetuksia, jotka tiedostosta voitiin lukea, mutta ei voinut tallentaa niitä. Muutetut asetukset ovat voimassa, kunnes suljet Tessivon."),
                          .tiedosto = tiedosto});
        }, Qt::QueuedConnection);
    }
    QObject::connect(&varasto, &Asetusvarasto::kirjoitusEpaonnistui, vastaanottaja,
                     [kerrottu](const QString& tiedosto, int numero, const QString& järjestelmältä) {
                         if (std::exchange(*kerrottu, true))
                             return;
                         const Ehjäkirjoitus::Virhe virhe{.numero = numero, .järjestelmältä = järjestelmältä};
                         Vuorovaikutus::nykyinen().ilmoita(
                             nullptr, {.viesti = tessivoteksti("Asetuksia ei voitu tallentaa."),
                                       .ohje = kirjoitusohje(virhe, tiedosto) + u' '
                                           + tessivoteksti("Muutetut asetukset ovat voimassa, kunnes suljet Tessivon."),
                                       .tiedosto = QDir::toNativeSeparators(tiedosto)});
                     }, Qt::QueuedConnection);
}
