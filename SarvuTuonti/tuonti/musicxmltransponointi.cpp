// Parts written for transposing instruments (a B-flat trumpet, an E-flat
// saxophone, a horn in F) brought to concert pitch, so that every track of a
// song sounds together as the score does.

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"

#include <algorithm>

namespace MusicXmlTiedosto {

namespace {

// Of an interval of so many letter steps within an octave, the major or
// perfect one: its semitones and its place on the line of fifths.
constexpr int perusPuolisävelet[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int perusKvintit[] = {0, 2, 4, -1, 1, 3, 5};
// The letter steps usually written for a number of semitones.
constexpr int tavallisetAskeleet[] = {0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};

// Whole numbers of a transposition beyond any instrument's are no transposition.
constexpr qint64 suurin = 48;

} // namespace

int Transponointi::kvintit() const
{
    const int askeleet = jakojäännös(diatoninen, 7);
    int puolisävelet = jakojäännös(kromaattinen, 12) - perusPuolisävelet[askeleet];
    // The alteration of the interval, taken near 0 (a diminished second is −1, not 11).
    puolisävelet = jakojäännös(puolisävelet + 6, 12) - 6;
    return perusKvintit[askeleet] + 7 * puolisävelet;
}

Transponointi transponointi(const XmlElementti& transpose)
{
    auto luku = [&](QStringView nimi) -> std::optional<qint64> {
        const XmlElementti* e = transpose.lapsi(nimi);
        if (!e)
            return std::nullopt;
        const std::optional<qint64> n = XmlPuu::kokonaisluku(e->teksti());
        if (!n || *n < -suurin || *n > suurin)
            return std::nullopt;
        return n;
    };
    Transponointi t;
    const qint64 kromaattinen = luku(u"chromatic").value_or(0);
    const qint64 oktaavit = luku(u"octave-change").value_or(0);
    t.kromaattinen = int(kromaattinen + 12 * oktaavit);
    const int suunta = kromaattinen < 0 ? -1 : 1;
    t.diatoninen = int(luku(u"diatonic").value_or(suunta * tavallisetAskeleet[jakojäännös(suunta * kromaattinen, 12)])
                       + 7 * oktaavit);
    return t;
}

void soivaksi(Sävel& sävel, const Transponointi& t, const Sävellaji& sävellaji, int numero,
              QList<Epävarmuus>& huomautukset, Ohitetut* ohitetut)
{
    if (t.kromaattinen == 0)
        return;
    long long soiva = midi(sävel) + t.kromaattinen;
    if (!Sävelala::sisältää(soiva)) {
        oktaavinSiirto(soiva / 12 - 1, numero, huomautukset, ohitetut);
        while (soiva < Sävelala::pienin)
            soiva += 12;
        while (soiva > Sävelala::suurin)
            soiva -= 12;
    }
    if (const std::optional<Korkeus> k = Korkeus::midistä(soiva, kirjoitusasuMidille(sävellaji, soiva)))
        asetaKorkeus(sävel, *k);
}

} // namespace MusicXmlTiedosto
