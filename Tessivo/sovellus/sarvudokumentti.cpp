#include "Tessivo/sovellus/sarvudokumentti.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/savellajiteksti.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/tahdintaytto.h"
#include "Tessivo/alusta/tessivoteksti.h"

namespace {

// `Kappale.uusiSointulehti(nimi:tahtilaji:)`: four full bars of rests, C major,
// no tempo and no pick-up.
Kappale uusiSointulehti(const Tahtilaji& tahtilaji)
{
    Kappale kappale;
    kappale.laji = Kappalelaji::sointulehti;
    kappale.tahtilaji = tahtilaji;
    for (int i = 0; i < 4; ++i)
        kappale.tahdit.append(tyhjäTahti(kappale, 1));
    return kappale;
}

} // namespace

SarvuDokumentti SarvuDokumentti::uusi()
{
    const Kappaleoletukset oletukset = lueOletukset();
    // The time signature, key and tempo of the defaults; a chord sheet lays
    // its bars out again for the time signature.
    Kappale kappale = oletukset.sovella(uusiSointulehti(Tahtilaji::neljäNeljäsosaa()));
    return {Sarvutiedosto(std::move(kappale))};
}

SarvuDokumentti SarvuDokumentti::lue(const QByteArray& tavut, Tiedostotyyppi tyyppi, const QString& nimi)
{
    Q_UNUSED(nimi);
    if (Tiedostotyypit::onKappaletyyppi(tyyppi))
        return {Sarvutiedosto::lue(tavut)};
    throw Syötevirhe(tessivoteksti("Tätä tiedostomuotoa ei voi avata."),
                     tessivoteksti("Tessivo avaa kappaleet, jotka on tallennettu .sarvut.json-tiedostoiksi."));
}

QByteArray SarvuDokumentti::kirjoita() const
{
    try {
        return tiedosto.kirjoita();
    } catch (const JsonKirjoitusvirhe&) {
        throw Syötevirhe(tessivoteksti("Kappaletta ei voitu tallentaa, koska siinä on luku, jota ei voi kirjoittaa tiedostoon."),
                         tessivoteksti("Tarkista kappaleen tempo ja tahtien pituudet."));
    }
}

const QList<Tiedostotyyppi>& SarvuDokumentti::luettavatTyypit()
{
    static const QList<Tiedostotyyppi> tyypit{Tiedostotyyppi::sarvukappale, Tiedostotyyppi::sarvut,
                                              Tiedostotyyppi::json};
    return tyypit;
}

const QList<Tiedostotyyppi>& SarvuDokumentti::kirjoitettavatTyypit()
{
    static const QList<Tiedostotyyppi> tyypit{Tiedostotyyppi::sarvukappale};
    return tyypit;
}

Kappaleoletukset lueOletukset()
{
    // A stored tempo that does not read as a number counts as 0, and so as the slowest tempo.
    std::optional<double> tempo;
    if (Asetus::onAsetettu(Kappaleoletukset::tempoAvain))
        tempo = Asetus::luku(Kappaleoletukset::tempoAvain).value_or(0);
    return Kappaleoletukset::tallennetuista(Asetus::teksti(Kappaleoletukset::tahtilajiAvain),
                                           Asetus::teksti(Kappaleoletukset::sävellajiAvain), tempo);
}

void tallennaOletukset(const Tahtilaji& tahtilaji, const Sävellaji& sävellaji, double tempo)
{
    Asetus::aseta(Kappaleoletukset::tempoAvain, tempo);
    Asetus::aseta(Kappaleoletukset::tahtilajiAvain, tahtilaji.nimi());
    Asetus::aseta(Kappaleoletukset::sävellajiAvain, teksti(sävellaji));
}
