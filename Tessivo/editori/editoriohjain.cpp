/*
 * Turns key presses into edits of the song and of the editor state, and places chords that come
 * from elsewhere the same way. A press goes first to the handler set ahead of it, then to the bar
 * range, an open text field and Escape, and after that to the notes or the chords, depending on
 * the palette. Note edits work on a copy in which the edited track stands as the melody, and the
 * result goes to the document in one write. The document's change signal then fits the state to
 * the new song, so a cursor returned by an edit is set after the write.
 */
#include "Tessivo/editori/editoriohjain.h"

#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/asettelu/sointusijoittelu.h"
#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/muokkaus/nappainkartta.h"
#include "SarvuYdin/muokkaus/nuottisyotto.h"
#include "SarvuYdin/muokkaus/rivinvaihdot.h"
#include "SarvuYdin/muokkaus/sijoituksenjatko.h"
#include "SarvuYdin/muokkaus/tahdinkatkaisu.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "Tessivo/nappaimet/sointunappaimet.h"
#include "Tessivo/editori/tahtivalinta.h"
#include "Tessivo/perusta/dokumentti.h"

#include <algorithm>

namespace {

// The beat grid of chord places, from the settings.
Iskuruudukko ruudukko()
{
    return Asetus::valinta(QStringLiteral("soinnut.ruudukko"), Iskuruudukko::neljäsosa, raakaArvosta<Iskuruudukko>);
}

// An empty chord sheet: no title, no syllable under any melody event, no chord.
bool onTyhjäSointulehti(const Kappale& kappale)
{
    if (kappale.laji != Kappalelaji::sointulehti || !kappale.nimi.isEmpty())
        return false;
    return std::none_of(kappale.tahdit.cbegin(), kappale.tahdit.cend(), [](const Tahti& t) {
        return !t.soinnut.isEmpty() || std::any_of(t.tapahtumat.cbegin(), t.tapahtumat.cend(),
                                                   [](const Tapahtuma& e) { return e.tavu().has_value(); });
    });
}

Paikkavalinta ensimmäinenPaikka()
{
    return Paikkavalinta{.tahti = 0, .sijoitus = {}};
}

// Where the editor stands in the song: what an undo step keeps from before
// and after its write.
struct Muokkauspaikka {
    int raita = 0;
    std::optional<Kohdistin> kohdistin;
    std::optional<Sävelvalinta> valittu;
    std::optional<Paikkavalinta> valinta;
    std::optional<Tahtialue> tahtialue;
};

} // namespace

// The two callbacks let the document keep an editing place as an opaque value, without knowing its
// type. Both capture this object, as does the slot on the song's change.
EditoriOhjain::EditoriOhjain(Dokumentti& dokumentti, QObject* vanhempi)
    : QObject(vanhempi), m_dokumentti(dokumentti)
{
    connect(&m_dokumentti, &Dokumentti::kappaleMuuttui, this, [this] {
        m_tila.sovitaKappaleeseen(kappale());
        Q_EMIT tilaMuuttui();
    });
    // Undo and redo put the cursor back where it stood before and after the edit.
    m_dokumentti.asetaMuokkauskohta({
        .ota = [this] {
            return std::any(Muokkauspaikka{.raita = m_tila.raita, .kohdistin = m_tila.kohdistin,
                                           .valittu = m_tila.valittu, .valinta = m_tila.valinta,
                                           .tahtialue = m_tila.tahtialue});
        },
        .palauta = [this](const std::any& kohta) {
            const auto* paikka = std::any_cast<Muokkauspaikka>(&kohta);
            // A value that holds some other type, or nothing, leaves the state as it is.
            if (!paikka)
                return;
            m_tila.raita = paikka->raita;
            m_tila.kohdistin = paikka->kohdistin;
            m_tila.valittu = paikka->valittu;
            m_tila.valinta = paikka->valinta;
            m_tila.tahtialue = paikka->tahtialue;
            // The kept indexes are fitted to the song as it stands now before anyone hears of the
            // change.
            m_tila.sovitaKappaleeseen(kappale());
            Q_EMIT tilaMuuttui();
        },
    });
}

EditoriOhjain::~EditoriOhjain()
{
    // The callbacks hold a pointer to this editor, so they are taken out before it goes. The
    // document must therefore still be alive here.
    m_dokumentti.asetaMuokkauskohta({});
}

const Kappale& EditoriOhjain::kappale() const
{
    return m_dokumentti.kappale();
}

void EditoriOhjain::asetaTila(const Muokkaustila& tila)
{
    // The old palette goes back into the new state before asetaPaneeli() is called, so that the
    // call starts from the palette that was really open. Copying the new state alone would put the
    // new palette in place without the rest of the change.
    const Paneeli ennen = m_tila.paneeli;
    const Paneeli uusi = tila.paneeli;
    m_tila = tila;
    // The palette change runs whoever changes the palette.
    m_tila.paneeli = ennen;
    m_tila.asetaPaneeli(uusi, kappale());
    muuttui();
}

void EditoriOhjain::näytetty()
{
    const Kappale& k = kappale();
    if (k.laji == Kappalelaji::sarvu) {
        m_tila.asetaPaneeli(Paneeli::sävelet, k);
        // The end is looked up in the song with the edited track swapped in as the melody, since
        // tracks can end at different places.
        m_tila.kohdistin = loppu(k.vaihdettu(m_tila.raita));
    } else if (onTyhjäSointulehti(k)) {
        m_tila.asetaPaneeli(Paneeli::soinnut, k);
        m_tila.valinta = ensimmäinenPaikka();
    }
    muuttui();
}

void EditoriOhjain::asetaÄänet(Sävelääni sävel, Sointuääni sointu)
{
    m_sävelääni = std::move(sävel);
    m_sointuääni = std::move(sointu);
}

void EditoriOhjain::muuttui()
{
    Q_EMIT tilaMuuttui();
}

void EditoriOhjain::kirjoita(const Kappale& uusi)
{
    // The document clamps the state through kappaleMuuttui; an equal song is no write.
    m_dokumentti.asetaKappale(uusi);
}

// A single write for the whole edit. The result is taken before the write and handed back after
// it; an edit without a result needs its own branch, as void cannot be stored. The return type is
// deduced from the body, so this definition has to stand above its callers.
template <class Muokkaus>
auto EditoriOhjain::muokkaaRaitaa(Muokkaus&& muokkaus)
{
    Kappale k = kappale();
    if constexpr (std::is_void_v<std::invoke_result_t<Muokkaus, Kappale&>>) {
        k.muokkaaRaitaa(m_tila.raita, std::forward<Muokkaus>(muokkaus));
        kirjoita(k);
    } else {
        auto tulos = k.muokkaaRaitaa(m_tila.raita, std::forward<Muokkaus>(muokkaus));
        kirjoita(k);
        return tulos;
    }
}

// The pitch is heard with the sound of the track being edited; without a connected sound this does
// nothing.
void EditoriOhjain::soita(const Korkeus& korkeus) const
{
    if (m_sävelääni)
        m_sävelääni(korkeus, kappale().raitatieto(m_tila.raita));
}

bool EditoriOhjain::ohjaaNäppäin(const std::optional<Näppäin>& näppäin, const Näppäinliput& liput)
{
    // While a handler is set its answer is final: even a false goes back to the caller without the
    // editor trying the key.
    if (m_etukäsittelijä)
        return m_etukäsittelijä(näppäin, liput);
    // An open text field or the line-break editor takes every key.
    const bool kenttäAuki = m_tila.sanatMuokattavana || m_tila.otsikkoMuokattavana || m_tila.rivijakotila;
    // Shift with ← or → grows or shrinks the bar range; other shifted keys are ordinary keys.
    if (liput.vaihto && !liput.muokkain && !kenttäAuki && !liput.escape && näppäin
        && (näppäin->laji == Näppäin::Laji::vasen || näppäin->laji == Näppäin::Laji::oikea)) {
        laajennaTahtivalintaa(m_tila, näppäin->laji == Näppäin::Laji::vasen ? -1 : 1,
                              int(kappale().tahdit.size()));
        muuttui();
        return true;
    }
    // The field gets the key because the answer is false. This covers Escape too, so the test has
    // to come before the Escape branch.
    if (kenttäAuki)
        return false;
    // Escape works in two layers. With a half-typed chord symbol it clears the text and keeps the
    // chord place; otherwise it drops the bar range, the selected note and the chord place.
    if (liput.escape) {
        if (m_tila.paneeli == Paneeli::soinnut && !m_tila.sointukirjoitus.onTyhjä()) {
            m_tila.sointukirjoitus.tyhjennä();
        } else {
            m_tila.tahtialue.reset();
            if (m_tila.valittu) {
                // The cursor lands right after the note that was selected: bar 2, event 3 gives
                // the cursor place 4 in bar 2, so typing goes on behind it.
                m_tila.kohdistin = Kohdistin{m_tila.valittu->tahti, m_tila.valittu->indeksi + 1};
                m_tila.valittu.reset();
            }
            m_tila.valinta.reset();
        }
        muuttui();
        return true;
    }
    if (!näppäin)
        return false;
    if (m_tila.paneeli == Paneeli::soinnut)
        return käsitteleSointunäppäin(*näppäin, liput.muokkain, liput.ohjaus);
    return käsitteleNäppäin(*näppäin, liput.muokkain, liput.ohjaus, liput.optio);
}

// With fewer than two tracks the key is not handled. At the first or last track it is taken
// without effect: of three tracks, index 2 with a step of +1 is clamped back to 2.
bool EditoriOhjain::vaihdaRaitaa(int suunta)
{
    const Kappale& k = kappale();
    if (k.raitoja() < 2)
        return false;
    const int uusi = std::clamp(m_tila.raita + suunta, 0, k.raitoja() - 1);
    if (uusi == m_tila.raita)
        return true;
    m_tila.raita = uusi;
    m_tila.valittu.reset();
    // The new track can have fewer events in the cursor's bar, so the old cursor is limited to
    // what this track has. Without a cursor it starts at the track's end.
    const Kappale näkymä = k.vaihdettu(uusi);
    m_tila.kohdistin = rajattu(näkymä, m_tila.kohdistin.value_or(loppu(näkymä)));
    muuttui();
    return true;
}

// Runs one command of the note palette. Returning false before the switch leaves the key to the
// caller with nothing changed; from there on the key counts as handled.
bool EditoriOhjain::käsitteleNäppäin(const Näppäin& näppäin, bool muokkain, bool ohjaus, bool optio)
{
    const std::optional<Editorikomento> komento =
        Näppäinkartta::komento(näppäin, muokkain, ohjaus, optio, sovelluksenSävelkirjaimet());
    if (!komento)
        return false;
    using L = Editorikomento::Laji;
    // Splitting a bar is refused as long as the stored feature level and this song keep the
    // feature hidden.
    if (komento->laji == L::katkaiseTahti
        && !näkyvissä(Lisäominaisuus::tahdinKatkaisu, tallennettuOminaisuustaso(), &kappale()))
        return false;
    if (komento->laji == L::raita)
        return vaihdaRaitaa(komento->määrä());
    // With a note selected the same commands change that note instead of adding at the cursor. The
    // track change is taken before this, so it works with and without a selection.
    if (m_tila.valittu) {
        muokkaaValittuaSäveltä(*komento);
        muuttui();
        return true;
    }

    // The result starts as the input place, so commands that touch just the settings leave the
    // cursor there. Edits and cursor steps replace it.
    const Kohdistin c = m_tila.syöttöpaikka(kappale());
    Kohdistin tulos = c;
    Syöttöasetukset& asetukset = m_tila.asetukset;
    switch (komento->laji) {
    case L::sävel: {
        const Sävelnimi nimi = *komento->arvona<Sävelnimi>();
        soita(Korkeus{nimi, asetukset.oktaavi, asetukset.etumerkki});
        const Syöttöasetukset a = asetukset;
        tulos = muokkaaRaitaa(
            [&](Kappale& k) { return lisääSävel(k, nimi, std::nullopt, Syötettyetumerkki::asetuksista, a, c); });
        // A chosen accidental holds for one note. It is cleared after the note has been sounded
        // and added with it; a rest leaves it waiting.
        asetukset.etumerkki.reset();
        break;
    }
    case L::kesto: asetukset.kesto = *komento->arvona<Kesto>(); break;
    case L::oktaavi: asetukset.siirräOktaavia(komento->määrä()); break;
    case L::kohdistin: {
        // Steps are counted in the edited track's own events, and the cursor is brought into range
        // before it moves.
        const Kappale näkymä = kappale().vaihdettu(m_tila.raita);
        tulos = siirretty(näkymä, rajattu(näkymä, c), komento->määrä());
        break;
    }
    case L::etumerkki: {
        const Etumerkki e = *komento->arvona<Etumerkki>();
        // The accidental that is already chosen is switched off, a different one takes its place.
        asetukset.etumerkki = asetukset.etumerkki == e ? std::nullopt : std::optional(e);
        break;
    }
    case L::vaihdaPiste: asetukset.pisteellinen = !asetukset.pisteellinen; break;
    case L::tauko: {
        const Syöttöasetukset a = asetukset;
        tulos = muokkaaRaitaa([&](Kappale& k) { return lisääTauko(k, a, c); });
        break;
    }
    case L::katkaiseTahti: tulos = muokkaaRaitaa([&](Kappale& k) { return katkaiseTahti(k, c); }); break;
    case L::rivinvaihto: tulos = muokkaaRaitaa([&](Kappale& k) { return vaihdaRivinvaihto(k, c); }); break;
    case L::poistaEdellinen: tulos = muokkaaRaitaa([&](Kappale& k) { return poistaEdellinen(k, c); }); break;
    case L::poistaKohdalta: tulos = muokkaaRaitaa([&](Kappale& k) { return poistaKohdalta(k, c); }); break;
    case L::vaihdaMoodi: m_tila.asetaPaneeli(Paneeli::soinnut, kappale()); break;
    case L::raita: break; // handled above
    }
    // The write has already fitted the old state to the new song. The cursor returned by the edit
    // is newer than that, so the state is fitted once more.
    m_tila.kohdistin = tulos;
    m_tila.sovitaKappaleeseen(kappale());
    muuttui();
    return true;
}

// Applies a command to the selected event. The caller announces the change, so the early returns
// need no signal of their own.
void EditoriOhjain::muokkaaValittuaSäveltä(const Editorikomento& komento)
{
    using L = Editorikomento::Laji;
    const int b = m_tila.valittu->tahti;
    const int i = m_tila.valittu->indeksi;
    // A copy that lives until the end of the method: the event pointers below point into it and
    // stay valid when the document's song is replaced.
    const Kappale näkymä = kappale().vaihdettu(m_tila.raita);
    const Tapahtuma* tapahtuma = nullptr;
    // The selection is checked against the song before it is used. Outside it both pointers stay
    // null, and the octave and accidental commands then do nothing.
    if (b >= 0 && b < näkymä.tahdit.size() && i >= 0 && i < näkymä.tahdit.at(b).tapahtumat.size())
        tapahtuma = &näkymä.tahdit.at(b).tapahtumat.at(i);
    const Sävel* sävel = tapahtuma ? tapahtuma->sävel() : nullptr;
    const auto vaihdaKorkeudeksi = [&](const Korkeus& korkeus) {
        muokkaaRaitaa([&](Kappale& k) { vaihdaKorkeus(k, b, i, korkeus); });
    };

    switch (komento.laji) {
    case L::sävel: {
        const Sävelnimi nimi = *komento.arvona<Sävelnimi>();
        // A selected note keeps its octave, loses its accidental and is heard. Where no note is
        // selected, as on a rest, the octave comes from the input settings.
        if (sävel) {
            const Korkeus korkeus{nimi, sävel->oktaavi, std::nullopt};
            vaihdaKorkeudeksi(korkeus);
            soita(korkeus);
        } else {
            vaihdaKorkeudeksi(Korkeus{nimi, m_tila.asetukset.oktaavi, std::nullopt});
        }
        return;
    }
    case L::oktaavi: {
        if (!sävel)
            return;
        const int uusi = int(sävel->oktaavi) + komento.määrä();
        // A step beyond the lowest or highest octave is ignored. The test runs on plain integers,
        // before the value is turned back into an octave.
        if (uusi < int(Oktaavi::iso) || uusi > int(Oktaavi::kolmiviivainen))
            return;
        vaihdaKorkeudeksi(Korkeus{sävel->sävelnimi, Oktaavi(uusi), sävel->etumerkki});
        // Notes typed later go on in the octave the selected note was moved to.
        m_tila.asetukset.oktaavi = Oktaavi(uusi);
        return;
    }
    case L::etumerkki: {
        if (!sävel)
            return;
        const Etumerkki e = *komento.arvona<Etumerkki>();
        vaihdaKorkeudeksi(
            Korkeus{sävel->sävelnimi, sävel->oktaavi, sävel->etumerkki == e ? std::nullopt : std::optional(e)});
        return;
    }
    case L::kesto: m_tila.asetukset.kesto = *komento.arvona<Kesto>(); return;
    case L::vaihdaPiste: m_tila.asetukset.pisteellinen = !m_tila.asetukset.pisteellinen; return;
    case L::kohdistin: {
        Kohdistin k = siirretty(näkymä, rajattu(näkymä, Kohdistin{b, i}), komento.määrä());
        // The end of a bar is a cursor place but no event: a forward step
        // goes on to the next bar's first event, or the selection would
        // stay on the bar's last event for ever.
        if (komento.määrä() > 0 && k.tahti < näkymä.tahdit.size()
            && k.kohta >= näkymä.tahdit.at(k.tahti).tapahtumat.size())
            k = siirretty(näkymä, k, 1);
        // The step left the song: there is no event to select, so the selection ends.
        if (k.tahti < 0 || k.tahti >= näkymä.tahdit.size()) {
            m_tila.valittu.reset();
            return;
        }
        const int tapahtumia = int(näkymä.tahdit.at(k.tahti).tapahtumat.size());
        // A step back can land on the end of the previous bar, which is no event. With three
        // events there, place 3 becomes min(3, 2) = 2, the bar's last event.
        const int indeksi = std::min(k.kohta, std::max(tapahtumia - 1, 0));
        if (indeksi < tapahtumia)
            m_tila.valittu = Sävelvalinta{k.tahti, indeksi};
        return;
    }
    case L::tauko: muokkaaRaitaa([&](Kappale& k) { muutaTauoksi(k, b, i); }); return;
    case L::katkaiseTahti: {
        // The selection goes after the write, so that undo brings it back.
        const Kohdistin tulos = muokkaaRaitaa([&](Kappale& k) { return katkaiseTahti(k, Kohdistin{b, i + 1}); });
        m_tila.valittu.reset();
        m_tila.kohdistin = tulos;
        return;
    }
    case L::rivinvaihto: {
        // The line break belongs to the bar and not to a track, so the song is edited without
        // swapping the track in.
        Kappale k = kappale();
        vaihdaRivinvaihto(k, b);
        kirjoita(k);
        return;
    }
    case L::poistaEdellinen:
    case L::poistaKohdalta: {
        // Both delete keys remove the selected event itself: the cursor is placed before it and
        // the event there is deleted. The cursor then takes over from the selection.
        const Kohdistin tulos = muokkaaRaitaa([&](Kappale& k) { return poistaKohdalta(k, Kohdistin{b, i}); });
        m_tila.valittu.reset();
        m_tila.kohdistin = tulos;
        return;
    }
    case L::vaihdaMoodi:
        m_tila.valittu.reset();
        m_tila.asetaPaneeli(Paneeli::soinnut, kappale());
        return;
    case L::raita: return; // handled before the selection
    }
}

// Tries a key in a fixed order: the line break, then text for the chord symbol, then the other
// commands. Some keys mean different things while a symbol is being typed, so the lookup is told
// whether there is text.
bool EditoriOhjain::käsitteleSointunäppäin(const Näppäin& näppäin, bool muokkain, bool ohjaus)
{
    using N = Näppäin::Laji;
    using T = Sointunäppäimet::Toiminto;
    const int tahteja = int(kappale().tahdit.size());
    // The chord place can be missing or outside the song; the line break and the deletion need a
    // bar that exists.
    const bool paikkaKappaleessa = m_tila.valinta && m_tila.valinta->tahti >= 0 && m_tila.valinta->tahti < tahteja;
    Sointukirjoitus& kirjoitus = m_tila.sointukirjoitus;
    if (Sointunäppäimet::toiminto(näppäin, ohjaus, !kirjoitus.onTyhjä()) == T::rivinvaihto) {
        if (!paikkaKappaleessa)
            return false;
        Kappale k = kappale();
        vaihdaRivinvaihto(k, m_tila.valinta->tahti);
        kirjoita(k);
        muuttui();
        return true;
    }
    // A character the symbol does not accept falls through to the commands below, and so does one
    // pressed with the modifier.
    if (näppäin.laji == N::merkki && !muokkain && kirjoitus.lisää(näppäin.teksti)) {
        muuttui();
        return true;
    }

    const auto siirräPaikkaa = [&](int suunta) {
        // Without a place the first press in either direction picks the song's first beat; later
        // ones move along the beat grid.
        if (!m_tila.valinta) {
            m_tila.valinta = ensimmäinenPaikka();
        } else {
            m_tila.valinta = m_tila.valinta->siirretty(suunta, kappale(), ruudukko());
        }
        muuttui();
        return true;
    };
    const auto poistaPaikalta = [&] {
        if (!paikkaKappaleessa)
            return false;
        const Paikkavalinta p = *m_tila.valinta;
        // Without a chord on this very beat nothing is written and the key counts as not handled.
        if (!sointu(kappale(), p.tahti, p.sijoitus.isku))
            return false;
        Kappale k = kappale();
        poistaSointu(k, p.tahti, p.sijoitus.isku);
        kirjoita(k);
        muuttui();
        return true;
    };

    const bool kirjoitetaan = !kirjoitus.onTyhjä();
    const std::optional<T> t = Sointunäppäimet::toiminto(näppäin, ohjaus, kirjoitetaan);
    if (!t)
        // While a symbol is typed it takes every other key but ↑ and ↓,
        // which scroll the page.
        return kirjoitetaan && näppäin.laji != N::ylös && näppäin.laji != N::alas;
    switch (*t) {
    case T::edellinenPaikka: return siirräPaikkaa(-1);
    case T::seuraavaPaikka: return siirräPaikkaa(1);
    case T::vahvista: {
        // Text that gives no chord places nothing, but the key is still taken.
        const std::optional<Sointu> s = kirjoitus.vahvista();
        if (s)
            sijoitaKirjoitettuSointu(*s);
        muuttui();
        return true;
    }
    case T::poistaMerkki: kirjoitus.poista(); muuttui(); return true;
    case T::poistaSointu: {
        const bool poistettu = poistaPaikalta();
        // While a symbol is typed the key is kept from the platform even if there was no chord to
        // remove.
        return kirjoitetaan || poistettu;
    }
    case T::kirjoitaSanat:
        if (!m_tila.valinta)
            return false;
        // From here on the open lyrics field gets the keys, because ohjaaNäppäin() returns false
        // while this is set.
        m_tila.sanatMuokattavana = m_tila.valinta->tahti;
        muuttui();
        return true;
    case T::vaihdaSäveliin:
        if (muokkain)
            return false;
        m_tila.asetaPaneeli(Paneeli::sävelet, kappale());
        muuttui();
        return true;
    case T::rivinvaihto: return false; // taken above
    }
    return false;
}

// The sound comes first and does not depend on a place being found for the chord.
void EditoriOhjain::sijoitaKirjoitettuSointu(const Sointu& s)
{
    if (m_sointuääni)
        m_sointuääni(s);
    sijoitaSointuPaikalle(s);
}

void EditoriOhjain::sijoitaSointuPaikalle(const Sointu& s)
{
    // The stored way of placing counts when the feature is visible for this song; otherwise chords
    // go on the beat.
    const Sijoittelutapa tapa =
        näkyvissä(Lisäominaisuus::sointujenSijoittelu, tallennettuOminaisuustaso(), &kappale())
            ? Asetus::valinta(QStringLiteral("soinnut.sijoittelu"), Sijoittelutapa::iskulle, raakaArvosta<Sijoittelutapa>)
            : Sijoittelutapa::iskulle;
    // The chord and the move of the place are one write: one undo step.
    Kappale k = kappale();
    Paikkavalinta paikka;
    if (m_tila.valinta) {
        paikka = *m_tila.valinta;
    } else if (const std::optional<Sijoituspaikka> jälkeen =
                   paikkaViimeisenSoinnunJälkeen(k, tapa, ruudukko(), m_tila.tahtiasettelut, leveysFontilla())) {
        // With no place chosen the chord follows the song's last chord.
        paikka = Paikkavalinta{jälkeen->tahti, jälkeen->sijoitus};
    } else {
        return;
    }
    // A place outside the song ends here, before anything is written.
    if (paikka.tahti < 0 || paikka.tahti >= k.tahdit.size())
        return;
    sijoitaSointu(k, s, paikka.tahti, paikka.sijoitus);
    // The next place is worked out from the copy that already holds the new chord.
    const std::optional<Sijoituspaikka> seuraava =
        jatkaSijoitusta(k, paikka.tahti, paikka.sijoitus, tapa, ruudukko(), tahdinAsettelu(paikka.tahti, m_tila.tahtiasettelut),
                        tahdinAsettelu(paikka.tahti + 1, m_tila.tahtiasettelut), leveysFontilla());
    kirjoita(k);
    // Set after the write, which fits the state to the new song. When no place follows, the choice
    // is cleared, and a further chord looks for its place after the song's last one.
    m_tila.valinta = seuraava ? std::optional(Paikkavalinta{seuraava->tahti, seuraava->sijoitus}) : std::nullopt;
}
