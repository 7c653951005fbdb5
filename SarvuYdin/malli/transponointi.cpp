/*
 * Moves a song in two passes: the first only checks that every pitched note stays in range, the
 * second changes a copy. The new key is settled between them, because notes, chord roots, added
 * notes and basses are all spelled from it. Notes move by the full shift, while chord parts and
 * the key's root move as pitch classes and so cannot leave the range. Both passes skip drum tracks
 * by the same test.
 */
#include "SarvuYdin/malli/transponointi.h"

#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sointurakenne.h"

namespace {

// Track 0 is the melody, track k the bar's extra list k-1; lists beyond the
// track list are not part of the song's tracks.
int raitojaTransponoida(const Kappale& kappale)
{
    // Without a track list the melody alone counts; an empty track list gives 0, and then no notes
    // are checked or moved.
    return kappale.raidat ? int(kappale.raidat->size()) : 1;
}

// A drum track's notes name its drums, not pitches: moving them would play
// other drums. Drum tracks stay where they are.
bool transponoitava(const Kappale& kappale, int raita)
{
    return !onRummut(kappale.raidanSoitin(raita));
}

// A bar may hold fewer extra lists than the song has tracks; the missing ones are passed over.
template <class Tapahtumille>
void käyRaidat(const Kappale& kappale, const Tahti& tahti, int raitoja, Tapahtumille&& tapahtumille)
{
    for (int raita = 0; raita < raitoja; ++raita) {
        if (!transponoitava(kappale, raita))
            continue;
        if (raita == 0)
            tapahtumille(tahti.tapahtumat);
        else if (tahti.lisäraidat && raita - 1 < tahti.lisäraidat->size())
            tapahtumille(tahti.lisäraidat->at(raita - 1));
    }
}

// A pitch class taken in the one-line octave, moved by the shift, or by the
// shift modulo 12 where that leaves the range.
long long siirrettyLuokka(int midi, long long n)
{
    // The pitch class survives either way: 60 shifted by 40 would be 100, above 95, so it moves by
    // 40 modulo 12 = 4 and becomes 64, still an E.
    if (Sävelala::sisältää(midi, n))
        return midi + n;
    return midi + jakojäännös(n, 12);
}

Poikkeussävel siirretty(const Poikkeussävel& sävel, long long n, const Sävellaji& sävellaji)
{
    const int midi = 60 + puolisävelaskeleet(sävel.sävelnimi) + siirtymä(sävel.etumerkki);
    const long long uusi = siirrettyLuokka(midi, n);
    // The result is dereferenced without a test, which relies on siirrettyLuokka() returning a
    // number within the range.
    const Korkeus k = *Korkeus::midistä(uusi, kirjoitusasuMidille(sävellaji, uusi));
    return {k.sävelnimi, k.etumerkki};
}

Sointu siirretty(const Sointu& sointu, long long n, const Sävellaji& sävellaji)
{
    if (onEiSointu(sointu))
        return sointu;
    Sointu uusi = sointu;
    const Poikkeussävel pohja =
        siirretty(Poikkeussävel{sointu.pohjasävel, sointu.pohjanEtumerkki}, n, sävellaji);
    uusi.pohjasävel = pohja.sävelnimi;
    uusi.pohjanEtumerkki = pohja.etumerkki;
    for (Poikkeussävel& p : uusi.poikkeussävelet)
        p = siirretty(p, n, sävellaji);
    if (uusi.basso)
        uusi.basso = siirretty(*uusi.basso, n, sävellaji);
    // The name is rebuilt last because it needs the moved root and bass; the suffix comes from the
    // old chord, as the shift does not alter it.
    uusi.nimi = sointunimi(uusi.pohjasävel, uusi.pohjanEtumerkki, rakenneliite(sointu), uusi.basso);
    return uusi;
}

Sävellaji siirrettySävellaji(const Sävellaji& vanha, long long n)
{
    const int perus = 60 + puolisävelaskeleet(vanha.perussävel) + siirtymä(vanha.etumerkki);
    const long long uusi = siirrettyLuokka(perus, n);
    // No new key exists yet to spell from, so the direction comes from the pitch and the quality.
    const Korkeus k = *Korkeus::midistä(uusi, suositeltuSuunta(uusi, vanha.laatu));
    return Sävellaji{k.sävelnimi, k.etumerkki, vanha.laatu};
}

void siirräTapahtumat(QList<Tapahtuma>& tapahtumat, long long n, const Sävellaji& sävellaji)
{
    for (qsizetype i = 0; i < tapahtumat.size(); ++i) {
        // Reading through at() does not detach the list, which may still share its data with the
        // source song; only the write below does.
        const Sävel* sävel = tapahtumat.at(i).sävel();
        if (!sävel)
            continue;
        const long long uusi = midi(*sävel) + n;
        const std::optional<Korkeus> k = Korkeus::midistä(uusi, kirjoitusasuMidille(sävellaji, uusi));
        if (k)
            asetaKorkeus(*tapahtumat[i].sävel(), *k);
    }
}

} // namespace

// The text is built here and kept in a member, so what() can hand out a pointer that lives as long
// as the exception.
Transponointivirhe::Transponointivirhe(long long n)
    : puolisävelaskelta(n), m_kuvaus("transposition refused: " + QByteArray::number(n) + " semitones")
{
}

bool mahtuuTransponointi(const Kappale& kappale, long long n)
{
    const int raitoja = raitojaTransponoida(kappale);
    bool mahtuu = true;
    for (const Tahti& tahti : kappale.tahdit) {
        käyRaidat(kappale, tahti, raitoja, [&](const QList<Tapahtuma>& tapahtumat) {
            for (const Tapahtuma& t : tapahtumat)
                if (const Sävel* s = t.sävel())
                    if (!Sävelala::sisältää(midi(*s), n))
                        mahtuu = false;
        });
        // The walk cannot be stopped inside a bar, so the flag is looked at after each one.
        if (!mahtuu)
            return false;
    }
    return true;
}

bool onAlassa(const Kappale& kappale)
{
    // Since this is the transposition check with a shift of 0, notes on drum tracks are left out
    // here too.
    return mahtuuTransponointi(kappale, 0);
}

Kappale transponoitu(const Kappale& kappale, long long n, const std::optional<Sävellaji>& sävellajiin)
{
    Kappale tulos = kappale;
    // This comes before the range check, so a song with notes out of range can still get a new
    // key; notes and chords keep their spelling.
    if (n == 0) {
        if (sävellajiin)
            tulos.sävellaji = *sävellajiin;
        return tulos;
    }
    if (!mahtuuTransponointi(kappale, n))
        throw Transponointivirhe(n);

    const Sävellaji uusi = sävellajiin.value_or(siirrettySävellaji(kappale.sävellaji, n));
    tulos.sävellaji = uusi;
    const int raitoja = raitojaTransponoida(kappale);
    for (Tahti& tahti : tulos.tahdit) {
        if (raitoja > 0 && transponoitava(kappale, 0))
            siirräTapahtumat(tahti.tapahtumat, n, uusi);
        if (kappale.raidat && raitoja > 1) {
            if (!tahti.lisäraidat)
                tahti.lisäraidat.emplace();
            // With three tracks, a bar holding one extra list gets a second, empty one. The
            // indexing below depends on it.
            while (tahti.lisäraidat->size() < raitoja - 1)
                tahti.lisäraidat->append(QList<Tapahtuma>{});
            for (int raita = 1; raita < raitoja; ++raita)
                if (transponoitava(kappale, raita))
                    siirräTapahtumat((*tahti.lisäraidat)[raita - 1], n, uusi);
        }
        // Chords move in every bar, even when the melody track is a drum track and stays.
        for (Tahdinsointu& s : tahti.soinnut)
            s.sointu = siirretty(s.sointu, n, uusi);
    }
    return tulos;
}
