// The MusicXML score reader: the melody part's choice, its measures, the
// part-level time, key and tempo, title and credits, and the other parts as
// extra tracks.

#include "SarvuTuonti/tuonti/musicxml.h"

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/musicxmlkahdeksasosat.h"
#include "SarvuTuonti/tuonti/musicxmlryhma.h"
#include "SarvuTuonti/tuonti/tahtikooste.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuTuonti/tuonti/tuoturaita.h"
#include "SarvuTuonti/tuonti/xmlpuuviesti.h"
#include "SarvuYdin/malli/lainaus.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/malli/savellajinimi.h"
#include "SarvuYdin/malli/syotevirhe.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace MusicXmlTiedosto {

namespace {

QString tekstiAlla(const XmlElementti& e, QStringView nimi)
{
    const XmlElementti* löytö = e.etsi(nimi);
    return löytö ? löytö->teksti() : QString();
}

// `paikkamerkit`: what notation programs put in empty title and credit fields.
bool onPaikkamerkki(const QString& teksti)
{
    static const QSet<QString> merkit{QStringLiteral("nimetön partituuri"), QStringLiteral("säveltäjä / sovittaja"),
                                      QStringLiteral("alaotsikko"), QStringLiteral("untitled score"),
                                      QStringLiteral("composer / arranger"), QStringLiteral("subtitle")};
    return merkit.contains(teksti.toLower());
}

std::optional<QString> käyttökelpoinen(const QString& teksti)
{
    if (teksti.isEmpty() || onPaikkamerkki(teksti))
        return std::nullopt;
    return teksti;
}

// Rounded halves away from zero, a value that is not finite 100, held within 40 … 200.
double rajattuTempo(double tempo)
{
    const double pyöristetty = std::round(tempo);
    if (!std::isfinite(pyöristetty))
        return 100;
    return std::clamp(pyöristetty, 40.0, 200.0);
}

bool onSäveliä(const QList<Tahti>& tahdit)
{
    for (const Tahti& t : tahdit)
        for (const Tapahtuma& e : t.tapahtumat)
            if (e.onSävel())
                return true;
    return false;
}

// The melody part; `sanattomat` gets the parts found to hold no lyrics.
const XmlElementti* melodiastemma(const QList<const XmlElementti*>& stemmat, QSet<const XmlElementti*>& sanattomat)
{
    // The only part is the melody whatever it holds.
    if (stemmat.size() == 1)
        return stemmat.first();
    const XmlElementti* sanajohtaja = stemmat.first();
    qsizetype sanoja = sanajohtaja->kaikki(u"lyric").size();
    if (sanoja == 0)
        sanattomat.insert(sanajohtaja);
    for (qsizetype i = 1; i < stemmat.size(); ++i) {
        const qsizetype n = stemmat.at(i)->kaikki(u"lyric").size();
        if (n == 0)
            sanattomat.insert(stemmat.at(i));
        if (n > sanoja) {
            sanajohtaja = stemmat.at(i);
            sanoja = n;
        }
    }
    if (sanoja > 0)
        return sanajohtaja;
    for (const XmlElementti* s : stemmat)
        if (!s->etsi(u"unpitched"))
            return s;
    return stemmat.first();
}

} // namespace

namespace {

// A tie of a note: its direct "tie" children, or "tied" in its notations.
bool onSidos(const XmlElementti& nuotti, QStringView tyyppi)
{
    for (const XmlElementti* l : nuotti.lapset)
        if (l->nimi == u"tie" && l->attribuutti(u"type") == tyyppi)
            return true;
    for (const XmlElementti* merkinnät : nuotti.lapset)
        if (merkinnät->nimi == u"notations")
            for (const XmlElementti* l : merkinnät->lapset)
                if (l->nimi == u"tied" && l->attribuutti(u"type") == tyyppi)
                    return true;
    return false;
}

std::optional<Pituus> pituusLeveydelle(double leveys)
{
    for (const Pituus& p : Pituus::kaikki())
        if (std::fabs(p.leveys() - leveys) < 1e-6)
            return p;
    return std::nullopt;
}

// The time signature and key of an attributes element, compared with those
// in force: a change is noted for its bar.
void tahdinMerkinnät(const XmlElementti& attribuutit, int numero, Stemmatila& tila)
{
    if (const XmlElementti* t = attribuutit.lapsi(u"transpose")) {
        tila.transponointi = transponointi(*t);
        if (!tila.alkutransponointi)
            tila.alkutransponointi = tila.transponointi;
    }
    if (const XmlElementti* aika = attribuutit.lapsi(u"time")) {
        if (const std::optional<Tahtilaji> laji = tahtilaji(attribuutit))
            tila.tahdinPituus = laji->kesto();
        const QString teksti = tekstiAlla(*aika, u"beats") + u'/' + tekstiAlla(*aika, u"beat-type");
        // The remark quotes the file's text, cut.
        if (tila.tahtilaji && *tila.tahtilaji != teksti)
            tila.tahtilajinVaihdot.lisää(numero, Lainaus::lainattu(teksti));
        tila.tahtilaji = teksti;
        if (!tila.alkutahtilaji)
            tila.alkutahtilaji = teksti;
    }
    if (const XmlElementti* avain = attribuutit.lapsi(u"key")) {
        const qint64 kvintit = XmlPuu::kokonaisluku(tekstiAlla(*avain, u"fifths")).value_or(0);
        const Sävellaji soiva = Tuonti::sävellaji(std::clamp<qint64>(kvintit, -1000, 1000)
                                                      + tila.transponointi.kvintit(),
                                                  tekstiAlla(*avain, u"mode") == u"minor");
        if (tila.sävellaji && !(*tila.sävellaji == soiva))
            tila.sävellajinVaihdot.lisää(numero, nimi(soiva));
        tila.sävellaji = soiva;
    }
}

// The quarter notes per minute of a metronome mark; none for a beat unit
// the notation lacks or a rate that is no number.
std::optional<double> metronomitempo(const XmlElementti& metronomi)
{
    const std::optional<Kesto> yksikkö = kesto(tekstiAlla(metronomi, u"beat-unit"));
    const std::optional<double> minuutissa = XmlPuu::desimaaliluku(tekstiAlla(metronomi, u"per-minute"));
    if (!yksikkö || !minuutissa || !std::isfinite(*minuutissa) || *minuutissa <= 0)
        return std::nullopt;
    const double piste = metronomi.lapsi(u"beat-unit-dot") ? 1.5 : 1;
    return *minuutissa * piste * leveys(*yksikkö);
}

// A tempo mark of a direction or sound element (its sound's tempo, else a
// metronome mark); a change from the first is noted.
void tempomerkintä(const XmlElementti& e, int numero, Stemmatila& tila)
{
    const XmlElementti* ääni = e.nimi == u"sound" ? &e : e.lapsi(u"sound");
    const std::optional<QString> arvo = ääni ? ääni->attribuutti(u"tempo") : std::nullopt;
    std::optional<double> t = arvo ? XmlPuu::desimaaliluku(*arvo) : std::nullopt;
    if (!arvo && e.nimi == u"direction")
        for (const XmlElementti* tyyppi : e.lapset)
            if (const XmlElementti* metronomi = tyyppi->nimi == u"direction-type" ? tyyppi->lapsi(u"metronome") : nullptr)
                t = metronomitempo(*metronomi);
    if (!t || !std::isfinite(*t) || *t <= 0)
        return;
    if (tila.tempo && std::fabs(*tila.tempo - *t) > 0.5)
        tila.tempojenVaihdot.lisää(numero, QString::number(qint64(std::llround(std::min(*t, 1e6)))));
    if (!tila.tempo)
        tila.tempo = *t;
}

// A note that ends its tuplet's bracket.
bool päättääRyhmän(const XmlElementti& nuotti)
{
    for (const XmlElementti* merkinnät : nuotti.lapset)
        if (merkinnät->nimi == u"notations")
            for (const XmlElementti* l : merkinnät->lapset)
                if (l->nimi == u"tuplet" && l->attribuutti(u"type") == u"stop")
                    return true;
    return false;
}

// The time a note takes in the score, in quarter notes: its duration, else
// its written length; none when neither tells, or for more than a song holds.
std::optional<double> nuotinAika(const XmlElementti& nuotti, double jako)
{
    std::optional<double> aika;
    if (const XmlElementti* kesto = nuotti.lapsi(u"duration")) {
        if (const std::optional<double> d = XmlPuu::desimaaliluku(kesto->teksti()))
            aika = *d / jako;
    } else if (const XmlElementti* tyyppi = nuotti.lapsi(u"type")) {
        if (const std::optional<Kesto> k = MusicXmlTiedosto::kesto(tyyppi->teksti())) {
            double pisteet = 0;
            for (const XmlElementti* l : nuotti.lapset)
                pisteet += l->nimi == u"dot" ? 1 : 0;
            aika = leveys(*k) * (2 - std::pow(0.5, std::min(pisteet, 8.0)));
        } else {
            aika = lyhytAika(nuotti, jako);
        }
    }
    if (!aika || !std::isfinite(*aika) || *aika <= 0 || *aika > Lukurajat::neljäsosia)
        return std::nullopt;
    return aika;
}

// A note of a chord under the note before it: the melody keeps the higher.
void sointusävel(const XmlElementti& nuotti, Tahti& tahti, int numero, const Stemmatila& tila, bool& sidosAlkaa)
{
    if (tahti.tapahtumat.isEmpty() || !tahti.tapahtumat.last().onSävel())
        return;
    QList<Epävarmuus> ohi; // its duration and pitch were read already with the first note
    const std::optional<Tapahtuma> t = tapahtuma(nuotti, numero, tila.jako, ohi);
    if (!t || !t->onSävel())
        return;
    Sävel ehdokas = *t->sävel();
    soivaksi(ehdokas, tila.transponointi, tila.sävellaji.value_or(Sävellaji{}), numero, ohi);
    Sävel& nykyinen = *tahti.tapahtumat.last().sävel();
    if (midi(ehdokas) > midi(nykyinen)) {
        asetaKorkeus(nykyinen, korkeus(ehdokas));
        sidosAlkaa = onSidos(nuotti, u"start");
    }
}

} // namespace

Tahti tahti(const XmlElementti& mitta, int numero, Stemmatila& tila, QList<Epävarmuus>& huomautukset)
{
    // Remarks name the bar as the page does; every remark made while the
    // measure is read concerns it, and carries its place (see the end).
    const int näkyvä = tila.numerointi.tekstissä(numero);
    const qsizetype huomautuksiaEnnen = huomautukset.size();
    Tahti tulos;
    tulos.maali = tila.maali;
    // The melody's position in the bar, and how far the score's own position
    // (the time every note, backup and forward of the measure has reached)
    // is from it: only other voices, backups and forwards move the two apart.
    // Chord symbols stand where the score writes them, in whatever voice.
    double paikka = 0;
    double siirtymä = 0;
    bool toisessaÄänessä = false; // a backup or forward was met: the two may differ
    auto aika = [&] { return std::clamp(paikka + siirtymä, 0.0, Lukurajat::neljäsosia); };
    // Whether the last note read is tied to the next one.
    bool sidosAlkaa = false;
    Ryhmä ryhmä;
    auto suljeRyhmä = [&] {
        if (!ryhmä.onAuki())
            return;
        const qsizetype ennen = tulos.tapahtumat.size();
        paikka = ryhmä.sovita(tulos.tapahtumat);
        if (tila.laskuri)
            tila.laskuri->lisää(tulos.tapahtumat.size() - ennen, numero);
        tila.ohitetut.lisää(Ohitetut::ryhmä, numero);
    };
    // Notes shorter than an eighth, by their place among the events, with the time they take.
    QHash<qsizetype, double> lyhyet;
    auto siirtymämerkki = [&] { tila.ohitetut.lisää(Ohitetut::siirtymät, numero); };
    // Every event of the bar is counted as it is made.
    auto lisää = [&](const Tapahtuma& t) {
        if (tila.laskuri)
            tila.laskuri->lisää(1, numero);
        tulos.tapahtumat.append(t);
    };
    // A rest in the melody's voice for time no note of it fills (a forward, a
    // cue note). It fills no more than the rest of its bar: ten thousand
    // quarters each would make a small file millions of rests; the score's
    // time still moves on by the whole length.
    auto tauko = [&](double kesto) {
        suljeRyhmä();
        const double täyttää = std::clamp(tila.tahdinPituus - paikka, 0.0, kesto);
        for (const Pituus& p : kestoPituuksiksi(täyttää).first)
            lisää(Tauko{p.kesto, p.pisteellinen, std::nullopt, false});
        paikka += täyttää;
        siirtymä = std::min(siirtymä + (kesto - täyttää), Lukurajat::neljäsosia);
        sidosAlkaa = false;
    };
    for (const XmlElementti* lapsi : mitta.lapset) {
        const QString& nimi = lapsi->nimi;
        if (nimi == u"attributes") {
            if (const std::optional<double> jako = XmlPuu::desimaaliluku(tekstiAlla(*lapsi, u"divisions"));
                jako && *jako > 0)
                tila.jako = *jako;
            tahdinMerkinnät(*lapsi, numero, tila);
            if (lapsi->lapsi(u"directive"))
                tila.ohitetut.lisää(Ohitetut::teksti, numero);
        } else if (nimi == u"barline") {
            tahtiviiva(*lapsi, tulos, näkyvä, tila, huomautukset);
            if (onSiirtymäviiva(*lapsi))
                siirtymämerkki();
            tila.ohitetut.viivasta(*lapsi, numero);
        } else if (nimi == u"direction" || nimi == u"sound") {
            const bool siirtymä = onSiirtymämerkki(*lapsi);
            if (siirtymä)
                siirtymämerkki();
            tempomerkintä(*lapsi, numero, tila);
            tila.ohitetut.suunnasta(*lapsi, numero, siirtymä);
        } else if (nimi == u"forward" || nimi == u"backup") {
            const std::optional<double> d = XmlPuu::desimaaliluku(tekstiAlla(*lapsi, u"duration"));
            if (!d || !std::isfinite(*d / tila.jako) || !(*d > 0))
                continue;
            toisessaÄänessä = true;
            const double kesto = std::clamp(*d / tila.jako, 0.0, Lukurajat::neljäsosia);
            // Time the melody's own voice passes without a note: a rest.
            const XmlElementti* ääniE = lapsi->lapsi(u"voice");
            if (nimi == u"forward" && ääniE && ääniE->teksti() == tila.ääni)
                tauko(kesto);
            else
                siirtymä = std::clamp(siirtymä + (nimi == u"forward" ? kesto : -kesto), -Lukurajat::neljäsosia,
                                      Lukurajat::neljäsosia);
        } else if (nimi == u"harmony") {
            Sointupoikkeamat poikkeamat;
            const std::optional<Sointu> s = sointu(*lapsi, &poikkeamat);
            if (!s)
                tila.ohitetut.lisää(Ohitetut::juurettomat, numero);
            else if (poikkeamat.laji)
                tila.ohitetut.lisää(Ohitetut::sointulajit, numero, u'"' + Lainaus::lainattu(*poikkeamat.laji) + u'"');
            if (s && poikkeamat.asteet)
                tila.ohitetut.lisää(Ohitetut::sointuasteet, numero,
                                    Lainaus::lainattu(s->nimi) + u'(' + Lainaus::lainattu(*poikkeamat.asteet) + u')');
            // A chord written between notes stands its offset after the position.
            double kohta = toisessaÄänessä ? aika() : paikka;
            if (const XmlElementti* siirto = lapsi->lapsi(u"offset"))
                if (const std::optional<double> d = XmlPuu::desimaaliluku(siirto->teksti());
                    d && std::isfinite(*d / tila.jako))
                    kohta = std::max(0.0, kohta + *d / tila.jako);
            // A chord beyond what a song file can place is left out.
            if (s && kohta <= Lukurajat::neljäsosia)
                tulos.soinnut.append(Tahdinsointu{kohta, *s, std::nullopt, std::nullopt});
        } else if (nimi == u"figured-bass") {
            tila.ohitetut.lisää(Ohitetut::numeroitu, numero);
        } else if (nimi == u"note") {
            if (lapsi->lapsi(u"grace")) {
                tila.ohitetut.lisää(Ohitetut::korunuotit, numero);
                continue;
            }
            const XmlElementti* ääniE = lapsi->lapsi(u"voice");
            const XmlElementti* viivastoE = lapsi->lapsi(u"staff");
            const QString ääni = ääniE ? ääniE->teksti() : QStringLiteral("1");
            const QString viivasto = viivastoE ? viivastoE->teksti() : QStringLiteral("1");
            const bool sointuun = lapsi->lapsi(u"chord") != nullptr;
            // A note outside the melody takes the score's time all the same.
            auto muuÄäni = [&] {
                if (const std::optional<double> kesto = sointuun ? std::nullopt : nuotinAika(*lapsi, tila.jako))
                    siirtymä = std::min(siirtymä + *kesto, Lukurajat::neljäsosia);
            };
            if (lapsi->lapsi(u"cue")) {
                // A cue note keeps its time: in the melody's voice, a rest of its length.
                const std::optional<double> kesto = sointuun ? std::nullopt : nuotinAika(*lapsi, tila.jako);
                if (kesto && ääni == tila.ääni.value_or(QStringLiteral("1"))
                    && viivasto == tila.viivasto.value_or(QStringLiteral("1"))) {
                    tila.ohitetut.lisää(Ohitetut::vihjeet, numero);
                    tauko(*kesto);
                } else {
                    muuÄäni();
                }
                continue;
            }
            if (!tila.ääni) {
                tila.ääni = ääni;
                tila.viivasto = viivasto;
            }
            if (ääni != *tila.ääni || viivasto != *tila.viivasto) {
                muuÄäni();
                tila.ohitetut.lisää(Ohitetut::äänet, numero);
                continue;
            }
            tila.ohitetut.nuotista(*lapsi, numero);
            if (sointuun) {
                tila.ohitetut.lisää(Ohitetut::sointusävelet, numero);
                sointusävel(*lapsi, tulos, näkyvä, tila, sidosAlkaa);
                continue;
            }
            const XmlElementti* muutos = lapsi->lapsi(u"time-modification");
            if (ryhmä.onAuki() && !(muutos && ryhmä.jatkuu(*muutos)))
                suljeRyhmä();
            // The syllable of the part's own verse; the others go to theirs.
            std::optional<Tapahtuma> t = tapahtuma(*lapsi, numero, tila.jako, huomautukset, &tila.ohitetut, tila.säkeistö);
            if (!t)
                continue;
            säkeistötavut(*lapsi, tila.säkeistö, tila.säkeistöt);
            if (muutos) {
                // A note of a tuplet: written as read until its group ends.
                if (!ryhmä.onAuki())
                    ryhmä.aloita(*muutos, tulos.tapahtumat.size(), paikka);
                if (Sävel* sävel = t->sävel())
                    soivaksi(*sävel, tila.transponointi, tila.sävellaji.value_or(Sävellaji{}), numero, huomautukset,
                             &tila.ohitetut);
                sidosAlkaa = t->onSävel() && onSidos(*lapsi, u"start");
                const double aika = ryhmä.aika(*lapsi, tila.jako, t->leveys());
                ryhmä.lisää(aika);
                lisää(*t);
                paikka += aika;
                if (päättääRyhmän(*lapsi))
                    suljeRyhmä();
                continue;
            }
            // Shorter than an eighth, or of two or more dots: written at its
            // own place in the time the score gives it until the bar is
            // fitted onto the eighths at its end. (The note reader writes
            // such a note as an eighth or a single-dotted note.)
            const std::optional<double> lyhyt = t->kesto() == Kesto::kahdeksasosa && !t->pisteellinen()
                ? lyhytAika(*lapsi, tila.jako)
                : std::nullopt;
            std::optional<double> pisteinen = lyhyt ? std::nullopt : pisteidenAika(*lapsi, tila.jako);
            if (pisteinen && std::fabs(*pisteinen - t->leveys()) < 1e-6)
                pisteinen.reset();
            if (const std::optional<double> aika = lyhyt ? lyhyt : pisteinen) {
                if (Sävel* sävel = t->sävel())
                    soivaksi(*sävel, tila.transponointi, tila.sävellaji.value_or(Sävellaji{}), numero, huomautukset,
                             &tila.ohitetut);
                sidosAlkaa = t->onSävel() && onSidos(*lapsi, u"start");
                lyhyet.insert(tulos.tapahtumat.size(), *aika);
                tila.ohitetut.lisää(lyhyt ? Ohitetut::lyhyet : Ohitetut::pisteet, numero);
                lisää(*t);
                paikka += *aika;
                continue;
            }
            // Tied to the note before: in this bar, or the last of the bar before.
            const bool sidottu = onSidos(*lapsi, u"stop")
                && (tulos.tapahtumat.isEmpty() ? tila.sidottu.has_value() : sidosAlkaa);
            if (Sävel* sävel = t->sävel()) {
                soivaksi(*sävel, tila.transponointi, tila.sävellaji.value_or(Sävellaji{}), numero, huomautukset,
                             &tila.ohitetut);
                // A tied note the notation can write as one note becomes one.
                Sävel* edellinen = tulos.tapahtumat.isEmpty() ? nullptr : tulos.tapahtumat.last().sävel();
                // A note shorter than an eighth before it joins nothing until its bar is fitted.
                if (sidottu && edellinen && korkeus(*edellinen) == korkeus(*sävel) && !sävel->tavu
                    && !lyhyet.contains(tulos.tapahtumat.size() - 1)) {
                    if (const std::optional<Pituus> yhdessä =
                            pituusLeveydelle(t->leveys() + tulos.tapahtumat.last().leveys())) {
                        edellinen->kesto = yhdessä->kesto;
                        edellinen->pisteellinen = yhdessä->pisteellinen;
                        paikka += t->leveys();
                        sidosAlkaa = onSidos(*lapsi, u"start");
                        continue;
                    }
                }
                if (sidottu)
                    tila.ohitetut.lisää(Ohitetut::sidokset, numero);
                sidosAlkaa = onSidos(*lapsi, u"start");
            } else {
                sidosAlkaa = false;
            }
            lisää(*t);
            paikka += t->leveys();
        } else {
            tila.ohitetut.mitasta(*lapsi, numero);
        }
    }
    suljeRyhmä();
    // A bar with notes shorter than an eighth or of several dots is written
    // again on the eighths, in the length the score's own durations give it.
    if (!lyhyet.isEmpty()) {
        QList<double> alut;
        alut.reserve(tulos.tapahtumat.size());
        double kohta = 0;
        for (qsizetype i = 0; i < tulos.tapahtumat.size(); ++i) {
            alut.append(kohta);
            kohta += lyhyet.value(i, tulos.tapahtumat.at(i).leveys());
        }
        Kahdeksasosina sovitettu = kahdeksasosiin(tulos.tapahtumat, alut, kohta);
        if (tila.laskuri)
            tila.laskuri->lisää(sovitettu.tapahtumat.size() - tulos.tapahtumat.size(), numero);
        tulos.tapahtumat = std::move(sovitettu.tapahtumat);
        if (sovitettu.pudotettu)
            tila.ohitetut.lisää(Ohitetut::tiheät, numero);
    }
    if (tila.tahtilaji && tila.alkutahtilaji && *tila.tahtilaji != *tila.alkutahtilaji)
        tila.muunTahtilajinTahdit.append({numero, tulos.kesto()});
    for (qsizetype i = huomautuksiaEnnen; i < huomautukset.size(); ++i)
        if (huomautukset[i].tahti)
            huomautukset[i].tahti = numero;
    tila.sidottu.reset();
    if (sidosAlkaa && !tulos.tapahtumat.isEmpty())
        if (const Sävel* viimeinen = tulos.tapahtumat.last().sävel())
            tila.sidottu = korkeus(*viimeinen);
    return tulos;
}

std::optional<Tahtilaji> tahtilaji(const XmlElementti& stemma)
{
    const XmlElementti* aika = stemma.etsi(u"time");
    if (!aika)
        return std::nullopt;
    const std::optional<qint64> osoittaja = XmlPuu::kokonaisluku(tekstiAlla(*aika, u"beats"));
    const std::optional<qint64> nimittäjä = XmlPuu::kokonaisluku(tekstiAlla(*aika, u"beat-type"));
    // The numerator is held to what the song model accepts.
    if (!osoittaja || *osoittaja < 1 || *osoittaja > Lukurajat::osoittaja || !nimittäjä
        || !Tahtilaji::onSallittuNimittäjä(*nimittäjä))
        return std::nullopt;
    return Tahtilaji{int(*osoittaja), int(*nimittäjä)};
}

namespace {

// The part's first key moved by a number of fifths.
Sävellaji siirrettySävellaji(const XmlElementti& stemma, int siirto)
{
    const XmlElementti* avain = stemma.etsi(u"key");
    if (!avain)
        return Tuonti::sävellaji(siirto, false);
    return Tuonti::sävellaji(std::clamp<qint64>(XmlPuu::kokonaisluku(tekstiAlla(*avain, u"fifths")).value_or(0),
                                                -1000, 1000)
                                 + siirto,
                             tekstiAlla(*avain, u"mode") == u"minor");
}

} // namespace

Sävellaji sävellaji(const XmlElementti& stemma)
{
    return siirrettySävellaji(stemma, 0);
}

namespace {

// A part written for a transposing instrument is read at concert pitch; the
// song says so, naming the instrument.
void transponoivaStemma(const Stemmatila& tila, const Stemmantiedot& tiedot, int raita,
                        QList<Epävarmuus>& huomautukset)
{
    if (!tila.alkutransponointi || tila.alkutransponointi->kromaattinen == 0)
        return;
    lisääEpävarmuus(huomautukset,
                    tuontiteksti("Stemma \"%1\" on kirjoitettu transponoivalle soittimelle. Sen sävelet ja sävellaji tuotiin soivina, samassa sävelkorkeudessa kuin muut raidat.",
                                 Lainaus::lainattu(tiedot.nimi.value_or(Kappale::oletusRaidanNimi(raita)))));
}

// The verses beyond the first, as the song's extra verses, in the order of their numbers.
QStringList lisäsäkeistöt(const QMap<qint64, QString>& säkeistöt)
{
    QStringList tulos;
    for (const QString& teksti : säkeistöt) {
        const QString siisti = teksti.simplified();
        if (!siisti.isEmpty())
            tulos.append(siisti);
    }
    return tulos;
}

} // namespace

std::optional<double> tempo(const XmlElementti& stemma)
{
    for (const XmlElementti* ääni : stemma.kaikki(u"sound")) {
        const std::optional<QString> arvo = ääni->attribuutti(u"tempo");
        if (!arvo)
            continue;
        if (const std::optional<double> t = XmlPuu::desimaaliluku(*arvo); t && *t > 0)
            return rajattuTempo(*t);
        break;
    }
    const XmlElementti* metronomi = stemma.etsi(u"metronome");
    if (!metronomi)
        return std::nullopt;
    const std::optional<Kesto> yksikkö = kesto(tekstiAlla(*metronomi, u"beat-unit"));
    const std::optional<double> minuutissa = XmlPuu::desimaaliluku(tekstiAlla(*metronomi, u"per-minute"));
    if (!yksikkö || !minuutissa || *minuutissa <= 0)
        return std::nullopt;
    const double piste = metronomi->lapsi(u"beat-unit-dot") ? 1.5 : 1;
    return rajattuTempo(*minuutissa * piste * leveys(*yksikkö));
}

Stemmantiedot stemmanTiedot(const XmlElementti& stemma, const XmlElementti& juuri)
{
    return stemmanTiedot(stemma, juuri.kaikki(u"score-part"));
}

Stemmantiedot stemmanTiedot(const XmlElementti& stemma, const QList<const XmlElementti*>& osaluettelo)
{
    const std::optional<QString> tunnus = stemma.attribuutti(u"id");
    for (const XmlElementti* osa : osaluettelo) {
        if (osa->attribuutti(u"id") != tunnus)
            continue;
        Stemmantiedot tiedot;
        const QString nimi = tekstiAlla(*osa, u"part-name");
        if (!nimi.isEmpty())
            tiedot.nimi = nimi;
        if (const XmlElementti* ohjelma = osa->etsi(u"midi-program"))
            // Programs are counted from 1 in the file; absurd numbers are no program.
            if (const std::optional<qint64> n = XmlPuu::kokonaisluku(ohjelma->teksti()); n && *n >= -1000 && *n <= 1000)
                tiedot.ohjelma = int(*n - 1);
        return tiedot;
    }
    return {};
}

void vaihdot(const Stemmatila& tila, const Tahtilaji& laji, QList<Epävarmuus>& huomautukset)
{
    // By the timeline's rule a bar lasts at least its time signature: a
    // shorter one plays whole, with a rest at its end.
    Tahtikooste lyhyet;
    for (const auto& [numero, kesto] : tila.muunTahtilajinTahdit)
        if (kesto < laji.kesto() - 1e-6)
            lyhyet.lisää(numero);
    tila.tahtilajinVaihdot.kirjaa(huomautukset, tila.numerointi, [&](const QString& luettelo, bool yksi) {
        QString viesti = yksi
            ? tuontiteksti("Tahtilaji vaihtuu tahdissa %1, mutta kappaleella on yksi tahtilaji, %2.", luettelo, laji.nimi())
            : tuontiteksti("Tahtilaji vaihtuu tahdeissa %1, mutta kappaleella on yksi tahtilaji, %2.", luettelo, laji.nimi());
        viesti += u' ';
        if (lyhyet.onTyhjä())
            viesti += tuontiteksti("Tahdit tuotiin sellaisinaan ja soivat kirjoitetun mittaisina.");
        else
            viesti += tuontiteksti("Tahtilajia %1 lyhyemmät tahdit tuotiin sellaisinaan, mutta kukin niistä soi koko tahdin mittaisena, ja sen loppuun jää tauko. Lyhyemmät tahdit: %2.",
                                   laji.nimi(), lyhyet.luettelo(tila.numerointi));
        return viesti;
    });
    tila.sävellajinVaihdot.kirjaa(huomautukset, tila.numerointi, [](const QString& luettelo, bool yksi) {
        return yksi ? tuontiteksti("Sävellaji vaihtuu tahdissa %1. Sävelet tuotiin omilla korkeuksillaan, mutta kappaleella on yksi sävellaji.", luettelo)
                    : tuontiteksti("Sävellaji vaihtuu tahdeissa %1. Sävelet tuotiin omilla korkeuksillaan, mutta kappaleella on yksi sävellaji.", luettelo);
    });
    tila.tempojenVaihdot.kirjaa(huomautukset, tila.numerointi, [](const QString& luettelo, bool yksi) {
        return yksi ? tuontiteksti("Tempo vaihtuu tahdissa %1. Kappale soi yhdessä tempossa.", luettelo)
                    : tuontiteksti("Tempo vaihtuu tahdeissa %1. Kappale soi yhdessä tempossa.", luettelo);
    });
}

QList<Tuoturaita> lisäraidat(const QList<const XmlElementti*>& stemmat, const XmlElementti& juuri,
                             const Tahtilaji& laulunTahtilaji, QList<Epävarmuus>& huomautukset,
                             const Tuonti::Tahtinumerointi& numerointi, const QSet<const XmlElementti*>* sanattomat,
                             Tuonti::Tapahtumalaskuri* laskuri)
{
    QList<Tuoturaita> raidat;
    int tehty = 0;
    const QList<const XmlElementti*> osaluettelo = juuri.kaikki(u"score-part");
    for (const XmlElementti* stemma : stemmat) {
        const Tahtilaji oma = tahtilaji(*stemma).value_or(laulunTahtilaji);
        if (std::optional<QList<Tuoturaita>> rummut =
                Tuoturaita::lyömäsoitinosa(*stemma, juuri, oma.osoittaja, oma.nimittäjä, huomautukset, numerointi,
                                           laskuri)) {
            raidat.append(*rummut);
            tehty += int(rummut->size());
            continue;
        }
        // A part is counted on its own while it is read, and joins the
        // song's count once it is kept: a part of rests alone is dropped.
        Tuonti::Tapahtumalaskuri osanLaskuri;
        Stemmatila tila;
        tila.laskuri = &osanLaskuri;
        if (!sanattomat || !sanattomat->contains(stemma))
            tila.säkeistö = ensimmäinenSäkeistö(*stemma);
        QList<Epävarmuus> omat;
        QList<Tahti> tahdit;
        int numero = 0;
        const QList<const XmlElementti*> mitat = stemma->kaikki(u"measure");
        // A part with notes lengthens the song to its measures.
        if (mitat.size() > Lukurajat::tahteja && stemma->etsi(u"pitch"))
            Tuonti::tarkistaTahtimäärä(mitat.size());
        for (const XmlElementti* mitta : mitat)
            tahdit.append(tahti(*mitta, ++numero, tila, omat));
        vaihdot(tila, laulunTahtilaji, omat);
        tila.ohitetut.kirjaa(omat, tila.numerointi);
        if (!onSäveliä(tahdit))
            continue;
        if (laskuri)
            laskuri->lisää(osanLaskuri.määrä(), numero);
        ++tehty;
        const Stemmantiedot tiedot = stemmanTiedot(*stemma, osaluettelo);
        transponoivaStemma(tila, tiedot, tehty, huomautukset);
        if (!omat.isEmpty())
            lisääEpävarmuus(huomautukset,
                            tuontiteksti("Raidalta \"%1\" jätettiin pois säveliä tai merkintöjä, joita sarvut eivät esitä. Tarkista raita.",
                                         Lainaus::lainattu(tiedot.nimi.value_or(Kappale::oletusRaidanNimi(tehty)))));
        raidat.append(Tuoturaita{tiedot.nimi, tiedot.ohjelma, tahdit, std::nullopt});
    }
    return raidat;
}

Kappale lue(const QByteArray& tavut, const QString& nimi, XmlPuu::Koodaus koodaus)
{
    auto kelvoton = [] {
        return Syötevirhe(tuontiteksti("Tiedosto ei ole kelvollista MusicXML:ää."),
                          tuontiteksti("Tarkista että tiedosto ei ole vioittunut."));
    };
    std::optional<XmlPuu::Dokumentti> dokumentti;
    try {
        dokumentti = XmlPuu::jäsennä(tavut, koodaus);
    } catch (const XmlPuu::Virhe& virhe) {
        throw XmlPuu::selitys(virhe).value_or(kelvoton());
    }
    const XmlElementti& juuri = dokumentti->juuri();
    if (!juuri.nimi.startsWith(u"score-"))
        throw kelvoton();
    if (juuri.nimi == u"score-timewise")
        throw Syötevirhe(tuontiteksti("Tiedosto on harvinaista aikajärjestettyä MusicXML:ää."),
                         tuontiteksti("Tallenna nuotinnusohjelmassa tavallisena MusicXML-tiedostona."));
    const QList<const XmlElementti*> stemmat = juuri.kaikki(u"part");
    if (stemmat.isEmpty())
        throw Syötevirhe(tuontiteksti("MusicXML-tiedostosta ei löytynyt yhtään stemmaa."),
                         tuontiteksti("Varmista että tallennus onnistui nuotinnusohjelmassa."));
    QSet<const XmlElementti*> sanattomat;
    const XmlElementti* melodia = melodiastemma(stemmat, sanattomat);
    const QList<const XmlElementti*> mitat = melodia->kaikki(u"measure");
    if (mitat.isEmpty())
        throw Syötevirhe(tuontiteksti("MusicXML-tiedostossa ei ole yhtään tahtia."));
    // Each measure is a bar of the song: more than a song may hold are
    // refused before millions of empty bars are made.
    Tuonti::tarkistaTahtimäärä(mitat.size());

    const Tahtilaji laji = tahtilaji(*melodia).value_or(Tahtilaji::neljäNeljäsosaa());
    QList<Epävarmuus> huomautukset;
    Tuonti::Tapahtumalaskuri laskuri;
    Stemmatila tila;
    tila.laskuri = &laskuri;
    tila.säkeistö = ensimmäinenSäkeistö(*melodia);
    // A first measure marked implicit and shorter than a bar by the score's
    // own durations is the pick-up; the remarks name the bars from it on.
    if (mitat.first()->attribuutti(u"implicit") == u"yes") {
        Stemmatila koe;
        QList<Epävarmuus> ohi;
        const double pituus = tahti(*mitat.first(), 1, koe, ohi).kesto();
        tila.numerointi.kohotahti = pituus > 0 && pituus < laji.kesto() - 1e-6;
    }
    QList<Tahti> tahdit;
    tahdit.reserve(mitat.size());
    int numero = 0;
    for (const XmlElementti* mitta : mitat)
        tahdit.append(tahti(*mitta, ++numero, tila, huomautukset));
    vaihdot(tila, laji, huomautukset);
    tila.ohitetut.kirjaa(huomautukset, tila.numerointi);
    const Stemmantiedot tiedot = stemmanTiedot(*melodia, juuri);
    transponoivaStemma(tila, tiedot, 0, huomautukset);
    const QStringList säkeistöt = lisäsäkeistöt(tila.säkeistöt);
    if (!säkeistöt.isEmpty())
        lisääEpävarmuus(huomautukset,
                        tuontiteksti("Laulun %1 muuta säkeistöä tuotiin lisäsäkeistöinä. Ne näkyvät sanojen alla tekstinä.",
                                     qint64(säkeistöt.size())));

    QList<const XmlElementti*> muut;
    for (const XmlElementti* s : stemmat)
        if (s != melodia)
            muut.append(s);
    const QList<Tuoturaita> raidat = lisäraidat(muut, juuri, laji, huomautukset, tila.numerointi, &sanattomat, &laskuri);

    // A melody without chord symbols borrows those of the first track that has some.
    auto onSointuja = [](const QList<Tahti>& tt) {
        for (const Tahti& t : tt)
            if (!t.soinnut.isEmpty())
                return true;
        return false;
    };
    if (!onSointuja(tahdit)) {
        for (const Tuoturaita& r : raidat) {
            if (!onSointuja(r.tahdit))
                continue;
            for (qsizetype i = 0; i < tahdit.size() && i < r.tahdit.size(); ++i)
                tahdit[i].soinnut = r.tahdit.at(i).soinnut;
            break;
        }
    }

    Kappale kappale;
    kappale.laji = Kappalelaji::sarvu;
    kappale.nimi = käyttökelpoinen(tekstiAlla(juuri, u"work-title"))
                       .value_or(käyttökelpoinen(tekstiAlla(juuri, u"movement-title")).value_or(nimi));
    const QList<const XmlElementti*> tekijät = juuri.kaikki(u"creator");
    auto ensimmäinen = [&](auto&& ehto) -> QString {
        for (const XmlElementti* t : tekijät)
            if (ehto(*t))
                return t->teksti();
        return {};
    };
    kappale.tekijä =
        käyttökelpoinen(ensimmäinen([](const XmlElementti& t) { return t.attribuutti(u"type") == u"composer"; }));
    if (!kappale.tekijä)
        kappale.tekijä = käyttökelpoinen(ensimmäinen([](const XmlElementti& t) { return !t.attribuutti(u"type"); }));
    kappale.sanoittaja =
        käyttökelpoinen(ensimmäinen([](const XmlElementti& t) { return t.attribuutti(u"type") == u"lyricist"; }));
    // A transposing part's written key is moved to the key it sounds in.
    kappale.sävellaji = siirrettySävellaji(*melodia, tila.alkutransponointi ? tila.alkutransponointi->kvintit() : 0);
    kappale.tahtilaji = laji;
    kappale.tempo = tempo(*melodia);
    if (tila.numerointi.kohotahti)
        kappale.kohotahti = tahdit.first().kesto();
    kappale.tahdit = tahdit;
    kappale.lisäsäkeistöt = säkeistöt;
    kappale.epävarmuudet = huomautukset;
    lisääTuoturaidat(kappale, raidat, tiedot.nimi, tiedot.ohjelma);
    return kappale;
}

} // namespace MusicXmlTiedosto
