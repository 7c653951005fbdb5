/*
 * Turns the song model into JSON through a JsonKirjoitin and builds it back from parsed JSON
 * values, with a kirjoita overload and a reading function for each model type handled here. Both
 * directions descend the same way, from the song through its bars to events and chords. On
 * reading, vaadi, valinnainen and vaadiTaiTyhjä settle what a missing key or a null means, and
 * small checkers then test type and range before a value enters the model. A failed check throws,
 * so a caller gets a complete song or none.
 */
#include "SarvuYdin/malli/jsonkoodaus.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/lukurajat.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace Jsonkoodaus {

namespace {

// The bounds are held as qint64, the type kokonaisluku takes; a number accepted between them can
// be cast to int without loss.
constexpr qint64 intMin = std::numeric_limits<int>::min();
constexpr qint64 intMax = std::numeric_limits<int>::max();

// Being noreturn, it may end a function that must return a value, as in lueTapahtuma.
[[noreturn]] void virhe(const QString& kuvaus)
{
    throw Dekoodausvirhe{kuvaus};
}

// An ASCII key has a single spelling, so jäsen needs no search by composed form for it.
bool onAscii(QStringView teksti)
{
    for (const QChar c : teksti)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// A required key.
QJsonValue vaadi(const QJsonObject& o, QStringView avain)
{
    // Only a missing key fails here. A null is passed on, and a typed reader such as teksti or
    // olio then refuses it.
    const QJsonValue v = jäsen(o, avain);
    if (v.isUndefined())
        virhe(QStringLiteral("Avain puuttuu: ") + avain.toString());
    return v;
}

// An optional key: absent when missing or null.
std::optional<QJsonValue> valinnainen(const QJsonObject& o, QStringView avain)
{
    // Null and missing are one case here, so in both the caller leaves the field at its default.
    const QJsonValue v = jäsen(o, avain);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return v;
}

// A required key that may be null.
std::optional<QJsonValue> vaadiTaiTyhjä(const QJsonObject& o, QStringView avain)
{
    // Null is an answer but a missing key is an error: "tekijä": null reads as no author, while a
    // song without the key is refused.
    const QJsonValue v = vaadi(o, avain);
    if (v.isNull())
        return std::nullopt;
    return v;
}

// Nothing is converted: 0, 1 and "true" are refused, where toBool() alone would quietly give false
// for them.
bool totuus(const QJsonValue& v)
{
    if (!v.isBool())
        virhe(QStringLiteral("Odotettiin totuusarvoa"));
    return v.toBool();
}

template <class E>
E luettelo(const QJsonValue& v)
{
    // The type is checked first by teksti, so a number fails as a non-text and only a text outside
    // the Raakaarvot table of E is reported as unknown.
    const std::optional<E> arvo = raakaArvosta<E>(teksti(v));
    if (!arvo)
        virhe(QStringLiteral("Tuntematon arvo: ") + v.toString());
    return *arvo;
}

Oktaavi oktaavi(const QJsonValue& v)
{
    // The range 0 to 4 is the one oktaaviNumerosta accepts, so the optional holds a value whenever
    // kokonaisluku returns. If octaves are added, both ranges must change together.
    const std::optional<Oktaavi> o = oktaaviNumerosta(kokonaisluku(v, 0, 4));
    return *o;
}

// Used for exceeded limits: the kind tells a song that is too big (koko) from a syllable that is
// too long (tavu), which virhe's bare description does not.
[[noreturn]] void rajanYli(Rajavirhe::Laji laji, const QString& kuvaus)
{
    Rajavirhe r;
    r.kuvaus = kuvaus;
    r.laji = laji;
    throw r;
}

// Reads the elements in order with the given reader; if one of them throws, the whole list is
// lost.
template <class T, class Lue>
QList<T> luelista(const QJsonValue& v, Lue lue)
{
    const QJsonArray a = lista(v);
    // Checked before reserve(), so that an oversized list neither allocates model objects nor has
    // its elements read.
    if (a.size() > Lukurajat::alkioitaListassa)
        rajanYli(Rajavirhe::Laji::koko, QStringLiteral("Liian pitkä lista"));
    QList<T> tulos;
    tulos.reserve(a.size());
    for (const QJsonValue& osa : a)
        tulos.append(lue(osa));
    return tulos;
}

// A named reader for one list of events, so that lueTahti can hand it to luelista as the element
// reader for a list of lists.
QList<Tapahtuma> tapahtumalista(const QJsonValue& v)
{
    return luelista<Tapahtuma>(v, lueTapahtuma);
}

// The limit holds for both signs and the limit itself passes. A negative value is returned as it
// is; lueKappale turns it into 0 for the pickup.
double rajattuNeljäsosina(const QJsonValue& v)
{
    const double x = reaaliluku(v);
    if (std::fabs(x) > Lukurajat::neljäsosia)
        virhe(QStringLiteral("Pituus on liian suuri"));
    return x;
}

// Writes null for an absent text, so the key written before it still gets a value, as
// vaadiTaiTyhjä expects on reading.
void kirjoitaValinnainen(JsonKirjoitin& k, const std::optional<QString>& t)
{
    if (t)
        k.teksti(*t);
    else
        k.tyhjä();
}

template <class E>
void kirjoitaLuettelo(JsonKirjoitin& k, const std::optional<E>& e)
{
    if (e)
        k.teksti(raakaArvo(*e));
    else
        k.tyhjä();
}

// Picks the kirjoita overload by element type. Lists of plain texts and lists of lists have no
// such overload here, so their callers write the outer list themselves.
template <class T>
void kirjoitaLista(JsonKirjoitin& k, const QList<T>& lista)
{
    k.alkaLista();
    for (const T& osa : lista)
        kirjoita(k, osa);
    k.lopetaLista();
}

} // namespace

// --- Helpers ---

QJsonValue jäsen(const QJsonObject& o, QStringView avain)
{
    const QJsonValue v = o.value(avain);
    // The direct lookup settles the common case. A missing ASCII key returns undefined at once,
    // without walking the object.
    if (!v.isUndefined() || onAscii(avain))
        return v;
    // A key written with combining marks is the same key.
    const QString koottu = Unicode::koottu(avain.toString());
    // For example, "sävellaji" stored with a plain a followed by U+0308 misses the direct lookup
    // but matches here once both are composed. If several spellings are present, an exact match
    // wins, otherwise the first one in the object's order.
    for (auto i = o.constBegin(); i != o.constEnd(); ++i)
        if (!onAscii(i.key()) && Unicode::koottu(i.key()) == koottu)
            return i.value();
    return v;
}

QJsonObject olio(const QJsonValue& v)
{
    // Without this check toObject() would turn a text or number into an empty object, and the
    // error would surface later as a missing key.
    if (!v.isObject())
        virhe(QStringLiteral("Odotettiin oliota"));
    return v.toObject();
}

QJsonArray lista(const QJsonValue& v)
{
    // Likewise toArray() would make any other value an empty list, and a damaged song would read
    // as one without bars.
    if (!v.isArray())
        virhe(QStringLiteral("Odotettiin listaa"));
    return v.toArray();
}

// Accepts whole numbers however they were spelled: 3.0 and 3e0 give 3, while 3.5 fails the floor
// comparison. Both bounds are included.
qint64 kokonaisluku(const QJsonValue& v, qint64 pienin, qint64 suurin)
{
    if (!v.isDouble())
        virhe(QStringLiteral("Odotettiin kokonaislukua"));
    const double d = v.toDouble();
    // The range is checked on the real before it becomes an integer.
    if (!std::isfinite(d) || std::floor(d) != d || d < double(pienin) || d > double(suurin))
        virhe(QStringLiteral("Kokonaisluku ei kelpaa"));
    return qint64(d);
}

// Only finiteness is checked; a caller that needs a range adds its own, as rajattuNeljäsosina
// does.
double reaaliluku(const QJsonValue& v)
{
    if (!v.isDouble())
        virhe(QStringLiteral("Odotettiin lukua"));
    const double d = v.toDouble();
    if (!std::isfinite(d))
        virhe(QStringLiteral("Luku ei ole äärellinen"));
    return d;
}

QString teksti(const QJsonValue& v)
{
    if (!v.isString())
        virhe(QStringLiteral("Odotettiin tekstiä"));
    // The text is returned as the file spells it, not composed; comparisons that must ignore the
    // spelling go through Unicode::samat.
    return v.toString();
}

// --- Writing ---

void kirjoita(JsonKirjoitin& k, const Kappale& s)
{
    // The order of the calls is the order of the keys in the text, and each avain must be followed
    // by exactly one value.
    k.alkaOlio();
    k.avain(u"laji");
    k.teksti(raakaArvo(s.laji));
    k.avain(u"nimi");
    k.teksti(s.nimi);
    k.avain(u"tekijä");
    kirjoitaValinnainen(k, s.tekijä);
    k.avain(u"sävellaji");
    kirjoita(k, s.sävellaji);
    k.avain(u"tahtilaji");
    kirjoita(k, s.tahtilaji);
    // An empty lyricist is left out like an absent one, so after saving and reading back it is
    // absent, not empty.
    if (s.sanoittaja && !s.sanoittaja->isEmpty()) {
        k.avain(u"sanoittaja");
        k.teksti(*s.sanoittaja);
    }
    kirjoitaJosOn(k, u"tempo", s.tempo);
    // NaN is not greater than 0 and is left out; an infinity is written and refused.
    if (s.kohotahti > 0) {
        k.avain(u"kohotahti");
        k.luku(s.kohotahti);
    }
    k.avain(u"tahdit");
    kirjoitaLista(k, s.tahdit);
    k.avain(u"lisäsäkeistöt");
    k.alkaLista();
    for (const QString& säkeistö : s.lisäsäkeistöt)
        k.teksti(säkeistö);
    k.lopetaLista();
    k.avain(u"epävarmuudet");
    kirjoitaLista(k, s.epävarmuudet);
    // A present but empty list is still written as [], which keeps it apart from no track list at
    // all when read back.
    if (s.raidat) {
        k.avain(u"raidat");
        kirjoitaLista(k, *s.raidat);
    }
    kirjoitaJosOn(k, u"soitin", s.soitin);
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Tahti& t)
{
    k.alkaOlio();
    k.avain(u"tapahtumat");
    kirjoitaLista(k, t.tapahtumat);
    k.avain(u"soinnut");
    kirjoitaLista(k, t.soinnut);
    kirjoitaJosOn(k, u"rivinvaihto", t.rivinvaihto);
    kirjoitaJosOn(k, u"kertausAlkaa", t.kertausAlkaa);
    kirjoitaJosOn(k, u"kertausLoppuu", t.kertausLoppuu);
    kirjoitaJosOn(k, u"maali", t.maali);
    // The outer list is opened by hand because its elements are lists; each extra track then has
    // the same form as tapahtumat.
    if (t.lisäraidat) {
        k.avain(u"lisäraidat");
        k.alkaLista();
        for (const QList<Tapahtuma>& raita : *t.lisäraidat)
            kirjoitaLista(k, raita);
        k.lopetaLista();
    }
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Tapahtuma& t)
{
    k.alkaOlio();
    k.avain(u"tyyppi");
    // A note has a pitch and a rest has none, so the pointer is null for a rest. Only the three
    // pitch keys depend on it; the keys after the branch are written for both kinds.
    if (const Sävel* s = t.sävel()) {
        k.teksti(u"sävel");
        k.avain(u"sävelnimi");
        k.teksti(raakaArvo(s->sävelnimi));
        k.avain(u"oktaavi");
        // The octave goes out as a number, not as its text in Raakaarvot; the reader accepts only
        // a number.
        k.kokonaisluku(numero(s->oktaavi));
        k.avain(u"etumerkki");
        kirjoitaLuettelo(k, s->etumerkki);
    } else {
        k.teksti(u"tauko");
    }
    k.avain(u"kesto");
    k.teksti(raakaArvo(t.kesto()));
    k.avain(u"pisteellinen");
    k.totuusarvo(t.pisteellinen());
    k.avain(u"tavu");
    kirjoitaValinnainen(k, t.tavu());
    k.avain(u"tavuJatkuu");
    k.totuusarvo(t.tavuJatkuu());
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Tahdinsointu& s)
{
    k.alkaOlio();
    k.avain(u"isku");
    k.luku(s.isku);
    k.avain(u"sointu");
    kirjoita(k, s.sointu);
    kirjoitaJosOn(k, u"tavuankkuri", s.tavuankkuri);
    kirjoitaJosOn(k, u"osuus", s.osuus);
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Tavuankkuri& a)
{
    k.alkaOlio();
    k.avain(u"tapahtuma");
    k.kokonaisluku(a.tapahtuma);
    k.avain(u"merkki");
    k.kokonaisluku(a.merkki);
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Sointu& s)
{
    k.alkaOlio();
    k.avain(u"pohjasävel");
    k.teksti(raakaArvo(s.pohjasävel));
    k.avain(u"pohjanEtumerkki");
    kirjoitaLuettelo(k, s.pohjanEtumerkki);
    k.avain(u"laatu");
    k.teksti(raakaArvo(s.laatu));
    k.avain(u"nimi");
    k.teksti(s.nimi);
    k.avain(u"poikkeussävelet");
    kirjoitaLista(k, s.poikkeussävelet);
    kirjoitaJosOn(k, u"basso", s.basso);
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Poikkeussävel& p)
{
    k.alkaOlio();
    k.avain(u"sävelnimi");
    k.teksti(raakaArvo(p.sävelnimi));
    k.avain(u"etumerkki");
    kirjoitaLuettelo(k, p.etumerkki);
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Sävellaji& s)
{
    k.alkaOlio();
    k.avain(u"perussävel");
    k.teksti(raakaArvo(s.perussävel));
    k.avain(u"etumerkki");
    kirjoitaLuettelo(k, s.etumerkki);
    k.avain(u"laatu");
    k.teksti(raakaArvo(s.laatu));
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Tahtilaji& t)
{
    k.alkaOlio();
    k.avain(u"osoittaja");
    k.kokonaisluku(t.osoittaja);
    k.avain(u"nimittäjä");
    k.kokonaisluku(t.nimittäjä);
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Epävarmuus& e)
{
    k.alkaOlio();
    k.avain(u"tahti");
    // Null stands for a remark on the whole song. The key must still be written, since
    // lueEpävarmuus refuses an object without it.
    if (e.tahti)
        k.kokonaisluku(*e.tahti);
    else
        k.tyhjä();
    k.avain(u"viesti");
    k.teksti(e.viesti);
    k.avain(u"lähde");
    k.teksti(raakaArvo(e.lähde));
    k.lopetaOlio();
}

void kirjoita(JsonKirjoitin& k, const Raitatieto& r)
{
    k.alkaOlio();
    k.avain(u"nimi");
    k.teksti(r.nimi);
    kirjoitaJosOn(k, u"soitin", r.soitin);
    kirjoitaJosOn(k, u"voimakkuus", r.voimakkuus);
    k.lopetaOlio();
}

// --- Reading ---

Kappale lueKappale(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    Kappale s;
    // A song without a kind keeps the default of Kappale instead of being refused.
    if (const auto v = valinnainen(o, u"laji"))
        s.laji = luettelo<Kappalelaji>(*v);
    s.nimi = teksti(vaadi(o, u"nimi"));
    if (const auto v = vaadiTaiTyhjä(o, u"tekijä"))
        s.tekijä = teksti(*v);
    s.sävellaji = lueSävellaji(vaadi(o, u"sävellaji"));
    s.tahtilaji = lueTahtilaji(vaadi(o, u"tahtilaji"));
    if (const auto v = valinnainen(o, u"sanoittaja"))
        s.sanoittaja = teksti(*v);
    if (const auto v = valinnainen(o, u"tempo"))
        s.tempo = reaaliluku(*v);
    if (const auto v = valinnainen(o, u"kohotahti")) {
        // A negative pickup becomes 0, so -0.5 reads as none, but one beyond the limit in either
        // direction has already been refused by rajattuNeljäsosina.
        const double kohotahti = rajattuNeljäsosina(*v);
        s.kohotahti = kohotahti >= 0 ? kohotahti : 0;
    }
    // The bars are counted before they are read, and the events as they are,
    // so that a file far beyond the limits is refused early.
    const QJsonArray tahdit = lista(vaadi(o, u"tahdit"));
    if (tahdit.size() > Lukurajat::tahteja)
        rajanYli(Rajavirhe::Laji::koko, QStringLiteral("Liian monta tahtia"));
    s.tahdit.reserve(tahdit.size());
    qsizetype tapahtumia = 0;
    for (const QJsonValue& arvo : tahdit) {
        Tahti tahti = lueTahti(arvo);
        // Extra tracks count towards the same total: a bar with 4 events and two extra tracks of 3
        // adds 10.
        tapahtumia += tahti.tapahtumat.size();
        if (tahti.lisäraidat)
            for (const QList<Tapahtuma>& raita : *tahti.lisäraidat)
                tapahtumia += raita.size();
        // Tested after each bar, so reading stops at the first bar that takes the total over the
        // limit.
        if (tapahtumia > Lukurajat::tapahtumia)
            rajanYli(Rajavirhe::Laji::koko, QStringLiteral("Liian monta tapahtumaa"));
        s.tahdit.append(std::move(tahti));
    }
    s.lisäsäkeistöt = luelista<QString>(vaadi(o, u"lisäsäkeistöt"), teksti);
    s.epävarmuudet = luelista<Epävarmuus>(vaadi(o, u"epävarmuudet"), lueEpävarmuus);
    if (const auto v = valinnainen(o, u"raidat")) {
        // Tracks have a limit of their own, tested before any is read; luelista would only apply
        // the general one for lists.
        if (lista(*v).size() > Lukurajat::raitoja)
            virhe(QStringLiteral("Liian monta raitaa"));
        s.raidat = luelista<Raitatieto>(*v, lueRaitatieto);
    }
    if (const auto v = valinnainen(o, u"soitin"))
        s.soitin = teksti(*v);
    return s;
}

Tahti lueTahti(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    Tahti t;
    // Both lists must be present, though they may be empty; the other keys of a bar may be missing
    // or null.
    t.tapahtumat = tapahtumalista(vaadi(o, u"tapahtumat"));
    t.soinnut = luelista<Tahdinsointu>(vaadi(o, u"soinnut"), lueTahdinsointu);
    if (const auto v = valinnainen(o, u"rivinvaihto"))
        t.rivinvaihto = totuus(*v);
    if (const auto v = valinnainen(o, u"kertausAlkaa"))
        t.kertausAlkaa = totuus(*v);
    if (const auto v = valinnainen(o, u"kertausLoppuu"))
        t.kertausLoppuu = int(kokonaisluku(*v, intMin, intMax));
    if (const auto v = valinnainen(o, u"maali"))
        t.maali = int(kokonaisluku(*v, intMin, intMax));
    if (const auto v = valinnainen(o, u"lisäraidat"))
        t.lisäraidat = luelista<QList<Tapahtuma>>(*v, tapahtumalista);
    return t;
}

namespace {

// The length is counted in UTF-16 units, as QString::size() gives it, so a character outside the
// basic plane counts as two.
QString tavu(const QJsonValue& v)
{
    QString t = teksti(v);
    if (t.size() > Lukurajat::tavunMerkkejä)
        rajanYli(Rajavirhe::Laji::tavu, QStringLiteral("Liian pitkä tavu"));
    return t;
}

} // namespace

Tapahtuma lueTapahtuma(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    const QString tyyppi = teksti(vaadi(o, u"tyyppi"));
    // Length and dot are common to notes and rests and are read before the type is examined; an
    // unknown type is therefore reported only when these two are in order.
    const Kesto kesto = luettelo<Kesto>(vaadi(o, u"kesto"));
    const bool pisteellinen = totuus(vaadi(o, u"pisteellinen"));
    // The ä may be stored in composed or decomposed form, so the type is compared by
    // Unicode::samat. The ASCII "tauko" below needs only a plain comparison.
    if (Unicode::samat(tyyppi, QStringLiteral("sävel"))) {
        Sävel s;
        s.sävelnimi = luettelo<Sävelnimi>(vaadi(o, u"sävelnimi"));
        s.oktaavi = oktaavi(vaadi(o, u"oktaavi"));
        if (const auto v = vaadiTaiTyhjä(o, u"etumerkki"))
            s.etumerkki = luettelo<Etumerkki>(*v);
        s.kesto = kesto;
        s.pisteellinen = pisteellinen;
        // For a note both syllable keys are required, though tavu may be null. For a rest they may
        // be missing, and then the defaults of Tauko stay.
        if (const auto v = vaadiTaiTyhjä(o, u"tavu"))
            s.tavu = tavu(*v);
        s.tavuJatkuu = totuus(vaadi(o, u"tavuJatkuu"));
        return s;
    }
    if (tyyppi == QLatin1String("tauko")) {
        Tauko t;
        t.kesto = kesto;
        t.pisteellinen = pisteellinen;
        if (const auto v = valinnainen(o, u"tavu"))
            t.tavu = tavu(*v);
        if (const auto v = valinnainen(o, u"tavuJatkuu"))
            t.tavuJatkuu = totuus(*v);
        return t;
    }
    // Does not return, so no event has to be made up for an unknown type.
    virhe(QStringLiteral("Tuntematon tapahtuman tyyppi: ") + tyyppi);
}

Tahdinsointu lueTahdinsointu(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    Tahdinsointu s;
    // The position is held within the limit for lengths, whereas osuus below only has to be
    // finite.
    s.isku = rajattuNeljäsosina(vaadi(o, u"isku"));
    s.sointu = lueSointu(vaadi(o, u"sointu"));
    if (const auto v = valinnainen(o, u"tavuankkuri"))
        s.tavuankkuri = lueTavuankkuri(*v);
    if (const auto v = valinnainen(o, u"osuus"))
        s.osuus = reaaliluku(*v);
    return s;
}

Tavuankkuri lueTavuankkuri(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    // The braces evaluate from left to right, so an error in tapahtuma is reported before one in
    // merkki.
    return Tavuankkuri{int(kokonaisluku(vaadi(o, u"tapahtuma"), intMin, intMax)),
                       int(kokonaisluku(vaadi(o, u"merkki"), intMin, intMax))};
}

Sointu lueSointu(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    Sointu s;
    s.pohjasävel = luettelo<Sävelnimi>(vaadi(o, u"pohjasävel"));
    if (const auto v = vaadiTaiTyhjä(o, u"pohjanEtumerkki"))
        s.pohjanEtumerkki = luettelo<Etumerkki>(*v);
    s.laatu = luettelo<Sointulaatu>(vaadi(o, u"laatu"));
    // The name is taken as stored; it is not compared with the root and quality read above.
    s.nimi = teksti(vaadi(o, u"nimi"));
    s.poikkeussävelet = luelista<Poikkeussävel>(vaadi(o, u"poikkeussävelet"), luePoikkeussävel);
    // The bass has the same form as an altered note, a letter with an optional accidental, so it
    // shares that reader.
    if (const auto v = valinnainen(o, u"basso"))
        s.basso = luePoikkeussävel(*v);
    return s;
}

Poikkeussävel luePoikkeussävel(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    Poikkeussävel p;
    p.sävelnimi = luettelo<Sävelnimi>(vaadi(o, u"sävelnimi"));
    if (const auto v = vaadiTaiTyhjä(o, u"etumerkki"))
        p.etumerkki = luettelo<Etumerkki>(*v);
    return p;
}

Sävellaji lueSävellaji(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    Sävellaji s;
    s.perussävel = luettelo<Sävelnimi>(vaadi(o, u"perussävel"));
    if (const auto v = vaadiTaiTyhjä(o, u"etumerkki"))
        s.etumerkki = luettelo<Etumerkki>(*v);
    // The key has its own enumeration of qualities, separate from Sointulaatu, so the texts
    // accepted here are those of Sävellaji::Laatu.
    s.laatu = luettelo<Sävellaji::Laatu>(vaadi(o, u"laatu"));
    return s;
}

Tahtilaji lueTahtilaji(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    // Any int is let through first, so that the checks below can give their own messages. Their
    // order decides which one appears: 0/3 is reported for its numerator, 4/3 for its denominator.
    const qint64 osoittaja = kokonaisluku(vaadi(o, u"osoittaja"), intMin, intMax);
    const qint64 nimittäjä = kokonaisluku(vaadi(o, u"nimittäjä"), intMin, intMax);
    if (osoittaja < 1)
        virhe(QStringLiteral("Osoittajan on oltava positiivinen"));
    if (!Tahtilaji::onSallittuNimittäjä(nimittäjä))
        virhe(QStringLiteral("Nimittäjän on oltava 1, 2, 4 tai 8"));
    if (osoittaja > Lukurajat::osoittaja)
        virhe(QStringLiteral("Osoittaja on liian suuri"));
    return Tahtilaji{int(osoittaja), int(nimittäjä)};
}

Epävarmuus lueEpävarmuus(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    Epävarmuus e;
    if (const auto v = vaadiTaiTyhjä(o, u"tahti"))
        e.tahti = int(kokonaisluku(*v, intMin, intMax));
    e.viesti = teksti(vaadi(o, u"viesti"));
    e.lähde = luettelo<Epävarmuus::Lähde>(vaadi(o, u"lähde"));
    return e;
}

Raitatieto lueRaitatieto(const QJsonValue& arvo)
{
    const QJsonObject o = olio(arvo);
    Raitatieto r;
    r.nimi = teksti(vaadi(o, u"nimi"));
    if (const auto v = valinnainen(o, u"soitin"))
        r.soitin = teksti(*v);
    if (const auto v = valinnainen(o, u"voimakkuus"))
        r.voimakkuus = reaaliluku(*v);
    return r;
}

} // namespace Jsonkoodaus
