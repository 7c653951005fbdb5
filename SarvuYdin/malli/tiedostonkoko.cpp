#include "SarvuYdin/malli/tiedostonkoko.h"

#include "SarvuYdin/alusta/jsonkirjoitin.h"
#include "SarvuYdin/malli/jsonkoodaus.h"
#include "SarvuYdin/malli/sarvutiedosto.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The longest spelling of a real that the writer writes (the shortest that
// reads back: sign, 17 digits, point and exponent take 24), with room to spare.
constexpr qint64 pisinLuku = 32;
constexpr int pisinKokonaisluku = std::numeric_limits<int>::min(); // "-2147483648"

// The case whose stored text is the longest.
template <class E>
E pisin()
{
    E paras = kaikki<E>().front();
    for (const E e : kaikki<E>())
        if (raakaArvo(e).toUtf8().size() > raakaArvo(paras).toUtf8().size())
            paras = e;
    return paras;
}

template <class T>
qint64 kirjoitettuna(const T& arvo)
{
    JsonKirjoitin k(JsonKirjoitin::Muoto::tiivis);
    Jsonkoodaus::kirjoita(k, arvo);
    return k.tulos().size() - 1; // without the closing line break
}

// The index of a case among its enumeration's cases.
template <class E>
qsizetype järjestys(E arvo)
{
    const auto tapaukset = kaikki<E>();
    return std::find(tapaukset.begin(), tapaukset.end(), arvo) - tapaukset.begin();
}

// A real as the writer spells it; a number it cannot write at its longest.
qint64 luvunPituus(double luku)
{
    if (!std::isfinite(luku))
        return pisinLuku;
    char puskuri[pisinLuku];
    return std::to_chars(puskuri, puskuri + sizeof puskuri, luku).ptr - puskuri;
}

// The sizes of the objects without their texts and lists, measured from the
// writer itself. Events and bars, which a large song holds by the hundred
// thousand, are measured for what they hold: an event for its length, dot,
// accidental and continuation, a bar for each optional field it has. Chords
// take their longest quality and name at their longest; the song, its
// remarks and its tracks, one or a few each, are measured on a sample of
// their longest values: empty texts and lists, every optional field
// present, null where a text may stand, and room for the longest real.
struct Mitat {
    // By length, dot and continuation, and for a note by accidental (none first).
    qint64 sävel[4][3][2][2] = {};
    qint64 tauko[4][2][2] = {};
    qint64 tahti = 0; // without an optional field
    qint64 rivinvaihto = 0, kertausAlkaa = 0, kertausLoppuu = 0, maali = 0, lisäraidat = 0;
    qint64 sointu = 0; // the isku and the name written "0" and ""
    qint64 pohjanEtumerkki = 0, basso = 0, tavuankkuri = 0, osuus = 0;
    qint64 poikkeussävel = 0;
    qint64 kappale = 0;
    qint64 huomautus = 0;
    qint64 raita = 0;
    qint64 juuri = 0; // the root's keys and the closing line break
};

Mitat mitattu()
{
    Mitat m;
    const auto kestot = kaikki<Kesto>();
    const std::optional<Etumerkki> etumerkit[] = {std::nullopt, Etumerkki::ylennys, Etumerkki::alennus};
    for (qsizetype k = 0; k < qsizetype(kestot.size()); ++k)
        for (const bool piste : {false, true})
            for (const bool jatkuu : {false, true}) {
                for (int e = 0; e < 3; ++e)
                    m.sävel[k][e][piste][jatkuu] = kirjoitettuna(Tapahtuma(Sävel{Sävelnimi::c, Oktaavi::iso, etumerkit[e],
                                                                                  kestot[k], piste, std::nullopt, jatkuu}));
                m.tauko[k][piste][jatkuu] = kirjoitettuna(Tapahtuma(Tauko{kestot[k], piste, std::nullopt, jatkuu}));
            }
    m.tahti = kirjoitettuna(Tahti{});
    m.rivinvaihto = kirjoitettuna(Tahti{.rivinvaihto = false}) - m.tahti;
    m.kertausAlkaa = kirjoitettuna(Tahti{.kertausAlkaa = false}) - m.tahti;
    m.kertausLoppuu = kirjoitettuna(Tahti{.kertausLoppuu = pisinKokonaisluku}) - m.tahti;
    m.maali = kirjoitettuna(Tahti{.maali = pisinKokonaisluku}) - m.tahti;
    m.lisäraidat = kirjoitettuna(Tahti{.lisäraidat = QList<QList<Tapahtuma>>{}}) - m.tahti;

    const Poikkeussävel poikkeus{pisin<Sävelnimi>(), pisin<Etumerkki>()};
    m.poikkeussävel = kirjoitettuna(poikkeus);
    const Tahdinsointu sointu{.isku = 0, .sointu = Sointu{.laatu = pisin<Sointulaatu>()}};
    m.sointu = kirjoitettuna(sointu);
    const auto lisää = [&](auto muutos) {
        Tahdinsointu s = sointu;
        muutos(s);
        return kirjoitettuna(s) - m.sointu;
    };
    m.pohjanEtumerkki = lisää([](Tahdinsointu& s) { s.sointu.pohjanEtumerkki = pisin<Etumerkki>(); });
    m.basso = lisää([&](Tahdinsointu& s) { s.sointu.basso = poikkeus; });
    m.tavuankkuri = lisää([](Tahdinsointu& s) { s.tavuankkuri = Tavuankkuri{pisinKokonaisluku, pisinKokonaisluku}; });
    m.osuus = lisää([](Tahdinsointu& s) { s.osuus = 0.0; }) - 1; // without its "0"

    m.huomautus = kirjoitettuna(Epävarmuus{pisinKokonaisluku, QString(), pisin<Epävarmuus::Lähde>()});
    m.raita = kirjoitettuna(Raitatieto{QString(), QString(), 0.0}) + pisinLuku - 1;
    Kappale kappale;
    kappale.laji = pisin<Kappalelaji>();
    kappale.sanoittaja = QStringLiteral("x"); // an empty one is left out
    kappale.sävellaji = Sävellaji{pisin<Sävelnimi>(), pisin<Etumerkki>(), pisin<Sävellaji::Laatu>()};
    kappale.tahtilaji = Tahtilaji{pisinKokonaisluku, pisinKokonaisluku};
    kappale.tempo = 0.0;
    kappale.kohotahti = 1;
    kappale.raidat = QList<Raitatieto>{};
    kappale.soitin = QString();
    m.kappale = kirjoitettuna(kappale) + 2 * (pisinLuku - 1);
    JsonKirjoitin juuri(JsonKirjoitin::Muoto::tiivis);
    juuri.alkaOlio();
    juuri.avain(u"versio");
    juuri.kokonaisluku(Sarvutiedosto::nykyinenVersio);
    juuri.avain(u"kappale");
    juuri.tyhjä();
    juuri.avain(u"sanateksti");
    juuri.tyhjä();
    juuri.lopetaOlio();
    m.juuri = juuri.tulos().size() - 2 * 4; // without the two nulls
    return m;
}

const Mitat& mitat()
{
    static const Mitat m = mitattu();
    return m;
}

// The commas between the elements of a list.
qint64 pilkut(qsizetype alkioita)
{
    return std::max<qsizetype>(alkioita - 1, 0);
}

qint64 tekstinä(const std::optional<QString>& teksti)
{
    return teksti ? JsonKirjoitin::tekstinPituus(*teksti) : 0;
}

} // namespace

namespace Tiedostonkoko {

qint64 enintään(const Kappale& kappale, const std::optional<QString>& sanateksti)
{
    const Mitat& m = mitat();
    // The elements of a list are separated by commas; a syllable stands in place of null.
    const auto tapahtumat = [&m](const QList<Tapahtuma>& lista) {
        qint64 koko = pilkut(lista.size());
        for (const Tapahtuma& t : lista) {
            const qsizetype kesto = järjestys(t.kesto());
            if (const Sävel* s = t.sävel())
                koko += m.sävel[kesto][s->etumerkki ? 1 + järjestys(*s->etumerkki) : 0][s->pisteellinen][s->tavuJatkuu];
            else
                koko += m.tauko[kesto][t.pisteellinen()][t.tavuJatkuu()];
            if (t.tavu())
                koko += JsonKirjoitin::tekstinPituus(*t.tavu()) - 4;
        }
        return koko;
    };
    qint64 koko = m.juuri + m.kappale + tekstinä(sanateksti) + JsonKirjoitin::tekstinPituus(kappale.nimi)
                  + tekstinä(kappale.tekijä) + tekstinä(kappale.sanoittaja) + tekstinä(kappale.soitin);
    for (const QString& säkeistö : kappale.lisäsäkeistöt)
        koko += JsonKirjoitin::tekstinPituus(säkeistö) + 1;
    for (const Epävarmuus& huomautus : kappale.epävarmuudet)
        koko += m.huomautus + JsonKirjoitin::tekstinPituus(huomautus.viesti) + 1;
    // Normalising gives every bar one list per extra track.
    qsizetype raitalistoja = 0;
    if (kappale.raidat) {
        raitalistoja = std::max<qsizetype>(kappale.raidat->size() - 1, 0);
        for (const Raitatieto& raita : *kappale.raidat)
            koko += m.raita + JsonKirjoitin::tekstinPituus(raita.nimi) + tekstinä(raita.soitin) + 1;
    }
    koko += pilkut(kappale.tahdit.size());
    for (const Tahti& tahti : kappale.tahdit) {
        koko += m.tahti + tapahtumat(tahti.tapahtumat) + pilkut(tahti.soinnut.size());
        koko += (tahti.rivinvaihto ? m.rivinvaihto : 0) + (tahti.kertausAlkaa ? m.kertausAlkaa : 0)
                + (tahti.kertausLoppuu ? m.kertausLoppuu : 0) + (tahti.maali ? m.maali : 0);
        for (const Tahdinsointu& s : tahti.soinnut)
            koko += m.sointu + luvunPituus(s.isku) - 1 + JsonKirjoitin::tekstinPituus(s.sointu.nimi) - 2
                    + (s.sointu.pohjanEtumerkki ? m.pohjanEtumerkki : 0) + (s.sointu.basso ? m.basso : 0)
                    + (s.tavuankkuri ? m.tavuankkuri : 0) + (s.osuus ? m.osuus + luvunPituus(*s.osuus) : 0)
                    + (m.poikkeussävel + 1) * s.sointu.poikkeussävelet.size();
        qsizetype listoja = 0;
        if (tahti.lisäraidat) {
            listoja = tahti.lisäraidat->size();
            for (const QList<Tapahtuma>& lista : *tahti.lisäraidat)
                koko += tapahtumat(lista);
        }
        if (tahti.lisäraidat || raitalistoja > 0)
            koko += m.lisäraidat + 3 * std::max(listoja, raitalistoja); // "[]" and a comma each
    }
    return koko;
}

std::optional<qint64> tarkka(const Kappale& kappale, const std::optional<QString>& sanateksti)
{
    try {
        return Sarvutiedosto(kappale, sanateksti).tiiviinKoko();
    } catch (const JsonKirjoitusvirhe&) {
        return std::nullopt;
    }
}

} // namespace Tiedostonkoko
