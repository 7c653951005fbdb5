/*
 * Builds new songs, switches a song between the two kinds and tests whether it holds anything.
 * Both builders start from the same bare song and differ in the bars they append. Turning a song
 * into a chord sheet edits it in place, and only when the check passes; turning it back changes
 * nothing but the kind, so its bars stay as they are. The emptiness tests only read the song.
 */
#include "SarvuYdin/muokkaus/kappalelaji.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/muokkaus/kohotahti.h"
#include "SarvuYdin/muokkaus/tahdintaytto.h"

#include <algorithm>
#include <cmath>

namespace {

Kappale uusi(Kappalelaji laji, const QString& nimi, const Tahtilaji& tahtilaji)
{
    Kappale k;
    k.laji = laji;
    k.nimi = nimi;
    k.tahtilaji = tahtilaji;
    return k;
}

bool onTyhjäTeksti(const QString& teksti)
{
    return Unicode::trimmattu(teksti).isEmpty();
}

bool onSävel(const Tapahtuma& t)
{
    return t.onSävel();
}

// One beat rest per beat, exactly as long as the bar should be.
bool onIskuittain(const Kappale& kappale, int tahti)
{
    const Tahti& t = kappale.tahdit.at(tahti);
    const double isku = kappale.iskunPituus(tahti);
    const bool iskuittain = std::all_of(t.tapahtumat.cbegin(), t.tapahtumat.cend(), [isku](const Tapahtuma& e) {
        return std::fabs(e.leveys() - isku) <= kestoToleranssi;
    });
    // The sum is needed besides the test of single events: with a beat of 1 and an expected length
    // of 4, three beat rests pass that test but add up to 3, and a bar without events passes it
    // with a sum of 0.
    return iskuittain && std::fabs(t.kesto() - kappale.odotettuKesto(tahti)) <= kestoToleranssi;
}

} // namespace

Kappale uusiSarvu(const QString& nimi, const Tahtilaji& tahtilaji)
{
    Kappale k = uusi(Kappalelaji::sarvu, nimi, tahtilaji);
    k.tahdit.append(Tahti{});
    return k;
}

Kappale uusiSointulehti(const QString& nimi, const Tahtilaji& tahtilaji)
{
    Kappale k = uusi(Kappalelaji::sointulehti, nimi, tahtilaji);
    for (int i = 0; i < 4; ++i)
        k.tahdit.append(tyhjäTahti(k, 1));
    return k;
}

bool voiMuuttaaSointulehdeksi(const Kappale& kappale)
{
    // A missing track list passes, and so does a list of exactly one track; an empty list does
    // not.
    if (kappale.laji != Kappalelaji::sarvu || (kappale.raidat && kappale.raidat->size() != 1))
        return false;
    return std::none_of(kappale.tahdit.cbegin(), kappale.tahdit.cend(), [](const Tahti& t) {
        return std::any_of(t.tapahtumat.cbegin(), t.tapahtumat.cend(), onSävel);
    });
}

void muutaSointulehdeksi(Kappale& kappale)
{
    if (!voiMuuttaaSointulehdeksi(kappale))
        return;
    // Set first, so that the steps below work on a song that is already a chord sheet.
    kappale.laji = Kappalelaji::sointulehti;
    // A one-entry track list would hand its instrument back to the song.
    kappale.normalisoiRaidat();
    kappale.soitin.reset();
    for (int i = 0; i < kappale.tahdit.size(); ++i)
        if (!onIskuittain(kappale, i))
            asetaSanatUudelleen(kappale, i);
}

void muutaSarvuksi(Kappale& kappale)
{
    kappale.laji = Kappalelaji::sarvu;
}

bool onIlmanSisältöä(const Kappale& kappale)
{
    if (!std::all_of(kappale.lisäsäkeistöt.cbegin(), kappale.lisäsäkeistöt.cend(), onTyhjäTeksti))
        return false;
    const auto laulettu = [](const Tapahtuma& t) { return t.onSävel() || (t.tavu() && !t.tavu()->isEmpty()); };
    // Rests without a syllable are not content in the melody, but in an extra track even a bare
    // rest is.
    return std::all_of(kappale.tahdit.cbegin(), kappale.tahdit.cend(), [&](const Tahti& t) {
        if (!t.soinnut.isEmpty() || std::any_of(t.tapahtumat.cbegin(), t.tapahtumat.cend(), laulettu))
            return false;
        if (t.lisäraidat)
            for (const QList<Tapahtuma>& raita : *t.lisäraidat)
                if (!raita.isEmpty())
                    return false;
        return true;
    });
}

bool onTyhjä(const Kappale& kappale)
{
    return onTyhjäTeksti(kappale.nimi) && onTyhjäTeksti(kappale.tekijä.value_or(QString()))
           && onIlmanSisältöä(kappale);
}
