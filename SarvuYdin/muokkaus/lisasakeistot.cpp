/*
 * Appends one copy of the melody's bars per verse and spreads the verse's syllables over its notes
 * in order. Whatever else the bars hold is copied along; only syllables and line breaks are
 * rewritten. The syllable count is then compared with the note count to decide whether the verse
 * gets a remark.
 */
#include "SarvuYdin/muokkaus/lisasakeistot.h"

#include "SarvuYdin/alusta/kaannos.h"
#include "SarvuYdin/asettelu/suomentavutus.h"

QList<Epävarmuus> lisääSäkeistötSamoillaNuoteilla(Kappale& kappale, const QList<Säkeistöteksti>& säkeistöt)
{
    // Taken before anything is appended, so that each verse copies the original bars and not the
    // verses before it.
    const QList<Tahti> malli = kappale.tahdit;
    qsizetype säveliä = 0;
    for (const Tahti& tahti : malli)
        for (const Tapahtuma& t : tahti.tapahtumat)
            säveliä += t.onSävel() ? 1 : 0;
    if (!kappale.tahdit.isEmpty())
        kappale.tahdit.last().rivinvaihto = true;

    QList<Epävarmuus> huomautukset;
    for (const Säkeistöteksti& säkeistö : säkeistöt) {
        const QList<Tavu> tavut = Suomentavutus::tavuta(säkeistö.teksti);
        const qsizetype ensimmäinen = kappale.tahdit.size();

        QList<Tahti> kopio = malli;
        qsizetype k = 0;
        qsizetype viimeinenTahti = -1, viimeinenSävel = -1;
        for (qsizetype b = 0; b < kopio.size(); ++b) {
            Tahti& tahti = kopio[b];
            tahti.rivinvaihto.reset();
            for (qsizetype e = 0; e < tahti.tapahtumat.size(); ++e) {
                Tapahtuma& t = tahti.tapahtumat[e];
                // Rests, and notes left over when the syllables run out, lose the syllable copied
                // from the melody.
                if (t.onSävel() && k < tavut.size()) {
                    t.asetaTavu(tavut[k].teksti, tavut[k].jatkuu);
                    ++k;
                } else {
                    t.asetaTavu(std::nullopt, false);
                }
                if (t.onSävel()) {
                    viimeinenTahti = b;
                    viimeinenSävel = e;
                }
            }
        }
        // With 3 notes and 5 syllables the third note gets syllables 3, 4 and 5. A melody without
        // notes has no place for the text, and only the remark tells of it.
        if (viimeinenTahti >= 0 && k < tavut.size()) {
            // The last note takes what is left, after its own syllable and a space.
            Tapahtuma& viimeinen = kopio[viimeinenTahti].tapahtumat[viimeinenSävel];
            QList<Tavu> loput{Tavu(viimeinen.tavu().value_or(QString()), false)};
            loput.append(tavut.mid(k));
            viimeinen.asetaTavu(Tavutus::tekstiksi(loput), false);
        }
        if (!kopio.isEmpty())
            kopio.last().rivinvaihto = true;
        kappale.tahdit.append(kopio);

        // Too few syllables give a remark just as too many do; the bar number in it counts from 1.
        if (tavut.size() != säveliä)
            huomautukset.append(Epävarmuus{
                int(ensimmäinen + 1),
                ydinteksti("Säkeistössä %1 on %2 tavua mutta melodiassa %3 säveltä. Tarkista tavutus tahdista %4 alkaen.",
                           säkeistö.numero, tavut.size(), säveliä, ensimmäinen + 1),
                Epävarmuus::Lähde::validointi});
    }
    return huomautukset;
}
