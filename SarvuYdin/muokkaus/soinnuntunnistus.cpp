#include "SarvuYdin/muokkaus/soinnuntunnistus.h"

#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sointurakenne.h"

#include <algorithm>

namespace Soinnuntunnistus {

namespace {

Sointu sointu(int luokka, Sointulaatu laatu, const QString& liite)
{
    const Poikkeussävel pohja = oletuskirjoitus(luokka);
    Sointu s;
    s.pohjasävel = pohja.sävelnimi;
    s.pohjanEtumerkki = pohja.etumerkki;
    s.laatu = laatu;
    s.nimi = sointunimi(pohja.sävelnimi, pohja.etumerkki, liite);
    return s;
}

} // namespace

const QList<Rakenne>& rakenteet()
{
    using L = Sointulaatu;
    static const QList<Rakenne> taulukko{
        {{0, 4, 7}, L::duuri, QString()},
        {{0, 3, 7}, L::molli, QStringLiteral("m")},
        {{0, 4, 7, 10}, L::seiska, QStringLiteral("7")},
        {{0, 3, 7, 10}, L::molliSeiska, QStringLiteral("m7")},
        {{0, 4, 7, 11}, L::muu, QStringLiteral("maj7")},
        {{0, 5, 7}, L::muu, QStringLiteral("sus4")},
        {{0, 2, 7}, L::muu, QStringLiteral("sus2")},
        {{0, 3, 6}, L::muu, QStringLiteral("dim")},
        {{0, 3, 6, 9}, L::muu, QStringLiteral("dim7")},
        {{0, 4, 8}, L::muu, QStringLiteral("aug")},
        {{0, 4, 7, 9}, L::muu, QStringLiteral("6")},
        {{0, 3, 7, 9}, L::muu, QStringLiteral("m6")},
    };
    return taulukko;
}

std::optional<Sointu> tunnista(const QList<int>& sävelet)
{
    if (sävelet.isEmpty())
        return std::nullopt;
    const int alin = jakojäännös(*std::min_element(sävelet.cbegin(), sävelet.cend()), 12);
    QList<int> luokat;
    for (const int sävel : sävelet)
        luokat.append(jakojäännös(sävel, 12));
    std::sort(luokat.begin(), luokat.end());
    luokat.erase(std::unique(luokat.begin(), luokat.end()), luokat.end());
    if (luokat.size() < 2)
        return std::nullopt;

    QList<int> pohjat{alin};
    for (const int luokka : luokat)
        if (luokka != alin)
            pohjat.append(luokka);

    for (const int pohja : pohjat) {
        QList<int> askeleet;
        for (const int luokka : luokat)
            askeleet.append(jakojäännös(luokka - pohja, 12));
        std::sort(askeleet.begin(), askeleet.end());
        for (const Rakenne& rakenne : rakenteet())
            if (rakenne.askeleet == askeleet)
                return sointu(pohja, rakenne.laatu, rakenne.liite);
    }
    return sointu(alin, Sointulaatu::muu, QStringLiteral("?"));
}

} // namespace Soinnuntunnistus
