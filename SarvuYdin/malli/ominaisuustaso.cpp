/*
 * Decides which advanced features are shown, from the stored level and from what the song at hand
 * contains. At the full level the song is not examined; at the basic level näkyvissä looks the
 * feature up in the set that käytetytLisäominaisuudet builds. That set joins a remembered scan of
 * the bars with a few checks made anew on each call.
 */
#include "SarvuYdin/malli/ominaisuustaso.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/kertausjaksot.h"

#include <algorithm>
#include <optional>
#include <utility>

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
    // A stored text that matches no level is treated like a missing one: the keys of earlier use
    // then decide.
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

namespace {

// The features that the bars use: repeats and the chords' exceptions and placements.
QSet<Lisäominaisuus> tahtienLisäominaisuudet(const QList<Tahti>& tahdit)
{
    QSet<Lisäominaisuus> käytetyt;
    if (onKertauksia(tahdit))
        käytetyt.insert(Lisäominaisuus::kertaukset);
    for (const Tahti& tahti : tahdit) {
        for (const Tahdinsointu& s : tahti.soinnut) {
            if (onPoikkeuksia(s.sointu))
                käytetyt.insert(Lisäominaisuus::sointujenPoikkeukset);
            // Either a syllable anchor or a share of its own counts as placement.
            if (s.tavuankkuri || s.osuus)
                käytetyt.insert(Lisäominaisuus::sointujenSijoittelu);
        }
    }
    return käytetyt;
}

} // namespace

QSet<Lisäominaisuus> käytetytLisäominaisuudet(const Kappale& kappale)
{
    // Every control of a window asks after each change of its song: the
    // bars are gone through once per song. The list kept shares the song's
    // bars, so the same song is recognised without comparing them.
    thread_local std::optional<std::pair<QList<Tahti>, QSet<Lisäominaisuus>>> muisti;
    // One song's bars are remembered per thread, so alternating between two songs scans again each
    // time. Because the memo holds its own reference to the list, an edit to the song's bars
    // detaches them, and the changed list no longer compares equal.
    if (!muisti || muisti->first != kappale.tahdit)
        muisti.emplace(kappale.tahdit, tahtienLisäominaisuudet(kappale.tahdit));
    // Work on a copy: what is added below depends on fields other than the bars, and in the memo
    // it would outlive a change to them.
    QSet<Lisäominaisuus> käytetyt = muisti->second;
    // The first entry is the melody, so a list of one has no extra track.
    if (kappale.raidat && kappale.raidat->size() > 1)
        käytetyt.insert(Lisäominaisuus::raidat);
    if (kappale.onKohotahti())
        käytetyt.insert(Lisäominaisuus::kohotahti);
    if (!perustahtilajit().contains(kappale.tahtilaji))
        käytetyt.insert(Lisäominaisuus::harvinaisetTahtilajit);
    return käytetyt;
}

bool näkyvissä(Lisäominaisuus ominaisuus, Ominaisuustaso taso, const Kappale* kappale)
{
    if (taso == Ominaisuustaso::kaikki)
        return true;
    // Features that käytetytLisäominaisuudet never adds, such as rivijako or harjoittelu,
    // therefore stay hidden at the basic level whatever the song holds.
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
    // An empty nykyinen equals no time signature, so then only the basic ones pass.
    for (const Tahtilaji& t : Tahtilaji::valittavat())
        if (perustahtilajit().contains(t) || t == nykyinen)
            tulos.append(t);
    return tulos;
}
