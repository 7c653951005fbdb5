#include "Tessivo/jakaminen/sointulapputulkinta.h"

#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QStringList>

namespace Sointulappuarkki {

std::variant<Kappale, Syötevirhe> tulkinta(const QString& teksti)
{
    try {
        return Sointulappu::tuo(teksti, QString(), Tahtilaji::neljäNeljäsosaa());
    } catch (const Syötevirhe& virhe) {
        return virhe;
    }
}

Tyhjätila tyhjätila(const QString& teksti, const Syötevirhe& virhe)
{
    if (teksti.isEmpty())
        return {tessivoteksti("Liitä tai kirjoita sointulappu"), tessivoteksti("Esikatselu näkyy tässä.")};
    return {tessivoteksti("Ei vielä tunnistettavaa"), virhe.viesti()};
}

QString tunnistaSivut(const QList<QImage>& sivut)
{
    QStringList tekstit;
    for (const QImage& sivu : sivut)
        tekstit.append(Tekstintunnistus::teksti(Tekstintunnistus::sanat(sivu, false)));
    return tekstit.join(QStringLiteral("\n\n"));
}

std::variant<QString, Syötevirhe> tunnista(const Kuvatoimitus& toimitus)
{
    try {
        const Kuvadata data = Kuvatoimitukset::lue(toimitus);
        const QList<QImage> sivut = Nuottikuva::kuvat(data.tavut, data.tyyppi);
        if (sivut.isEmpty())
            return Syötevirhe(tessivoteksti("Kuvaa ei voitu avata."));
        return tunnistaSivut(sivut);
    } catch (const Syötevirhe& virhe) {
        return virhe;
    } catch (const std::exception&) {
        return Syötevirhe(tessivoteksti("Kuvaa ei voitu avata."));
    }
}

} // namespace Sointulappuarkki
