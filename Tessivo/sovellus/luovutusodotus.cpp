#include "Tessivo/sovellus/luovutusodotus.h"

#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/jakaminen/tuontiodotus.h"

#include <memory>

std::optional<int> luovutaKäynnissäolevalle(Ilmentyma& ilmentymä, const QStringList& tiedostot)
{
    // Shown only when the answer does not come in a moment: a free Tessivo
    // takes the files before anything flashes on the screen.
    const auto odotus = std::make_unique<Tuontiodotus>(Tuontiodotus::oletusviive, nullptr,
                                                       tessivoteksti("Odotetaan, että käynnissä oleva Tessivo vapautuu…"));
    odotus->setObjectName(QStringLiteral("kaynnistys.odotus"));
    // Wide enough for its title, which says the same.
    odotus->setMinimumWidth(odotus->fontMetrics().horizontalAdvance(odotus->windowTitle()) * 2);
    QObject::connect(odotus.get(), &Tuontiodotus::peruttu, &ilmentymä, &Ilmentyma::peru);
    const Ilmentyma::Alku alku = ilmentymä.aloita(tiedostot);
    switch (alku) {
    case Ilmentyma::Alku::oma: return std::nullopt;
    case Ilmentyma::Alku::luovutettu: return 0;
    case Ilmentyma::Alku::peruttu: return 1;
    case Ilmentyma::Alku::eiVastannut: break;
    }
    odotus->hide();
    // The running program has the request and opens it once it is free.
    Vuorovaikutus::nykyinen().ilmoita(
        nullptr, {tessivoteksti("Tessivo on jo käynnissä, mutta se ei vastannut minuutin kuluessa."),
                  tessivoteksti("Se avaa kappaleet, kun se vapautuu. Jos se ei vapaudu, sulje se ja avaa kappaleet uudelleen.")});
    return 1;
}
