/*
 * Edits the bars of a song one event at a time, in place, and returns the next cursor where the
 * edit moves it. Both kinds of entry end in lisää(), which writes over rests, opens a bar or
 * inserts. kuluta() takes time from rests, for entry and lengthening alike, and yhdistäTavut()
 * keeps the syllables they carried. täyttötauot() fills time that becomes free. Lengths are
 * quarter notes held as doubles, so comparisons allow for kestoToleranssi.
 */
#include "SarvuYdin/muokkaus/nuottisyotto.h"

#include "SarvuYdin/asettelu/tavutus.h"
#include "SarvuYdin/muokkaus/kertaukset.h"
#include "SarvuYdin/muokkaus/sanat.h"
#include "SarvuYdin/muokkaus/tahdit.h"

#include <algorithm>
#include <cmath>

namespace {

bool onTapahtuma(const Kappale& kappale, int tahti, int indeksi)
{
    return kappale.onTahti(tahti) && indeksi >= 0
           && indeksi < kappale.tahdit.at(tahti).tapahtumat.size();
}

bool onTavu(const Tapahtuma& t)
{
    return t.tavu() && !t.tavu()->isEmpty();
}

// The bar position where event i starts.
double alkukohta(const Tahti& tahti, int indeksi)
{
    return tapahtumienKesto(tahti.tapahtumat.first(indeksi));
}

// Takes rests of bar t from index i on for `kesto` quarter notes, stopping at
// the first note or the bar's end; a rest longer than what is left is cut and
// its remainder filled with rests. Returns the syllables of the rests taken.
QList<Tavu> kuluta(Kappale& kappale, int tahti, int indeksi, double kesto)
{
    QList<Tavu> tavut;
    Tahti& t = kappale.tahdit[tahti];
    // The index stays put, because the next event slides into the place of the rest taken. A note
    // ends the loop early, so less than `kesto` may be taken and the bar then grows.
    while (kesto > kestoToleranssi) {
        if (indeksi >= t.tapahtumat.size() || t.tapahtumat.at(indeksi).onSävel())
            break;
        const Tapahtuma tauko = t.tapahtumat.takeAt(indeksi);
        if (onTavu(tauko))
            tavut.append(Tavu(*tauko.tavu(), tauko.tavuJatkuu()));
        const double pituus = tauko.leveys();
        // The rest is already out of the bar, so alkukohta() gives the end of the event before it,
        // where the remainder begins. A quarter note entered on a half rest at the bar's start
        // leaves 2 − 1 = 1 quarter to fill from position 1.
        if (pituus > kesto + kestoToleranssi) {
            const QList<Tapahtuma> täyttö = täyttötauot(alkukohta(t, indeksi), pituus - kesto);
            for (qsizetype n = 0; n < täyttö.size(); ++n)
                t.tapahtumat.insert(indeksi + n, täyttö.at(n));
        }
        // Below zero after a rest was cut, which ends the loop.
        kesto -= pituus;
    }
    return tavut;
}

// The syllables of the rests an event took join its own syllable.
void yhdistäTavut(Tapahtuma& tapahtuma, const QList<Tavu>& kerätyt)
{
    if (kerätyt.isEmpty())
        return;
    QList<Tavu> tavut;
    if (onTavu(tapahtuma))
        tavut.append(Tavu(*tapahtuma.tavu(), tapahtuma.tavuJatkuu()));
    tavut.append(kerätyt);
    // The event's own syllable stands first and the collected ones follow in bar order; the last
    // one decides whether the word continues.
    tapahtuma.asetaTavu(Tavutus::tekstiksi(tavut), kerätyt.last().jatkuu);
}

Kohdistin lisää(Kappale& kappale, const Tapahtuma& uusi, Kohdistin kohdistin)
{
    const Kohdistin p = syöttökohta(kappale, kohdistin);
    // This reference points into the song's bars and must not be used once they are written to.
    const Tahti& tahti = kappale.tahdit.at(p.tahti);
    const int määrä = int(tahti.tapahtumat.size());

    // The event goes in first and then takes its length from the rests behind it. A half note on a
    // quarter rest followed by a note finds only 1 of its 2 quarters, and the bar grows by the
    // other.
    if (p.kohta < määrä && tahti.tapahtumat.at(p.kohta).onTauko()) {
        kappale.tahdit[p.tahti].tapahtumat.insert(p.kohta, uusi);
        const QList<Tavu> tavut = kuluta(kappale, p.tahti, p.kohta + 1, uusi.leveys());
        yhdistäTavut(kappale.tahdit[p.tahti].tapahtumat[p.kohta], tavut);
        return {p.tahti, p.kohta + 1};
    }
    const bool viimeinen = p.tahti == kappale.tahdit.size() - 1;
    if (viimeinen && p.kohta == määrä && onTäysi(kappale, p.tahti)) {
        Tahti seuraava;
        seuraava.tapahtumat.append(uusi);
        kappale.tahdit.append(seuraava);
        return {p.tahti + 1, 1};
    }
    kappale.tahdit[p.tahti].tapahtumat.insert(p.kohta, uusi);
    return {p.tahti, p.kohta + 1};
}

// Backspace on an empty bar: its marks go to the neighbours and the cursor to
// the end of the bar before it.
Kohdistin poistaTyhjäTahti(Kappale& kappale, int tahti)
{
    // The only bar of a song is never removed.
    if (kappale.tahdit.size() < 2)
        return {};
    // Without this the bar that becomes the first would inherit the pick-up length.
    if (tahti == 0 && kappale.onKohotahti())
        kappale.kohotahti = 0;
    // The marks must move while the index still names the bar to be removed.
    siirräKertausmerkit(kappale, tahti);
    kappale.tahdit.removeAt(tahti);
    poistaViimeisenRivinvaihto(kappale);
    const int edellinen = std::max(tahti - 1, 0);
    return {edellinen, int(kappale.tahdit.at(edellinen).tapahtumat.size())};
}

bool onKertausmerkkejä(const Tahti& tahti)
{
    return tahti.kertausAlkaa.value_or(false) || tahti.kertausLoppuu || tahti.maali;
}

Kohdistin poistaTapahtuma(Kappale& kappale, int tahti, int indeksi, Kohdistin kohdistin)
{
    std::optional<QList<Tavu>> tavut;
    // The bar's syllables are read before the event goes, and only if it carries one. They are
    // then laid out again over the events left, or kept as the bar's text when no note remains.
    if (kappale.tahdit.at(tahti).tapahtumat.at(indeksi).tavu())
        tavut = Tavutus::jaa(sanat(kappale, tahti));
    kappale.tahdit[tahti].tapahtumat.removeAt(indeksi);

    if (tavut) {
        const QList<Tapahtuma>& jäljellä = kappale.tahdit.at(tahti).tapahtumat;
        if (std::any_of(jäljellä.cbegin(), jäljellä.cend(), [](const Tapahtuma& t) { return t.onSävel(); }))
            sijoitaTavut(kappale, tahti, *tavut);
        else
            asetaSanat(kappale, Tavutus::tekstiksi(*tavut), tahti, false);
    }

    // A bar left empty at the song's end goes, unless it still carries repeat marks.
    const int viimeinen = int(kappale.tahdit.size()) - 1;
    // The bar just edited stays even when it is last and now empty, so entry can go on in it.
    if (viimeinen >= 1 && tahti != viimeinen && kappale.tahdit.at(viimeinen).onTyhjä()
        && !onKertausmerkkejä(kappale.tahdit.at(viimeinen))) {
        kappale.tahdit.removeLast();
        poistaViimeisenRivinvaihto(kappale);
    }
    return rajattu(kappale, kohdistin);
}

} // namespace

QList<Tapahtuma> täyttötauot(double alku, double kesto)
{
    QList<Tapahtuma> tauot;
    const QList<Pituus>& pituudet = Pituus::kaikki();
    // An infinite duration would never shrink to the end of the loop.
    while (kesto > kestoToleranssi && std::isfinite(kesto) && std::isfinite(alku)) {
        // Distance to the next whole quarter: 0.5 from position 1.5. On a whole quarter it comes
        // out as about 0 and becomes 1; the tolerance keeps a position a hair above 1 from
        // counting as just short of 2.
        double väli = std::ceil(alku - kestoToleranssi) - alku;
        if (väli <= kestoToleranssi)
            väli = 1;
        const double enintään = std::min(kesto, väli) + kestoToleranssi;
        // Takes the first length that fits, searching from the end of the list, so the order of
        // Pituus::kaikki() decides among several.
        const auto pituus = std::find_if(pituudet.crbegin(), pituudet.crend(),
                                         [enintään](const Pituus& p) { return p.leveys() <= enintään; });
        if (pituus == pituudet.crend()) {
            // Less than an eighth to the next whole quarter: that sliver has no
            // rest, but the time after it still does.
            if (kesto <= väli + kestoToleranssi)
                break;
            // From 0.75 for 1.25 quarters the first 0.25 holds no rest; skipping it leaves 1
            // quarter to fill from position 1.
            alku += väli;
            kesto -= väli;
            continue;
        }
        tauot.append(Tauko{pituus->kesto, pituus->pisteellinen, std::nullopt, false});
        alku += pituus->leveys();
        kesto -= pituus->leveys();
    }
    return tauot;
}

Syötettyetumerkki syötettyEtumerkki(std::optional<Etumerkki> etumerkki)
{
    // No accidental is passed on as an explicit choice; `asetuksista` would let the entry settings
    // add one to a natural note.
    if (!etumerkki)
        return Syötettyetumerkki::eiEtumerkkiä;
    return *etumerkki == Etumerkki::ylennys ? Syötettyetumerkki::ylennys : Syötettyetumerkki::alennus;
}

Kohdistin lisääSävel(Kappale& kappale, Sävelnimi sävelnimi, std::optional<Oktaavi> oktaavi,
                     Syötettyetumerkki etumerkki, const Syöttöasetukset& asetukset, Kohdistin kohdistin)
{
    if (kappale.tahdit.isEmpty())
        return {};
    kappale.laji = Kappalelaji::sarvu;
    Sävel sävel;
    sävel.sävelnimi = sävelnimi;
    sävel.oktaavi = oktaavi.value_or(asetukset.oktaavi);
    switch (etumerkki) {
    case Syötettyetumerkki::asetuksista: sävel.etumerkki = asetukset.etumerkki; break;
    case Syötettyetumerkki::eiEtumerkkiä: sävel.etumerkki.reset(); break;
    case Syötettyetumerkki::ylennys: sävel.etumerkki = Etumerkki::ylennys; break;
    case Syötettyetumerkki::alennus: sävel.etumerkki = Etumerkki::alennus; break;
    }
    sävel.kesto = asetukset.kesto;
    sävel.pisteellinen = asetukset.pisteellinen;
    return lisää(kappale, sävel, kohdistin);
}

Kohdistin lisääTauko(Kappale& kappale, const Syöttöasetukset& asetukset, Kohdistin kohdistin)
{
    if (kappale.tahdit.isEmpty())
        return {};
    // Unlike a note, a rest leaves the kind of the song as it is.
    return lisää(kappale, Tauko{asetukset.kesto, asetukset.pisteellinen, std::nullopt, false}, kohdistin);
}

Kohdistin poistaEdellinen(Kappale& kappale, Kohdistin kohdistin)
{
    if (kappale.tahdit.isEmpty())
        return {};
    Kohdistin k = rajattu(kappale, kohdistin);
    // An empty bar goes as a whole, before any event is looked for.
    if (kappale.tahdit.size() >= 2 && kappale.tahdit.at(k.tahti).onTyhjä())
        return poistaTyhjäTahti(kappale, k.tahti);
    if (k.kohta == 0) {
        if (k.tahti == 0)
            return {};
        const Tahti& edellinen = kappale.tahdit.at(k.tahti - 1);
        // A bar can have no events and still not count as empty; it is kept and the cursor only
        // steps into it.
        if (edellinen.tapahtumat.isEmpty()) {
            if (edellinen.onTyhjä())
                return poistaTyhjäTahti(kappale, k.tahti - 1);
            return {k.tahti - 1, 0};
        }
        // From a bar's start the deletion continues at the end of the bar before: cursor (2, 0)
        // after a bar of 3 events becomes (1, 3), event 2 goes and (1, 2) is returned.
        k = {k.tahti - 1, int(edellinen.tapahtumat.size())};
    }
    return poistaTapahtuma(kappale, k.tahti, k.kohta - 1, {k.tahti, k.kohta - 1});
}

Kohdistin poistaKohdalta(Kappale& kappale, Kohdistin kohdistin)
{
    if (kappale.tahdit.isEmpty())
        return {};
    const Kohdistin k = rajattu(kappale, kohdistin);
    if (k.kohta < kappale.tahdit.at(k.tahti).tapahtumat.size())
        return poistaTapahtuma(kappale, k.tahti, k.kohta, k);
    return k;
}

void vaihdaKorkeus(Kappale& kappale, int tahti, int indeksi, const Korkeus& korkeus)
{
    if (!onTapahtuma(kappale, tahti, indeksi))
        return;
    kappale.laji = Kappalelaji::sarvu;
    Tapahtuma& t = kappale.tahdit[tahti].tapahtumat[indeksi];
    if (Sävel* sävel = t.sävel()) {
        asetaKorkeus(*sävel, korkeus);
        return;
    }
    // A rest is replaced by a new note, whose length and syllable must be read from `t` before it
    // is overwritten.
    Sävel sävel;
    asetaKorkeus(sävel, korkeus);
    sävel.kesto = t.kesto();
    sävel.pisteellinen = t.pisteellinen();
    sävel.tavu = t.tavu();
    sävel.tavuJatkuu = t.tavuJatkuu();
    t = sävel;
}

void vaihdaKesto(Kappale& kappale, int tahti, int indeksi, Kesto kesto, bool pisteellinen)
{
    if (!onTapahtuma(kappale, tahti, indeksi))
        return;
    Tahti& t = kappale.tahdit[tahti];
    const double ennen = t.tapahtumat.at(indeksi).leveys();
    t.tapahtumat[indeksi].asetaKesto(kesto, pisteellinen);
    const double jälkeen = t.tapahtumat.at(indeksi).leveys();
    // Measured after the change: above zero the bar overflows, below zero it falls short.
    const double ylitys = t.kesto() - kappale.odotettuKesto(tahti);

    if (jälkeen > ennen + kestoToleranssi) {
        // In a full bar of 4 quarters, a quarter made a half overflows by 1 and takes 1. In a bar
        // holding 3, it only fills the bar and takes nothing.
        const double otettava = std::min(ylitys, jälkeen - ennen);
        if (otettava > kestoToleranssi) {
            const QList<Tavu> tavut = kuluta(kappale, tahti, indeksi + 1, otettava);
            yhdistäTavut(kappale.tahdit[tahti].tapahtumat[indeksi], tavut);
        }
    } else if (jälkeen < ennen - kestoToleranssi) {
        // A half made a quarter in a full bar of 4 leaves 1 quarter to fill; in a bar that held 5
        // the shortfall is 0 and no rest is added.
        const double täytettävä = std::min(-ylitys, ennen - jälkeen);
        if (täytettävä > kestoToleranssi) {
            const QList<Tapahtuma> tauot = täyttötauot(alkukohta(t, indeksi + 1), täytettävä);
            for (qsizetype n = 0; n < tauot.size(); ++n)
                t.tapahtumat.insert(indeksi + 1 + n, tauot.at(n));
        }
    }
}

void muutaTauoksi(Kappale& kappale, int tahti, int indeksi)
{
    if (!onTapahtuma(kappale, tahti, indeksi) || !kappale.tahdit.at(tahti).tapahtumat.at(indeksi).onSävel())
        return;
    Tapahtuma& t = kappale.tahdit[tahti].tapahtumat[indeksi];
    t = Tauko{t.kesto(), t.pisteellinen(), t.tavu(), t.tavuJatkuu()};
}

Kohdistin siirräTapahtuma(Kappale& kappale, int tahdista, int indeksistä, Kohdistin kohdistin)
{
    if (!onTapahtuma(kappale, tahdista, indeksistä))
        return kohdistin;
    const Tapahtuma tapahtuma = kappale.tahdit[tahdista].tapahtumat.takeAt(indeksistä);
    const int tahti = std::clamp(kohdistin.tahti, 0, int(kappale.tahdit.size()) - 1);
    int kohta = kohdistin.kohta;
    // Taking the event out shifts later positions of its bar down by one: event 1 moved to
    // position 3 goes in at 2, and the cursor returned is again at 3.
    if (tahdista == kohdistin.tahti && indeksistä < kohdistin.kohta)
        --kohta;
    kohta = std::clamp(kohta, 0, int(kappale.tahdit.at(tahti).tapahtumat.size()));
    kappale.tahdit[tahti].tapahtumat.insert(kohta, tapahtuma);
    return {tahti, kohta + 1};
}
