#include "SarvuTuonti/tuonti/tekstintunnistussoinnut.h"

#include "SarvuTuonti/tuonti/kaistaleenluku.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Tekstintunnistus {

namespace {

// The cut-out row is enlarged until its letters are about this many pixels
// tall, at most four times.
constexpr double tavoitekorkeus = 40.0;
constexpr double enintäänSuurennus = 4.0;

bool onTahtiviivanNäköinen(const QString& sana)
{
    return sana == u"|" || sana == u"1" || sana == u"i" || sana == u"I" || sana == u"l" || sana == u"!";
}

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
    const double korkeus = 2.2 * h;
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
    return {kuva, leikkeelle.inverted()};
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

QString sointumerkistö()
{
    return QStringLiteral("ABCDEFGHMabdgijmnsu#+/()0123456789|");
}

bool onSointumainen(const QString& sana)
{
    static const QString sallitut = sointumerkistö() + QStringLiteral("cefhIl!");
    const QString t = Kuvanluku::normalisoi(sana);
    if (t.isEmpty() || t.size() > 10)
        return false;
    bool tunnusmerkki = false;
    for (const QChar c : t) {
        if (!sallitut.contains(c))
            return false;
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'H') || c.isDigit() || u == u'|' || u == u'I')
            tunnusmerkki = true;
    }
    return tunnusmerkki;
}

int sointuja(const QList<Sana>& rivi)
{
    return int(std::count_if(rivi.cbegin(), rivi.cend(),
                             [](const Sana& s) { return onSointumerkki(Kuvanluku::normalisoi(s.teksti)); }));
}

bool kaipaaUudelleenlukua(const QList<Sana>& rivi)
{
    qsizetype sointumaisia = 0, epävarmoja = 0;
    for (const Sana& s : rivi) {
        const QString t = Kuvanluku::normalisoi(s.teksti);
        if (t == u"|" || onSointumerkki(t)) {
            ++sointumaisia;
        } else if (onSointumainen(t)) {
            ++sointumaisia;
            ++epävarmoja;
        }
    }
    return epävarmoja > 0 && 2 * sointumaisia >= rivi.size();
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
        const double askel = (sana.oikea - sana.vasen) / std::max<qsizetype>(1, merkit.size());
        qsizetype alku = 0;
        const auto lisää = [&](qsizetype loppu) {
            if (loppu > alku)
                tulos.append({merkit.mid(alku, loppu - alku).join(QString()), sana.vasen + double(alku) * askel,
                              sana.vasen + double(loppu) * askel, sana.keskiY, sana.korkeus});
            alku = loppu;
        };
        for (qsizetype i = 0; i < merkit.size(); ++i) {
            if (merkit[i] != u"|")
                continue;
            lisää(i);
            lisää(i + 1);
        }
        lisää(merkit.size());
    }
    return tulos;
}

QList<Sana> tarkennaSointurivit(const QImage& kuva, const QList<Sana>& sanat, const Tekstinluku::Asetukset& pohja)
{
    if (kuva.isNull())
        return sanat;
    const QList<Rivi> kaikki = rivit(sanat);
    const Pikselit p{double(kuva.width()), double(kuva.height())};
    const double k = kaltevuus(kaikki, p);
    QList<Sana> tulos = sanat;
    for (const Rivi& rivi : kaikki) {
        if (!kaipaaUudelleenlukua(rivi.sanat))
            continue;
        const Leike leike = leikkaa(kuva, rivi, k, p);
        if (leike.kuva.isNull())
            continue;
        Tekstinluku::Asetukset asetukset = pohja;
        asetukset.kielet = std::nullopt;
        asetukset.kielikorjaus = false;
        asetukset.merkistö = sointumerkistö();
        asetukset.yksiRivi = true;
        QList<Sana> uudet;
        try {
            uudet = sivunSanat(Tekstinluku::lue(leike.kuva, asetukset), leike, rivi, p);
        } catch (const Tekstinluku::Aikaraja&) {
            throw;
        } catch (const Tekstinluku::Lukuvirhe&) {
            continue; // the first reading stands
        }
        if (sointuja(uudet) <= sointuja(rivi.sanat))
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
