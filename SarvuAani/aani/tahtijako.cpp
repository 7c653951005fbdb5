/*
 * Cuts a beat sequence into bars in three layers: jaa() makes the runs, tahdinSoinnut() turns a
 * run into a bar, and enemmistö() picks the value of a run or of its half. They read the caller's
 * beats through spans and keep no state between calls.
 */
#include "SarvuAani/aani/tahtijako.h"

#include "SarvuYdin/malli/hajautus.h"

#include <QtGlobal>

#include <algorithm>

size_t qHash(const Tahtisoinnut& tahti, size_t siemen)
{
    for (const auto& sointu : {tahti.alku, tahti.puoliväli}) {
        // Presence is mixed in before the value, so a chord only in alku and the same chord only
        // in puoliväli feed different sequences to the hash.
        siemen = hajauta(siemen, sointu.has_value());
        if (sointu)
            siemen = hajauta(siemen, *sointu);
    }
    return hajauta(hajauta(siemen, tahti.epävarma), tahti.kohotahti);
}

namespace Tahtijako {

std::optional<Sointupohja> enemmistö(std::span<const Sointuanalyysi::Iskusointu> iskut)
{
    // The distinct values in order of first appearance, with their counts.
    std::vector<std::pair<std::optional<Sointupohja>, int>> laskut;
    for (const auto& isku : iskut) {
        auto paikka = std::find_if(laskut.begin(), laskut.end(),
                                   [&](const auto& lasku) { return lasku.first == isku.sointu; });
        if (paikka == laskut.end())
            laskut.emplace_back(isku.sointu, 1);
        else
            ++paikka->second;
    }
    std::optional<Sointupohja> paras;
    int parasMäärä = 0;
    for (const auto& [sointu, määrä] : laskut) {
        // The strict comparison keeps the earlier value on a tie: G, C, C, G gives G.
        if (määrä > parasMäärä) {
            paras = sointu;
            parasMäärä = määrä;
        }
    }
    return paras;
}

Tahtisoinnut tahdinSoinnut(std::span<const Sointuanalyysi::Iskusointu> iskut, bool puolivälit, bool kohotahti)
{
    Tahtisoinnut tahti{.kohotahti = kohotahti};
    // An empty run skips the division and stays certain. Confidences 0.9, 0.5, 0.5 and 0.3 average
    // 0.55, which marks the bar uncertain.
    if (!iskut.empty()) {
        float summa = 0;
        for (const auto& isku : iskut)
            summa += isku.varmuus;
        tahti.epävarma = summa / static_cast<float>(iskut.size()) < 0.6f;
    }
    if (!puolivälit) {
        tahti.alku = enemmistö(iskut);
        return tahti;
    }
    // Rounds down, so three beats split into one and two.
    const size_t puoli = iskut.size() / 2;
    const auto ensimmäinen = enemmistö(iskut.first(puoli));
    const auto toinen = enemmistö(iskut.subspan(puoli));
    // A chord found only in the second half moves to the start, so puoliväli is not set without
    // alku.
    if (!ensimmäinen) {
        tahti.alku = toinen;
    } else {
        tahti.alku = ensimmäinen;
        if (toinen && toinen != ensimmäinen)
            tahti.puoliväli = toinen;
    }
    return tahti;
}

std::vector<Tahtisoinnut> jaa(std::span<const Sointuanalyysi::Iskusointu> soinnut, int iskuja, int kohotahti,
                              bool puolivälit)
{
    // With zero beats the loop below would not advance.
    if (iskuja < 1)
        qFatal("Tahtijako::jaa: a bar needs at least one beat");
    std::vector<Tahtisoinnut> tahdit;
    const size_t p = std::min(soinnut.size(), static_cast<size_t>(std::max(kohotahti, 0)));
    if (p > 0)
        tahdit.push_back(tahdinSoinnut(soinnut.first(p), false, true));
    const auto pituus = static_cast<size_t>(iskuja);
    for (size_t alku = p; alku < soinnut.size(); alku += pituus) {
        const size_t määrä = std::min(pituus, soinnut.size() - alku);
        // A short last bar is not split, as its middle is not the middle of a full bar. Ten beats
        // in fours after a pick-up of one give runs of 1, 4, 4 and 1.
        tahdit.push_back(tahdinSoinnut(soinnut.subspan(alku, määrä), puolivälit && määrä == pituus, false));
    }
    const auto tyhjä = [](const Tahtisoinnut& tahti) { return !tahti.alku && !tahti.puoliväli; };
    const auto ensimmäinen = std::find_if_not(tahdit.begin(), tahdit.end(), tyhjä);
    // When no bar has a chord, this is the end iterator and the list becomes empty.
    tahdit.erase(tahdit.begin(), ensimmäinen);
    while (!tahdit.empty() && tyhjä(tahdit.back()))
        tahdit.pop_back();
    return tahdit;
}

} // namespace Tahtijako
