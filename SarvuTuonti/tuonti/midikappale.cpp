// A MIDI file as a song: the melody track and every other melodic track
// placed on the grid of the file's bars, the drum notes as one track per
// drum, the pick-up bar and time signature from the file's time signatures,
// the key of the sounding notes, and the tempo from its first mark. Lyrics and chords are never in a
// MIDI file the way the notation needs them; the song says so.

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/midimetri.h"
#include "SarvuTuonti/tuonti/midisavellaji.h"
#include "SarvuTuonti/tuonti/miditiedosto.h"
#include "SarvuTuonti/tuonti/tahtikooste.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuTuonti/tuonti/tuoturaita.h"
#include "SarvuYdin/aikajana/rummut.h"
#include "SarvuYdin/aikajana/rytmikvantisointi.h"
#include "SarvuYdin/aikajana/tahtikirjoitin.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace MidiTiedosto {

namespace {

using Rytmikvantisointi::Ajoitettu;

// The shortest length the notation writes: an eighth.
const double lyhinPituus = Pituus::kaikki().first().leveys();
// A note-off at most this many quarter notes past a whole number of eighths
// was held over by the player or the program: the note ends on that eighth.
constexpr double pidätysvara = 0.09;

// What every track's conversion shares: the song's bars, metre and key, and
// the song's remark list.
struct Muunnos {
    int ppq = 480;
    Tahtilaji tahtilaji;
    Sävellaji sävellaji;
    double alkuTikit = 0;
    QList<Rytmikvantisointi::Tahtiväli> tahdit;
    bool kohotahti = false;
    QList<Epävarmuus>& huomautukset;
    // The bars of the remarks every track adds to, named once at the end:
    Tahtikooste ryhmät = {};    // notes on thirds of a beat: tuplets the grid fitted
    Tahtikooste epätarkat = {}; // lengths rounded
    Tahtikooste tiheät = {};    // notes left out, closer than an eighth to others
    Tahtikooste jaetut = {};    // notes written as several
    Tahtikooste äänet = {};     // chords: notes struck together, of which the highest stayed
    Tahtikooste alaäänet = {};  // notes left out under a held higher note
    Tahtikooste rummut = {};    // hits of drums the kit lacks

    double loppu() const { return tahdit.isEmpty() ? 0 : tahdit.last().loppu(); }
    // How the remarks name the bars, as the page does.
    Tuonti::Tahtinumerointi numerointi() const { return {kohotahti}; }
    // The number a sentence about bar i (from 0) uses.
    int numero(int tahti) const { return numerointi().tekstissä(tahti + 1); }

    // The bar (from 0) in which a time lies; none outside the song.
    std::optional<int> tahti(double t) const
    {
        if (tahdit.isEmpty() || t < tahdit.first().alku - 1e-9 || t >= loppu() - 1e-9)
            return std::nullopt;
        const auto i = std::upper_bound(tahdit.cbegin(), tahdit.cend(), t + 1e-9,
                                         [](double x, const Rytmikvantisointi::Tahtiväli& v) { return x < v.alku; });
        return int(i - tahdit.cbegin()) - 1;
    }

    // Notes past the last bar are dropped and the last ones cut at it.
    QList<Ajoitettu> rajattu(QList<Ajoitettu> sävelet) const
    {
        const qsizetype ennen = sävelet.size();
        const double l = loppu();
        sävelet.removeIf([&](const Ajoitettu& s) { return s.alku >= l - 1e-9; });
        for (Ajoitettu& s : sävelet)
            s.kesto = std::min(s.kesto, l - s.alku);
        if (sävelet.size() < ennen)
            lisääEpävarmuus(huomautukset,
                            tuontiteksti("MIDI-tiedosto jatkui hyvin pitkälle. Vain sen %1 ensimmäistä tahtia tuotiin.",
                                         enimmäistahdit));
        return sävelet;
    }

    // The bars of times in time order: a bar is looked up only when the
    // time leaves the last one.
    void tahdeille(const QList<double>& kohdat, Tahtikooste& kooste) const
    {
        std::optional<Rytmikvantisointi::Tahtiväli> edellinen;
        for (const double kohta : kohdat) {
            if (edellinen && kohta >= edellinen->alku - 1e-9 && kohta < edellinen->loppu() - 1e-9)
                continue;
            if (const std::optional<int> t = tahti(kohta)) {
                kooste.lisää(*t + 1);
                edellinen = tahdit.at(*t);
            }
        }
    }

    // Notes that start a third or a sixth of a quarter off the grid of
    // sixteenths, measured from their bar's start, belong to tuplets.
    void etsiRyhmät(const QList<Ajoitettu>& sävelet)
    {
        qsizetype tahti = 0;
        for (const Ajoitettu& s : sävelet) {
            while (tahti + 1 < tahdit.size() && tahdit.at(tahti + 1).alku <= s.alku + 1e-9)
                ++tahti;
            if (tahdit.isEmpty() || s.alku < tahdit.first().alku - 1e-9 || s.alku >= loppu())
                continue;
            const double kuudesosina = (s.alku - tahdit.at(tahti).alku) * 6;
            const double lähin = std::round(kuudesosina);
            // Within a 24th of a quarter of a third or a sixth that is no sixteenth.
            if (std::fabs(kuudesosina - lähin) < 0.25 && qint64(lähin) % 3 != 0)
                ryhmät.lisää(int(tahti) + 1);
        }
    }

    QList<Tahti> tahdiksi(QList<Ajoitettu> sävelet, bool ryhmiä = true)
    {
        if (ryhmiä)
            etsiRyhmät(sävelet);
        const Rytmikvantisointi::Ruudutus r = Rytmikvantisointi::ruudukolle(rajattu(std::move(sävelet)), tahdit);
        for (const auto& [tahdeista, kooste] : {std::pair{&r.epätarkat, &epätarkat}, std::pair{&r.pudotetut, &tiheät},
                                                std::pair{&r.jaetut, &jaetut}})
            for (const int t : *tahdeista)
                kooste->lisää(t + 1);
        if (r.liikaa)
            Rytmikvantisointi::lisääHuomautus(huomautukset, Rytmikvantisointi::Huomautus::liikaa);
        return r.tahdit;
    }

    // The remarks gathered from every track, each naming its bars.
    void kirjaa() const
    {
        const Tuonti::Tahtinumerointi n = numerointi();
        epätarkat.kirjaa(huomautukset,
                         tuontiteksti("Osa sävelten kestoista pyöristettiin lähimpään sarvukestoon. Tarkista rytmi. Tahdit: %1.",
                                      epätarkat.luettelo(n)));
        äänet.kirjaa(huomautukset,
                     tuontiteksti("Tiedostossa oli sointuja, yhdessä tai murtaen soitettuja säveliä. Kustakin jäi ylin soinnun alkuun, koska sarvut ovat yksiäänisiä. Tahdit: %1.",
                                  äänet.luettelo(n)));
        alaäänet.kirjaa(huomautukset,
                        tuontiteksti("Pidetyn melodiasävelen alla alkaneita säveliä jätettiin pois, koska sarvut ovat yksiäänisiä. Tahdit: %1.",
                                     alaäänet.luettelo(n)));
        tiheät.kirjaa(huomautukset, Tuonti::tiheätViesti(tiheät.luettelo(n)));
        jaetut.kirjaa(huomautukset,
                      tuontiteksti("Pitkät ja tahtiviivan yli jatkuvat sävelet kirjoitettiin peräkkäisinä saman korkuisina sävelinä, koska sarvuissa ei ole sidekaaria. Tahdit: %1.",
                                   jaetut.luettelo(n)));
        ryhmät.kirjaa(huomautukset, Tuonti::ryhmäviesti(ryhmät.luettelo(n)));
        rummut.kirjaa(huomautukset, Tuonti::rumpuviesti(rummut.luettelo(n)));
    }
};

// A bar length as a time signature's text: 3/4 in quarters, 5/8 in eighths.
QString pituusNimenä(double pituus)
{
    const double neljäsosia = std::round(pituus * 2) / 2;
    if (std::fabs(neljäsosia - std::round(neljäsosia)) < 1e-9)
        return QStringLiteral("%1/4").arg(qint64(neljäsosia));
    return QStringLiteral("%1/8").arg(qint64(neljäsosia * 2));
}

// Bars whose metre in the file differs from the song's, and key changes:
// one remark each, naming their bars.
void metrinHuomautukset(const Sävellajilähde& sävellaji, const Metri& metri, const Muunnos& m)
{
    Vaihdot muutMitat;
    Tahtikooste lyhyet;
    for (qsizetype i = 0; i < metri.tahdit.size(); ++i) {
        if (m.kohotahti && i == 0)
            continue;
        const double pituus = metri.tahdit.at(i).pituus;
        if (metri.lajit.at(i) == m.tahtilaji && std::fabs(pituus - m.tahtilaji.kesto()) < 1e-6)
            continue;
        muutMitat.lisää(int(i) + 1, std::fabs(pituus - metri.lajit.at(i).kesto()) < 1e-6 ? metri.lajit.at(i).nimi()
                                                                                          : pituusNimenä(pituus));
        // A shorter bar keeps its notes as written, but the timeline gives
        // every bar the whole bar's time: say that it plays with a rest.
        if (pituus < m.tahtilaji.kesto() - 1e-6)
            lyhyet.lisää(int(i) + 1);
    }
    muutMitat.kirjaa(m.huomautukset, m.numerointi(), [&](const QString& luettelo, bool yksi) {
        if (yksi)
            return lyhyet.onTyhjä()
                ? tuontiteksti("Tahti %1 on tiedostossa eri tahtilajissa kuin muut tahdit, jotka ovat tahtilajissa %2. Se tuotiin sellaisenaan.",
                               luettelo, m.tahtilaji.nimi())
                : tuontiteksti("Tahti %1 on tiedostossa eri tahtilajissa kuin muut tahdit, jotka ovat tahtilajissa %2. Se tuotiin sellaisenaan, mutta se soi koko tahdin mittaisena, ja sen loppuun jää tauko.",
                               luettelo, m.tahtilaji.nimi());
        QString viesti = tuontiteksti("Tahdit %1 ovat tiedostossa eri tahtilajissa kuin muut tahdit, jotka ovat tahtilajissa %2. Ne tuotiin sellaisinaan.",
                                      luettelo, m.tahtilaji.nimi());
        if (!lyhyet.onTyhjä())
            viesti += u' ' + tuontiteksti("Tahtilajia %1 lyhyemmät tahdit soivat kuitenkin koko tahdin mittaisina, ja niiden loppuun jää tauko. Lyhyemmät tahdit: %2.",
                                          m.tahtilaji.nimi(), lyhyet.luettelo(m.numerointi()));
        return viesti;
    });
    if (!sävellaji.merkki || metri.tahdit.isEmpty())
        return;
    QList<Kohdallaan<Sävellajimerkki>> merkit = *sävellaji.merkit;
    std::stable_sort(merkit.begin(), merkit.end(), [](const auto& a, const auto& b) { return a.tikit < b.tikit; });
    Sävellajimerkki voimassa = *sävellaji.merkki;
    Vaihdot vaihdot;
    for (const auto& merkki : merkit) {
        if (merkki.merkki == voimassa)
            continue;
        voimassa = merkki.merkki;
        const double kohta = double(merkki.tikit) / m.ppq;
        if (kohta <= metri.tahdit.first().alku + 1e-9 || kohta >= metri.tahdit.last().loppu() - 1e-9)
            continue;
        int tahti = 0;
        while (tahti + 1 < metri.tahdit.size() && metri.tahdit.at(tahti + 1).alku <= kohta + 1e-9)
            ++tahti;
        vaihdot.lisää(tahti + 1, nimi(Tuonti::sävellaji(voimassa.kvintit, voimassa.molli)));
    }
    vaihdot.kirjaa(m.huomautukset, m.numerointi(), [](const QString& luettelo, bool yksi) {
        return yksi ? tuontiteksti("Sävellaji vaihtuu tahdissa %1. Sävelet kirjoitettiin kappaleen sävellajin merkein.", luettelo)
                    : tuontiteksti("Sävellaji vaihtuu tahdeissa %1. Sävelet kirjoitettiin kappaleen sävellajin merkein.", luettelo);
    });
}

// Tempo changes after the file's first tempo: one remark naming their bars.
void tempomuutokset(const Tiedosto& tiedosto, const Metri& metri, const Muunnos& m)
{
    if (!tiedosto.tempo || metri.tahdit.isEmpty())
        return;
    auto lyöntejä = [](int tempo) { return tempo >= 1 ? std::round(60'000'000.0 / tempo) : 0.0; };
    QList<Kohdallaan<int>> tempot = tiedosto.tempot;
    std::stable_sort(tempot.begin(), tempot.end(), [](const auto& a, const auto& b) { return a.tikit < b.tikit; });
    double voimassa = lyöntejä(*tiedosto.tempo);
    Tahtikooste muutokset;
    qsizetype tahti = 0;
    for (const auto& merkki : tempot) {
        const double tempo = lyöntejä(merkki.merkki);
        if (tempo == voimassa)
            continue;
        voimassa = tempo;
        const double kohta = double(merkki.tikit) / m.ppq;
        if (kohta <= metri.tahdit.first().alku + 1e-9 || kohta >= metri.tahdit.last().loppu() - 1e-9)
            continue;
        while (tahti + 1 < metri.tahdit.size() && metri.tahdit.at(tahti + 1).alku <= kohta + 1e-9)
            ++tahti;
        muutokset.lisää(int(tahti) + 1);
    }
    muutokset.kirjaa(m.huomautukset,
                     tuontiteksti("Tempo vaihtuu tiedostossa tahdeissa %1. Kappale soi yhdessä tempossa, tiedoston ensimmäisessä.",
                                  muutokset.luettelo(m.numerointi())));
}

// `ajoita(…, ppq, sävellaji, epävarmuudet)`: one voice of the track's notes;
// where notes were struck together, the bars are noted in `m.äänet`.
QList<Ajoitettu> ajoita(const QList<Nuotti>& nuotit, int ppq, const Sävellaji& sävellaji, Muunnos& m)
{
    QList<Ajoitettu> ajoitetut;
    ajoitetut.reserve(nuotit.size());
    bool lyhyitä = false; // notes shorter than an eighth, among them perhaps grace notes
    for (const Nuotti& n : nuotit) {
        const int midi = std::clamp(n.midi, Sävelala::pienin, Sävelala::suurin);
        const std::optional<Korkeus> korkeus = Korkeus::midistä(midi, kirjoitusasuMidille(sävellaji, midi));
        ajoitetut.append(Ajoitettu{double(n.tikit) / ppq, double(n.kesto) / ppq, korkeus.value_or(Korkeus{})});
        lyhyitä = lyhyitä || n.kesto * 2 < ppq;
    }
    // Grace notes give way to the notes they ornament first: kept to the
    // overlap rule, a higher grace note would take its note's place.
    QList<double> korunuotit;
    if (lyhyitä && !m.tahdit.isEmpty())
        ajoitetut = Rytmikvantisointi::ilmanKorunuotteja(ajoitetut, m.tahdit.first().alku, korunuotit);
    for (const double kohta : korunuotit)
        if (const std::optional<int> t = m.tahti(kohta))
            m.tiheät.lisää(*t + 1);
    Rytmikvantisointi::Karsitut karsitut = Rytmikvantisointi::pudotaPäällekkäiset(ajoitetut);
    // The one voice may share the notes' list; let go of it, so the lengths
    // below are set in place and the list is not copied.
    ajoitetut = {};
    m.tahdeille(karsitut.kohdat, m.äänet);
    m.tahdeille(karsitut.alaäänet, m.alaäänet);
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
        // For the same reason a length just short of a whole number of
        // eighths is that number; one just past a whole number is held a
        // few ticks too long, and stays that number.
        const double kahdeksasosin = std::ceil(s.kesto / lyhinPituus - 1e-9) * lyhinPituus;
        const double sallittu = std::max(lyhinPituus / 2, 0.15 * kahdeksasosin);
        const bool hiukanYli = kahdeksasosin > lyhinPituus + 1e-9
            && s.kesto - (kahdeksasosin - lyhinPituus) <= pidätysvara + 1e-9;
        if (kahdeksasosin - s.kesto < sallittu && !hiukanYli
            && (viimeinen || s.alku + kahdeksasosin <= seuraava + 1e-6))
            s.kesto = kahdeksasosin;
    }
    return sävelet;
}

QList<Tahti> raidanTahdit(const QList<Nuotti>& nuotit, Muunnos& m)
{
    // Notes that do not overlap end in the order they start: a melody needs no sorting.
    auto ennen = [](const Nuotti& a, const Nuotti& b) { return a.tikit < b.tikit; };
    if (std::is_sorted(nuotit.cbegin(), nuotit.cend(), ennen))
        return m.tahdiksi(ajoita(nuotit, m.ppq, m.sävellaji, m));
    QList<Nuotti> järjestetyt = nuotit;
    std::stable_sort(järjestetyt.begin(), järjestetyt.end(), ennen);
    return m.tahdiksi(ajoita(järjestetyt, m.ppq, m.sävellaji, m));
}

// `rumpuraidat(…, ppq, tahtilaji, alkuTikit, epävarmuudet)`.
QList<Tuoturaita> rumpuraidat(const QList<Nuotti>& rummut, Muunnos& m)
{
    QMap<int, QList<qint64>> lyönnit; // drum case → start ticks
    bool ulkopuolella = false;
    for (const Nuotti& n : rummut) {
        if (double(n.tikit) < m.alkuTikit - 1e-9)
            continue;
        if (const std::optional<Rumpu> rumpu = Rumpu::gmSävelestä(n.midi))
            lyönnit[int(rumpu->laji)].append(n.tikit);
        else if (const std::optional<int> tahti = m.tahti(double(n.tikit) / m.ppq))
            m.rummut.lisää(*tahti + 1);
        else
            ulkopuolella = true;
    }
    // A hit of a drum the kit lacks after the song's last bar has no bar to
    // name: the remark says only that drums were left out.
    if (ulkopuolella && m.rummut.onTyhjä())
        lisääEpävarmuus(m.huomautukset, tuontiteksti("Osa lyömäsoittimista jätettiin pois, koska rumpusetissä ei ole niitä."));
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
            const double alku = double(tikit.at(i)) / m.ppq;
            // A hit ends at the line of the bar it is written in (a hit a
            // hair before a bar line is written in the next): the notation
            // has no ties, and a hit that went on would read as a second hit.
            double kesto = double(pituus) / m.ppq;
            if (const std::optional<int> t = m.tahti(alku + lyhinPituus / 2))
                kesto = std::min(kesto, std::max(m.tahdit.at(*t).loppu() - alku, lyhinPituus));
            sävelet.append(Ajoitettu{alku, kesto, rumpu.korkeus()});
        }
        raidat.append(Tuoturaita{rumpu.nimi(), std::nullopt, m.tahdiksi(std::move(sävelet), false), Soitin::rummut});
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
    const Sävellajilähde lähde = MidiTiedosto::sävellaji(*tiedosto, *melodia, säilytetyt, huomautukset);

    qint64 ensimmäinen = std::numeric_limits<qint64>::max();
    qint64 viimeinen = 0;
    for (const Raita* r : säilytetyt)
        for (const Nuotti& n : r->nuotit) {
            ensimmäinen = std::min(ensimmäinen, n.tikit);
            // A note of length 0 is written as a quarter note; a short note
            // at the end of a bar, or a note-off held a few ticks past a bar
            // line, asks for no bar after it.
            const qint64 loppu = n.kesto > 0
                ? std::max(n.tikit + 1, n.tikit + n.kesto - qint64(std::floor(pidätysvara * tiedosto->ppq)))
                : n.tikit + tiedosto->ppq;
            viimeinen = std::max(viimeinen, loppu);
        }
    // A drum track longer than the melody is a part of the song: the song
    // goes on to its last hit of a drum the kit has, whichever track holds
    // it. A hit past the longest song the import makes is not kept, and
    // does not stretch the song either.
    qint64 viimeinenLyönti = -1;
    for (const Raita& r : tiedosto->raidat)
        for (const Nuotti& n : r.rummut)
            if (n.tikit >= ensimmäinen && Rumpu::gmSävelestä(n.midi))
                viimeinenLyönti = std::max(viimeinenLyönti, n.tikit);
    Metri metri = MidiTiedosto::metri(*tiedosto, ensimmäinen, std::max(viimeinen, viimeinenLyönti + 1), enimmäistahdit);
    std::optional<qint64> lyöntienRaja;
    if (const double loppu = metri.tahdit.last().loppu() * tiedosto->ppq;
        viimeinenLyönti >= loppu - 1e-9 && viimeinen <= loppu + 1e-9) {
        lyöntienRaja = qint64(std::ceil(loppu - 1e-9));
        qint64 pidetty = -1;
        for (const Raita& r : tiedosto->raidat)
            for (const Nuotti& n : r.rummut)
                if (n.tikit >= ensimmäinen && n.tikit < *lyöntienRaja && Rumpu::gmSävelestä(n.midi))
                    pidetty = std::max(pidetty, n.tikit);
        metri = MidiTiedosto::metri(*tiedosto, ensimmäinen, std::max(viimeinen, pidetty + 1), enimmäistahdit);
        lisääEpävarmuus(huomautukset,
                        tuontiteksti("Rumpujen lyöntejä jätettiin pois, koska ne olivat yli %1 tahdin päässä kappaleen alusta.",
                                     enimmäistahdit));
    }
    const Tahtilaji tahtilaji = metri.tahtilaji;
    Muunnos muunnos{tiedosto->ppq, tahtilaji, lähde.sävellaji, metri.alkuTikit, metri.tahdit, metri.kohotahti > 0,
                    huomautukset};
    if (const std::optional<Tahtilajimerkki> kohotahti = metri.pyöristettyKohotahti)
        lisääEpävarmuus(huomautukset,
                        tuontiteksti("Kohotahti on tiedostossa tahtilajissa %1, jota sarvuissa ei kirjoiteta. Se pidennettiin alustaan kahdeksasosiin (%2), joten tahdit alkavat samoista kohdista kuin tiedostossa.",
                                     QStringLiteral("%1/%2").arg(kohotahti->osoittaja).arg(kohotahti->nimittäjä),
                                     metri.lajit.first().nimi()),
                        1);
    metrinHuomautukset(lähde, metri, muunnos);
    tempomuutokset(*tiedosto, metri, muunnos);

    const QList<Tahti> tahdit = raidanTahdit(melodia->nuotit, muunnos);
    QList<Tuoturaita> raidat;
    for (const Raita* r : säilytetyt)
        if (r != melodia)
            raidat.append(Tuoturaita{r->nimi, r->ohjelma, raidanTahdit(r->nuotit, muunnos), std::nullopt});
    QList<Nuotti> rummut;
    for (const Raita& r : tiedosto->raidat)
        for (const Nuotti& n : r.rummut)
            if (!lyöntienRaja || n.tikit < *lyöntienRaja)
                rummut.append(n);
    raidat.append(rumpuraidat(rummut, muunnos));
    muunnos.kirjaa();

    Kappale k;
    k.laji = Kappalelaji::sarvu;
    const Raita& ensimmäinenRaita = tiedosto->raidat.first();
    std::optional<QString> otsikko;
    if (ensimmäinenRaita.nuotit.isEmpty())
        otsikko = siistittyNimi(ensimmäinenRaita.nimi);
    if (!otsikko)
        otsikko = siistittyNimi(melodia->nimi);
    k.nimi = otsikko.value_or(nimi);
    k.sävellaji = lähde.sävellaji;
    k.tahtilaji = tahtilaji;
    k.kohotahti = metri.kohotahti;
    if (tiedosto->tempo && *tiedosto->tempo >= 1)
        k.tempo = std::clamp(std::round(60'000'000.0 / *tiedosto->tempo), 40.0, 200.0);
    k.tahdit = tahdit;
    k.epävarmuudet = huomautukset;
    lisääTuoturaidat(k, raidat, melodia->nimi, melodia->ohjelma);
    return k;
}

} // namespace MidiTiedosto
