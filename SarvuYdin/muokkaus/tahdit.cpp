/*
 * Edits a song's bar list in place, and its time signature. Operations that can leave a different
 * bar last finish with poistaViimeisenRivinvaihto, and normalisoiRaidat runs after new bars come
 * in. korvaaTahdit grows the song through lisääTyhjäTahti when it runs past the end. The pick-up
 * length lives in kohotahti, apart from the list, so replacing or removing bar 0 has to reset it
 * too.
 */
#include "SarvuYdin/muokkaus/tahdit.h"

#include "SarvuYdin/muokkaus/kohotahti.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/muokkaus/kertaukset.h"
#include "SarvuYdin/muokkaus/tahdintaytto.h"

#include <algorithm>

void poistaViimeisenRivinvaihto(Kappale& kappale)
{
    if (!kappale.tahdit.isEmpty() && kappale.tahdit.constLast().rivinvaihto)
        kappale.tahdit.last().rivinvaihto.reset();
}

void lisääTyhjäTahti(Kappale& kappale)
{
    kappale.tahdit.append(tyhjäTahti(kappale, 1));
    kappale.normalisoiRaidat();
    poistaViimeisenRivinvaihto(kappale);
}

std::optional<int> lisääTahti(Kappale& kappale, std::optional<int> jälkeen)
{
    const int tahtia = int(kappale.tahdit.size());
    if (jälkeen && (*jälkeen < 0 || *jälkeen >= tahtia))
        return std::nullopt;
    const int uusi = jälkeen ? *jälkeen + 1 : tahtia;
    // A full bar even at index 0, where a pick-up would be shorter.
    kappale.tahdit.insert(uusi, tyhjäTahti(kappale, 1));
    kappale.normalisoiRaidat();
    poistaViimeisenRivinvaihto(kappale);
    return uusi;
}

void poistaTahti(Kappale& kappale, int tahti)
{
    if (!kappale.onTahti(tahti))
        return;
    if (kappale.tahdit.size() == 1) {
        // Built for index 0 with kohotahti left as it is, so an only bar that is a pick-up stays
        // one.
        kappale.tahdit[0] = tyhjäTahti(kappale, 0);
        kappale.normalisoiRaidat();
        return;
    }
    if (tahti > 0 && kappale.tahdit.at(tahti).rivinvaihto.value_or(false))
        kappale.tahdit[tahti - 1].rivinvaihto = true;
    if (tahti == 0 && kappale.onKohotahti())
        kappale.kohotahti = 0;
    // Needs the bar still in the list: after removeAt the same index would name its successor.
    siirräKertausmerkit(kappale, tahti);
    kappale.tahdit.removeAt(tahti);
    poistaViimeisenRivinvaihto(kappale);
}

void korvaaTahdit(Kappale& kappale, int alkaen, const QList<Tahti>& uudet)
{
    if (uudet.isEmpty())
        return;
    const int a = std::clamp(alkaen, 0, int(kappale.tahdit.size()));
    // Set before the loop, so that bars appended there are a sarvu song's empty ones and not a
    // chord sheet's rests.
    kappale.laji = Kappalelaji::sarvu;
    if (a == 0)
        kappale.kohotahti = 0;
    // Decided once for all the given bars: a chord in one of them also clears the chords of bars
    // replaced by chordless ones.
    const bool soinnuilla = std::any_of(uudet.cbegin(), uudet.cend(),
                                        [](const Tahti& t) { return !t.soinnut.isEmpty(); });
    for (qsizetype n = 0; n < uudet.size(); ++n) {
        const int j = a + int(n);
        while (j >= kappale.tahdit.size())
            lisääTyhjäTahti(kappale);

        // The bar's syllables, an empty one included, go onto the new notes in order.
        QList<Tapahtuma> vanhat = kappale.tahdit.at(j).tapahtumat;
        vanhat.removeIf([](const Tapahtuma& t) { return !t.tavu(); });
        QList<Tapahtuma> tapahtumat = uudet.at(n).tapahtumat;
        // Events that are not notes use up no syllable. With three syllables and two notes the
        // third is lost; with more notes than syllables the surplus notes stay as they were given.
        qsizetype seuraava = 0;
        for (Tapahtuma& t : tapahtumat) {
            if (seuraava >= vanhat.size())
                break;
            if (!t.onSävel())
                continue;
            t.asetaTavu(vanhat.at(seuraava).tavu(), vanhat.at(seuraava).tavuJatkuu());
            ++seuraava;
        }

        Tahti& tahti = kappale.tahdit[j];
        tahti.tapahtumat = tapahtumat;
        if (soinnuilla)
            tahti.soinnut = uudet.at(n).soinnut;
    }
    kappale.normalisoiRaidat();
    poistaViimeisenRivinvaihto(kappale);
}

void vaihdaTahtilaji(Kappale& kappale, const Tahtilaji& tahtilaji)
{
    if (tahtilaji.osoittaja < 1 || tahtilaji.osoittaja > Lukurajat::osoittaja
        || !Tahtilaji::onSallittuNimittäjä(tahtilaji.nimittäjä))
        return;
    kappale.tahtilaji = tahtilaji;
    // A three-quarter pick-up fits in 4/4, but in 3/4 it fills the bar (3 >= 3 minus the
    // tolerance) and is dropped.
    if (kappale.kohotahti >= tahtilaji.kesto() - kestoToleranssi)
        kappale.kohotahti = 0;
    if (kappale.laji == Kappalelaji::sointulehti)
        for (int i = 0; i < kappale.tahdit.size(); ++i)
            asetaSanatUudelleen(kappale, i);
}
