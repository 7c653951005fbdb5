// A MIDI file as a song: the melody track and every other melodic track
// quantised into bars, the drum notes as one track per drum, and tempo, time
// signature and key from the file's first marks. Lyrics and chords are never
// in a MIDI file the way the notation needs them; the song says so.

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuTuonti/tuonti/tuoturaita.h"
#include "SarvuYdin/aikajana/rummut.h"
#include "SarvuYdin/aikajana/rytmikvantisointi.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace MidiTiedosto {

namespace {

using Rytmikvantisointi::Ajoitettu;

// The shortest length the notation writes: an eighth.
const double lyhinPituus = Pituus::kaikki().first().leveys();

// What every track's conversion shares: where the song starts and ends, its
// metre and key, and the song's remark list.
struct Muunnos {
    int ppq = 480;
    Tahtilaji tahtilaji;
    Sävellaji sävellaji;
    double alkuTikit = 0;
    double alku = 0;   // quarter notes
    double loppu = 0;  // quarter notes: nothing at or after it is written
    QList<Epävarmuus>& huomautukset;

    // Notes past the end are dropped and the last ones cut at it.
    QList<Ajoitettu> rajattu(QList<Ajoitettu> sävelet) const
    {
        const qsizetype ennen = sävelet.size();
        sävelet.removeIf([&](const Ajoitettu& s) { return s.alku >= loppu - 1e-9; });
        for (Ajoitettu& s : sävelet)
            s.kesto = std::min(s.kesto, loppu - s.alku);
        if (sävelet.size() < ennen)
            lisääEpävarmuus(huomautukset,
                            tuontiteksti("MIDI-tiedosto jatkui hyvin pitkälle. Vain sen %1 ensimmäistä tahtia tuotiin.",
                                         enimmäistahdit));
        return sävelet;
    }

    QList<Tahti> tahdiksi(const QList<Ajoitettu>& sävelet) const
    {
        const Rytmikvantisointi::Kirjoitetut k =
            Rytmikvantisointi::tahdiksi(rajattu(sävelet), alku, tahtilaji, Pituus::kaikki(), false);
        if (k.epätarkka)
            lisääEpävarmuus(huomautukset,
                            tuontiteksti("Osa sävelten kestoista pyöristettiin lähimpään sarvukestoon. Tarkista rytmi."));
        for (const Epävarmuus& e : k.huomautukset)
            lisääEpävarmuus(huomautukset, e.viesti);
        return k.tahdit;
    }
};

// `ajoita(…, ppq, sävellaji, epävarmuudet)`.
QList<Ajoitettu> ajoita(const QList<Nuotti>& nuotit, int ppq, const Sävellaji& sävellaji,
                        QList<Epävarmuus>& huomautukset)
{
    QList<Ajoitettu> ajoitetut;
    ajoitetut.reserve(nuotit.size());
    for (const Nuotti& n : nuotit) {
        const int midi = std::clamp(n.midi, Sävelala::pienin, Sävelala::suurin);
        const std::optional<Korkeus> korkeus = Korkeus::midistä(midi, kirjoitusasuMidille(sävellaji, midi));
        ajoitetut.append(Ajoitettu{double(n.tikit) / ppq, double(n.kesto) / ppq, korkeus.value_or(Korkeus{})});
    }
    Rytmikvantisointi::Karsitut karsitut = Rytmikvantisointi::pudotaPäällekkäiset(ajoitetut);
    if (karsitut.pudotettu)
        lisääEpävarmuus(huomautukset, tuontiteksti("Tiedostossa oli päällekkäisiä säveliä. Kustakin jäi ylin, koska sarvut ovat yksiäänisiä."));
    QList<Ajoitettu>& sävelet = karsitut.sävelet;
    for (qsizetype i = 0; i < sävelet.size(); ++i) {
        Ajoitettu& s = sävelet[i];
        if (s.kesto <= 0)
            s.kesto = 1;
        // Programs play notes a little shorter than written; a gap shorter
        // than an eighth before the next note belongs to the note, or every
        // note would be written an allowed length shorter and the rhythm drift.
        const bool viimeinen = i + 1 == sävelet.size();
        const double seuraava = viimeinen ? 0 : sävelet.at(i + 1).alku;
        if (!viimeinen && seuraava - s.loppu() > 0 && seuraava - s.loppu() < lyhinPituus - 1e-6)
            s.kesto = seuraava - s.alku;
        // For the same reason a length just short of a whole number of kahdeksasosin is that number.
        const double kahdeksasosin = std::ceil(s.kesto / lyhinPituus - 1e-9) * lyhinPituus;
        const double sallittu = std::max(lyhinPituus / 2, 0.15 * kahdeksasosin);
        if (kahdeksasosin - s.kesto < sallittu && (viimeinen || s.alku + kahdeksasosin <= seuraava + 1e-6))
            s.kesto = kahdeksasosin;
    }
    return sävelet;
}

QList<Tahti> raidanTahdit(QList<Nuotti> nuotit, const Muunnos& m)
{
    std::stable_sort(nuotit.begin(), nuotit.end(), [](const Nuotti& a, const Nuotti& b) { return a.tikit < b.tikit; });
    return m.tahdiksi(ajoita(nuotit, m.ppq, m.sävellaji, m.huomautukset));
}

// `rumpuraidat(…, ppq, tahtilaji, alkuTikit, epävarmuudet)`.
QList<Tuoturaita> rumpuraidat(const QList<Nuotti>& rummut, const Muunnos& m)
{
    QMap<int, QList<qint64>> lyönnit; // drum case → start ticks
    bool pudotettu = false;
    for (const Nuotti& n : rummut) {
        if (double(n.tikit) < m.alkuTikit - 1e-9)
            continue;
        if (const std::optional<Rumpu> rumpu = Rumpu::gmSävelestä(n.midi))
            lyönnit[int(rumpu->laji)].append(n.tikit);
        else
            pudotettu = true;
    }
    if (pudotettu)
        lisääEpävarmuus(m.huomautukset,
                        tuontiteksti("Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä."));
    const qint64 isku = qint64(m.tahtilaji.isku() * m.ppq);
    QList<Tuoturaita> raidat;
    for (const auto& [rumpu, nimi] : Raakaarvot<Rumpu>::arvot) {
        Q_UNUSED(nimi);
        QList<qint64> tikit = lyönnit.value(int(rumpu.laji));
        if (tikit.isEmpty())
            continue;
        std::sort(tikit.begin(), tikit.end());
        tikit.erase(std::unique(tikit.begin(), tikit.end()), tikit.end());
        QList<Ajoitettu> sävelet;
        for (qsizetype i = 0; i < tikit.size(); ++i) {
            const qint64 pituus = i + 1 < tikit.size() ? std::min(tikit.at(i + 1) - tikit.at(i), isku) : isku;
            sävelet.append(Ajoitettu{double(tikit.at(i)) / m.ppq, double(pituus) / m.ppq, rumpu.korkeus()});
        }
        raidat.append(Tuoturaita{rumpu.nimi(), std::nullopt, m.tahdiksi(sävelet), Soitin::rummut});
    }
    return raidat;
}

std::optional<QString> siistittyNimi(const std::optional<QString>& nimi)
{
    if (!nimi)
        return std::nullopt;
    // Spaces and tabs only: a line break inside a name stays.
    qsizetype alku = 0;
    qsizetype loppu = nimi->size();
    auto onVäli = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (alku < loppu && onVäli(nimi->at(alku)))
        ++alku;
    while (loppu > alku && onVäli(nimi->at(loppu - 1)))
        --loppu;
    if (alku == loppu)
        return std::nullopt;
    return nimi->mid(alku, loppu - alku);
}

} // namespace

Kappale kappale(const QByteArray& tavut, const QString& nimi)
{
    const std::optional<Tiedosto> tiedosto = lue(tavut);
    if (!tiedosto)
        throw Syötevirhe(tuontiteksti("Tiedostoa ei voitu lukea MIDI-tiedostona."),
                         tuontiteksti("Tarkista että tiedosto on .mid-muotoa."));
    QList<const Raita*> säilytetyt;
    for (const Raita& r : tiedosto->raidat)
        if (!r.nuotit.isEmpty())
            säilytetyt.append(&r);
    if (säilytetyt.isEmpty())
        throw Syötevirhe(tuontiteksti("MIDI-tiedostosta ei löytynyt yhtään säveltä."),
                         tuontiteksti("Tarkista että tiedostossa on melodia eikä pelkkiä ohjaustietoja."));
    const Raita* melodia = säilytetyt.first();
    for (const Raita* r : säilytetyt)
        if (r->sanoja) {
            melodia = r;
            break;
        }

    QList<Epävarmuus> huomautukset;
    lisääEpävarmuus(huomautukset,
                    tuontiteksti("MIDI-tiedostossa ei ole laulun sanoja eikä sointuja. Ne on lisättävä itse."));
    Tahtilaji tahtilaji = Tahtilaji::neljäNeljäsosaa();
    if (tiedosto->tahtilaji && tiedosto->tahtilaji->osoittaja > 0
        && Tahtilaji::onSallittuNimittäjä(tiedosto->tahtilaji->nimittäjä))
        tahtilaji = Tahtilaji{tiedosto->tahtilaji->osoittaja, tiedosto->tahtilaji->nimittäjä};
    const Sävellaji sävellaji = tiedosto->sävellaji
        ? Tuonti::sävellaji(tiedosto->sävellaji->kvintit, tiedosto->sävellaji->molli)
        : Sävellaji{};

    const double tahtiTikkeinä = tahtilaji.kesto() * tiedosto->ppq;
    qint64 ensimmäinen = std::numeric_limits<qint64>::max();
    for (const Raita* r : säilytetyt)
        for (const Nuotti& n : r->nuotit)
            ensimmäinen = std::min(ensimmäinen, n.tikit);
    const double alkuTikit = std::floor(double(ensimmäinen) / tahtiTikkeinä) * tahtiTikkeinä;
    Muunnos muunnos{tiedosto->ppq, tahtilaji, sävellaji, alkuTikit, alkuTikit / tiedosto->ppq,
                    alkuTikit / tiedosto->ppq + enimmäistahdit * tahtilaji.kesto(), huomautukset};

    const QList<Tahti> tahdit = raidanTahdit(melodia->nuotit, muunnos);
    QList<Tuoturaita> raidat;
    for (const Raita* r : säilytetyt)
        if (r != melodia)
            raidat.append(Tuoturaita{r->nimi, r->ohjelma, raidanTahdit(r->nuotit, muunnos), std::nullopt});
    QList<Nuotti> rummut;
    for (const Raita& r : tiedosto->raidat)
        rummut.append(r.rummut);
    raidat.append(rumpuraidat(rummut, muunnos));

    Kappale k;
    k.laji = Kappalelaji::sarvu;
    const Raita& ensimmäinenRaita = tiedosto->raidat.first();
    std::optional<QString> otsikko;
    if (ensimmäinenRaita.nuotit.isEmpty())
        otsikko = siistittyNimi(ensimmäinenRaita.nimi);
    if (!otsikko)
        otsikko = siistittyNimi(melodia->nimi);
    k.nimi = otsikko.value_or(nimi);
    k.sävellaji = sävellaji;
    k.tahtilaji = tahtilaji;
    if (tiedosto->tempo && *tiedosto->tempo >= 1)
        k.tempo = std::clamp(std::round(60'000'000.0 / *tiedosto->tempo), 40.0, 200.0);
    k.tahdit = tahdit;
    k.epävarmuudet = huomautukset;
    lisääTuoturaidat(k, raidat, melodia->nimi, melodia->ohjelma);
    return k;
}

} // namespace MidiTiedosto
