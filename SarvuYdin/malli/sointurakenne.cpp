#include "SarvuYdin/malli/sointurakenne.h"

#include "SarvuYdin/malli/hajautus.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QList<Väli> duuri{{2, 4}, {4, 7}};
const QList<Väli> molli{{2, 3}, {4, 7}};
const QList<Väli> vähennetty{{2, 3}, {4, 6}};
const QList<Väli> ylinouseva{{2, 4}, {4, 8}};
const QList<Väli> sus4{{3, 5}, {4, 7}};

const QHash<QString, Sointurakenne>& rakennetaulu()
{
    static const QHash<QString, Sointurakenne> taulu = [] {
        QHash<QString, Sointurakenne> t;
        auto lisää = [&t](std::initializer_list<const char*> liitteet, const Sointurakenne& r) {
            for (const char* liite : liitteet)
                t.insert(QString::fromUtf8(liite), r);
        };
        lisää({"", "maj"}, {duuri, {}});
        lisää({"m", "mi", "min", "-"}, {molli, {}});
        lisää({"7"}, {duuri, {{6, 10}}});
        lisää({"m7", "mi7", "min7", "-7"}, {molli, {{6, 10}}});
        lisää({"maj7", "M7", "ma7", "Δ", "Δ7"}, {duuri, {{6, 11}}});
        lisää({"6"}, {duuri, {{5, 9}}});
        lisää({"m6"}, {molli, {{5, 9}}});
        lisää({"6/9"}, {duuri, {{5, 9}, {1, 14}}});
        lisää({"9"}, {duuri, {{6, 10}, {1, 14}}});
        lisää({"add9"}, {duuri, {{1, 14}}});
        lisää({"sus4", "sus"}, {sus4, {}});
        lisää({"sus2"}, {{{1, 2}, {4, 7}}, {}});
        lisää({"dim", "°", "o"}, {vähennetty, {}});
        lisää({"dim7", "°7", "o7"}, {vähennetty, {{6, 9}}});
        lisää({"m7b5", "ø", "ø7"}, {vähennetty, {{6, 10}}});
        lisää({"aug", "+"}, {ylinouseva, {}});
        lisää({"5"}, {{{4, 7}}, {}});
        // Further chords a score names by its kind: the extended chords, a
        // minor chord with a major seventh, an augmented seventh, suspended
        // sevenths and ninths, and a pedal, which sounds its root alone.
        lisää({"maj9", "ma9"}, {duuri, {{6, 11}, {1, 14}}});
        lisää({"m9", "mi9", "min9"}, {molli, {{6, 10}, {1, 14}}});
        lisää({"mMaj7", "m(maj7)", "mMa7"}, {molli, {{6, 11}}});
        lisää({"11"}, {duuri, {{6, 10}, {1, 14}, {3, 17}}});
        lisää({"maj11"}, {duuri, {{6, 11}, {1, 14}, {3, 17}}});
        lisää({"m11", "mi11", "min11"}, {molli, {{6, 10}, {1, 14}, {3, 17}}});
        lisää({"13"}, {duuri, {{6, 10}, {1, 14}, {5, 21}}});
        lisää({"maj13"}, {duuri, {{6, 11}, {1, 14}, {5, 21}}});
        lisää({"m13", "mi13", "min13"}, {molli, {{6, 10}, {1, 14}, {5, 21}}});
        lisää({"aug7", "+7"}, {ylinouseva, {{6, 10}}});
        lisää({"7sus4", "7sus"}, {sus4, {{6, 10}}});
        lisää({"9sus4", "9sus"}, {sus4, {{6, 10}, {1, 14}}});
        lisää({"ped"}, {{}, {}});
        return t;
    }();
    return taulu;
}

bool onMolli(const Sointurakenne& r)
{
    return !r.kolmisointu.isEmpty() && r.kolmisointu.front() == Väli{2, 3};
}

// A suffix of the table: exactly, else without case, where an upper-case M
// never finds a minor chord (M6 is not m6): a lone M stands for "maj", as in
// M9 and M13 beside M7.
std::optional<Sointurakenne> taulukosta(const QString& liite)
{
    const QHash<QString, Sointurakenne>& taulu = rakennetaulu();
    if (const auto i = taulu.constFind(liite); i != taulu.cend())
        return *i;
    if (const auto i = taulu.constFind(liite.toLower()); i != taulu.cend())
        if (!liite.startsWith(u'M') || !onMolli(*i))
            return *i;
    if (liite.startsWith(u'M') && !liite.startsWith(u"Ma", Qt::CaseInsensitive))
        if (const auto i = taulu.constFind(QStringLiteral("maj") + liite.mid(1)); i != taulu.cend())
            return *i;
    return std::nullopt;
}

// Whether a note is the one its letter step has in the plain chords (the
// fifth a perfect fifth, the ninth a major ninth; thirds and sevenths either
// way), rather than one an alteration set.
bool onPerussävel(const Väli& v)
{
    const int luokka = ((v.puolisävelet % 12) + 12) % 12;
    switch (((v.kirjaimia % 7) + 7) % 7) {
    case 0: return luokka == 0;
    case 1: return luokka == 2;
    case 2: return luokka == 3 || luokka == 4;
    case 3: return luokka == 5;
    case 4: return luokka == 7;
    case 5: return luokka == 9;
    default: return luokka == 10 || luokka == 11;
    }
}

// Reads a degree number from the front of `teksti`, of those allowed.
std::optional<int> asteAlusta(QStringView& teksti, std::initializer_list<int> sallitut)
{
    for (const int aste : sallitut) {
        const QString numero = QString::number(aste);
        // 1 of 11 or 13 is no degree of its own.
        if (teksti.startsWith(numero) && !(numero.size() == 1 && teksti.size() > 1 && teksti.at(1).isDigit())) {
            teksti = teksti.mid(numero.size());
            return aste;
        }
    }
    return std::nullopt;
}

// The additions that may follow a suffix of the table, one after another:
// altered degrees (b9, #11, -5, +5), added ones (add9, addb13), sus, sus2
// and sus4, and left-out ones (no3, omit5). False for anything else.
bool lisäyksin(QStringView teksti, Sointurakenne& rakenne)
{
    auto alkaa = [&](QStringView sana) {
        if (!teksti.startsWith(sana, Qt::CaseInsensitive))
            return false;
        teksti = teksti.mid(sana.size());
        return true;
    };
    auto etumerkki = [&]() -> std::optional<int> {
        if (teksti.isEmpty())
            return std::nullopt;
        const QChar c = teksti.front();
        const int muutos = c == u'b' || c == u'♭' || c == u'-' ? -1 : c == u'#' || c == u'♯' || c == u'+' ? 1 : 0;
        if (muutos == 0)
            return std::nullopt;
        teksti = teksti.mid(1);
        return muutos;
    };
    while (!teksti.isEmpty()) {
        if (alkaa(u"add")) {
            const int muutos = etumerkki().value_or(0);
            const std::optional<int> aste = asteAlusta(teksti, {13, 11, 9, 7, 6, 4, 2});
            if (!aste)
                return false;
            rakenne.aseta(asteenVäli(*aste, muutos));
        } else if (alkaa(u"sus")) {
            const std::optional<int> aste = asteAlusta(teksti, {4, 2});
            rakenne.riiputa(aste == 2 ? Väli{1, 2} : Väli{3, 5});
        } else if (alkaa(u"no") || alkaa(u"omit")) {
            const std::optional<int> aste = asteAlusta(teksti, {5, 3});
            if (!aste)
                return false;
            rakenne.poista(*aste - 1);
        } else if (const std::optional<int> muutos = etumerkki()) {
            const std::optional<int> aste = asteAlusta(teksti, {13, 11, 9, 5});
            if (!aste)
                return false;
            rakenne.aseta(asteenVäli(*aste, *muutos));
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

Väli asteenVäli(int aste, int muutos)
{
    constexpr int perus[] = {0, 2, 4, 5, 7, 9, 10};
    const int kirjaimia = std::clamp(aste, 1, 15) - 1;
    return {kirjaimia % 7, perus[kirjaimia % 7] + 12 * (kirjaimia / 7) + muutos};
}

void Sointurakenne::aseta(const Väli& väli)
{
    if (kolmisointu.contains(väli) || lisät.contains(väli))
        return;
    // An alteration takes the place of the plain note of its letter, never
    // of another alteration: 7b9#9 keeps both ninths, 7b5#5 both fifths.
    auto vaihda = [&](QList<Väli>& välit) {
        for (Väli& v : välit)
            if (v.kirjaimia == väli.kirjaimia && onPerussävel(v)) {
                v = väli;
                return true;
            }
        return false;
    };
    const bool kolmisoinnussa = väli.kirjaimia == 2 || väli.kirjaimia == 4;
    if (kolmisoinnussa ? vaihda(kolmisointu) || vaihda(lisät) : vaihda(lisät))
        return;
    (kolmisoinnussa ? kolmisointu : lisät).append(väli);
}

void Sointurakenne::riiputa(const Väli& väli)
{
    for (Väli& v : kolmisointu)
        if (v.kirjaimia >= 1 && v.kirjaimia <= 3) {
            v = väli;
            return;
        }
    kolmisointu.prepend(väli);
}

void Sointurakenne::poista(int kirjaimia)
{
    kolmisointu.removeIf([&](const Väli& v) { return v.kirjaimia == kirjaimia; });
    lisät.removeIf([&](const Väli& v) { return v.kirjaimia == kirjaimia; });
}

QList<int> Sointurakenne::puolisävelet() const
{
    QList<int> tulos{0};
    for (const QList<Väli>* välit : {&kolmisointu, &lisät})
        for (const Väli& v : *välit)
            tulos.append(v.puolisävelet);
    std::sort(tulos.begin(), tulos.end());
    tulos.erase(std::unique(tulos.begin(), tulos.end()), tulos.end());
    return tulos;
}

std::optional<Sointurakenne> Sointurakenne::liitteelle(const QString& liite)
{
    if (std::optional<Sointurakenne> r = taulukosta(liite))
        return r;
    // Brackets, commas and spaces only group what they hold: 7(b9, #11) is 7b9#11.
    static const QRegularExpression ryhmittely(QStringLiteral("[(), ]"));
    QString siisti = liite;
    siisti.remove(ryhmittely);
    if (siisti != liite)
        if (std::optional<Sointurakenne> r = taulukosta(siisti))
            return r;
    // A suffix of the table with additions after it, the longest such first.
    // Longer texts than any chord chart writes are not searched through.
    constexpr qsizetype pisin = 24;
    if (siisti.size() > pisin)
        return std::nullopt;
    for (qsizetype n = siisti.size() - 1; n >= 0; --n) {
        std::optional<Sointurakenne> r = taulukosta(siisti.left(n));
        if (r && lisäyksin(QStringView(siisti).mid(n), *r))
            return r;
    }
    return std::nullopt;
}

size_t qHash(const Väli& v, size_t siemen)
{
    return qHashMulti(siemen, v.kirjaimia, v.puolisävelet);
}

size_t qHash(const Sointurakenne& r, size_t siemen)
{
    return hajauta(hajauta(siemen, r.kolmisointu), r.lisät);
}

QString rakenneliite(const Sointu& sointu)
{
    if (sointu.laatu != Sointulaatu::muu)
        return liite(sointu.laatu);
    const QString etuliite = nimi(Poikkeussävel{sointu.pohjasävel, sointu.pohjanEtumerkki});
    if (!sointu.nimi.startsWith(etuliite))
        return {};
    QString loput = sointu.nimi.mid(etuliite.size());
    if (sointu.basso) {
        const qsizetype viiva = loput.lastIndexOf(u'/');
        if (viiva >= 0)
            loput.truncate(viiva);
    }
    return loput;
}

std::optional<Sointurakenne> rakenne(const Sointu& sointu)
{
    // A no-chord mark sounds nothing, whatever root it keeps.
    if (onEiSointu(sointu))
        return std::nullopt;
    return Sointurakenne::liitteelle(rakenneliite(sointu));
}

Poikkeussävel oletuskirjoitus(int luokka)
{
    static constexpr Poikkeussävel taulu[] = {
        {Sävelnimi::c, {}}, {Sävelnimi::c, Etumerkki::ylennys}, {Sävelnimi::d, {}},
        {Sävelnimi::d, Etumerkki::ylennys}, {Sävelnimi::e, {}}, {Sävelnimi::f, {}},
        {Sävelnimi::f, Etumerkki::ylennys}, {Sävelnimi::g, {}}, {Sävelnimi::g, Etumerkki::ylennys},
        {Sävelnimi::a, {}}, {Sävelnimi::h, Etumerkki::alennus}, {Sävelnimi::h, {}}};
    return taulu[jakojäännös(luokka, 12)];
}

Poikkeussävel välinSävel(Sävelnimi pohjasävel, int pohjanLuokka, const Väli& väli)
{
    const auto kirjain = static_cast<Sävelnimi>(jakojäännös(static_cast<int>(pohjasävel) + väli.kirjaimia, 7));
    const int luokka = jakojäännös(pohjanLuokka + väli.puolisävelet, 12);
    const int ero = jakojäännös(luokka - puolisävelaskeleet(kirjain) + 6, 12) - 6;
    switch (ero) {
    case 0: return {kirjain, std::nullopt};
    case 1: return {kirjain, Etumerkki::ylennys};
    case -1: return {kirjain, Etumerkki::alennus};
    default: return oletuskirjoitus(luokka);
    }
}

QList<Poikkeussävel> lisäsävelet(const Sointu& sointu)
{
    const std::optional<Sointurakenne> r = rakenne(sointu);
    if (!r)
        return {};
    QList<Poikkeussävel> sävelet;
    sävelet.reserve(r->lisät.size());
    const int pohja = pohjanSävelluokka(sointu);
    for (const Väli& väli : r->lisät)
        sävelet.append(välinSävel(sointu.pohjasävel, pohja, väli));
    return sävelet;
}

QList<Poikkeussävel> merkittävätPoikkeussävelet(const Sointu& sointu)
{
    QList<Poikkeussävel> näytettävät;
    for (const Poikkeussävel& s : lisäsävelet(sointu))
        if (s.etumerkki)
            näytettävät.append(s);
    const qsizetype lisättyjä = näytettävät.size();
    for (const Poikkeussävel& s : sointu.poikkeussävelet)
        if (!näytettävät.first(lisättyjä).contains(s))
            näytettävät.append(s);
    return näytettävät;
}
