#include "SarvuYdin/malli/kappaleenkoko.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/malli/lukurajat.h"

#include <QLocale>

#include <algorithm>

Kappaleenkoko Kappaleenkoko::laske(const Kappale& kappale)
{
    Kappaleenkoko koko;
    koko.tahteja = kappale.tahdit.size();
    const auto lisää = [&koko](const QList<Tapahtuma>& tapahtumat) {
        koko.tapahtumia += tapahtumat.size();
        for (const Tapahtuma& t : tapahtumat)
            if (t.tavu())
                koko.pisinTavu = std::max(koko.pisinTavu, t.tavu()->size());
    };
    for (const Tahti& tahti : kappale.tahdit) {
        lisää(tahti.tapahtumat);
        if (tahti.lisäraidat)
            for (const QList<Tapahtuma>& raita : *tahti.lisäraidat)
                lisää(raita);
    }
    return koko;
}

bool Kappaleenkoko::mahtuu() const
{
    return tahteja <= Lukurajat::tahteja && tapahtumia <= Lukurajat::tapahtumia;
}

bool Kappaleenkoko::tavutMahtuvat() const
{
    return pisinTavu <= Lukurajat::tavunMerkkejä;
}

QString Kappaleenkoko::rajaohje()
{
    return ydinteksti("Kappaleessa voi olla enintään %1 tahtia ja %2 säveltä ja taukoa.",
                      QLocale().toString(Lukurajat::tahteja), QLocale().toString(Lukurajat::tapahtumia));
}

QString Kappaleenkoko::tavuohje()
{
    return ydinteksti("Tavussa voi olla enintään %1 merkkiä.", QLocale().toString(Lukurajat::tavunMerkkejä));
}
