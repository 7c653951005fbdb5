#include "SarvuYdin/muokkaus/sanat.h"

#include "SarvuYdin/asettelu/suomentavutus.h"
#include "SarvuYdin/asettelu/tahdinsanat.h"
#include "SarvuYdin/asettelu/tavuankkurit.h"
#include "SarvuYdin/muokkaus/tahdintaytto.h"
#include "SarvuYdin/muokkaus/tavuankkurinsiirto.h"
#include "SarvuYdin/muokkaus/tahdit.h"
#include "SarvuYdin/malli/lukurajat.h"

#include <algorithm>
#include <cmath>

namespace {

int säveliä(const Tahti& tahti)
{
    return int(std::count_if(tahti.tapahtumat.cbegin(), tahti.tapahtumat.cend(),
                             [](const Tapahtuma& t) { return t.onSävel(); }));
}

// The beats of bar i: its expected length over its beat, rounded.
int iskuja(const Kappale& kappale, int tahti)
{
    const double iskut = kappale.odotettuKesto(tahti) / kappale.iskunPituus(tahti);
    if (!std::isfinite(iskut) || iskut < 0 || iskut > 1e6)
        return 1;
    return int(std::round(iskut));
}

// Syllables from index `alkaen` on joined into one, with the last one's `jatkuu`.
Tavu yhdistetty(const QList<Tavu>& tavut, qsizetype alkaen)
{
    const QList<Tavu> loput = tavut.mid(alkaen);
    return Tavu(Tavutus::tekstiksi(loput), loput.last().jatkuu);
}

// The bar rebuilt from the syllables: one beat rest each, filled up to the bar
// length; chords kept inside the bar and merged, and in a chord sheet kept on
// the characters they were tied to.
void rakennaUudelleen(Kappale& kappale, int tahti, const QList<Tavu>& tavut)
{
    const QStringList vanhatMerkit = sanojenMerkit(kappale, tahti);
    const QList<int> vanhatAlut = tavujenMerkkialut(kappale, tahti);
    const QList<Tahdinsointu> vanhatSoinnut = kappale.tahdit.at(tahti).soinnut;
    const Tauko isku = iskutauko(kappale, tahti);
    const double kesto = kappale.odotettuKesto(tahti);

    Tahti& t = kappale.tahdit[tahti];
    t.tapahtumat.clear();
    for (const Tavu& tavu : tavut) {
        Tauko tauko = isku;
        tauko.tavu = tavu.teksti;
        tauko.tavuJatkuu = tavu.jatkuu;
        t.tapahtumat.append(tauko);
    }
    täytäTahti(kappale, t, tahti);

    const double viimeinen = viimeisenAlku(t);
    QList<Tahdinsointu> soinnut = t.soinnut;
    for (Tahdinsointu& s : soinnut)
        s.isku = std::max(std::min(s.isku, viimeinen), 0.0);
    t.soinnut = yhdistäTahdinSoinnut(soinnut, {}, kesto);

    if (kappale.laji == Kappalelaji::sointulehti)
        siirräTavuankkurit(kappale, tahti, vanhatMerkit, vanhatAlut, vanhatSoinnut);
}

} // namespace

void sijoitaTavut(Kappale& kappale, int tahti, const QList<Tavu>& tavut)
{
    if (!kappale.onTahti(tahti))
        return;
    Tahti& t = kappale.tahdit[tahti];
    const int nuotteja = säveliä(t);
    int j = 0;
    for (Tapahtuma& tapahtuma : t.tapahtumat) {
        tapahtuma.asetaTavu(std::nullopt, false);
        if (!tapahtuma.onSävel())
            continue;
        if (j == nuotteja - 1 && tavut.size() > nuotteja) {
            const Tavu loput = yhdistetty(tavut, j);
            tapahtuma.asetaTavu(loput.teksti, loput.jatkuu);
        } else if (j < tavut.size()) {
            tapahtuma.asetaTavu(tavut[j].teksti, tavut[j].jatkuu);
        }
        ++j;
    }
}

void asetaSanat(Kappale& kappale, const QString& teksti, int tahti, bool tavuta)
{
    if (!kappale.onTahti(tahti))
        return;
    QList<Tavu> tavut = Tavutus::jaa(teksti);
    const Tahti& t = kappale.tahdit.at(tahti);
    const bool ilmanViivoja = !teksti.contains(u'-');

    if (kappale.laji == Kappalelaji::sarvu) {
        const int nuotteja = säveliä(t);
        if (nuotteja > 0) {
            if (tavuta && ilmanViivoja && tavut.size() < nuotteja)
                tavut = Suomentavutus::tavuta(teksti);
            sijoitaTavut(kappale, tahti, tavut);
            return;
        }
        // Clearing the lyrics of a bar that holds nothing leaves it empty,
        // ready for notes, instead of filling it with rests.
        if (tavut.isEmpty() && t.tapahtumat.isEmpty())
            return;
        if (tavuta && ilmanViivoja) {
            const int h = iskuja(kappale, tahti);
            const QList<Tavu> tavutettu = Suomentavutus::tavuta(teksti);
            if (tavut.size() < h && tavutettu.size() <= h)
                tavut = tavutettu;
        }
    } else {
        const int m = std::max(iskuja(kappale, tahti), 1);
        if (tavut.size() > m) {
            const Tavu loput = yhdistetty(tavut, m - 1);
            tavut.resize(m - 1);
            tavut.append(loput);
        }
    }
    rakennaUudelleen(kappale, tahti, tavut);
}

int asetaSanatRiveittäin(Kappale& kappale, const QString& teksti, int alkaen, bool tavuta)
{
    // A start past the song's end appends bars up to it, as far as a song
    // may hold bars; a negative one names no bar.
    if (alkaen < 0 || alkaen >= Lukurajat::tahteja)
        return alkaen;
    const QStringList rivit = sanarivit(teksti);
    int viimeinen = alkaen;
    for (qsizetype n = 0; n < rivit.size(); ++n) {
        if (n == rivit.size() - 1 && n > 0 && rivit[n].isEmpty())
            break;
        const int tahti = alkaen + int(n);
        while (tahti >= kappale.tahdit.size())
            lisääTyhjäTahti(kappale);
        asetaSanat(kappale, rivit[n], tahti, tavuta);
        viimeinen = tahti;
    }
    return viimeinen;
}
