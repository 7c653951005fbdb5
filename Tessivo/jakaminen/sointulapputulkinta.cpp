/*
 * Turns text into a song and a picture into text. Both readings run inside lukusuojattu(), each
 * with its own fallback error, so callers get failures as values. A picture's bytes are read
 * first, then its pages are decoded and recognised in turn, and their texts are joined at the end.
 */
#include "Tessivo/jakaminen/sointulapputulkinta.h"

#include "SarvuTuonti/tuonti/sivukuvat.h"
#include "SarvuTuonti/tuonti/sointulappu.h"
#include "SarvuTuonti/tuonti/tekstintunnistus.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/lukusuoja.h"

#include <QStringList>

namespace Sointulappuarkki {

std::variant<Kappale, Syötevirhe> tulkinta(const QString& teksti)
{
    // Out of memory, say: the text is refused, and the sheet stays.
    return lukusuojattu([&] { return Sointulappu::tuo(teksti, QString(), Tahtilaji::neljäNeljäsosaa()); },
                        Syötevirhe(tessivoteksti("Tekstiä ei voitu lukea sointulapuksi.")));
}

Tyhjätila tyhjätila(const QString& teksti, const Syötevirhe& virhe)
{
    // This comes before the error is looked at, so an empty editor gets an invitation instead of a
    // complaint.
    if (teksti.isEmpty())
        return {tessivoteksti("Liitä tai kirjoita sointulappu"), tessivoteksti("Esikatselu näkyy tässä.")};
    return {tessivoteksti("Ei vielä tunnistettavaa"), virhe.viesti()};
}

std::variant<QString, Syötevirhe> tunnista(const Kuvatoimitus& toimitus, const Tekstinluku::Keskeytys& keskeytys)
{
    // Reading the data belongs inside the lambda too, so that its failure also comes back as an
    // error value.
    const auto tekstiksi = [&] {
        const Kuvadata data = Kuvatoimitukset::lue(toimitus);
        // Page by page: a document's pages are never all held at once.
        QStringList tekstit;
        bool sivuja = false;
        // A photo is decoded no larger than the recognition reads it.
        Nuottikuva::käySivut(data.tavut, data.tyyppi, [&](const QImage& sivu) {
            sivuja = true;
            // The same keskeytys goes to the recognition and to the page walk, so a cancel can
            // reach either.
            tekstit.append(Tekstintunnistus::teksti(
                Tekstintunnistus::sanat(sivu, {.kielikorjaus = false,
                                              .keskeytys = keskeytys,
                                              .suoritinaikaa = Tekstintunnistus::enintäänSuoritinaikaa,
                                              .sointurivitUudelleen = true,
                                              .skannattu = toimitus.skannattu})));
        }, {.pikseleitäLuettaessa = Tekstinluku::enintäänPikseleitä, .keskeytys = keskeytys});
        // This asks about pages, not words: a page whose text came out empty is no error here.
        if (!sivuja)
            throw Syötevirhe(tessivoteksti("Kuvaa ei voitu avata."));
        return tekstit.join(QStringLiteral("\n\n"));
    };
    return lukusuojattu(tekstiksi, Syötevirhe(tessivoteksti("Kuvaa ei voitu avata.")));
}

} // namespace Sointulappuarkki
