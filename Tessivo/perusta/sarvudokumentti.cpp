/*
 * Turns bytes into a song document and back, and makes new documents from stored settings. Reading
 * picks the song reader or the importer by file type, not by looking at the bytes. Writing builds
 * the whole file in memory and checks its size before handing it over, so a caller gets either
 * complete bytes or an exception. The defaults pass through the same three setting keys when
 * stored and when read.
 */
#include "Tessivo/perusta/sarvudokumentti.h"

#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/savellajiteksti.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "SarvuYdin/muokkaus/oletustensovellus.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <QLocale>

SarvuDokumentti SarvuDokumentti::uusi()
{
    // The defaults as they stand now: time signature (the bars' rests follow
    // it), key and the song's own tempo.
    const Kappaleoletukset oletukset = lueOletukset();
    Kappale kappale = sovellaOletukset(oletukset, uusiSointulehti(QString(), Tahtilaji::neljäNeljäsosaa()));
    return {Sarvutiedosto(std::move(kappale))};
}

// The type alone decides the path, so a wrong type sends the bytes to the wrong reader. `nimi`
// matters only to an import.
SarvuDokumentti SarvuDokumentti::lue(const QByteArray& tavut, Tiedostotyyppi tyyppi, const QString& nimi)
{
    if (Tiedostotyypit::onKappaletyyppi(tyyppi))
        return {Sarvutiedosto::lue(tavut)};
    if (Tiedostotyypit::onTuontityyppi(tyyppi))
        return {Sarvutiedosto(Tuonti::tuo(tavut, nimi))};
    throw Syötevirhe(tessivoteksti("Tätä tiedostomuotoa ei voi avata."),
                     tessivoteksti("Tessivo avaa kappaleet, jotka on tallennettu .sarvut.json-tiedostoiksi."));
}

// Only a JSON writing error is reworded for the user here; other exceptions from the writer pass
// through. A file of exactly the largest allowed size is still accepted.
QByteArray SarvuDokumentti::kirjoita() const
{
    QByteArray tavut;
    try {
        tavut = tiedosto.kirjoita();
    } catch (const JsonKirjoitusvirhe&) {
        throw Syötevirhe(tessivoteksti("Kappaletta ei voitu tallentaa, koska siinä on luku, jota ei voi kirjoittaa tiedostoon."),
                         tessivoteksti("Tarkista kappaleen tempo ja tahtien pituudet."));
    }
    // A file that would not open again is not written at all.
    if (tavut.size() > Sarvutiedosto::enintäänTavuja)
        throw Syötevirhe(tessivoteksti("Kappaletta ei voitu tallentaa, koska siitä tulisi liian suuri tiedosto (%1 Mt).",
                                       QLocale().toString(double(tavut.size()) / (1024 * 1024), 'f', 1)),
                         tessivoteksti("Kappaletiedosto voi olla enintään %1 Mt. Jaa kappale osiin tai poista siitä tahteja.",
                                       Sarvutiedosto::enintäänTavuja / (1024 * 1024)));
    return tavut;
}

const QList<Tiedostotyyppi>& SarvuDokumentti::luettavatTyypit()
{
    // A type added here must also be accepted by one of the two tests in lue(), or opening it ends
    // in the refusal there.
    static const QList<Tiedostotyyppi> tyypit{Tiedostotyyppi::sarvukappale, Tiedostotyyppi::sarvut,
                                              Tiedostotyyppi::json, Tiedostotyyppi::musicXML,
                                              Tiedostotyyppi::pakattuMusicXML, Tiedostotyyppi::midi};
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
    // An unset tempo stays empty and gets the default, while a stored but unreadable one becomes 0
    // and is raised to the lower limit: nothing stored gives 100, unreadable text gives 40.
    if (Asetus::onAsetettu(Kappaleoletukset::tempoAvain))
        tempo = Asetus::luku(Kappaleoletukset::tempoAvain).value_or(0);
    return Kappaleoletukset::tallennetuista(Asetus::teksti(Kappaleoletukset::tahtilajiAvain),
                                           Asetus::teksti(Kappaleoletukset::sävellajiAvain), tempo);
}

void tallennaOletukset(const Tahtilaji& tahtilaji, const Sävellaji& sävellaji, double tempo)
{
    // The time signature and key are stored as text, which tallennetuista() has to be able to read
    // back in lueOletukset().
    Asetus::aseta(Kappaleoletukset::tempoAvain, tempo);
    Asetus::aseta(Kappaleoletukset::tahtilajiAvain, tahtilaji.nimi());
    Asetus::aseta(Kappaleoletukset::sävellajiAvain, teksti(sävellaji));
}
