#include "Tessivo/editori/editorimidi.h"

#include "SarvuSoitin/soitin/aanipalaute.h"
#include "SarvuSoitin/soitin/midikosketin.h"
#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "SarvuYdin/muokkaus/askelsyotto.h"
#include "SarvuYdin/muokkaus/nuottisyotto.h"
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/midi/midivalikko.h"
#include "Tessivo/perusta/dokumentti.h"

#include <QPointer>
#include <algorithm>

namespace {

// The editor receiving the keyboard's messages now: the window shown last.
QPointer<EditoriMidi>& vastaanottava()
{
    static QPointer<EditoriMidi> editori;
    return editori;
}

} // namespace

EditoriMidi::EditoriMidi(Dokumentti& dokumentti, EditoriOhjain& ohjain, QObject* vanhempi)
    : QObject(vanhempi), m_dokumentti(dokumentti), m_ohjain(ohjain)
{
    connect(&Asetusvarasto::nykyinen(), &Asetusvarasto::muuttui, this, &EditoriMidi::seuraaAsetusta);
}

EditoriMidi::~EditoriMidi()
{
    // A closed window leaves the keyboard with no receiver rather than a dead one.
    if (m_kosketin && vastaanottava() == this)
        m_kosketin->vastaanottaja = {};
}

void EditoriMidi::vastaanota(Midikosketin& kosketin)
{
    Muokkaustila t = m_ohjain.tila();
    t.midisyöte.tila = Midivalikko::tallennettuTila();
    t.midisyöte.jakopiste = Midivalikko::tallennettuJakopiste();
    m_ohjain.asetaTila(t);
    kosketin.käynnistä();
    m_kosketin = &kosketin;
    vastaanottava() = this;
    kosketin.vastaanottaja = [editori = QPointer<EditoriMidi>(this)](const MidiViesti& viesti) {
        if (editori)
            editori->käsitteleMidi(viesti);
    };
}

void EditoriMidi::seuraaAsetusta(const QString& avain)
{
    Muokkaustila t = m_ohjain.tila();
    if (avain == Midivalikko::tilaAvain) {
        // Another mode forgets the keys held and collected.
        t.midisyöte.tila = Midivalikko::tallennettuTila();
        t.midisyöte.nollaa();
    } else if (avain == Midivalikko::jakopisteAvain) {
        t.midisyöte.jakopiste = Midivalikko::tallennettuJakopiste();
    } else {
        return;
    }
    if (!(t.midisyöte == m_ohjain.tila().midisyöte))
        m_ohjain.asetaTila(t);
}

Kohdistin EditoriMidi::syöttökohtaNyt() const
{
    const Muokkaustila& tila = m_ohjain.tila();
    const Kappale näkymä = m_dokumentti.kappale().vaihdettu(tila.raita);
    return syöttökohta(näkymä, tila.syöttöpaikka(m_dokumentti.kappale()));
}

void EditoriMidi::käsitteleMidi(const MidiViesti& viesti)
{
    if (viesti.suunta == MidiViesti::Suunta::ylös && m_äänet.päästä)
        m_äänet.päästä(viesti.sävel);
    Muokkaustila t = m_ohjain.tila();
    if (t.sanatMuokattavana)
        return;
    const bool keräsiJo = t.midisyöte.sointuKesken();
    const std::optional<Midisyöte::Tulos> tulos = t.midisyöte.käsittele(viesti);
    m_ohjain.asetaTila(t);
    if (!keräsiJo && m_ohjain.tila().midisyöte.sointuKesken()) {
        // The first key of a chord: the chord goes where the melody entry
        // stands now, a full last bar giving the start of a new bar.
        const Kappale näkymä = m_dokumentti.kappale().vaihdettu(t.raita);
        Kohdistin p = syöttökohtaNyt();
        const int tahteja = int(näkymä.tahdit.size());
        if (tahteja > 0 && p.tahti == tahteja - 1 && p.kohta == näkymä.tahdit.at(p.tahti).tapahtumat.size()
            && onTäysi(näkymä, p.tahti))
            p = Kohdistin{tahteja, 0};
        m_soinnunPaikka = p;
    }
    if (!tulos)
        return;
    if (const Sointu* sointu = std::get_if<Sointu>(&*tulos))
        syötäSointu(*sointu);
    else
        syötäSävel(std::get<int>(*tulos));
}

void EditoriMidi::syötäSointu(const Sointu& sointu)
{
    if (m_äänet.soitaSointu)
        m_äänet.soitaSointu(sointu);
    const Muokkaustila& tila = m_ohjain.tila();
    if (tila.midisyöte.tila != Midisyöttötila::jaettu) {
        m_ohjain.sijoitaSointuPaikalle(sointu);
        Muokkaustila t = m_ohjain.tila();
        t.paneeli = Paneeli::soinnut;
        m_ohjain.asetaTila(t);
        return;
    }
    const Kohdistin paikka = m_soinnunPaikka ? *m_soinnunPaikka : syöttökohtaNyt();
    m_soinnunPaikka.reset();
    Kappale k = m_dokumentti.kappale();
    asetaSointuSyöttökohtaan(k, sointu, tila.raita, paikka);
    m_dokumentti.asetaKappale(k);
}

void EditoriMidi::syötäSävel(int midi)
{
    Korkeus korkeus;
    try {
        korkeus = Askelsyöttö::korkeus(midi, m_dokumentti.kappale().sävellaji);
    } catch (const Syötevirhe&) {
        return; // outside the notes the notation writes: nothing sounds, nothing is said
    }
    const Muokkaustila& tila = m_ohjain.tila();
    if (m_äänet.soita)
        m_äänet.soita(midi, m_dokumentti.kappale().raitatieto(tila.raita));
    if (const std::optional<Sävelvalinta> valittu = tila.valittu) {
        Kappale k = m_dokumentti.kappale();
        k.muokkaaRaitaa(tila.raita, [&](Kappale& v) { vaihdaKorkeus(v, valittu->tahti, valittu->indeksi, korkeus); });
        m_dokumentti.asetaKappale(k);
        return;
    }
    Muokkaustila t = tila;
    t.asetaPaneeli(Paneeli::sävelet, m_dokumentti.kappale());
    const Kohdistin c = t.syöttöpaikka(m_dokumentti.kappale());
    Kappale k = m_dokumentti.kappale();
    const Kohdistin jälkeen = k.muokkaaRaitaa(t.raita, [&](Kappale& v) {
        return lisääSävel(v, korkeus.sävelnimi, korkeus.oktaavi, syötettyEtumerkki(korkeus.etumerkki), t.asetukset, c);
    });
    if (!m_dokumentti.asetaKappale(k))
        return;
    t = m_ohjain.tila();
    t.paneeli = Paneeli::sävelet;
    t.kohdistin = jälkeen;
    m_ohjain.asetaTila(t);
}

void kytkeMidiäänet(EditoriMidi& midi, Äänipalaute& ääni)
{
    midi.asetaÄänet({
        .soita = [&ääni](int m, const std::optional<Raitatieto>& r) { ääni.soita(m, r ? &*r : nullptr); },
        .päästä = [&ääni](int m) { ääni.päästä(m); },
        .soitaSointu = [&ääni](const Sointu& s) { ääni.soitaSointu(s, false); },
    });
}
