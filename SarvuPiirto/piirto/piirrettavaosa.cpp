/*
 * Cuts a song's overlong texts for drawing, working on the copy that piirrettäväOsa() takes by
 * value. The song's lists are implicitly shared, and a write through a non-const access would copy
 * them, so the code first looks through const access and writes only where something is too long.
 * lyhennetty() makes the cuts; the helpers decide where they are needed.
 */
#include "SarvuPiirto/piirto/piirrettavaosa.h"

#include "SarvuYdin/alusta/unicode.h"

#include <algorithm>

namespace Piirrettava {

QString lyhennetty(const QString& teksti, qsizetype pituus)
{
    if (teksti.size() <= pituus)
        return teksti;
    // A negative length counts as 0, which leaves only the "…" of a text that is not empty.
    pituus = std::max<qsizetype>(pituus, 0);
    // Whether a character ends at the cut depends only on what stands before
    // it and the whole character after it (two units at most): the rest of a
    // long text is never scanned.
    const QString alku = teksti.left(pituus + 2);
    qsizetype raja = 0;
    for (const QString& merkki : Unicode::merkit(alku)) {
        // A character that would cross the limit is left out whole: at length 3, "ab" followed by
        // a two-unit character gives "ab…".
        if (raja + merkki.size() > pituus)
            break;
        raja += merkki.size();
    }
    // The "…" comes on top of the limit, so a cut text may be one unit longer than `pituus`.
    return alku.left(raja) + QChar(0x2026);
}

} // namespace Piirrettava

namespace {

using Piirrettava::lyhennetty;

// Assigns only a cut text, so that a text that fits stays shared.
void lyhennä(QString& teksti, qsizetype pituus)
{
    if (teksti.size() > pituus)
        teksti = lyhennetty(teksti, pituus);
}

void lyhennä(std::optional<QString>& teksti, qsizetype pituus)
{
    if (teksti)
        lyhennä(*teksti, pituus);
}

bool liianPitkäTavu(const Tapahtuma& t)
{
    return t.tavu() && t.tavu()->size() > Piirrettava::tavulle;
}

// Cuts the syllables of a list; an untouched list stays shared.
void lyhennäTavut(QList<Tapahtuma>& tapahtumat)
{
    if (std::none_of(tapahtumat.cbegin(), tapahtumat.cend(), liianPitkäTavu))
        return;
    for (Tapahtuma& t : tapahtumat)
        if (liianPitkäTavu(t))
            t.asetaTavu(lyhennetty(*t.tavu(), Piirrettava::tavulle), t.tavuJatkuu());
}

// Takes the bar as const, so that looking for long texts in it copies none of its lists.
bool tarvitseeLyhennystä(const Tahti& tahti)
{
    const auto pitkä = [](const QList<Tapahtuma>& l) { return std::any_of(l.cbegin(), l.cend(), liianPitkäTavu); };
    if (pitkä(tahti.tapahtumat))
        return true;
    if (tahti.lisäraidat && std::any_of(tahti.lisäraidat->cbegin(), tahti.lisäraidat->cend(), pitkä))
        return true;
    return std::any_of(tahti.soinnut.cbegin(), tahti.soinnut.cend(),
                       [](const Tahdinsointu& s) { return s.sointu.nimi.size() > Piirrettava::soinnulle; });
}

void lyhennäTahti(Tahti& tahti)
{
    lyhennäTavut(tahti.tapahtumat);
    if (tahti.lisäraidat)
        for (QList<Tapahtuma>& raita : *tahti.lisäraidat)
            lyhennäTavut(raita);
    for (Tahdinsointu& s : tahti.soinnut)
        lyhennä(s.sointu.nimi, Piirrettava::soinnulle);
}

void lyhennäSäkeistöt(QStringList& säkeistöt)
{
    qsizetype yhteensä = 0;
    for (const QString& s : std::as_const(säkeistöt))
        yhteensä += s.size();
    const bool pitkä = std::any_of(säkeistöt.cbegin(), säkeistöt.cend(),
                                   [](const QString& s) { return s.size() > Piirrettava::tekstille; });
    // Both tests are needed: one verse of 3000 units is within the total but too long by itself.
    if (yhteensä <= Piirrettava::säkeistöille && !pitkä)
        return;
    qsizetype jäljellä = Piirrettava::säkeistöille;
    QStringList tulos;
    for (const QString& s : std::as_const(säkeistöt)) {
        if (jäljellä <= 0)
            break;
        tulos.append(lyhennetty(s, std::min(jäljellä, Piirrettava::tekstille)));
        // The "…" is counted as well: a first verse cut at 2000 uses 2001 and leaves 17999. The
        // rest may thus end at −1, which stops the loop like 0.
        jäljellä -= tulos.constLast().size();
    }
    säkeistöt = tulos;
}

} // namespace

Kappale piirrettäväOsa(Kappale kappale)
{
    lyhennä(kappale.nimi, Piirrettava::tekstille);
    lyhennä(kappale.tekijä, Piirrettava::tekstille);
    lyhennä(kappale.sanoittaja, Piirrettava::tekstille);
    lyhennäSäkeistöt(kappale.lisäsäkeistöt);
    for (qsizetype i = 0; i < kappale.tahdit.size(); ++i)
        if (tarvitseeLyhennystä(kappale.tahdit.at(i)))
            lyhennäTahti(kappale.tahdit[i]);
    if (kappale.raidat && std::any_of(kappale.raidat->cbegin(), kappale.raidat->cend(), [](const Raitatieto& r) {
            return r.nimi.size() > Piirrettava::raidannimelle;
        }))
        for (Raitatieto& r : *kappale.raidat)
            lyhennä(r.nimi, Piirrettava::raidannimelle);
    return kappale;
}
