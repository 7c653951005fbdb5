/*
 * Turns key tables into display text: each section function pairs labels with their caps, and
 * pikanäppäinosiot() puts the five sections in window order. Note entry and the selected note read
 * Näppäinkartta, chords and the presentation read their own tables, and the song section reads
 * Sovelluspikanäppäimet; a few rows, such as Escape, are written in by hand. The functions keep no
 * state, so a result reflects the letters and level passed to that call.
 */
#include "Tessivo/ohje/pikanappainrivit.h"

#include "SarvuYdin/muokkaus/nappainohjetaso.h"
#include "SarvuYdin/muokkaus/nappainmerkinnat.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/nappaimet/sointunappaimet.h"
#include "Tessivo/nappaimet/esitysnappaimet.h"
#include "Tessivo/ohje/nappainhatut.h"
#include "Tessivo/nappaimet/sovelluspikanappaimet.h"

// An empty sequence gives an empty string, so a command without a binding still gets its row, with
// a blank cap.
QString näppäinhattu(const QKeySequence& näppäimet)
{
    return näppäimet.toString(QKeySequence::NativeText);
}

Pikanäppäinosio sävelpikanäppäimet(Sävelkirjaimet kirjaimet, Ominaisuustaso taso)
{
    Pikanäppäinosio osio{tessivoteksti("Sävelten kirjoitus"), {},
                         tessivoteksti(
                             "Kesto, piste ja oktaavi pysyvät, kunnes muutat niitä; etumerkki koskee vain seuraavaa säveltä. Rivinvaihto samassa kohdassa uudelleen poistaa sen.")};
    for (const Näppäinohje& ohje : Näppäinkartta::ohje(kirjaimet, taso, nullptr)) {
        Pikanäppäinrivi rivi{komennonKuvaus(ohje), {}};
        // One key can give several caps, and append() joins them to the row, which stays one flat
        // list. The modifiers belong to the help row and are the same for all its keys.
        for (const Näppäin& näppäin : ohje.näppäimet)
            rivi.näppäimet.append(näppäinhatut(näppäin, ohje.ohjaus, ohje.optio));
        osio.rivit.append(rivi);
    }
    return osio;
}

Pikanäppäinosio valitunSävelenPikanäppäimet(Sävelkirjaimet kirjaimet)
{
    // The keys of the map that act on a selected note (EditoriOhjain::muokkaaValittuaSäveltä()).
    const QList<Näppäinohje> kartta = Näppäinkartta::ohje(kirjaimet);
    // Finds the first help row whose leading command is of this kind and which needs neither
    // modifier. The emptiness test must come before first(), which requires an element. Without a
    // match the result is an empty help row, which hatut() below turns into an empty list of caps.
    const auto rivi = [&kartta](Editorikomento::Laji laji) {
        for (const Näppäinohje& ohje : kartta)
            if (!ohje.komennot.isEmpty() && ohje.komennot.first().laji == laji && !ohje.ohjaus && !ohje.optio)
                return ohje;
        return Näppäinohje{};
    };
    const auto hatut = [](const Näppäinohje& ohje) {
        QStringList tulos;
        for (const Näppäin& näppäin : ohje.näppäimet)
            tulos.append(näppäinhatut(näppäin, ohje.ohjaus, ohje.optio));
        return tulos;
    };
    using L = Editorikomento::Laji;
    // Only the two ends of this list are shown, joined into one cap: C, D, E would become "C … E".
    // On an empty list value() gives empty strings for both 0 and -1, where first() and last()
    // would be invalid.
    const QStringList sävelet = hatut(rivi(L::sävel));
    const Näppäinohje oktaavi = rivi(L::oktaavi);
    return {tessivoteksti("Valittu sävel"),
            {
                {tessivoteksti("Vaihda korkeus"), {sävelet.value(0) + QStringLiteral(" … ") + sävelet.value(sävelet.size() - 1)}},
                {komennonKuvaus(oktaavi), hatut(oktaavi)},
                {tessivoteksti("Poista sävel"), hatut(rivi(L::poistaEdellinen))},
                {tessivoteksti("Poista valinta"), {näppäinhattu(QKeySequence(Qt::Key_Escape))}},
            },
            {}};
}

Pikanäppäinosio kappalepikanäppäimet(Ominaisuustaso taso)
{
    // Only the first binding of each command: the one the menu shows.
    const auto hattu = [](const QList<QKeySequence>& näppäimet) { return näppäinhattu(näppäimet.value(0)); };
    const auto näkyy = [taso](Lisäominaisuus ominaisuus) { return näkyvissä(ominaisuus, taso, nullptr); };
    // Transposing has a single sequence for each direction, so it skips hattu(), which picks the
    // first of a list.
    QList<Pikanäppäinrivi> rivit{
        {tessivoteksti("Soita tai pysäytä"), {hattu(Sovelluspikanäppäimet::soita())}},
        {tessivoteksti("Esitys"), {hattu(Sovelluspikanäppäimet::esitys())}},
        {tessivoteksti("Lisää tahti"), {hattu(Sovelluspikanäppäimet::lisääTahti())}},
        {tessivoteksti("Transponoi puoli sävelaskelta ylös tai alas"),
         {näppäinhattu(Sovelluspikanäppäimet::transponoi(1)), näppäinhattu(Sovelluspikanäppäimet::transponoi(-1))}},
    };
    // The optional rows keep their place between transposing and printing, so the list grows in
    // steps: 4 rows so far, up to 3 optional ones and 7 after them, which makes 11 to 14.
    if (näkyy(Lisäominaisuus::kertaukset))
        rivit.append({tessivoteksti("Kertaa rivi tai poista kertaus"), {hattu(Sovelluspikanäppäimet::kertaaRivi())}});
    if (näkyy(Lisäominaisuus::rivijako))
        rivit.append({tessivoteksti("Rivijako"), {hattu(Sovelluspikanäppäimet::rivijako())}});
    if (näkyy(Lisäominaisuus::tiedostotuonti))
        rivit.append({tessivoteksti("Tuo tiedosto"), {hattu(Sovelluspikanäppäimet::tuoTiedosto())}});
    rivit.append({
        {tessivoteksti("Tulosta"), {hattu(Sovelluspikanäppäimet::tulosta())}},
        {tessivoteksti("Kumoa tai tee uudelleen"),
         {hattu(Sovelluspikanäppäimet::kumoa()), hattu(Sovelluspikanäppäimet::teeUudelleen())}},
        {tessivoteksti("Suurenna, pienennä, sovita"),
         {hattu(Sovelluspikanäppäimet::suurenna()), hattu(Sovelluspikanäppäimet::pienennä()),
          hattu(Sovelluspikanäppäimet::sovitaLeveyteen())}},
        {tessivoteksti("Uusi kappale"), {hattu(Sovelluspikanäppäimet::uusiKappale())}},
        {tessivoteksti("Asetukset"), {hattu(Sovelluspikanäppäimet::asetukset())}},
        {tessivoteksti("Tessivon ohje"), {hattu(Sovelluspikanäppäimet::ohje())}},
        {tessivoteksti("Pikanäppäimet"), {hattu(Sovelluspikanäppäimet::pikanäppäimet())}},
    });
    return {tessivoteksti("Kappale"), rivit,
            tessivoteksti(
                "Jos pikanäppäin ei tee mitään, työpöytä on ehkä varannut sen: vapauta se työpöydän näppäimistöasetuksista. Jokainen komento löytyy myös valikoista.")};
}

Pikanäppäinosio sointupikanäppäimet()
{
    using T = Sointunäppäimet::Toiminto;
    // Gathers caps in the order of the actions given, then in table order, and drops repeats: if
    // the previous place has caps A and B and the next one B and C, the row shows A, B, C.
    const auto hatut = [](std::initializer_list<T> toiminnot) {
        QStringList tulos;
        for (const T t : toiminnot)
            for (const Sointunäppäimet::Sidos& s : Sointunäppäimet::taulukko())
                if (s.toiminto == t)
                    for (const QString& hattu : näppäinhatut(s.näppäin, s.ohjaus, false))
                        if (!tulos.contains(hattu))
                            tulos.append(hattu);
        return tulos;
    };
    return {tessivoteksti("Soinnut"),
            {
                {tessivoteksti("Valitse paikka"), hatut({T::edellinenPaikka, T::seuraavaPaikka})},
                // Examples of symbols, not keys: any chord symbol is typed as it is written.
                {tessivoteksti("Kirjoita sointu"),
                 {QStringLiteral("C"), QStringLiteral("Am"), QStringLiteral("G7"), QStringLiteral("F#m")}},
                {tessivoteksti("Vahvista sointu"), hatut({T::vahvista})},
                {tessivoteksti("Peru sointu"), {näppäinhattu(QKeySequence(Qt::Key_Escape))}},
                {tessivoteksti("Kirjoita sanat"), hatut({T::kirjoitaSanat})},
                {tessivoteksti("Rivi päättyy tähän"), hatut({T::rivinvaihto})},
                {tessivoteksti("Poista sointu"), hatut({T::poistaSointu})},
                {tessivoteksti("Vaihda sävelten kirjoitukseen"), hatut({T::vaihdaSäveliin})},
            },
            {}};
}

Pikanäppäinosio esityspikanäppäimet()
{
    using T = Esitysnäppäimet::Toiminto;
    // Unlike in the chord section, each binding becomes a single cap with its modifiers in it, and
    // repeats are kept. An action bound to two keys gives two caps.
    const auto hatut = [](std::initializer_list<T> toiminnot) {
        QStringList tulos;
        for (const T t : toiminnot)
            for (const Esitysnäppäimet::Näppäin& n : Esitysnäppäimet::taulukko)
                if (n.toiminto == t)
                    tulos.append(näppäinhattu(QKeySequence(n.muuntimet | n.näppäin)));
        return tulos;
    };
    // The last row leaves the presentation's table: closing and quitting are application
    // shortcuts, each shown by its first binding.
    return {tessivoteksti("Esitys"),
            {
                {tessivoteksti("Soita tai tauko"), hatut({T::soitaTaiTauko})},
                {tessivoteksti("Edellinen tai seuraava rivi"), hatut({T::edellinenRivi, T::seuraavaRivi})},
                {tessivoteksti("Alkuun"), hatut({T::alkuun})},
                {tessivoteksti("Tempo ylös tai alas"), hatut({T::tempoYlös, T::tempoAlas})},
                {tessivoteksti("Sulje esitys tai lopeta Tessivo"),
                 {näppäinhattu(Sovelluspikanäppäimet::sulje().value(0)), näppäinhattu(Sovelluspikanäppäimet::lopeta().value(0))}},
            },
            {}};
}

// The level is passed to the first and last sections, the letters to the first two.
QList<Pikanäppäinosio> pikanäppäinosiot(Sävelkirjaimet kirjaimet, Ominaisuustaso taso)
{
    return {sävelpikanäppäimet(kirjaimet, taso), valitunSävelenPikanäppäimet(kirjaimet), sointupikanäppäimet(),
            esityspikanäppäimet(), kappalepikanäppäimet(taso)};
}
