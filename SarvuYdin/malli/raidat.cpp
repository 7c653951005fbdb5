// The track list of a song and the rule that ties it to the bars: every bar
// holds one event list per extra track, a chord sheet has no tracks, and a
// single-track song keeps its instrument in Kappale::soitin.

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/kappale.h"

#include <algorithm>
#include <cmath>

int Kappale::raitoja() const
{
    return raidat ? int(raidat->size()) : 1;
}

std::optional<Raitatieto> Kappale::raitatieto(int raita) const
{
    if (!raidat) {
        if (raita == 0)
            return Raitatieto{oletusMelodianNimi(), soitin, std::nullopt};
        return std::nullopt;
    }
    if (raita < 0 || raita >= raidat->size())
        return std::nullopt;
    return (*raidat)[raita];
}

QString Kappale::raidanNimi(int raita) const
{
    // A track without a name of its own (files of an earlier version stored
    // none) shows its default name in the language of whoever reads it now.
    if (raidat && raita >= 0 && raita < raidat->size() && !(*raidat)[raita].nimi.isEmpty())
        return (*raidat)[raita].nimi;
    return oletusRaidanNimi(raita);
}

Soitin Kappale::raidanSoitin(int raita) const
{
    const std::optional<Raitatieto> tieto = raitatieto(raita);
    return tieto ? tieto->soitinlaji() : Soitin::piano;
}

double Kappale::raidanVoimakkuus(int raita) const
{
    if (!raidat || raita < 0 || raita >= raidat->size())
        return 1;
    return (*raidat)[raita].äänenvoimakkuus();
}

QString Kappale::oletusMelodianNimi()
{
    return ydinteksti("Melodia");
}

QString Kappale::oletusRaidanNimi(int raita)
{
    if (raita == 0)
        return oletusMelodianNimi();
    return ydinteksti("Raita %1", raita + 1);
}

const QList<double>& Kappale::voimakkuusvaihtoehdot()
{
    static const QList<double> vaihtoehdot{0.25, 0.5, 0.75, 1.0};
    return vaihtoehdot;
}

std::optional<int> Kappale::lisääRaita(const QString& nimi)
{
    if (laji == Kappalelaji::sointulehti)
        return std::nullopt;
    // The melody's name in the language of the moment, stored: every reader
    // of the file shows a track's stored name as it stands.
    if (!raidat)
        raidat = QList<Raitatieto>{Raitatieto{oletusMelodianNimi(), soitin, std::nullopt}};
    soitin.reset();
    raidat->append(Raitatieto{nimi, std::nullopt, std::nullopt});
    normalisoiRaidat();
    return int(raidat->size()) - 1;
}

void Kappale::asetaSoitin(int raita, Soitin uusi)
{
    if (!raidat) {
        if (raita == 0)
            soitin = raakaArvo(uusi);
        return;
    }
    if (raita >= 0 && raita < raidat->size())
        (*raidat)[raita].soitin = raakaArvo(uusi);
}

void Kappale::asetaVoimakkuus(int raita, double voimakkuus)
{
    if (!raidat || raita < 0 || raita >= raidat->size() || std::isnan(voimakkuus))
        return;
    const double rajattu = std::clamp(voimakkuus, 0.0, 1.0);
    if (rajattu == 1.0)
        (*raidat)[raita].voimakkuus.reset();
    else
        (*raidat)[raita].voimakkuus = rajattu;
}

void Kappale::nimeäRaita(int raita, const QString& nimi)
{
    if (raidat && raita >= 0 && raita < raidat->size())
        (*raidat)[raita].nimi = nimi;
}

void Kappale::poistaRaita(int raita)
{
    if (raita <= 0 || !raidat || raita >= raidat->size())
        return;
    raidat->removeAt(raita);
    for (Tahti& tahti : tahdit)
        // A bar may hold fewer lists than the rule says; it then has none to lose.
        if (tahti.lisäraidat && raita - 1 < tahti.lisäraidat->size())
            tahti.lisäraidat->removeAt(raita - 1);
    normalisoiRaidat();
}

void Kappale::siirräRaitaa(int raita, int suunta)
{
    const int toinen = raita + suunta;
    if (raita < 1 || toinen < 1 || (suunta != 1 && suunta != -1) || !raidat || raita >= raidat->size()
        || toinen >= raidat->size())
        return;
    raidat->swapItemsAt(raita, toinen);
    const int tarvitaan = std::max(raita, toinen);
    for (Tahti& tahti : tahdit) {
        if (!tahti.lisäraidat)
            continue;
        // A bar short of lists gets its missing ones empty, so its events move
        // with their track.
        while (tahti.lisäraidat->size() < tarvitaan)
            tahti.lisäraidat->append(QList<Tapahtuma>{});
        tahti.lisäraidat->swapItemsAt(raita - 1, toinen - 1);
    }
}

Kappale Kappale::vaihdettu(int raita) const
{
    if (raita < 1 || !raidat || raita >= raidat->size())
        return *this;
    Kappale tulos = *this;
    for (Tahti& tahti : tulos.tahdit) {
        const QList<Tapahtuma> melodia = tahti.tapahtumat;
        tahti.tapahtumat = tahti.tapahtumatRaidalla(raita);
        tahti.asetaTapahtumat(melodia, raita);
    }
    tulos.raidat->swapItemsAt(0, raita);
    return tulos;
}

Kappale Kappale::stemma(int raita) const
{
    Kappale tulos = vaihdettu(raita);
    if (raita >= 1) {
        for (Tahti& tahti : tulos.tahdit)
            for (Tapahtuma& tapahtuma : tahti.tapahtumat)
                tapahtuma.asetaTavu(std::nullopt, false);
        tulos.lisäsäkeistöt.clear();
    }
    const std::optional<Raitatieto> tieto = raitatieto(raita);
    tulos.soitin = tieto ? tieto->soitin : std::nullopt;
    tulos.raidat.reset();
    for (Tahti& tahti : tulos.tahdit)
        tahti.lisäraidat.reset();
    return tulos;
}

void Kappale::normalisoiRaidat()
{
    auto poistaLisäraidat = [this] {
        for (qsizetype i = 0; i < tahdit.size(); ++i)
            if (tahdit.at(i).lisäraidat) // read first, so an untouched list stays shared
                tahdit[i].lisäraidat.reset();
    };
    if (!raidat) {
        poistaLisäraidat();
        return;
    }
    if (raidat->isEmpty()) {
        raidat.reset();
        poistaLisäraidat();
        return;
    }
    if (raidat->size() == 1 || laji == Kappalelaji::sointulehti) {
        soitin = raidat->first().soitin;
        raidat.reset();
        poistaLisäraidat();
        return;
    }
    const qsizetype listoja = raidat->size() - 1;
    for (qsizetype i = 0; i < tahdit.size(); ++i) {
        const Tahti& luettava = tahdit.at(i);
        if (luettava.lisäraidat && luettava.lisäraidat->size() == listoja)
            continue;
        Tahti& tahti = tahdit[i];
        if (!tahti.lisäraidat)
            tahti.lisäraidat.emplace();
        while (tahti.lisäraidat->size() < listoja)
            tahti.lisäraidat->append(QList<Tapahtuma>{});
        if (tahti.lisäraidat->size() > listoja)
            tahti.lisäraidat->resize(listoja);
    }
}
