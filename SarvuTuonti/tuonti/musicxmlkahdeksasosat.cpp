#include "SarvuTuonti/tuonti/musicxmlkahdeksasosat.h"

#include "SarvuYdin/aikajana/kahdeksasosaruutu.h"

#include <algorithm>
#include <cmath>

namespace MusicXmlTiedosto {

namespace {

// The score's durations are exact: a start this near an eighth is on it.
constexpr double toleranssi = 1e-6;

// A syllable of an event that gives way before any event of its bar has
// kept its place goes to the first that does.
void liitäTavuEteen(Tapahtuma& seuraava, const Tapahtuma& pois)
{
    if (!pois.tavu())
        return;
    if (!seuraava.tavu()) {
        seuraava.asetaTavu(pois.tavu(), pois.tavuJatkuu());
        return;
    }
    const QString väli = pois.tavuJatkuu() ? QString() : QStringLiteral(" ");
    seuraava.asetaTavu(*pois.tavu() + väli + *seuraava.tavu(), seuraava.tavuJatkuu());
}

} // namespace

void liitäTavu(Tapahtuma& edellinen, const Tapahtuma& pois)
{
    if (!pois.tavu())
        return;
    if (!edellinen.tavu()) {
        edellinen.asetaTavu(pois.tavu(), pois.tavuJatkuu());
        return;
    }
    const QString väli = edellinen.tavuJatkuu() ? QString() : QStringLiteral(" ");
    edellinen.asetaTavu(*edellinen.tavu() + väli + *pois.tavu(), pois.tavuJatkuu());
}

Kahdeksasosina kahdeksasosiin(const QList<Tapahtuma>& tapahtumat, const QList<double>& alut, double pituus)
{
    using Rytmikvantisointi::kahdeksasosa;
    Kahdeksasosina tulos;
    const double loppu = std::max(kahdeksasosa, std::round(pituus / kahdeksasosa) * kahdeksasosa);
    QList<Rytmikvantisointi::Ruutukohta> kohdat;
    kohdat.reserve(tapahtumat.size());
    for (qsizetype i = 0; i < tapahtumat.size(); ++i)
        kohdat.append({alut.value(i), tapahtumat.at(i).onSävel()});
    const QList<std::optional<double>> paikat = Rytmikvantisointi::kahdeksasosille(kohdat, loppu, toleranssi);

    QList<Tapahtuma> pidetyt;
    QList<double> pidetytAlut;
    QList<Tapahtuma> odottavat; // gave way before any event was kept
    for (qsizetype i = 0; i < tapahtumat.size(); ++i) {
        const Tapahtuma& e = tapahtumat.at(i);
        if (paikat.at(i)) {
            pidetyt.append(e);
            pidetytAlut.append(*paikat.at(i));
            for (auto o = odottavat.crbegin(); o != odottavat.crend(); ++o)
                liitäTavuEteen(pidetyt.last(), *o);
            odottavat.clear();
            continue;
        }
        tulos.pudotettu = tulos.pudotettu || e.onSävel();
        if (pidetyt.isEmpty())
            odottavat.append(e);
        else
            liitäTavu(pidetyt.last(), e);
    }
    // An event lasts until the next; a length no single symbol writes (2.5)
    // goes on as events of the same pitch.
    const bool alkaaTauolla = pidetyt.isEmpty() || pidetytAlut.first() > toleranssi;
    if (alkaaTauolla)
        for (const Pituus& p : kestoPituuksiksi(pidetyt.isEmpty() ? loppu : pidetytAlut.first()).first)
            tulos.tapahtumat.append(Tauko{p.kesto, p.pisteellinen, std::nullopt, false});
    for (qsizetype i = 0; i < pidetyt.size(); ++i) {
        const double seuraava = i + 1 < pidetyt.size() ? pidetytAlut.at(i + 1) : loppu;
        const QList<Pituus> palat = kestoPituuksiksi(seuraava - pidetytAlut.at(i)).first;
        for (qsizetype p = 0; p < palat.size(); ++p) {
            Tapahtuma pala = pidetyt.at(i);
            pala.asetaKesto(palat.at(p).kesto, palat.at(p).pisteellinen);
            if (p > 0)
                pala.asetaTavu(std::nullopt, false);
            tulos.tapahtumat.append(pala);
        }
    }
    return tulos;
}

} // namespace MusicXmlTiedosto
