#include "SarvuYdin/malli/ominaisuustaso.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/kertausjaksot.h"

#include <algorithm>

size_t qHash(Ominaisuustaso taso, size_t siemen)
{
    return hajauta(siemen, taso);
}

size_t qHash(Lisäominaisuus ominaisuus, size_t siemen)
{
    return hajauta(siemen, ominaisuus);
}

const QStringList& aiemmanKäytönAvaimet()
{
    static const QStringList avaimet{
        QStringLiteral("tempo"),           QStringLiteral("äänipalaute"),     QStringLiteral("midi.tila"),
        QStringLiteral("midi.jakopiste"),  QStringLiteral("tuloste.sisältö"), QStringLiteral("tuloste.opaste")};
    return avaimet;
}

Ominaisuustaso alkutaso(const std::optional<QString>& tallennettu, const QSet<QString>& tallennetutAvaimet)
{
    if (tallennettu)
        if (const std::optional<Ominaisuustaso> taso = raakaArvosta<Ominaisuustaso>(*tallennettu))
            return *taso;
    const QStringList& aiemmat = aiemmanKäytönAvaimet();
    const bool käytetty = std::any_of(aiemmat.cbegin(), aiemmat.cend(),
                                      [&](const QString& avain) { return tallennetutAvaimet.contains(avain); });
    return käytetty ? Ominaisuustaso::kaikki : Ominaisuustaso::perus;
}

Ominaisuustaso tallennettuOminaisuustaso()
{
    return Asetus::valinta(ominaisuustasonAvain, Ominaisuustaso::perus,
                           [](const QString& t) { return raakaArvosta<Ominaisuustaso>(t); });
}

bool onPoikkeuksia(const Sointu& sointu)
{
    return !sointu.poikkeussävelet.isEmpty() || sointu.laatu == Sointulaatu::muu || sointu.basso.has_value();
}

QSet<Lisäominaisuus> käytetytLisäominaisuudet(const Kappale& kappale)
{
    QSet<Lisäominaisuus> käytetyt;
    if (onKertauksia(kappale))
        käytetyt.insert(Lisäominaisuus::kertaukset);
    if (kappale.raidat && kappale.raidat->size() > 1)
        käytetyt.insert(Lisäominaisuus::raidat);
    if (kappale.onKohotahti())
        käytetyt.insert(Lisäominaisuus::kohotahti);
    if (!perustahtilajit().contains(kappale.tahtilaji))
        käytetyt.insert(Lisäominaisuus::harvinaisetTahtilajit);
    for (const Tahti& tahti : kappale.tahdit) {
        for (const Tahdinsointu& s : tahti.soinnut) {
            if (onPoikkeuksia(s.sointu))
                käytetyt.insert(Lisäominaisuus::sointujenPoikkeukset);
            if (s.tavuankkuri || s.osuus)
                käytetyt.insert(Lisäominaisuus::sointujenSijoittelu);
        }
    }
    return käytetyt;
}

bool näkyvissä(Lisäominaisuus ominaisuus, Ominaisuustaso taso, const Kappale* kappale)
{
    if (taso == Ominaisuustaso::kaikki)
        return true;
    return kappale && käytetytLisäominaisuudet(*kappale).contains(ominaisuus);
}

const QList<Tahtilaji>& perustahtilajit()
{
    static const QList<Tahtilaji> lista{{2, 4}, {3, 4}, {4, 4}, {6, 8}};
    return lista;
}

QList<Tahtilaji> valittavatTahtilajit(Ominaisuustaso taso, const std::optional<Tahtilaji>& nykyinen)
{
    if (taso == Ominaisuustaso::kaikki)
        return Tahtilaji::valittavat();
    QList<Tahtilaji> tulos;
    for (const Tahtilaji& t : Tahtilaji::valittavat())
        if (perustahtilajit().contains(t) || t == nykyinen)
            tulos.append(t);
    return tulos;
}
