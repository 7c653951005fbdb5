#include "Tessivo/ohje/pikanappainrivit.h"

#include "SarvuYdin/muokkaus/nappainohjetaso.h"
#include "SarvuYdin/muokkaus/nappainmerkinnat.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/ohje/sovelluspikanappaimet.h"

QString näppäinhattu(const QKeySequence& näppäimet)
{
    return näppäimet.toString(QKeySequence::NativeText);
}

Pikanäppäinosio sävelpikanäppäimet(Sävelkirjaimet kirjaimet, Ominaisuustaso taso)
{
    Pikanäppäinosio osio{tessivoteksti("Sävelten kirjoitus"), {},
                         tessivoteksti(
                             "Kesto, piste ja etumerkki koskevat seuraavaa säveltä. Rivinvaihto samassa kohdassa uudelleen poistaa sen.")};
    for (const Näppäinohje& ohje : Näppäinkartta::ohje(kirjaimet, taso, nullptr)) {
        Pikanäppäinrivi rivi{komennonKuvaus(ohje), {}};
        for (const Näppäin& näppäin : ohje.näppäimet)
            rivi.näppäimet.append(näppäinmerkintä(näppäin, ohje.ohjaus, ohje.optio));
        osio.rivit.append(rivi);
    }
    return osio;
}

Pikanäppäinosio kappalepikanäppäimet()
{
    // Only the first binding of each command: the one the menu shows.
    const auto hattu = [](const QList<QKeySequence>& näppäimet) { return näppäinhattu(näppäimet.value(0)); };
    return {tessivoteksti("Kappale"),
            {
                {tessivoteksti("Kumoa tai tee uudelleen"),
                 {hattu(Sovelluspikanäppäimet::kumoa()), hattu(Sovelluspikanäppäimet::teeUudelleen())}},
                {tessivoteksti("Uusi kappale"), {hattu(Sovelluspikanäppäimet::uusiKappale())}},
                {tessivoteksti("Asetukset"), {hattu(Sovelluspikanäppäimet::asetukset())}},
                {tessivoteksti("Tessivon ohje"), {hattu(Sovelluspikanäppäimet::ohje())}},
                {tessivoteksti("Pikanäppäimet"), {hattu(Sovelluspikanäppäimet::pikanäppäimet())}},
            },
            {}};
}

QList<Pikanäppäinosio> pikanäppäinosiot(Sävelkirjaimet kirjaimet, Ominaisuustaso taso)
{
    return {sävelpikanäppäimet(kirjaimet, taso), kappalepikanäppäimet()};
}
