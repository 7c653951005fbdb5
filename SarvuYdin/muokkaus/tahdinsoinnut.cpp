/*
 * Places, finds, removes and moves a bar's chords by beat, with one tolerance test deciding when
 * two beats are the same. Every placement ends in sijoitaSointu, which checks its input, clears
 * the beat and sorts again, so the plain-beat, cursor and moving forms all follow its rules.
 */
#include "SarvuYdin/muokkaus/tahdinsoinnut.h"

#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/muokkaus/tahdit.h"

#include <algorithm>
#include <cmath>

namespace {

// A place the song file can hold: a finite beat within the reading limit and a finite share.
bool kelvollinen(const Sointusijoitus& s)
{
    // The limit is on the size of the beat, so a negative beat within it passes too.
    return std::isfinite(s.isku) && std::fabs(s.isku) <= Lukurajat::neljäsosia
           && (!s.osuus || std::isfinite(*s.osuus));
}

bool samalla(const Tahdinsointu& sointu, double isku)
{
    return std::fabs(sointu.isku - isku) <= kestoToleranssi;
}

} // namespace

void sijoitaSointu(Kappale& kappale, const Sointu& sointu, int tahti, const Sointusijoitus& sijoitus)
{
    if (!kappale.onTahti(tahti) || !kelvollinen(sijoitus))
        return;
    QList<Tahdinsointu>& soinnut = kappale.tahdit[tahti].soinnut;
    // Clearing has to come before the append, or the new chord would be removed as well. A chord
    // at 2.0 gives way to one placed at 2.0000005, which keeps its own beat.
    soinnut.removeIf([&](const Tahdinsointu& s) { return samalla(s, sijoitus.isku); });
    soinnut.append(Tahdinsointu{sijoitus.isku, sointu, sijoitus.tavuankkuri, sijoitus.osuus});
    std::stable_sort(soinnut.begin(), soinnut.end(),
                     [](const Tahdinsointu& a, const Tahdinsointu& b) { return a.isku < b.isku; });
}

void sijoitaSointuIskulle(Kappale& kappale, const Sointu& sointu, int tahti, double isku)
{
    sijoitaSointu(kappale, sointu, tahti, Sointusijoitus{isku, std::nullopt, std::nullopt});
}

void asetaSointuSyöttökohtaan(Kappale& kappale, const Sointu& sointu, int raita, Kohdistin kohta)
{
    // The loop below only adds bars at the end and cannot make a negative index valid.
    if (kohta.tahti < 0)
        return;
    // Without these bars sijoitaSointu would find the index outside the song and drop the chord.
    while (kohta.tahti >= kappale.tahdit.size())
        lisääTyhjäTahti(kappale);
    // The beat is measured on what vaihdettu gives for the track, but the chord is written into
    // kappale itself.
    const double isku = iskukohta(kappale.vaihdettu(raita), kohta);
    sijoitaSointuIskulle(kappale, sointu, kohta.tahti, isku);
}

std::optional<Sointu> sointu(const Kappale& kappale, int tahti, double isku)
{
    if (!kappale.onTahti(tahti))
        return std::nullopt;
    const QList<Tahdinsointu>& soinnut = kappale.tahdit.at(tahti).soinnut;
    const auto löytö =
        std::find_if(soinnut.cbegin(), soinnut.cend(), [isku](const Tahdinsointu& s) { return samalla(s, isku); });
    if (löytö == soinnut.cend())
        return std::nullopt;
    return löytö->sointu;
}

void poistaSointu(Kappale& kappale, int tahti, double isku)
{
    if (!kappale.onTahti(tahti))
        return;
    const QList<Tahdinsointu>& soinnut = kappale.tahdit.at(tahti).soinnut;
    // Read first, so a bar without a chord there stays shared.
    if (std::any_of(soinnut.cbegin(), soinnut.cend(), [isku](const Tahdinsointu& s) { return samalla(s, isku); }))
        kappale.tahdit[tahti].soinnut.removeIf([isku](const Tahdinsointu& s) { return samalla(s, isku); });
}

void siirräSointu(Kappale& kappale, int tahdista, double iskulta, int tahtiin, const Sointusijoitus& sijoitus)
{
    // The placement is checked here although sijoitaSointu checks it again: by then the chord has
    // been removed from its old place, and a refusal would lose it.
    if (!kappale.onTahti(tahdista) || !kappale.onTahti(tahtiin) || !kelvollinen(sijoitus))
        return;
    const std::optional<Sointu> siirrettävä = sointu(kappale, tahdista, iskulta);
    if (!siirrettävä)
        return;
    // Removal comes before placement because source and target may be the same beat, for instance
    // when only the tie or share changes. The other way round, the chord just placed would be
    // deleted.
    poistaSointu(kappale, tahdista, iskulta);
    sijoitaSointu(kappale, *siirrettävä, tahtiin, sijoitus);
}

void siirräSointuIskulle(Kappale& kappale, int tahdista, double iskulta, int tahtiin, double isku)
{
    siirräSointu(kappale, tahdista, iskulta, tahtiin, Sointusijoitus{isku, std::nullopt, std::nullopt});
}
