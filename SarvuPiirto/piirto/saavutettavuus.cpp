#include "SarvuPiirto/piirto/saavutettavuus.h"

#include "SarvuPiirto/piirto/piirtoteksti.h"
#include "SarvuPiirto/piirto/sointulaatikko.h"
#include "SarvuYdin/malli/nimitykset.h"
#include "SarvuYdin/malli/savelkirjaimet.h"

namespace Saavutettavuus {

QString sävelenNimi(const Sävel& s)
{
    // Read as words, not as a code: "epieni" or "dis1" is no name a screen
    // reader can say. The octave's phrase places the name in each language.
    const Sävelkirjaimet kirjaimet = sovelluksenSävelkirjaimet();
    QString nimi = puhuttuNimi(kirjaimet, s.sävelnimi, s.etumerkki);
    switch (s.oktaavi) {
    case Oktaavi::iso:
        // The great octave's names are written with a capital, as on the palette (C–H).
        nimi[0] = nimi[0].toUpper();
        //: sävel ruudunlukijalle; %1 on sävelen nimi (C, Cis, Es)
        return piirtoteksti("iso %1", nimi);
    case Oktaavi::pieni:
        //: sävel ruudunlukijalle; %1 on sävelen nimi (c, cis, es)
        return piirtoteksti("pieni %1", nimi);
    case Oktaavi::yksiviivainen:
        //: sävel ruudunlukijalle; %1 on sävelen nimi (c, cis, es)
        return piirtoteksti("yksiviivainen %1", nimi);
    case Oktaavi::kaksiviivainen:
        //: sävel ruudunlukijalle; %1 on sävelen nimi (c, cis, es)
        return piirtoteksti("kaksiviivainen %1", nimi);
    case Oktaavi::kolmiviivainen:
        //: sävel ruudunlukijalle; %1 on sävelen nimi (c, cis, es)
        return piirtoteksti("kolmiviivainen %1", nimi);
    }
    return nimi;
}

QString kuvaa(const Tahtiasettelu::Paikka& paikka, bool sävelet, bool tavuineen)
{
    const Tapahtuma& t = paikka.tapahtuma;
    const std::optional<QString>& tavu = t.tavu();
    if (!sävelet)
        return tavuineen && tavu ? *tavu : QString();
    const QString pääte = tavuineen && tavu ? QStringLiteral(" \"") + *tavu + u'"' : QString();
    const QString kesto = nimi(t.kesto()).toLower();
    if (const Sävel* s = t.sävel())
        return sävelenNimi(*s) + QStringLiteral(", ") + kesto + pääte;
    //: tauko ruudunlukijalle; %1 on keston nimi
    return piirtoteksti("tauko %1", kesto) + pääte;
}

} // namespace Saavutettavuus

namespace {

QStringList kuvaukset(const QList<Tahtiasettelu::Paikka>& paikat, bool sävelet)
{
    QStringList tulos;
    for (const Tahtiasettelu::Paikka& p : paikat) {
        const QString k = Saavutettavuus::kuvaa(p, sävelet, true);
        if (!k.isEmpty())
            tulos.append(k);
    }
    return tulos;
}

} // namespace

QString tahdinKuvaus(const Tahtiasettelu& t, const QStringList& raitojenNimet)
{
    //: ruudunlukijan nimi tahdille; %1 on tahdin numero
    return tahdinKuvaus(t, raitojenNimet, piirtoteksti("Tahti %1", t.indeksi + 1));
}

QString tahdinKuvaus(const Tahtiasettelu& t, const QStringList& raitojenNimet, const QString& tahdinNimi)
{
    QStringList osat{tahdinNimi};
    if (!t.soinnut.isEmpty()) {
        QStringList soinnut;
        for (const Tahtiasettelu::Sointupaikka& s : t.soinnut)
            soinnut.append(kuvaus(s.sointu));
        //: tahdin soinnut ruudunlukijalle; %1 on soinnut pilkuin eroteltuina
        osat.append(piirtoteksti("soinnut %1", soinnut.join(QStringLiteral(", "))));
    } else if (t.toistomerkki) {
        //: toistomerkki % ruudunlukijalle
        osat.append(piirtoteksti("toisto %1", kuvaus(*t.toistomerkki)));
    }
    const QStringList melodia = kuvaukset(t.paikat, t.sävelraitaY.has_value());
    if (!melodia.isEmpty())
        osat.append(melodia.join(QStringLiteral(", ")));
    for (const Tahtiasettelu::Raitakaista& k : t.lisäkaistat) {
        const QStringList raita = kuvaukset(k.paikat, true);
        if (raita.isEmpty())
            continue;
        const QString nimi = k.raita >= 0 && k.raita < raitojenNimet.size() ? raitojenNimet.at(k.raita) : QString();
        osat.append(nimi + QStringLiteral(": ") + raita.join(QStringLiteral(", ")));
    }
    osat.append(t.kertauskuvaus());
    if (t.epävarma)
        //: ruudunlukijan huomautus tahdista, jonka pituus on tarkistettava
        osat.append(t.kestoselitys ? *t.kestoselitys : piirtoteksti("tarkistettava"));
    return osat.join(QStringLiteral(": "));
}
