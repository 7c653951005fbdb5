/*
 * Places and moves the editing cursor and steps the octave of the next entered note. The queries
 * read the song and return a cursor or a value without changing anything. A bar's event count is
 * also its highest position, the limit that clamping, walking and the end position share. The
 * fullness test decides whether input at the end of a bar goes on to the next one.
 */
#include "SarvuYdin/muokkaus/kohdistin.h"

#include "SarvuYdin/malli/hajautus.h"

#include <algorithm>
#include <cstdlib>

size_t qHash(const Kohdistin& k, size_t siemen)
{
    return qHashMulti(siemen, k.tahti, k.kohta);
}

size_t qHash(const Syöttöasetukset& s, size_t siemen)
{
    return hajautaKaikki(siemen, s.kesto, s.pisteellinen, s.oktaavi, s.etumerkki);
}

void Syöttöasetukset::siirräOktaavia(int n)
{
    // Added in 64 bits so that a large n cannot overflow before the clamp: octave number 3 plus 5
    // gives 8, which is held at 4.
    const qint64 uusi = std::clamp<qint64>(qint64(numero(oktaavi)) + n, 0, 4);
    oktaavi = *oktaaviNumerosta(uusi);
}

namespace {

int tapahtumia(const Kappale& kappale, int tahti)
{
    return int(kappale.tahdit.at(tahti).tapahtumat.size());
}

} // namespace

bool onTäysi(const Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti))
        return false;
    return kappale.tahdit.at(tahti).kesto() >= kappale.odotettuKesto(tahti) - kestoToleranssi;
}

Kohdistin loppu(const Kappale& kappale)
{
    if (kappale.tahdit.isEmpty())
        return {};
    const int viimeinen = int(kappale.tahdit.size()) - 1;
    return {viimeinen, tapahtumia(kappale, viimeinen)};
}

Kohdistin melodianJatko(const Kappale& kappale)
{
    if (kappale.laji == Kappalelaji::sointulehti)
        return {};
    return loppu(kappale);
}

Kohdistin rajattu(const Kappale& kappale, Kohdistin kohdistin)
{
    if (kappale.tahdit.isEmpty())
        return {};
    // The bar is settled first, because the limit for kohta is the event count of the bar finally
    // chosen.
    const int tahti = std::clamp(kohdistin.tahti, 0, int(kappale.tahdit.size()) - 1);
    return {tahti, std::clamp(kohdistin.kohta, 0, tapahtumia(kappale, tahti))};
}

Kohdistin siirretty(const Kappale& kappale, Kohdistin k, int n)
{
    if (n == 0)
        return k;
    const int tahtia = int(kappale.tahdit.size());
    // Steps are taken a bar at a time, so a huge n costs no more than the song's length.
    qint64 jäljellä = std::llabs(qint64(n));
    if (n > 0) {
        if (k.tahti < 0 || k.tahti >= tahtia)
            return rajattu(kappale, k);
        // Crossing into the next bar costs one step. With bars of 2 and 3 events, 3 steps from (0,
        // 1) pass (0, 2) and (1, 0) and end at (1, 1).
        while (jäljellä > 0) {
            const int määrä = tapahtumia(kappale, k.tahti);
            if (k.kohta < määrä) {
                const qint64 askelia = std::min<qint64>(jäljellä, qint64(määrä) - k.kohta);
                k.kohta = int(k.kohta + askelia);
                jäljellä -= askelia;
            } else if (k.tahti < tahtia - 1) {
                k = {k.tahti + 1, 0};
                --jäljellä;
            } else {
                break;
            }
        }
        return k;
    }
    if (k.tahti < 0 || k.tahti > tahtia)
        return rajattu(kappale, k);
    while (jäljellä > 0) {
        if (k.kohta > 0) {
            const qint64 askelia = std::min<qint64>(jäljellä, k.kohta);
            k.kohta = int(k.kohta - askelia);
            jäljellä -= askelia;
        } else if (k.tahti > 0) {
            k = {k.tahti - 1, tapahtumia(kappale, k.tahti - 1)};
            --jäljellä;
        } else {
            break;
        }
    }
    return k;
}

double iskukohta(const Kappale& kappale, Kohdistin k)
{
    if (k.tahti < 0 || k.tahti >= kappale.tahdit.size() || k.kohta <= 0)
        return 0;
    const QList<Tapahtuma>& tapahtumat = kappale.tahdit.at(k.tahti).tapahtumat;
    // With events of 1, 0.5 and 0.5, kohta 2 gives 1.5; a kohta past the last event gives the
    // length of them all.
    return tapahtumienKesto(tapahtumat.first(std::min<qsizetype>(k.kohta, tapahtumat.size())));
}

Kohdistin syöttökohta(const Kappale& kappale, Kohdistin kohdistin)
{
    const Kohdistin k = rajattu(kappale, kohdistin);
    if (kappale.tahdit.isEmpty())
        return k;
    const bool viimeinen = k.tahti == kappale.tahdit.size() - 1;
    // A cursor inside a full bar, or at the end of one that still has room, stays where it is.
    if (!viimeinen && k.kohta == tapahtumia(kappale, k.tahti) && onTäysi(kappale, k.tahti))
        return {k.tahti + 1, 0};
    return k;
}
