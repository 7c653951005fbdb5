/*
 * Reads a chord row from the pixels of a page in two ways and merges the results. lueKaistale
 * finds the band, cuts it into pieces and hands the same pieces to lueKooste, which reads them all
 * in one picture, and to lueMerkityt, which reads them one by one through lueMerkinnällä. Both
 * draw enlarged pieces on white, pass the picture to the recogniser, and cut its answer down to
 * the longest start that is a chord symbol. A reading that fails with Lukuvirhe gives an empty
 * list, so the other reading still counts.
 */
#include "SarvuTuonti/tuonti/kaistaleenluku.h"

#include "SarvuTuonti/tuonti/tekstinluku.h"
#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/malli/sointumerkki.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Kuvanluku {

namespace {

// The pieces are read as shapes, not words: no languages, no correction.
QList<Tekstinluku::Rivi> tunnista(const QImage& kuva, const Tekstinluku::Keskeytys& keskeytys)
{
    return Tekstinluku::lue(kuva, {.kielet = std::nullopt, .kielikorjaus = false, .keskeytys = keskeytys});
}

// Width of an image scaled to `korkeus`, the product first.
int skaalattuLeveys(const QImage& kuva, int korkeus)
{
    // Multiplying first keeps the fraction: 50 × 20 scaled to height 60 gives 3000 / 20 = 150,
    // while dividing first would give 120. The 64-bit product cannot overflow, and a height of 0
    // divides by 1.
    return int(qint64(kuva.width()) * korkeus / std::max(1, kuva.height()));
}

QImage valkoinenPohja(qint64 leveys, qint64 korkeus)
{
    // Checked in 64 bits before the sizes are narrowed to int. Callers take the null image as
    // nothing to read.
    if (leveys <= 0 || korkeus <= 0 || leveys * korkeus > enintäänKoosteenPikseleitä)
        return {};
    QImage pohja(int(leveys), int(korkeus), QImage::Format_ARGB32_Premultiplied);
    if (!pohja.isNull())
        pohja.fill(Qt::white);
    return pohja;
}

QString numerot(const QString& teksti)
{
    QString tulos;
    for (const QChar c : teksti)
        if (c.isNumber())
            tulos.append(c);
    return tulos;
}

// The chord start with the digits of a superscript added when they make a chord.
QString yläindeksinKanssa(const QString& alku, const QString& yläindeksi)
{
    // Letters and stray marks in the superscript's reading are ignored. With "C" and "7" the
    // result is "C7" if that is a chord symbol; otherwise the start comes back unchanged.
    const QString luvut = numerot(yläindeksi);
    if (!alku.isEmpty() && !luvut.isEmpty() && onSointumerkki(alku + luvut))
        return alku + luvut;
    return alku;
}

} // namespace

QString normalisoi(const QString& teksti)
{
    static const QList<std::pair<char16_t, QChar>> korvaukset = {
        {u'\u0410', u'A'}, {u'\u0412', u'B'}, {u'\u0421', u'C'}, {u'\u0415', u'E'}, {u'\u041D', u'H'},
        {u'\u041C', u'M'}, {u'\u2077', u'7'}, {u'\u2079', u'9'}, {u'\u2076', u'6'}, {u'\u2074', u'4'},
        {u'\u00B2', u'2'}, {u'\u266F', u'#'}, {u'\u266D', u'b'}};
    QString tulos = teksti;
    for (QChar& c : tulos)
        for (const auto& [mikä, miksi] : korvaukset)
            if (c.unicode() == mikä)
                c = miksi;
    return tulos;
}

QString sointuAlku(const QString& teksti)
{
    // Shortened from the end until the rest is a chord symbol, so the first hit is also the
    // longest.
    QStringList merkit = Unicode::merkit(teksti);
    while (!merkit.isEmpty()) {
        const QString alku = merkit.join(QString());
        if (onSointumerkki(alku))
            return alku;
        merkit.removeLast();
    }
    return {};
}

QList<Ehdokas> lueKooste(const Harmaasivu& sivu, const QList<Sarakeväli>& palat, int ylä, int ala,
                         const Tekstinluku::Keskeytys& keskeytys)
{
    const Kaistale kaista{ylä, ala};
    // A tall band is drawn as if it were enintäänKaistaleenKorkeus rows high.
    const int h = std::min(ala - ylä, enintäänKaistaleenKorkeus);
    if (h <= 0 || sivu.leveys <= 0)
        return {};
    QList<Pala> kuvat;
    for (const Sarakeväli& väli : palat) {
        const QList<Sarakeväli> osat = erotaYläindeksi(väli, ylä, ala, sivu);
        // The superscript's picture gets the centre of the whole piece too, not its own, since
        // both end up in one candidate.
        const double sivunX = (väli.alku + väli.loppu) / 2.0 / sivu.leveys;
        if (const QImage kuva = rajaa(sivu, palanRajaus(väli, kaista)); !kuva.isNull())
            kuvat.append({kuva, 0, sivunX, false});
        // The superscript must follow its piece directly in the list: the pairing at the end adds
        // it to the last candidate.
        if (osat.size() == 2)
            if (const QImage kuva = rajaa(sivu, yläindeksinRajaus(osat[1], kaista)); !kuva.isNull())
                kuvat.append({kuva, 0, sivunX, true});
    }
    if (kuvat.isEmpty())
        return {};

    QList<int> leveydet;
    qint64 yhteensä = 0;
    for (const Pala& p : kuvat) {
        // Every picture is drawn 3h tall. A superscript's crop covers only the upper part of the
        // band, so it is enlarged more than its piece.
        leveydet.append(skaalattuLeveys(p.kuva, 3 * h));
        yhteensä += leveydet.last();
    }
    // The gap grows with the band but not below 120 pixels: h = 10 gives g = 40 and a gap of 120,
    // h = 20 gives g = 50 and a gap of 150.
    const int g = 5 * h < 80 ? 40 : 5 * h / 2;
    const int rako = 3 * g;
    // One gap more than there are pictures, for the margin before the first and after the last.
    const qint64 leveys = yhteensä + qint64(kuvat.size() + 1) * rako;
    QImage kooste = valkoinenPohja(leveys, 6 * h);
    if (kooste.isNull())
        return {};
    {
        // The block ends the painter before the picture is read, so that all drawing is finished
        // by then.
        QPainter maalari(&kooste);
        maalari.setRenderHint(QPainter::SmoothPixmapTransform);
        // The pieces stand ⌊6h/4⌋ above the bottom edge, 3h tall.
        const int yläreuna = 6 * h - 6 * h / 4 - 3 * h;
        int x = rako;
        for (qsizetype i = 0; i < kuvat.size(); ++i) {
            kuvat[i].x0 = x;
            maalari.drawImage(QRect(x, yläreuna, leveydet[i], 3 * h), kuvat[i].kuva);
            x += leveydet[i] + rako;
        }
    }
    QList<Tekstinluku::Rivi> rivit;
    try {
        rivit = tunnista(kooste, keskeytys);
    } catch (const Tekstinluku::Lukuvirhe&) {
        return {};
    }

    // One text for each picture, under the same index; pictures without a word keep an empty one.
    QStringList tekstit(kuvat.size());
    for (const Tekstinluku::Rivi& rivi : rivit) {
        for (const Tekstinluku::Sana& sana : rivi.sanat) {
            // Without a box there is no telling which picture the word came from.
            if (!sana.laatikko)
                continue;
            // The box is a fraction of the composite's width; this turns its centre into a pixel
            // column comparable with x0.
            const double t = sana.laatikko->center().x() * double(leveys);
            qsizetype paras = 0;
            for (qsizetype i = 1; i < kuvat.size(); ++i) {
                const auto etäisyys = [&](qsizetype j) { return std::fabs(kuvat[j].x0 + leveydet[j] / 2 - t); };
                if (etäisyys(i) < etäisyys(paras))
                    paras = i;
            }
            // Several words nearest the same picture are joined without a space, in the order the
            // recogniser gave them.
            tekstit[paras] += normalisoi(sana.teksti);
        }
    }

    QList<Ehdokas> ehdokkaat;
    for (qsizetype i = 0; i < kuvat.size(); ++i) {
        // An empty text gets a candidate as well. Otherwise the next superscript would be added to
        // the piece before; the empty ones are removed only after the pairing.
        if (!kuvat[i].yläindeksi)
            ehdokkaat.append({sointuAlku(tekstit[i]), kuvat[i].sivunX});
        else if (!ehdokkaat.isEmpty())
            ehdokkaat.last().teksti = yläindeksinKanssa(ehdokkaat.last().teksti, tekstit[i]);
    }
    ehdokkaat.removeIf([](const Ehdokas& e) { return e.teksti.isEmpty(); });
    return ehdokkaat;
}

QList<Ehdokas> lueMerkityt(const Harmaasivu& sivu, const QList<Sarakeväli>& palat, int ylä, int ala,
                           const Tekstinluku::Keskeytys& keskeytys)
{
    const Kaistale kaista{ylä, ala};
    QList<Ehdokas> ehdokkaat;
    if (sivu.leveys <= 0)
        return {};
    for (const Sarakeväli& väli : palat) {
        const QImage kuva = rajaa(sivu, palanRajaus(väli, kaista));
        if (kuva.isNull())
            continue;
        QList<QImage> kuvat{kuva};
        const QList<Sarakeväli> osat = erotaYläindeksi(väli, ylä, ala, sivu);
        if (osat.size() == 2)
            if (const QImage yläindeksi = rajaa(sivu, yläindeksinRajaus(osat[1], kaista)); !yläindeksi.isNull())
                kuvat.append(yläindeksi);
        // The piece comes first and its superscript second, so the chord start is looked for in
        // the first token.
        const QStringList sanat = lueMerkinnällä(kuvat, keskeytys);
        if (sanat.isEmpty())
            continue;
        QString p = sointuAlku(sanat[0]);
        if (p.isEmpty())
            continue;
        // The second token may be the superscript or more of the piece itself; either way it
        // counts only if its digits make a chord.
        if (sanat.size() >= 2)
            p = yläindeksinKanssa(p, sanat[1]);
        ehdokkaat.append({p, (väli.alku + väli.loppu) / 2.0 / sivu.leveys});
    }
    return ehdokkaat;
}

QStringList lueMerkinnällä(const QList<QImage>& kuvat, const Tekstinluku::Keskeytys& keskeytys)
{
    if (kuvat.isEmpty() || kuvat[0].height() < 1)
        return {};
    const int h3 = 3 * std::min(kuvat[0].height(), enintäänKaistaleenKorkeus);
    QFont fontti(QString::fromLatin1(merkinnänFontti));
    fontti.setPixelSize(std::max(1, int(std::lround(0.9 * h3))));
    const QString sana = QString::fromLatin1(merkintä);
    const int l = int(QFontMetricsF(fontti).horizontalAdvance(sana));

    QList<int> leveydet;
    // Room for the label, a margin of h3 at both ends and, in the loop, a gap of h3 before each
    // picture. The drawing below steps by the same amounts, so the two must change together.
    qint64 leveys = qint64(l) + 2 * h3;
    for (const QImage& kuva : kuvat) {
        leveydet.append(skaalattuLeveys(kuva, h3));
        leveys += h3 + leveydet.last();
    }
    QImage kuva = valkoinenPohja(leveys, 2 * h3);
    if (kuva.isNull())
        return {};
    {
        QPainter maalari(&kuva);
        maalari.setRenderHint(QPainter::SmoothPixmapTransform);
        maalari.setRenderHint(QPainter::TextAntialiasing);
        maalari.setFont(fontti);
        maalari.setPen(Qt::black);
        // Coordinates from the top: the pieces' bottom edge lies ⌊2·H3/4⌋
        // above the picture's, the label's baseline H3/8 above that.
        const int alareuna = 2 * h3 - 2 * h3 / 4;
        // With h3 = 60 the picture is 120 tall, alareuna is 90, the baseline is 83 and the pieces
        // fill rows 30 to 89.
        maalari.drawText(QPointF(h3, alareuna - h3 / 8), sana);
        int u = l + h3;
        for (qsizetype i = 0; i < kuvat.size(); ++i) {
            u += h3;
            maalari.drawImage(QRect(u, alareuna - h3, leveydet[i], h3), kuvat[i]);
            u += leveydet[i];
        }
    }
    QList<Tekstinluku::Rivi> rivit;
    try {
        rivit = tunnista(kuva, keskeytys);
    } catch (const Tekstinluku::Lukuvirhe&) {
        return {};
    }
    // The recogniser may split the picture into several lines; ordered by left edge, the label
    // comes before what was drawn to its right.
    std::stable_sort(rivit.begin(), rivit.end(), [](const Tekstinluku::Rivi& a, const Tekstinluku::Rivi& b) {
        return a.laatikko.left() < b.laatikko.left();
    });
    QStringList tekstit;
    for (const Tekstinluku::Rivi& r : rivit)
        tekstit.append(r.teksti);
    QStringList sanat;
    for (const Tekstinluku::Sana& s : Tekstinluku::sanat(tekstit.join(u' ')))
        sanat.append(normalisoi(s.teksti));

    // Five letters in any case are enough, so a misread last letter of the label does no harm.
    // Tokens before the label are dropped.
    const auto merkki = std::find_if(sanat.cbegin(), sanat.cend(), [](const QString& s) {
        return s.toLower().startsWith(QStringLiteral("soint"));
    });
    if (merkki == sanat.cend())
        return {};
    QStringList tulos;
    // The label is six characters long; what is stuck to it belongs to the piece, so "SointuAm"
    // gives "Am" as the first token.
    const QStringList merkinnänMerkit = Unicode::merkit(*merkki);
    if (merkinnänMerkit.size() > 6)
        tulos.append(merkinnänMerkit.mid(6).join(QString()));
    for (auto it = merkki + 1; it != sanat.cend(); ++it)
        tulos.append(*it);
    return tulos;
}

QList<Ehdokas> lueKaistale(const Harmaasivu& sivu, double keskiY, double korkeus, double vasenRaja,
                           const Tekstinluku::Keskeytys& keskeytys)
{
    const std::optional<Kaistale> kaista = kaistale(keskiY, korkeus, sivu.korkeus);
    if (!kaista)
        return {};
    // NaN or an infinite limit counts as 0, which leaves nothing out, and the clamp keeps the
    // column within the page.
    const double raja = std::clamp(std::isfinite(vasenRaja) ? vasenRaja : 0.0, 0.0, 1.0) * sivu.leveys;
    const int rajasarake = int(std::trunc(raja));
    QList<Sarakeväli> palat;
    // The end column is exclusive: with the limit at column 250 a piece ending at 250 is left out
    // and one ending at 251 stays.
    for (const Sarakeväli& väli : musteenSarakkeet(kaista->ylä, kaista->ala, sivu))
        for (const Sarakeväli& pala : katkaise(väli, kaista->ala, sivu))
            if (pala.loppu > rajasarake)
                palat.append(pala);

    QList<Ehdokas> a = lueKooste(sivu, palat, kaista->ylä, kaista->ala, keskeytys);
    const QList<Ehdokas> b = lueMerkityt(sivu, palat, kaista->ylä, kaista->ala, keskeytys);
    const double toleranssi = 1.2 * korkeus;
    // A candidate with no neighbour within the tolerance is added. Otherwise the longer text wins,
    // the composite's on a tie, and the entry keeps its x.
    for (const Ehdokas& e : b) {
        const auto lähin = std::find_if(a.begin(), a.end(),
                                        [&](const Ehdokas& x) { return std::fabs(x.x - e.x) < toleranssi; });
        if (lähin == a.end())
            a.append(e);
        else if (Unicode::merkkeja(lähin->teksti) < Unicode::merkkeja(e.teksti))
            lähin->teksti = e.teksti;
    }
    // Candidates added from the second reading stand at the end until this sort.
    std::stable_sort(a.begin(), a.end(), [](const Ehdokas& x, const Ehdokas& y) { return x.x < y.x; });
    return a;
}

} // namespace Kuvanluku
