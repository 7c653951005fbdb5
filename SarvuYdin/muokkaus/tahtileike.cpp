/*
 * Carries whole bars within or between songs in a Tahtileike, which can also travel as JSON. Bars
 * taken by kopioi or read by lue pass through poistaMerkit. liitä and liitäKorvaten share one
 * course: clamp the position, let valmistele settle the song kind and pick-up, put the bars in,
 * then normalise the tracks and clear the last line break. monista is a copy followed by liitä,
 * and poistaTahdit repeats poistaTahti. A Tahtialue remembers which end of a selection moves;
 * alue() turns it into an ordered range.
 */
#include "SarvuYdin/muokkaus/tahtileike.h"

#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/jsonkoodaus.h"
#include "SarvuYdin/malli/lukurajat.h"
#include "SarvuYdin/muokkaus/tahdit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>

namespace {

// Copied bars carry no repeat marks, and the last one no line break.
void poistaMerkit(QList<Tahti>& tahdit)
{
    for (Tahti& t : tahdit) {
        t.kertausAlkaa.reset();
        t.kertausLoppuu.reset();
        t.maali.reset();
    }
    if (!tahdit.isEmpty())
        tahdit.last().rivinvaihto.reset();
}

// The range clamped to the song's bars, lower end first.
Tahtiväli rajattuVäli(const Kappale& kappale, Tahtiväli väli)
{
    // An empty song gives 0 here, not -1, because std::clamp needs an upper bound that is not
    // below the lower one.
    const int viimeinen = std::max(int(kappale.tahdit.size()) - 1, 0);
    const int a = std::clamp(väli.alku, 0, viimeinen);
    const int b = std::clamp(väli.loppu, 0, viimeinen);
    return {std::min(a, b), std::max(a, b)};
}

bool onSäveliä(const QList<Tapahtuma>& tapahtumat)
{
    return std::any_of(tapahtumat.cbegin(), tapahtumat.cend(), [](const Tapahtuma& t) { return t.onSävel(); });
}

// Notes make a chord sheet a sarvu song; bars before bar 0 end the pick-up.
void valmistele(Kappale& kappale, const Tahtileike& leike, int kohta)
{
    // Extra tracks count too: a note there makes the song a sarvu song even when the melody has
    // none.
    const bool säveliä = std::any_of(leike.tahdit.cbegin(), leike.tahdit.cend(), [](const Tahti& t) {
        if (onSäveliä(t.tapahtumat))
            return true;
        return t.lisäraidat && std::any_of(t.lisäraidat->cbegin(), t.lisäraidat->cend(), onSäveliä);
    });
    if (säveliä)
        kappale.laji = Kappalelaji::sarvu;
    if (kohta == 0 && kappale.onKohotahti())
        kappale.kohotahti = 0;
}

Tahtiväli liitetty(int kohta, const Tahtileike& leike)
{
    return {kohta, kohta + int(leike.tahdit.size()) - 1};
}

} // namespace

size_t qHash(const Tahtiväli& v, size_t siemen)
{
    return qHashMulti(siemen, v.alku, v.loppu);
}

size_t qHash(const Tahtialue& a, size_t siemen)
{
    return qHashMulti(siemen, a.ankkuri, a.pää);
}

QString Tahtileike::tyyppi()
{
    return QStringLiteral("com.orvastiworks.sarvumarks.bars");
}

QByteArray Tahtileike::json() const
{
    JsonKirjoitin k;
    k.alkaOlio();
    k.avain(u"tahdit");
    k.alkaLista();
    for (const Tahti& tahti : tahdit)
        Jsonkoodaus::kirjoita(k, tahti);
    k.lopetaLista();
    k.lopetaOlio();
    return k.tulos();
}

std::optional<Tahtileike> Tahtileike::lue(const QByteArray& tavut)
{
    QJsonParseError jäsennys;
    const QJsonDocument dokumentti = QJsonDocument::fromJson(tavut, &jäsennys);
    if (jäsennys.error != QJsonParseError::NoError || !dokumentti.isObject())
        return std::nullopt;
    Tahtileike leike;
    // The decoding helpers report bad data by throwing Dekoodausvirhe. Caught here, one bad bar
    // rejects the whole payload instead of leaving a shortened clip.
    try {
        const QJsonValue tahdit = Jsonkoodaus::jäsen(dokumentti.object(), u"tahdit");
        if (tahdit.isUndefined())
            return std::nullopt;
        for (const QJsonValue& arvo : Jsonkoodaus::lista(tahdit)) {
            Tahti tahti = Jsonkoodaus::lueTahti(arvo);
            // The song file refuses a bar with as many extra tracks as the
            // largest track list has tracks.
            if (tahti.lisäraidat && tahti.lisäraidat->size() >= Lukurajat::raitoja)
                return std::nullopt;
            leike.tahdit.append(std::move(tahti));
        }
    } catch (const Dekoodausvirhe&) {
        return std::nullopt;
    }
    if (leike.tahdit.isEmpty())
        return std::nullopt;
    poistaMerkit(leike.tahdit);
    return leike;
}

Tahtiväli Tahtialue::alue() const
{
    return {std::min(ankkuri, pää), std::max(ankkuri, pää)};
}

Tahtialue Tahtialue::laajennettu(int askel, int tahteja) const
{
    // Added in 64 bits, since pää plus a large step could overflow an int. In a song of 8 bars,
    // end 6 and step 5 make 11, which is clamped to 7.
    const qint64 uusi = qint64(pää) + askel;
    return {ankkuri, int(std::clamp<qint64>(uusi, 0, std::max(tahteja - 1, 0)))};
}

std::optional<Tahtialue> Tahtialue::rajattu(int tahteja) const
{
    if (ankkuri >= tahteja)
        return std::nullopt;
    return Tahtialue{ankkuri, std::min(pää, tahteja - 1)};
}

Tahtileike kopioi(const Kappale& kappale, Tahtiväli väli)
{
    if (kappale.tahdit.isEmpty())
        return {};
    const Tahtiväli v = rajattuVäli(kappale, väli);
    Tahtileike leike{kappale.tahdit.mid(v.alku, v.loppu - v.alku + 1)};
    poistaMerkit(leike.tahdit);
    return leike;
}

std::optional<Tahtiväli> liitä(Kappale& kappale, const Tahtileike& leike, int ennen)
{
    if (leike.tahdit.isEmpty())
        return std::nullopt;
    const int k = std::clamp(ennen, 0, int(kappale.tahdit.size()));
    valmistele(kappale, leike, k);
    for (qsizetype j = 0; j < leike.tahdit.size(); ++j)
        kappale.tahdit.insert(k + j, leike.tahdit.at(j));
    kappale.normalisoiRaidat();
    poistaViimeisenRivinvaihto(kappale);
    return liitetty(k, leike);
}

std::optional<Tahtiväli> liitäKorvaten(Kappale& kappale, const Tahtileike& leike, int alkaen)
{
    if (leike.tahdit.isEmpty())
        return std::nullopt;
    const int k = std::clamp(alkaen, 0, int(kappale.tahdit.size()));
    valmistele(kappale, leike, k);
    for (qsizetype j = 0; j < leike.tahdit.size(); ++j) {
        const Tahti& uusi = leike.tahdit.at(j);
        // Three bars pasted at 4 into a song of five overwrite bar 4 and append the other two.
        // Appended bars bring their line breaks from the clip; overwritten ones keep the song's.
        if (k + j < kappale.tahdit.size()) {
            Tahti& tahti = kappale.tahdit[k + j];
            tahti.tapahtumat = uusi.tapahtumat;
            tahti.soinnut = uusi.soinnut;
            tahti.lisäraidat = uusi.lisäraidat;
        } else {
            kappale.tahdit.append(uusi);
        }
    }
    kappale.normalisoiRaidat();
    poistaViimeisenRivinvaihto(kappale);
    return liitetty(k, leike);
}

std::optional<Tahtiväli> monista(Kappale& kappale, Tahtiväli väli)
{
    const Tahtileike kopio = kopioi(kappale, väli);
    // For the range 2 … 4 in a longer song this is 5, whichever end was given first. In a song
    // without bars it is 0, and liitä then stops at the empty copy.
    const int jälkeen = std::min(int(kappale.tahdit.size()) - 1, std::max(väli.alku, väli.loppu)) + 1;
    return liitä(kappale, kopio, jälkeen);
}

void poistaTahdit(Kappale& kappale, Tahtiväli väli)
{
    if (kappale.tahdit.isEmpty())
        return;
    const Tahtiväli v = rajattuVäli(kappale, väli);
    // poistaTahti leaves the pick-up in place when it empties an only bar, so deleting the whole
    // song has to end it here.
    if (v.alku == 0 && kappale.onKohotahti())
        kappale.kohotahti = 0;
    // Downwards, so that a removal does not shift the indices still to come. A line break inside
    // the range is handed from bar to bar down to the one before alku, if there is one. When the
    // range is the whole song, the last step empties bar 0.
    for (int i = v.loppu; i >= v.alku; --i)
        poistaTahti(kappale, i);
    kappale.normalisoiRaidat();
}
