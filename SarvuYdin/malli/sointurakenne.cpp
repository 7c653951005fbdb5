#include "SarvuYdin/malli/sointurakenne.h"

#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <QHash>

namespace {

const QHash<QString, Sointurakenne>& rakennetaulu()
{
    static const QHash<QString, Sointurakenne> taulu = [] {
        const QList<Väli> duuri{{2, 4}, {4, 7}};
        const QList<Väli> molli{{2, 3}, {4, 7}};
        const QList<Väli> vähennetty{{2, 3}, {4, 6}};
        QHash<QString, Sointurakenne> t;
        auto lisää = [&t](std::initializer_list<const char*> liitteet, const Sointurakenne& r) {
            for (const char* liite : liitteet)
                t.insert(QString::fromUtf8(liite), r);
        };
        lisää({"", "maj"}, {duuri, {}});
        lisää({"m", "mi", "min"}, {molli, {}});
        lisää({"7"}, {duuri, {{6, 10}}});
        lisää({"m7", "mi7", "min7"}, {molli, {{6, 10}}});
        lisää({"maj7", "M7"}, {duuri, {{6, 11}}});
        lisää({"6"}, {duuri, {{5, 9}}});
        lisää({"m6"}, {molli, {{5, 9}}});
        lisää({"9"}, {duuri, {{6, 10}, {1, 14}}});
        lisää({"add9"}, {duuri, {{1, 14}}});
        lisää({"sus4", "sus"}, {{{3, 5}, {4, 7}}, {}});
        lisää({"sus2"}, {{{1, 2}, {4, 7}}, {}});
        lisää({"dim", "°"}, {vähennetty, {}});
        lisää({"dim7", "°7"}, {vähennetty, {{6, 9}}});
        lisää({"m7b5", "ø"}, {vähennetty, {{6, 10}}});
        lisää({"aug", "+"}, {{{2, 4}, {4, 8}}, {}});
        lisää({"5"}, {{{4, 7}}, {}});
        return t;
    }();
    return taulu;
}

bool onMolli(const Sointurakenne& r)
{
    return !r.kolmisointu.isEmpty() && r.kolmisointu.front() == Väli{2, 3};
}

} // namespace

std::optional<Sointurakenne> Sointurakenne::liitteelle(const QString& liite)
{
    const QHash<QString, Sointurakenne>& taulu = rakennetaulu();
    if (const auto i = taulu.constFind(liite); i != taulu.cend())
        return *i;
    if (const auto i = taulu.constFind(liite.toLower()); i != taulu.cend())
        if (!liite.startsWith(u'M') || !onMolli(*i))
            return *i;
    return std::nullopt;
}

size_t qHash(const Väli& v, size_t siemen)
{
    return qHashMulti(siemen, v.kirjaimia, v.puolisävelet);
}

size_t qHash(const Sointurakenne& r, size_t siemen)
{
    return hajauta(hajauta(siemen, r.kolmisointu), r.lisät);
}

QString rakenneliite(const Sointu& sointu)
{
    if (sointu.laatu != Sointulaatu::muu)
        return liite(sointu.laatu);
    const QString etuliite = nimi(Poikkeussävel{sointu.pohjasävel, sointu.pohjanEtumerkki});
    if (!sointu.nimi.startsWith(etuliite))
        return {};
    QString loput = sointu.nimi.mid(etuliite.size());
    if (sointu.basso) {
        const qsizetype viiva = loput.lastIndexOf(u'/');
        if (viiva >= 0)
            loput.truncate(viiva);
    }
    return loput;
}

std::optional<Sointurakenne> rakenne(const Sointu& sointu)
{
    return Sointurakenne::liitteelle(rakenneliite(sointu));
}

Poikkeussävel oletuskirjoitus(int luokka)
{
    static constexpr Poikkeussävel taulu[] = {
        {Sävelnimi::c, {}}, {Sävelnimi::c, Etumerkki::ylennys}, {Sävelnimi::d, {}},
        {Sävelnimi::d, Etumerkki::ylennys}, {Sävelnimi::e, {}}, {Sävelnimi::f, {}},
        {Sävelnimi::f, Etumerkki::ylennys}, {Sävelnimi::g, {}}, {Sävelnimi::g, Etumerkki::ylennys},
        {Sävelnimi::a, {}}, {Sävelnimi::h, Etumerkki::alennus}, {Sävelnimi::h, {}}};
    return taulu[jakojäännös(luokka, 12)];
}

Poikkeussävel välinSävel(Sävelnimi pohjasävel, int pohjanLuokka, const Väli& väli)
{
    const auto kirjain = static_cast<Sävelnimi>(jakojäännös(static_cast<int>(pohjasävel) + väli.kirjaimia, 7));
    const int luokka = jakojäännös(pohjanLuokka + väli.puolisävelet, 12);
    const int ero = jakojäännös(luokka - puolisävelaskeleet(kirjain) + 6, 12) - 6;
    switch (ero) {
    case 0: return {kirjain, std::nullopt};
    case 1: return {kirjain, Etumerkki::ylennys};
    case -1: return {kirjain, Etumerkki::alennus};
    default: return oletuskirjoitus(luokka);
    }
}

QList<Poikkeussävel> lisäsävelet(const Sointu& sointu)
{
    const std::optional<Sointurakenne> r = rakenne(sointu);
    if (!r)
        return {};
    QList<Poikkeussävel> sävelet;
    sävelet.reserve(r->lisät.size());
    const int pohja = pohjanSävelluokka(sointu);
    for (const Väli& väli : r->lisät)
        sävelet.append(välinSävel(sointu.pohjasävel, pohja, väli));
    return sävelet;
}

QList<Poikkeussävel> merkittävätPoikkeussävelet(const Sointu& sointu)
{
    QList<Poikkeussävel> näytettävät;
    for (const Poikkeussävel& s : lisäsävelet(sointu))
        if (s.etumerkki)
            näytettävät.append(s);
    const qsizetype lisättyjä = näytettävät.size();
    for (const Poikkeussävel& s : sointu.poikkeussävelet)
        if (!näytettävät.first(lisättyjä).contains(s))
            näytettävät.append(s);
    return näytettävät;
}
