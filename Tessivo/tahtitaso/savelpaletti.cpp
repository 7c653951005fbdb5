// The note palette's edits and its octave label.
#include "Tessivo/tahtitaso/savelpaletti.h"

#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/askelsyotto.h"
#include "SarvuYdin/muokkaus/nuottisyotto.h"
#include "SarvuYdin/muokkaus/tahdit.h"

#include <algorithm>

namespace {

// The bar palette input needs: an empty song gets one.
void varmistaTahti(Kappale& kappale)
{
    if (kappale.tahdit.isEmpty())
        lisääTahti(kappale);
}

// The selected event on the edited track's view, when it still exists.
const Tapahtuma* valittuTapahtuma(const Kappale& näkymä, const Sävelvalinta& valittu)
{
    // A selection is only a pair of indices, so it can outlast the event it named; both indices
    // are checked here before either list is read.
    if (valittu.tahti < 0 || valittu.tahti >= näkymä.tahdit.size())
        return nullptr;
    const QList<Tapahtuma>& tapahtumat = näkymä.tahdit.at(valittu.tahti).tapahtumat;
    if (valittu.indeksi < 0 || valittu.indeksi >= tapahtumat.size())
        return nullptr;
    return &tapahtumat.at(valittu.indeksi);
}

} // namespace

int oktaavejaNäkyvissä(bool tiivis)
{
    return tiivis ? 1 : 2;
}

QList<Oktaavi> näkyvätOktaavit(Oktaavi syöttöoktaavi, bool tiivis)
{
    const int n = oktaavejaNäkyvissä(tiivis);
    const int ylin = int(Oktaavi::kolmiviivainen);
    // The start is pulled down so that all n octaves fit below the top one. With two octaves shown
    // and `kolmiviivainen` as the entry octave, alku is ylin - 1 and the keyboard shows
    // `kaksiviivainen` and `kolmiviivainen`; with one octave it is ylin itself.
    const int alku = std::min(ylin + 1 - n, int(syöttöoktaavi));
    QList<Oktaavi> oktaavit;
    for (int o = alku; o < alku + n && o <= ylin; ++o)
        oktaavit.append(Oktaavi(o));
    return oktaavit;
}

QString oktaavinNimi(Oktaavi oktaavi, Sävelkirjaimet kirjaimet)
{
    // Only the upper end of the range depends on the naming: `iso` gives "C–H", or "C–B" in
    // English naming.
    const QChar pieni = kirjain(kirjaimet, Sävelnimi::h);
    const QString viiva = QStringLiteral("–");
    switch (oktaavi) {
    case Oktaavi::iso: return QStringLiteral("C") + viiva + pieni.toUpper();
    case Oktaavi::pieni: return QStringLiteral("c") + viiva + pieni;
    case Oktaavi::yksiviivainen: return QStringLiteral("c1") + viiva + pieni + u'1';
    case Oktaavi::kaksiviivainen: return QStringLiteral("c2") + viiva + pieni + u'2';
    case Oktaavi::kolmiviivainen: return QStringLiteral("c3") + viiva + pieni + u'3';
    }
    return {};
}

QString oktaavialueenNimi(const QList<Oktaavi>& oktaavit, Sävelkirjaimet kirjaimet)
{
    QStringList nimet;
    for (Oktaavi o : oktaavit)
        nimet.append(oktaavinNimi(o, kirjaimet));
    return nimet.join(u' ');
}

Kohdistin paletinKohdistin(const Kappale& kappale, const Muokkaustila& tila)
{
    if (tila.kohdistin)
        return *tila.kohdistin;
    if (kappale.laji == Kappalelaji::sointulehti)
        return Kohdistin{0, 0};
    return loppu(kappale.vaihdettu(tila.raita));
}

void taukoPainettu(Kappale& kappale, Muokkaustila& tila)
{
    if (tila.valittu) {
        const Sävelvalinta v = *tila.valittu;
        kappale.muokkaaRaitaa(tila.raita, [&](Kappale& k) { muutaTauoksi(k, v.tahti, v.indeksi); });
        return;
    }
    // The cursor is resolved from the song as it stands, before an empty song gets its bar. The
    // bar must then be there before `lisääTauko` runs, because a chord sheet's default cursor {0,
    // 0} already points into bar 0.
    const Kohdistin kohta = paletinKohdistin(kappale, tila);
    const Syöttöasetukset asetukset = tila.asetukset;
    varmistaTahti(kappale);
    tila.kohdistin =
        kappale.muokkaaRaitaa(tila.raita, [&](Kappale& k) { return lisääTauko(k, asetukset, kohta); });
}

std::optional<Korkeus> paletinKorkeus(const Kappale& kappale, int midi)
{
    // Only `Syötevirhe` is turned into "no pitch"; any other exception passes on to the caller.
    try {
        return Askelsyöttö::korkeus(midi, kappale.sävellaji);
    } catch (const Syötevirhe&) {
        return std::nullopt;
    }
}

void syötäSävel(Kappale& kappale, Muokkaustila& tila, const Korkeus& korkeus)
{
    if (tila.valittu) {
        const Sävelvalinta v = *tila.valittu;
        // The selected event gets `korkeus` as it is spelled. The entry accidental is not passed
        // here, so a chosen ♯ or ♭ affects new notes alone.
        kappale.muokkaaRaitaa(tila.raita, [&](Kappale& k) { vaihdaKorkeus(k, v.tahti, v.indeksi, korkeus); });
        return;
    }
    const Kohdistin kohta = paletinKohdistin(kappale, tila);
    const Syöttöasetukset asetukset = tila.asetukset;
    // A key that already has an accidental passes its own, so a sharp key pressed while ♭ is
    // chosen stays sharp. Only a key without one defers to the entry settings.
    const Syötettyetumerkki etumerkki =
        korkeus.etumerkki ? syötettyEtumerkki(korkeus.etumerkki) : Syötettyetumerkki::asetuksista;
    varmistaTahti(kappale);
    tila.kohdistin = kappale.muokkaaRaitaa(tila.raita, [&](Kappale& k) {
        return lisääSävel(k, korkeus.sävelnimi, korkeus.oktaavi, etumerkki, asetukset, kohta);
    });
}

void pituusMuuttui(Kappale& kappale, const Muokkaustila& tila, const Pituus& pituus)
{
    if (!tila.valittu)
        return;
    const Sävelvalinta v = *tila.valittu;
    const Tapahtuma* tapahtuma = valittuTapahtuma(kappale.vaihdettu(tila.raita), v);
    // Returning here keeps `muokkaaRaitaa` from running when the length would stay the same, and
    // keeps an index that names no event from reaching `vaihdaKesto`.
    if (!tapahtuma || (tapahtuma->kesto() == pituus.kesto && tapahtuma->pisteellinen() == pituus.pisteellinen))
        return;
    kappale.muokkaaRaitaa(tila.raita,
                          [&](Kappale& k) { vaihdaKesto(k, v.tahti, v.indeksi, pituus.kesto, pituus.pisteellinen); });
}

void kestoPainettu(Kappale& kappale, Muokkaustila& tila, Kesto kesto)
{
    // The entry duration is set even when nothing is selected. The dot comes from the entry
    // settings, not from the event: with an undotted entry, pressing the half note turns a
    // selected dotted quarter into a plain half.
    tila.asetukset.kesto = kesto;
    pituusMuuttui(kappale, tila, Pituus{kesto, tila.asetukset.pisteellinen});
}

void pistePainettu(Kappale& kappale, Muokkaustila& tila)
{
    const Tapahtuma* valittu = tila.valittu ? valittuTapahtuma(kappale.vaihdettu(tila.raita), *tila.valittu) : nullptr;
    // A selection that names no event counts as no selection, so the click still turns the entry's
    // dot over.
    if (!valittu) {
        tila.asetukset.pisteellinen = !tila.asetukset.pisteellinen;
        return;
    }
    // One click dots an undotted note and undots a dotted one, whatever dot
    // the palette showed for the next notes; the note keeps its own
    // duration, even when the entry duration was changed since it was
    // selected (a duration key changes only the next notes).
    const Pituus uusi{valittu->kesto(), !valittu->pisteellinen()};
    // Only the dot is copied to the entry settings, whose duration may go on differing from the
    // note's. With a plain quarter as the entry length and a dotted half selected, the note
    // becomes a plain half and the entry stays a plain quarter.
    tila.asetukset.pisteellinen = uusi.pisteellinen;
    pituusMuuttui(kappale, tila, uusi);
}
