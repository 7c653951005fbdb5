/*
 * Makes the texts of a help row: one label for the row and one cap for each key. komennonKuvaus()
 * judges the row by its first command alone, so a row should hold commands of one kind.
 * näppäinmerkintä() puts the modifier prefixes before the symbol, word or character of the key.
 */
#include "SarvuYdin/muokkaus/nappainmerkinnat.h"

#include "SarvuYdin/alusta/kaannos.h"

QString komennonKuvaus(const Näppäinohje& rivi)
{
    // first() must not be called on an empty list.
    if (rivi.komennot.isEmpty())
        return {};
    const Editorikomento& k = rivi.komennot.first();
    using L = Editorikomento::Laji;
    switch (k.laji) {
    case L::sävel: return ydinteksti("Kirjoita sävel");
    case L::kesto: return ydinteksti("Kesto: koko, puoli, neljäsosa, kahdeksasosa");
    case L::oktaavi: return ydinteksti("Oktaavi ylös tai alas");
    case L::kohdistin: return ydinteksti("Siirrä kohdistinta");
    // The one kind whose label depends on the payload: anything but a flat reads as a sharp.
    case L::etumerkki:
        return k.arvona<Etumerkki>() == Etumerkki::alennus ? ydinteksti("Alennus") : ydinteksti("Ylennys");
    case L::raita: return ydinteksti("Vaihda raitaa");
    case L::vaihdaPiste: return ydinteksti("Pisteellinen kesto");
    case L::tauko: return ydinteksti("Tauko");
    case L::katkaiseTahti: return ydinteksti("Katkaise tahti");
    case L::rivinvaihto: return ydinteksti("Rivi päättyy tähän");
    case L::poistaEdellinen: return ydinteksti("Poista edellinen");
    case L::poistaKohdalta: return ydinteksti("Poista kohdalta");
    case L::vaihdaMoodi: return ydinteksti("Vaihda sointuihin");
    }
    return {};
}

QString näppäinmerkintä(const Näppäin& näppäin, bool ohjaus, bool optio)
{
    QString merkintä;
    // With both modifiers the order is fixed as "Meta+Alt+"; Option with the up key gives "Alt+↑".
    if (ohjaus)
        merkintä += QStringLiteral("Meta+");
    if (optio)
        merkintä += QStringLiteral("Alt+");
    using L = Näppäin::Laji;
    switch (näppäin.laji) {
    case L::vasen: return merkintä + u'←';
    case L::oikea: return merkintä + u'→';
    case L::ylös: return merkintä + u'↑';
    case L::alas: return merkintä + u'↓';
    case L::enter: return merkintä + u'⏎';
    case L::välilyönti: return merkintä + ydinteksti("Välilyönti");
    case L::poisto: return merkintä + u'⌫';
    case L::eteenpäinPoisto: return merkintä + u'⌦';
    case L::merkki: break;
    }
    return merkintä + (näppäin.teksti == u"-" ? QStringLiteral("−") : näppäin.teksti.toUpper());
}
