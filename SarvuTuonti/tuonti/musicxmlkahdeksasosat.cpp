#include "SarvuTuonti/tuonti/musicxmlkahdeksasosat.h"

#include "SarvuYdin/aikajana/kahdeksasosaruutu.h"

#include <algorithm>
#include <cmath>

namespace MusicXmlTiedosto {

namespace {

// The score's durations are exact: a start this near an eighth is on it.
constexpr double toleranssi = 1e-6;

// The syllables of two events in order as one: joined without a space when
// the word goes on, and going on as the second does.
std::pair<std::optional<QString>, bool> yhdessä(const Tapahtuma& ensin, const Tapahtuma& sitten)
{
    if (!ensin.tavu())
        return {sitten.tavu(), sitten.tavuJatkuu()};
    if (!sitten.tavu())
        return {ensin.tavu(), ensin.tavuJatkuu()};
    const QString väli = ensin.tavuJatkuu() ? QString() : QStringLiteral(" ");
    return {*ensin.tavu() + väli + *sitten.tavu(), sitten.tavuJatkuu()};
}

// A syllable of an event that gives way before any event of its bar has
// kept its place goes to the first that does.
void liitäTavuEteen(Tapahtuma& seuraava, const Tapahtuma& pois)
{
    if (!pois.tavu())
        return;
    const auto [tavu, jatkuu] = yhdessä(pois, seuraava);
    seuraava.asetaTavu(tavu, jatkuu);
}

} // namespace

void liitäTavu(Tapahtuma& edellinen, const Tapahtuma& pois)
{
    if (!pois.tavu())
        return;
    const auto [tavu, jatkuu] = yhdessä(edellinen, pois);
    edellinen.asetaTavu(tavu, jatkuu);
}

void lisääPaloina(QList<Tapahtuma>& tapahtumat, const Tapahtuma& tapahtuma, double pituus)
{
    const QList<Pituus> palat = kestoPituuksiksi(pituus).first;
    for (qsizetype p = 0; p < palat.size(); ++p) {
        Tapahtuma pala = tapahtuma;
        pala.asetaKesto(palat.at(p).kesto, palat.at(p).pisteellinen);
        if (p > 0)
            pala.asetaTavu(std::nullopt, false);
        tapahtumat.append(pala);
    }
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
    // An event lasts until the next.
    const bool alkaaTauolla = pidetyt.isEmpty() || pidetytAlut.first() > toleranssi;
    if (alkaaTauolla)
        for (const Pituus& p : kestoPituuksiksi(pidetyt.isEmpty() ? loppu : pidetytAlut.first()).first)
            tulos.tapahtumat.append(Tauko{p.kesto, p.pisteellinen, std::nullopt, false});
    for (qsizetype i = 0; i < pidetyt.size(); ++i)
        lisääPaloina(tulos.tapahtumat, pidetyt.at(i),
                     (i + 1 < pidetyt.size() ? pidetytAlut.at(i + 1) : loppu) - pidetytAlut.at(i));
    return tulos;
}

} // namespace MusicXmlTiedosto
