/*
 * Compares the bar's old and new characters from both ends, which narrows the edit to one changed
 * stretch. Each tied chord's anchor becomes a position in the old text, is shifted if it lies
 * behind that stretch, and becomes an anchor again in the new text. Tied and free chords are
 * gathered apart and merged at the end. The new syllables must already be in the bar.
 */
#include "SarvuYdin/muokkaus/tavuankkurinsiirto.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/asettelu/tavuankkurit.h"

#include <algorithm>
#include <limits>

void siirräTavuankkurit(Kappale& kappale, int tahti, const QStringList& vanhatMerkit, const QList<int>& vanhatAlut,
                        const QList<Tahdinsointu>& vanhatSoinnut)
{
    if (!kappale.onTahti(tahti))
        return;
    const QStringList uudetMerkit = sanojenMerkit(kappale, tahti);
    const qsizetype lyhyempi = std::min(vanhatMerkit.size(), uudetMerkit.size());
    qsizetype alku = 0;
    while (alku < lyhyempi && Unicode::samat(vanhatMerkit[alku], uudetMerkit[alku]))
        ++alku;
    qsizetype loppu = 0;
    // Stops at what the common beginning left over, so no character counts twice: from "aa" to
    // "aaa" alku is 2 and loppu stays 0.
    while (loppu < lyhyempi - alku
           && Unicode::samat(vanhatMerkit[vanhatMerkit.size() - 1 - loppu], uudetMerkit[uudetMerkit.size() - 1 - loppu]))
        ++loppu;
    const qsizetype ero = uudetMerkit.size() - vanhatMerkit.size();

    const Tahti& uusi = kappale.tahdit[tahti];
    const QList<int> uudetAlut = tavujenMerkkialut(kappale, tahti);
    const double viimeinen = viimeisenAlku(uusi);
    const double kesto = kappale.odotettuKesto(tahti);

    QList<Tahdinsointu> vapaat, sidotut;
    // Beat 3 of a bar of 4 gives the share 0.75. The tiny lower bound on kesto prevents a division
    // by zero.
    const auto vapauta = [&](Tahdinsointu s) {
        s.tavuankkuri.reset();
        s.isku = std::min(viimeinen, s.isku);
        s.osuus = std::min(std::max(s.isku / std::max(kesto, 0.000001), 0.0), 1.0);
        vapaat.append(s);
    };
    for (Tahdinsointu s : vanhatSoinnut) {
        if (!s.tavuankkuri || s.tavuankkuri->tapahtuma < 0 || s.tavuankkuri->tapahtuma >= vanhatAlut.size()) {
            s.isku = std::min(viimeinen, s.isku);
            vapaat.append(s);
            continue;
        }
        qsizetype kohta = qsizetype(vanhatAlut[s.tavuankkuri->tapahtuma]) + std::max(s.tavuankkuri->merkki, 0);
        if (kohta >= alku && kohta < vanhatMerkit.size() - loppu) {
            vapauta(s); // inside the changed stretch
            continue;
        }
        // From "abcde" to "abXYcde" alku is 2, loppu 3 and ero 2, so a chord on "d" moves from 3
        // to 5.
        if (kohta >= alku)
            kohta += ero;
        const std::optional<Tavuankkuri> ankkuri =
            kohta <= std::numeric_limits<int>::max() ? tavuankkuriKohdassa(int(kohta), uudetAlut, uusi.tapahtumat)
                                                     : std::nullopt;
        if (!ankkuri) {
            vapauta(s);
            continue;
        }
        s.tavuankkuri = ankkuri;
        s.isku = tavuankkurinIsku(kappale, tahti, *ankkuri);
        sidotut.append(s);
    }
    // Orders by event, then character; chords on the same character keep their earlier order.
    std::stable_sort(sidotut.begin(), sidotut.end(), [](const Tahdinsointu& a, const Tahdinsointu& b) {
        return std::pair(a.tavuankkuri->tapahtuma, a.tavuankkuri->merkki)
            < std::pair(b.tavuankkuri->tapahtuma, b.tavuankkuri->merkki);
    });
    kappale.tahdit[tahti].soinnut = yhdistäTahdinSoinnut(vapaat, sidotut, kesto);
}
