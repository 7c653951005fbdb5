#include "SarvuTuonti/tuonti/tekstintunnistussoinnut.h"

#include "SarvuTuonti/tuonti/kaistaleenluku.h"
#include "SarvuTuonti/tuonti/sointusanat.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Tekstintunnistus {

namespace {

// A chord standing this much wider against its text than the page's chords
// usually do has a mark in the picture that its text lacks: E7 stands 85 %
// wider than E, Em7 35 % wider than Em, while chords read right keep within
// a tenth of each other.
constexpr double leveämmin = 1.2;

// The cut-out row is enlarged until its letters are about this many pixels
// tall, at most four times.
constexpr double tavoitekorkeus = 40.0;
constexpr double enintäänSuurennus = 4.0;

// Geometry in the image's pixels, y from the top.
struct Pikselit {
    double leveys;
    double korkeus;

    double x(double osuus) const { return osuus * leveys; }
    double y(double keskiY) const { return (1.0 - keskiY) * korkeus; }
};

// The slope (down per right, in pixels) of the page's text lines: the median
// over rows of two words or more, from their first to their last word.
double kaltevuus(const QList<Rivi>& rivit, const Pikselit& p)
{
    QList<double> kaltevuudet;
    for (const Rivi& r : rivit) {
        if (r.sanat.size() < 2)
            continue;
        const Sana& a = r.sanat.first();
        const Sana& b = r.sanat.last();
        const double dx = p.x((b.vasen + b.oikea) / 2) - p.x((a.vasen + a.oikea) / 2);
        if (dx > 4 * p.korkeus * r.korkeus)
            kaltevuudet.append((p.y(b.keskiY) - p.y(a.keskiY)) / dx);
    }
    if (kaltevuudet.isEmpty())
        return 0;
    std::sort(kaltevuudet.begin(), kaltevuudet.end());
    const double k = kaltevuudet[kaltevuudet.size() / 2];
    // More than a few degrees is no photo of a sheet held straight; leave it.
    return std::fabs(k) < 0.1 ? k : 0.0;
}

// A row cut out along the slope of the page, enlarged: the image and the
// mapping from its pixels back to the page's.
struct Leike {
    QImage kuva;
    QTransform sivulle;
};

Leike leikkaa(const QImage& sivu, const Rivi& rivi, double k, const Pikselit& p)
{
    const double x0 = p.x(rivi.sanat.first().vasen);
    double x1 = x0;
    QList<double> korkeudet;
    for (const Sana& s : rivi.sanat) {
        x1 = std::max(x1, p.x(s.oikea));
        // A word's box grows with the slope over its width.
        korkeudet.append(std::max(4.0, p.korkeus * s.korkeus - std::fabs(k) * p.x(s.oikea - s.vasen)));
    }
    std::sort(korkeudet.begin(), korkeudet.end());
    const double h = korkeudet[korkeudet.size() / 2];
    const double xKeski = (x0 + x1) / 2;
    double yKeski = 0;
    for (const Sana& s : rivi.sanat)
        yKeski += p.y(s.keskiY) - k * (p.x((s.vasen + s.oikea) / 2) - xKeski);
    yKeski /= double(rivi.sanat.size());

    const double suurennus = std::clamp(tavoitekorkeus / h, 1.0, enintäänSuurennus);
    const double leveys = std::min(x1 - x0 + 8 * h, p.leveys + 8 * h);
    // Close enough to the letters that the row below stays out.
    const double korkeus = 1.8 * h;
    const int ulosL = int(std::ceil(leveys * suurennus));
    const int ulosK = int(std::ceil(korkeus * suurennus));
    if (ulosL <= 0 || ulosK <= 0 || qint64(ulosL) * ulosK > Kuvanluku::enintäänKoosteenPikseleitä)
        return {};
    QTransform leikkeelle;
    leikkeelle.translate(ulosL / 2.0, ulosK / 2.0);
    leikkeelle.scale(suurennus, suurennus);
    leikkeelle.rotateRadians(-std::atan(k));
    leikkeelle.translate(-xKeski, -yKeski);

    QImage kuva(ulosL, ulosK, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    {
        QPainter maalari(&kuva);
        maalari.setRenderHint(QPainter::SmoothPixmapTransform);
        maalari.setTransform(leikkeelle);
        maalari.drawImage(QPointF(0, 0), sivu);
    }
    // The recogniser reads the grey pixels as they are, grain and JPEG
    // blocks included; black on white it reads chord rows far better. A
    // white border keeps the letters off the edges.
    const int reunus = std::max(8, ulosK / 4);
    const QImage reunustettu = Tekstinluku::mustavalkoinenReunoin(kuva, reunus);
    QTransform reunasta;
    reunasta.translate(-reunus, -reunus);
    return {reunustettu, reunasta * leikkeelle.inverted()};
}

// The words of the second reading, in the page's fractions; each keeps the
// row's height so that it falls into the same row.
QList<Sana> sivunSanat(const QList<Tekstinluku::Rivi>& luetut, const Leike& leike, const Rivi& rivi,
                       const Pikselit& p)
{
    QList<Sana> tulos;
    const double l = leike.kuva.width(), k = leike.kuva.height();
    for (const Tekstinluku::Rivi& r : luetut) {
        for (const Tekstinluku::Sana& sana : r.sanat) {
            const QRectF laatikko = sana.laatikko.value_or(r.laatikko);
            const double y = (1.0 - laatikko.center().y()) * k;
            const QPointF vasen = leike.sivulle.map(QPointF(laatikko.left() * l, y));
            const QPointF oikea = leike.sivulle.map(QPointF(laatikko.right() * l, y));
            const double keskiY = 1.0 - (vasen.y() + oikea.y()) / 2 / p.korkeus;
            tulos.append({sana.teksti, vasen.x() / p.leveys, oikea.x() / p.leveys, keskiY, rivi.korkeus});
        }
    }
    return erotaTahtiviivat(tulos);
}

} // namespace

bool onTahtiviivanNäköinen(const QString& sana)
{
    return sana == u"|" || sana == u"1" || sana == u"i" || sana == u"I" || sana == u"l" || sana == u"!";
}

QString sointumerkistö()
{
    return QStringLiteral("ABCDEFGHMabdgijmnsu#+/()0123456789|");
}

bool onSointumainen(const QString& sana)
{
    static const QString kirjaimet = QStringLiteral("ABCDEFGHIMabcdefghijlmnsu");
    const QString t = Kuvanluku::normalisoi(sana);
    if (t.isEmpty() || t.size() > 12)
        return false;
    bool tunnusmerkki = false, vainMerkkejä = true;
    for (const QChar c : t) {
        if (c.isLetter() && !kirjaimet.contains(c))
            return false;
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'H') || c.isDigit() || u == u'|' || u == u'I')
            tunnusmerkki = true;
        if (c.isLetterOrNumber() || u == u'-' || u == u'\u2013' || u == u',' || u == u'.')
            vainMerkkejä = false;
    }
    // A chord blurred into a sign ("€") is a token of signs alone; a short
    // one ("c", "(e") may be a chord letter read small.
    return tunnusmerkki || vainMerkkejä || t.size() <= 3;
}

int sointuja(const QList<Sana>& rivi)
{
    return int(std::count_if(rivi.cbegin(), rivi.cend(),
                             [](const Sana& s) { return onSointumerkki(Kuvanluku::normalisoi(s.teksti)); }));
}

namespace {

bool onSointuTaiViiva(const QString& sana)
{
    const QString t = Kuvanluku::normalisoi(sana);
    return t == u"|" || onSointumerkki(t);
}

} // namespace

namespace {

// The width of a chord symbol's characters in heights of a capital, roughly
// as a common face prints them: the letter m is wide, digits narrow.
double merkkienLeveys(const QString& sointu)
{
    double leveys = 0;
    for (const QChar c : sointu) {
        if (c == u'm')
            leveys += 1.4;
        else if (c.isDigit() || c.isLower())
            leveys += 0.85;
        else if (c == u'/' || c == u'(' || c == u')')
            leveys += 0.5;
        else
            leveys += 1.0;
    }
    return std::max(leveys, 0.5);
}

} // namespace

double Sointuleveys::suhde(const Sana& sana) const
{
    const QString t = Kuvanluku::normalisoi(sana.teksti);
    if (!onSointumerkki(t) || sana.korkeus <= 0)
        return 0;
    return (sana.oikea - sana.vasen) * sivusuhde / sana.korkeus / merkkienLeveys(t);
}

bool Sointuleveys::leveämpi(const Sana& sana) const
{
    return tavallinen > 0 && suhde(sana) > leveämmin * tavallinen;
}

Sointuleveys Sointuleveys::sivulta(const QList<Sana>& sanat, double sivusuhde)
{
    Sointuleveys tulos{sivusuhde, 0};
    QList<double> suhteet;
    for (const Sana& s : sanat)
        if (const double r = tulos.suhde(s); r > 0)
            suhteet.append(r);
    // Two chords or more, for one to stand out against; the lower middle,
    // since a chord cut short only ever stands wider.
    if (suhteet.size() >= 2) {
        std::sort(suhteet.begin(), suhteet.end());
        tulos.tavallinen = suhteet[(suhteet.size() - 1) / 2];
    }
    return tulos;
}

bool kaipaaUudelleenlukua(const QList<Sana>& rivi)
{
    qsizetype sointumaisia = 0, epävarmoja = 0;
    for (const Sana& s : rivi) {
        if (onSointuTaiViiva(s.teksti)) {
            ++sointumaisia;
        } else {
            ++epävarmoja;
            if (onSointumainen(s.teksti))
                ++sointumaisia;
        }
    }
    // One word that looks like no chord at all may be a misreading too;
    // two are a row of something else (lyrics, a boxed chord lane).
    const qsizetype muita = rivi.size() - sointumaisia;
    return epävarmoja > 0 && muita <= 1 && 2 * sointumaisia >= rivi.size();
}

namespace {

// The pieces of a word, each with its share of the word's box: the ends of
// the pieces as character counts, ascending, the last one the word's length.
QList<Sana> paloiksi(const Sana& sana, const QStringList& merkit, const QList<qsizetype>& loput)
{
    QList<Sana> tulos;
    const double askel = (sana.oikea - sana.vasen) / std::max<qsizetype>(1, merkit.size());
    qsizetype alku = 0;
    for (const qsizetype loppu : loput) {
        if (loppu > alku)
            tulos.append({merkit.mid(alku, loppu - alku).join(QString()), sana.vasen + double(alku) * askel,
                          sana.vasen + double(loppu) * askel, sana.keskiY, sana.korkeus});
        alku = loppu;
    }
    return tulos;
}

bool kaikkiSointujaTaiViivoja(const QList<Sana>& palat)
{
    return std::all_of(palat.cbegin(), palat.cend(),
                       [](const Sana& p) { return p.teksti == u"|" || onSointumerkki(p.teksti); });
}

// A word of a chord row that is no chord symbol, read the ways a chord row
// is misread: signs at its ends ("G7*", "D]"), chords run together ("DmG7",
// "CAm"), and bar lines read as letters between them ("IDIGIA7", "D71G").
// Kept as it came unless one of the ways gives chord symbols and bar lines only.
QList<Sana> tulkitseSellaan(const Sana& sana, const QString& t)
{
    if (onSointumerkki(t))
        return {{t, sana.vasen, sana.oikea, sana.keskiY, sana.korkeus}};
    const QStringList merkit = Unicode::merkit(t);
    const Sana normalisoitu{t, sana.vasen, sana.oikea, sana.keskiY, sana.korkeus};
    const auto onMerkki = [](const QString& m) {
        return !m.at(0).isLetterOrNumber() && m != u"#" && m != u"|";
    };
    qsizetype alku = 0, loppu = merkit.size();
    while (alku < loppu && onMerkki(merkit[alku]))
        ++alku;
    while (loppu > alku && onMerkki(merkit[loppu - 1]))
        --loppu;
    if (loppu > alku && (alku > 0 || loppu < merkit.size())) {
        const QList<Sana> ilman = paloiksi(normalisoitu, merkit, {alku, loppu, merkit.size()});
        Sana keski = ilman[alku > 0 ? 1 : 0];
        // A sign at the end may be a misread part of the chord ("A?" for
        // A7): the chord keeps the box up to the word's end, so that it
        // still shows wider than its text.
        keski.oikea = sana.oikea;
        if (onSointumerkki(keski.teksti))
            return {keski};
    }
    for (const bool viivoina : {false, true}) {
        QList<qsizetype> loput;
        for (qsizetype i = 0; i < merkit.size(); ++i) {
            const char16_t u = merkit[i].at(0).unicode();
            if (viivoina && merkit[i].size() == 1 && (u == u'I' || u == u'l' || u == u'1' || u == u'i' || u == u'!')) {
                loput.append(i);
                loput.append(i + 1);
            } else if (i > 0 && u >= u'A' && u <= u'H' && merkit[i - 1] != u"/") {
                loput.append(i);
            }
        }
        loput.append(merkit.size());
        loput.erase(std::unique(loput.begin(), loput.end()), loput.end());
        QList<Sana> palat = paloiksi(normalisoitu, merkit, loput);
        for (Sana& pala : palat)
            if (onTahtiviivanNäköinen(pala.teksti))
                pala.teksti = QStringLiteral("|");
        if (palat.size() > 1 && kaikkiSointujaTaiViivoja(palat))
            return palat;
    }
    return {sana};
}

QList<Sana> tulkitseSointuina(const Sana& sana)
{
    const QString t = Kuvanluku::normalisoi(sana.teksti);
    QList<Sana> tulos = tulkitseSellaan(sana, t);
    if (tulos.size() == 1 && tulos.first().teksti == sana.teksti && !onSointumerkki(t)) {
        // A seven read as a letter ("GZ", "ETA").
        QString seiska = t;
        seiska.replace(u'T', u'7').replace(u'Z', u'7');
        if (seiska != t) {
            const QList<Sana> toinen = tulkitseSellaan(sana, seiska);
            if (kaikkiSointujaTaiViivoja(toinen))
                return toinen;
        }
    }
    return tulos;
}

// A row of chord symbols and bar lines with a chord in it.
bool onPuhdasSointurivi(const QList<Sana>& rivi)
{
    return sointuja(rivi) > 0 && kaikkiSointujaTaiViivoja(rivi);
}

// The root of a chord symbol: its letter and accidental.
QString juuri(const QString& sointu)
{
    return sointu.left(sointu.size() > 1 && (sointu[1] == u'#' || sointu[1] == u'b') ? 2 : 1);
}

} // namespace

QList<Sana> yhdistäLuvut(const QList<Sana>& ensimmäinen, const QList<Sana>& toinen, const Sointuleveys& leveys)
{
    const auto keskellä = [](const Sana& s, const Sana& alla) {
        const double x = (s.vasen + s.oikea) / 2;
        return x >= alla.vasen && x <= alla.oikea;
    };
    QList<Sana> tulos;
    for (const Sana& sana : ensimmäinen) {
        QList<Sana> korvaavat;
        for (const Sana& t : toinen)
            if (keskellä(t, sana))
                korvaavat.append(t);
        if (onSointuTaiViiva(sana.teksti)) {
            // Only the same chord with more to it, where the picture shows
            // more: never another chord, nor a mark the second reading made up.
            const QString luettu = Kuvanluku::normalisoi(sana.teksti);
            const bool pidempi = korvaavat.size() == 1 && onSointumerkki(korvaavat[0].teksti)
                                 && korvaavat[0].teksti.size() > luettu.size()
                                 && juuri(korvaavat[0].teksti) == juuri(luettu)
                                 && leveys.leveämpi(sana);
            tulos.append(pidempi ? Sana{korvaavat[0].teksti, sana.vasen, sana.oikea, sana.keskiY, sana.korkeus} : sana);
            continue;
        }
        tulos.append(!korvaavat.isEmpty() && kaikkiSointujaTaiViivoja(korvaavat) ? korvaavat : QList<Sana>{sana});
    }
    for (const Sana& t : toinen) {
        const bool peitetty = std::any_of(ensimmäinen.cbegin(), ensimmäinen.cend(), [&](const Sana& e) {
            return keskellä(t, e) || keskellä(e, t);
        });
        if (!peitetty && onSointumerkki(t.teksti))
            tulos.append(t);
    }
    std::stable_sort(tulos.begin(), tulos.end(), [](const Sana& a, const Sana& b) { return a.vasen < b.vasen; });
    return tulos;
}

QList<Sana> erotaTahtiviivat(const QList<Sana>& sanat)
{
    QList<Sana> tulos;
    for (const Sana& sana : sanat) {
        if (onTahtiviivanNäköinen(sana.teksti)) {
            tulos.append({QStringLiteral("|"), sana.vasen, sana.oikea, sana.keskiY, sana.korkeus});
            continue;
        }
        const QStringList merkit = Unicode::merkit(sana.teksti);
        QList<qsizetype> loput;
        for (qsizetype i = 0; i < merkit.size(); ++i) {
            if (merkit[i] == u"|") {
                loput.append(i);
                loput.append(i + 1);
            }
        }
        loput.append(merkit.size());
        for (const Sana& pala : paloiksi(sana, merkit, loput))
            tulos.append(tulkitseSointuina(pala));
    }
    return tulos;
}

namespace {

// A row with chords in it whose words look like chords at least half of
// them: the words of a chord row the first reading garbled ("Dm) Am, ey").
bool onSointujenNäköinen(const QList<Sana>& rivi)
{
    const qsizetype näköisiä = std::count_if(rivi.cbegin(), rivi.cend(), [](const Sana& s) {
        return onSointuTaiViiva(s.teksti) || onSointumainen(s.teksti);
    });
    return näköisiä >= 2 && 2 * näköisiä >= rivi.size() && sointuja(erotaTahtiviivat(rivi)) > 0;
}

// Whether a word's box holds the middle of another word of its row, a bar
// line aside: the first reading boxed it wrong, and its cut-out would show
// its neighbours.
bool peittääNaapurin(const QList<Sana>& rivi, qsizetype i)
{
    for (qsizetype j = 0; j < rivi.size(); ++j) {
        const double keski = (rivi[j].vasen + rivi[j].oikea) / 2;
        if (j != i && rivi[j].teksti != u"|" && keski > rivi[i].vasen && keski < rivi[i].oikea)
            return true;
    }
    return false;
}

// A row's words, each read again on its own where `luettava` says so.
struct Sanoittain {
    QList<Sana> sanat;       // settled words replaced by their pieces, the rest as they were
    QList<Sana> auki;        // the words no two readings agreed on
    QList<Sana> väärinRajatut; // words with a box over their neighbours, left unread
};

Sanoittain lueSanoittain(const QImage& kuva, const QList<Sana>& rivi, const std::function<bool(const Sana&)>& luettava,
                         const Sointuleveys& leveys, const Tekstinluku::Asetukset& pohja)
{
    // A chord row of lyrics has no bar lines: one read glued to a chord
    // there is a comma or a stroke of the chord.
    const bool viivoja = std::any_of(rivi.cbegin(), rivi.cend(), [](const Sana& s) { return s.teksti == u"|"; });
    Sanoittain tulos;
    for (qsizetype i = 0; i < rivi.size(); ++i) {
        const Sana& sana = rivi[i];
        if (sana.teksti == u"|") {
            tulos.sanat.append(sana);
            continue;
        }
        if (peittääNaapurin(rivi, i)) {
            // Its text belongs to no place; the row's own reading places it.
            tulos.sanat.append(sana);
            tulos.auki.append(sana);
            tulos.väärinRajatut.append(sana);
            continue;
        }
        std::optional<QList<Sana>> ratkaistu;
        if (luettava(sana))
            ratkaistu = ratkaiseSana(sana, sananKorkeudet(sananPikselit(sana, kuva.height())),
                                     [&](double korkeus) { return lueSana(kuva, sana, korkeus, pohja); }, leveys);
        if (!ratkaistu) {
            tulos.sanat.append(sana);
            tulos.auki.append(sana);
            continue;
        }
        for (const Sana& pala : *ratkaistu)
            if (viivoja || pala.teksti != u"|")
                tulos.sanat.append(pala);
    }
    return tulos;
}

} // namespace

QList<Sana> tarkennaSointurivit(const QImage& kuva, const QList<Sana>& sanat, const Tekstinluku::Asetukset& pohja)
{
    if (kuva.isNull())
        return sanat;
    const QList<Rivi> kaikki = rivit(sanat);
    const Pikselit p{double(kuva.width()), double(kuva.height())};
    const double k = kaltevuus(kaikki, p);
    const Sointuleveys leveys = Sointuleveys::sivulta(sanat, p.leveys / p.korkeus);
    // A photo of a chord sheet holds a few dozen chords, each read again on
    // its own; a songbook page of hundreds, printed clean, has only its
    // doubtful words read again.
    const bool kaikkiSoinnut = sointuja(sanat) <= enintäänSanoittainLuettaviaSointuja;
    // A chord, as read or once the signs at its ends are taken off ("A?"
    // for A7), that has a mark more in the picture than in its text.
    const auto lyhennetty = [&](const Sana& s) {
        const QList<Sana> palat = erotaTahtiviivat({s});
        return palat.size() == 1 && leveys.leveämpi({palat[0].teksti, s.vasen, s.oikea, s.keskiY, s.korkeus});
    };
    const auto epäilyttävä = [&](const Sana& s) {
        return kaikkiSoinnut || !onSointumerkki(Kuvanluku::normalisoi(s.teksti)) || lyhennetty(s);
    };
    QList<Sana> tulos = sanat;
    for (const Rivi& rivi : kaikki) {
        if (!kaipaaUudelleenlukua(rivi.sanat) && !onSointujenNäköinen(rivi.sanat)
            && std::none_of(rivi.sanat.cbegin(), rivi.sanat.cend(), lyhennetty))
            continue;
        const Sanoittain sanoittain = lueSanoittain(kuva, rivi.sanat, epäilyttävä, leveys, pohja);
        // Bar lines and chords run together may be all that is wrong.
        QList<Sana> uudet = erotaTahtiviivat(sanoittain.sanat);
        const bool lyhennettyjä = std::any_of(sanoittain.auki.cbegin(), sanoittain.auki.cend(), lyhennetty);
        // The words settled stand however the row's own reading goes.
        const Leike leike = !sanoittain.auki.isEmpty() && (!onPuhdasSointurivi(uudet) || lyhennettyjä)
                                ? leikkaa(kuva, rivi, k, p)
                                : Leike{};
        if (!leike.kuva.isNull()) {
            Tekstinluku::Asetukset asetukset = pohja;
            asetukset.kielet = std::nullopt;
            asetukset.kielikorjaus = false;
            asetukset.merkistö = sointumerkistö();
            asetukset.yksiRivi = true;
            try {
                const QList<Sana> toinen = sivunSanat(Tekstinluku::lue(leike.kuva, asetukset), leike, rivi, p);
                // Only a row of chord symbols and bar lines replaces what was read.
                QList<QList<Sana>> ehdokkaat;
                QList<Sana> paikallaan = sanoittain.sanat;
                paikallaan.removeIf([&](const Sana& s) { return sanoittain.väärinRajatut.contains(s); });
                paikallaan = erotaTahtiviivat(paikallaan);
                for (const QList<Sana>& e : {yhdistäLuvut(paikallaan, toinen, leveys), toinen})
                    if (onPuhdasSointurivi(e))
                        ehdokkaat.append(e);
                std::stable_sort(ehdokkaat.begin(), ehdokkaat.end(),
                                 [](const QList<Sana>& a, const QList<Sana>& b) { return sointuja(a) > sointuja(b); });
                if (!ehdokkaat.isEmpty())
                    uudet = ehdokkaat.first();
            } catch (const Tekstinluku::Aikaraja&) {
                throw;
            } catch (const Tekstinluku::Lukuvirhe&) {
                // the first reading stands
            }
        }
        if (uudet == rivi.sanat || !onPuhdasSointurivi(uudet))
            continue;
        // The new words take the place of the row's first word in the reading order.
        qsizetype paikka = tulos.size();
        for (const Sana& vanha : rivi.sanat) {
            const qsizetype i = tulos.indexOf(vanha);
            if (i < 0)
                continue;
            paikka = std::min(paikka, i);
            tulos.remove(i);
        }
        paikka = std::min(paikka, tulos.size());
        for (qsizetype i = 0; i < uudet.size(); ++i)
            tulos.insert(paikka + i, uudet[i]);
    }
    return tulos;
}

} // namespace Tekstintunnistus
