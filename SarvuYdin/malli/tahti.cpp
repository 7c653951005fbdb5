/*
 * Measures a bar and gives access to its events by track number. Track 0 is the melody in its own
 * list, and track k is entry k-1 of the optional extra lists. Reading never creates a list,
 * whereas writing to an extra track creates the ones it needs.
 */
#include "SarvuYdin/malli/tahti.h"

#include "SarvuYdin/malli/hajautus.h"

#include <algorithm>

double tapahtumienKesto(const QList<Tapahtuma>& tapahtumat)
{
    double summa = 0;
    for (const Tapahtuma& t : tapahtumat)
        summa += t.leveys();
    return summa;
}

double Tahti::kesto() const
{
    return tapahtumienKesto(tapahtumat);
}

double Tahti::pituus() const
{
    double pisin = kesto();
    if (lisäraidat)
        for (const QList<Tapahtuma>& raita : *lisäraidat)
            pisin = std::max(pisin, tapahtumienKesto(raita));
    return pisin;
}

bool Tahti::onTyhjä() const
{
    if (!tapahtumat.isEmpty() || !soinnut.isEmpty())
        return false;
    if (lisäraidat)
        for (const QList<Tapahtuma>& raita : *lisäraidat)
            if (!raita.isEmpty())
                return false;
    return true;
}

QList<Tapahtuma> Tahti::tapahtumatRaidalla(int raita) const
{
    if (raita == 0)
        return tapahtumat;
    // A track without a list reads as empty, so callers need not know how many lists a bar holds.
    if (raita < 0 || !lisäraidat || raita - 1 >= lisäraidat->size())
        return {};
    return (*lisäraidat)[raita - 1];
}

void Tahti::asetaTapahtumat(const QList<Tapahtuma>& uudet, int raita)
{
    if (raita == 0) {
        tapahtumat = uudet;
        return;
    }
    if (raita < 0)
        return;
    if (!lisäraidat)
        lisäraidat.emplace();
    // Writing track 3 to a bar without extra lists leaves three lists, the first two empty. Such a
    // bar can still be onTyhjä(), yet it does not equal one whose lisäraidat is absent.
    while (lisäraidat->size() < raita)
        lisäraidat->append(QList<Tapahtuma>{});
    (*lisäraidat)[raita - 1] = uudet;
}

size_t qHash(const Tahti& t, size_t siemen)
{
    return hajautaKaikki(siemen, t.tapahtumat, t.soinnut, t.rivinvaihto, t.kertausAlkaa, t.kertausLoppuu, t.maali,
                         t.lisäraidat);
}
