/*
 * Paints a laid-out page bar by bar. `Nuotit::piirrä` settles the style, the settings and the
 * visible rectangle once in a `Piirtotila`, puts the painter into unscaled page coordinates and
 * hands the bars of the visible lines to `piirräTahti`, with the origin at the bar's top left
 * corner. There the layers go down in a fixed order: background, event highlight, note lanes,
 * words, chords, repeat signs, so a later step covers an earlier one. `näkyvätRivit` and `siirto`
 * are the common base of size, painting and spoken elements, which keeps their positions in
 * agreement.
 */
#include "SarvuPiirto/piirto/nuotit.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/piirtoteksti.h"
#include "SarvuPiirto/piirto/saavutettavuus.h"
#include "SarvuPiirto/piirto/savelgeometria.h"
#include "SarvuPiirto/piirto/sointulaatikko.h"
#include "SarvuPiirto/piirto/tekstipiirto.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/asettelu/tavutus.h"
#include "SarvuYdin/asettelu/tavuviiva.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <climits>

namespace {

// What one painting decides once for every bar.
struct Piirtotila {
    // A reference to the canvas being painted, so a `Piirtotila` must not outlive the `piirrä`
    // call that creates it.
    const Nuotit& nuotit;
    Nuottityyli tyyli;
    bool toistomerkit;
    Sävelkirjaimet kirjaimet;
    QRectF näkyvä; // the visible part in unscaled page coordinates; null for all
};

// The opacity replaces the alpha the colour had; it does not multiply it.
QColor läpinäkyvä(QColor väri, double peitto)
{
    väri.setAlphaF(float(peitto));
    return väri;
}

// As a path the shape can go to `fillPath`, which leaves the painter's current pen and brush
// alone.
QPainterPath pyöristetty(const QRectF& alue, double säde)
{
    QPainterPath polku;
    polku.addRoundedRect(alue, säde, säde);
    return polku;
}

// A colour at an opacity over an opaque background, as one opaque colour.
// Translucent antialiased shapes paint many times slower than opaque ones;
// the hundreds of event boxes of a page use opaque colours where they can.
QColor sekoitettu(const QColor& väri, double peitto, const QColor& tausta)
{
    // Weighted mean of one channel: at opacity 0.7 a channel of 0.2 over a background of 1 gives
    // 0.7 × 0.2 + 0.3 × 1 = 0.44. The alphas of both colours are ignored.
    const auto kanava = [&](double a, double b) { return peitto * a + (1 - peitto) * b; };
    return QColor::fromRgbF(float(kanava(väri.redF(), tausta.redF())), float(kanava(väri.greenF(), tausta.greenF())),
                            float(kanava(väri.blueF(), tausta.blueF())));
}

// A soft shadow below a box: black at opacity 0.3, offset 1 right and 1.5
// down, its edge blurred over about 1.2 points. Two plain layers, one a
// little larger and fainter, stand in for the blur; only the rim beside the
// box shows. They are drawn without antialiasing, which a soft edge does not
// need and which makes translucent fills slow.
void piirräVarjo(QPainter& piirtäjä, const QRectF& laatikko)
{
    // The box must be painted after its shadow, since both layers also fill the area under it.
    // Where the layers overlap their opacities add up, which makes the shadow darker inside than
    // in its outer 1.2 points.
    const QRectF varjo = laatikko.translated(1, 1.5);
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing, false);
    piirtäjä.fillRect(varjo.adjusted(-0.6, -0.6, 0.6, 0.6), QColor(0, 0, 0, 30));
    piirtäjä.fillRect(varjo.adjusted(0.6, 0.6, -0.6, -0.6), QColor(0, 0, 0, 40));
    piirtäjä.restore();
}

// Draws one lane of a bar in the bar's own coordinates, `y0` being the lane's top. `soiva` tints
// the boxes of a playing bar, while `soivaTapahtuma` picks out a single event by its index.
void piirräKaista(QPainter& piirtäjä, const Piirtotila& tila, const QList<Tahtiasettelu::Paikka>& paikat, double y0,
                  bool soiva, std::optional<int> soivaTapahtuma)
{
    for (const Tahtiasettelu::Paikka& p : paikat) {
        // The box starts 1.5 left of the event and ends 3 before the event's right edge. An event
        // at 10 with width 30 gets a box from 8.5 to 37, and one following at 40 starts at 38.5,
        // leaving a gap of 1.5. The maximum keeps a very narrow event from getting a negative
        // width.
        const QRectF laatikko(p.x - 1.5, y0 + 2, std::max(0.0, p.leveys - 1.5), 38);
        if (tila.tyyli == Nuottityyli::laatikot) {
            constexpr double säde = 3;
            const QColor& pohja = soiva ? Piirtovärit::soivaTausta() : Piirtovärit::valkoinen();
            piirräVarjo(piirtäjä, laatikko);
            piirtäjä.setPen(Qt::NoPen);
            piirtäjä.setBrush(pohja);
            piirtäjä.drawRoundedRect(laatikko, säde, säde);
            // An empty optional equals no index, so without a playing event this is false.
            if (soivaTapahtuma == p.indeksi) {
                piirtäjä.setBrush(läpinäkyvä(Piirtovärit::soivaKorostus(), 0.16));
                piirtäjä.drawRoundedRect(laatikko, säde, säde);
            }
            // The outline at opacity 0.7 over the box.
            piirtäjä.setBrush(Qt::NoBrush);
            piirtäjä.setPen(QPen(sekoitettu(Piirtovärit::viiva(), 0.7, pohja), 0.75));
            piirtäjä.drawRoundedRect(laatikko, säde, säde);
        }
        if (const Sävel* sävel = p.tapahtuma.sävel()) {
            // In boxes neither a tail nor a cross's thick stroke leaves its box
            // (inset by 1 at the sides); the other figures and the arrow lie
            // within the box and are never cut.
            const std::optional<QRectF> rajaus = tila.tyyli == Nuottityyli::laatikot
                ? std::optional<QRectF>(laatikko.adjusted(1, 0, -1, 0))
                : std::nullopt;
            piirräSävel(*sävel, p.x, p.leveys, y0, piirtäjä, rajaus);
        } else if (tila.tyyli == Nuottityyli::vapaa) {
            // An event without a note is a rest. The box style shows it as an empty box, drawn
            // above, and the free style as this white framed rectangle.
            const QRectF tauko = taukolaatikko(p.x, p.leveys, y0);
            piirtäjä.fillRect(tauko, Piirtovärit::valkoinen());
            piirtäjä.setPen(QPen(Piirtovärit::viiva(), 1));
            piirtäjä.setBrush(Qt::NoBrush);
            piirtäjä.drawRect(tauko);
        }
    }
}

// Draws the words in one of two ways. If the layout made text pieces, they carry their own x and
// row and replace the syllables entirely; otherwise the syllable rows are centred under their
// events and hyphens go between them.
void piirräSanat(QPainter& piirtäjä, const Sivuasettelu& sivu, const Tahtiasettelu& t,
                 std::optional<int> soivaTapahtuma)
{
    const double rivi = Mitat::tavuraita;
    if (!t.tekstipalat.isEmpty()) {
        const QFont f = fontti(Kirjasin::serif, sivu.tavuKoko);
        for (const Tekstipala& pala : t.tekstipalat) {
            const bool soi = soivaTapahtuma == pala.tapahtuma;
            // Half a row is added to reach the middle of the row: row 2 is placed 2.5 row heights
            // below the top of the lyric lane.
            piirräRivi(piirtäjä, f, pala.teksti, QPointF(pala.x, (pala.rivi + 0.5) * rivi + t.tavuraitaY),
                       Vaakatasaus::alusta, soi ? Piirtovärit::soivaKorostus() : Piirtovärit::muste());
        }
        return;
    }
    // Hyphen positions are measured at the page's syllable size, although a single syllable may be
    // drawn at its own `tavuKoko`.
    const Leveys viivanMitoitus = leveysFontilla().koolla(sivu.tavuKoko);
    for (int indeksi = 0; indeksi < t.paikat.size(); ++indeksi) {
        const Tahtiasettelu::Paikka& p = t.paikat.at(indeksi);
        if (p.tavurivit.isEmpty())
            continue;
        const bool soi = soivaTapahtuma == p.indeksi;
        const QFont f = fontti(Kirjasin::serif, p.tavuKoko, soi ? QFont::Bold : QFont::Normal);
        const double keskiX = p.x + p.leveys / 2;
        // At least 0 here, because events without rows were skipped above.
        const qsizetype viimeinen = p.tavurivit.size() - 1;
        for (qsizetype i = 0; i <= viimeinen; ++i) {
            // The hyphen drawn after the last row takes the place of a final apostrophe.
            const QString teksti = i == viimeinen ? Tavutus::viivanEdellä(p.tavurivit.at(i), p.tapahtuma.tavuJatkuu())
                                                  : p.tavurivit.at(i);
            piirräRivi(piirtäjä, f, teksti, QPointF(keskiX, (i + 0.5) * rivi + t.tavuraitaY), Vaakatasaus::keskeltä,
                       soi ? Piirtovärit::soivaKorostus() : Piirtovärit::muste());
        }
        // Between this syllable and the next, wherever neither text covers it.
        if (const std::optional<double> viiva = Tavuviiva::x(t, indeksi, viivanMitoitus))
            piirräRivi(piirtäjä, fontti(Kirjasin::serif, Tavuviiva::koko(t, indeksi, sivu.tavuKoko)), Tavuviiva::merkki,
                       QPointF(*viiva, (p.tavurivit.size() - 0.5) * rivi + t.tavuraitaY), Vaakatasaus::keskeltä,
                       Piirtovärit::muste());
    }
}

// A slash with a dot on either side, the dots in the colour of the chord's root. It takes the same
// height and vertical place as the chord boxes, which it replaces.
void piirräToistomerkki(QPainter& piirtäjä, double x, double yc, const Sointu& sointu)
{
    const QRectF R(x, yc + 3, 19.8, 18);
    piirtäjä.setPen(QPen(Piirtovärit::muste(), 2.34, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    piirtäjä.drawLine(QPointF(R.right() - 2, R.top() + 1), QPointF(R.left() + 2, R.bottom() - 1));
    piirtäjä.setPen(QPen(Piirtovärit::viiva(), 1));
    piirtäjä.setBrush(color(sointu.pohjasävel));
    // The diameter; `drawEllipse` wants radii. With the centre 4.6 from the edges and a radius of
    // 3.6, a dot stays 1 inside the sign's rectangle, enough room for its outline.
    constexpr double d = 7.2;
    piirtäjä.drawEllipse(QPointF(R.left() + 4.6, R.top() + 4.6), d / 2, d / 2);
    piirtäjä.drawEllipse(QPointF(R.right() - 4.6, R.bottom() - 4.6), d / 2, d / 2);
}

// Draws the repeat bars and the ending bracket on the bar's edges, in the bar's own coordinates,
// from the flags the layout has set.
void piirräKertausmerkit(QPainter& piirtäjä, const Tahtiasettelu& t)
{
    const double W = t.leveys, H = t.korkeus, m = H / 2;
    const QColor& viiva = Piirtovärit::viiva();
    // The pair of dots 6 above and 6 below the middle of the bar. It changes the painter's pen and
    // brush, so what follows must bring its own.
    const auto pisteet = [&](double x) {
        piirtäjä.setPen(Qt::NoPen);
        piirtäjä.setBrush(viiva);
        piirtäjä.drawEllipse(QPointF(x, m - 6), 2, 2);
        piirtäjä.drawEllipse(QPointF(x, m + 6), 2, 2);
    };
    if (t.kertausAlkaa) {
        // A thick line at 0–3, a thin one at 4.5–5.5 and dots spanning 7.5–11.5. The closing sign
        // below mirrors these distances from the right edge.
        piirtäjä.fillRect(QRectF(0, 0, 3, H), viiva);
        piirtäjä.fillRect(QRectF(4.5, 0, 1, H), viiva);
        pisteet(9.5);
    }
    if (t.kertausLoppuu) {
        piirtäjä.fillRect(QRectF(W - 3, 0, 3, H), viiva);
        piirtäjä.fillRect(QRectF(W - 5.5, 0, 1, H), viiva);
        pisteet(W - 9.5);
        // The value is the number of times played. A count of 2 or less gets the sign without a
        // number.
        if (*t.kertausLoppuu >= 3)
            //: kertausmerkin kertojen määrä, esim. 3×
            piirräRivi(piirtäjä, fontti(Kirjasin::sans, 10, QFont::DemiBold), piirtoteksti("%1×", *t.kertausLoppuu),
                       QPointF(W - 12, m + 16), Vaakatasaus::keskeltä, Piirtovärit::muste());
    }
    if (t.maali) {
        // An ending that goes on into the next bar runs to the full width, so that the brackets of
        // neighbouring bars meet. One that stops here ends 2 short of the edge, as it begins 2
        // inside on the left.
        const double e = t.maaliLoppuu ? W - 2 : W;
        QPainterPath polku;
        if (t.maaliAlkaa) {
            polku.moveTo(2, 11.5);
            polku.lineTo(2, 1.5);
        } else {
            polku.moveTo(0, 1.5);
        }
        polku.lineTo(e, 1.5);
        // The right end is hooked down only where a repeat also closes; an ending without one
        // stays open. Being part of the same path, the hook gets a proper corner join.
        if (t.maaliLoppuu && t.kertausLoppuu)
            polku.lineTo(e, 11.5);
        piirtäjä.strokePath(polku, QPen(viiva, 1.5));
        if (t.maaliAlkaa)
            //: maalin numero kertausmaalin kulmassa, esim. 1.
            piirräYläkulmasta(piirtäjä, fontti(Kirjasin::sans, 9, QFont::Bold), piirtoteksti("%1.", *t.maali),
                              QPointF(4.5, 2.5), Piirtovärit::muste());
    }
}

// The painter's origin must already be at the bar's top left corner. The caller saves and restores
// the painter, so pens and brushes may be left changed here.
void piirräTahti(QPainter& piirtäjä, const Piirtotila& tila, const Tahtiasettelu& t)
{
    const Nuotit& n = tila.nuotit;
    // `soivaTahti` counts from 1 and `indeksi` from 0: a playing bar number of 3 matches index 2.
    // `soivaPaikka` below counts from 0 and is compared directly.
    const bool soiva = n.soivaTahti && *n.soivaTahti == t.indeksi + 1;
    const QRectF alue(0, 0, t.leveys, t.korkeus);

    // Playing goes before uncertain: an uncertain bar loses its own tint while it plays.
    piirtäjä.fillRect(alue, soiva           ? Piirtovärit::soivaTausta()
                            : t.epävarma    ? Piirtovärit::epävarmaTausta()
                                            : Piirtovärit::valkoinen());
    piirtäjä.setBrush(Qt::NoBrush);
    piirtäjä.setPen(soiva ? QPen(Piirtovärit::soivaKorostus(), 2) : QPen(Piirtovärit::viiva(), 1));
    piirtäjä.drawRect(alue);

    std::optional<int> soivaTapahtuma;
    if (n.soivaPaikka && n.soivaPaikka->tahti == t.indeksi)
        soivaTapahtuma = n.soivaPaikka->indeksi;

    // Painted before notes and words so that the tint lies behind them. With text pieces it
    // follows the pieces of the playing event, and there may be several; otherwise it is a column
    // nearly as high as the bar.
    if (soivaTapahtuma) {
        const QColor korostus = läpinäkyvä(Piirtovärit::soivaKorostus(), 0.16);
        if (!t.tekstipalat.isEmpty()) {
            for (const Tekstipala& pala : t.tekstipalat)
                if (pala.tapahtuma == *soivaTapahtuma)
                    piirtäjä.fillPath(pyöristetty(QRectF(pala.x - 2, t.tavuraitaY + pala.rivi * Mitat::tavuraita,
                                                         pala.leveys + 4, Mitat::tavuraita),
                                                  6),
                                      korostus);
        } else if (*soivaTapahtuma >= 0 && *soivaTapahtuma < t.paikat.size()) {
            // The index comes from the caller and is range-checked above, since `at` must not be
            // given a position outside the list.
            const Tahtiasettelu::Paikka& p = t.paikat.at(*soivaTapahtuma);
            piirtäjä.fillPath(pyöristetty(QRectF(p.x - 2, 3, p.leveys, t.korkeus - 6), 6), korostus);
        }
    }

    if (t.sävelraitaY)
        piirräKaista(piirtäjä, tila, t.paikat, *t.sävelraitaY, soiva, soivaTapahtuma);
    for (const Tahtiasettelu::Raitakaista& kaista : t.lisäkaistat) {
        piirtäjä.setPen(QPen(läpinäkyvä(Piirtovärit::viiva(), 0.35), 0.5));
        piirtäjä.drawLine(QPointF(0, kaista.y), QPointF(t.leveys, kaista.y));
        // The playing event's index refers to the melody's events, so the extra lanes get none;
        // the same number would mark an unrelated note there.
        piirräKaista(piirtäjä, tila, kaista.paikat, kaista.y, soiva, std::nullopt);
    }

    piirräSanat(piirtäjä, n.asettelu, t, soivaTapahtuma);

    // The repeat sign needs both the setting and a sign from the layout. If either is absent, the
    // bar's chords are drawn as usual.
    if (tila.toistomerkit && t.toistomerkki) {
        piirräToistomerkki(piirtäjä, t.xIskulla(0), t.sointuraitaY, *t.toistomerkki);
    } else {
        for (const Tahtiasettelu::Sointupaikka& s : t.soinnut) {
            // In bar coordinates; the visibility test below moves it by the bar's position,
            // because `näkyvä` is in page coordinates. The margin of 20 keeps boxes just outside
            // the edge.
            const QRectF laatikko(s.x, t.sointuraitaY + 3, s.leveys, 18);
            // A bar read from a file may hold thousands of chords spread far
            // past the page: boxes well outside the visible part are skipped.
            if (!tila.näkyvä.isNull()
                && !laatikko.translated(t.x, t.y).adjusted(-20, -20, 20, 20).intersects(tila.näkyvä))
                continue;
            Sointulaatikko::piirrä(s.sointu, laatikko, s.nimenLeveys, tila.kirjaimet, piirtäjä);
        }
    }

    piirräKertausmerkit(piirtäjä, t);
}

// Whether a row lies in the visible part (scaled, from the top of the rows
// drawn, `y0` in layout points); every row does without one.
bool riviNäkyy(const Riviasettelu& rivi, const QRectF& näkyvä, double mittakaava, double y0)
{
    // A row without bars counts as visible, which also keeps `first()` below from being called on
    // an empty list.
    if (näkyvä.isNull() || rivi.tahdit.isEmpty())
        return true;
    // The row is brought into the scaled coordinates of `näkyvä`: with a row at 100, `y0` 40 and
    // scale 2 its top is at 120. The first bar's height stands for the whole row, and a row that
    // just touches the edge counts as visible.
    const double ylä = (rivi.y - y0) * mittakaava;
    const double ala = (rivi.y - y0 + rivi.tahdit.first().korkeus) * mittakaava;
    return !(ala < näkyvä.top() || ylä > näkyvä.bottom());
}

// Writes the track names in the margin beside the lanes of a line. Expects the painter to be
// scaled and shifted already, while `näkyvä` is still in scaled canvas coordinates, as `riviNäkyy`
// wants it.
void piirräRaitojenNimet(QPainter& piirtäjä, const Nuotit& n, const QRectF& näkyvä)
{
    const Sivuasettelu& sivu = n.asettelu;
    if (sivu.nimilaita <= 0)
        return;
    const QFont f = fontti(Kirjasin::serif, 10);
    // Every line names the same tracks: each name is set once per painting.
    QHash<int, std::pair<Tekstilohko, int>> lohkot;
    // The returned reference points into the hash and may become invalid at the next insertion, so
    // it must be used before another track is looked up.
    const auto lohko = [&](int raita) -> const std::pair<Tekstilohko, int>& {
        auto kohta = lohkot.find(raita);
        if (kohta == lohkot.end()) {
            // The name column less 6, which keeps the text off the first bar.
            const Tekstilohko l(sivu.raitojenNimet.at(raita), f, sivu.nimilaita - 6);
            // The name wraps within its column and shows the lines that fit the lane.
            int mahtuu = 0;
            for (const auto& [ylä, ala] : l.rivivälit())
                if (ala <= Mitat::sävelraita + 0.01)
                    ++mahtuu;
            // At least one line is shown, even if it is taller than the lane. The 0.01 in the test
            // above absorbs rounding when a line fits exactly.
            kohta = lohkot.insert(raita, {l, std::max(mahtuu, 1)});
        }
        return *kohta;
    };
    for (const int r : n.näkyvätRivit()) {
        const Riviasettelu& rivi = sivu.rivit.at(r);
        if (rivi.tahdit.isEmpty() || !riviNäkyy(rivi, näkyvä, n.mittakaava, n.siirto()))
            continue;
        const Tahtiasettelu& t = rivi.tahdit.first();
        QList<Tahtiasettelu::Raitakaista> kaistat;
        // The melody lane comes first when the bar has one; the first bar's lanes stand for those
        // of the line.
        if (const auto melodia = t.kaista(0))
            kaistat.append(*melodia);
        kaistat.append(t.lisäkaistat);
        for (const Tahtiasettelu::Raitakaista& k : kaistat) {
            // Skips lanes whose track has no entry or an empty name, so `lohko` gets valid indices
            // only.
            if (k.raita < 0 || k.raita >= sivu.raitojenNimet.size() || sivu.raitojenNimet.at(k.raita).isEmpty())
                continue;
            const auto& [nimi, mahtuu] = lohko(k.raita);
            nimi.piirräRivit(piirtäjä, QPointF(0, t.y + k.y), Piirtovärit::muste(), 0, mahtuu);
        }
    }
}

} // namespace

Nuotit::Nuotit(Sivuasettelu asettelu_, const Nuottivalinnat& valinnat)
    : asettelu(std::move(asettelu_)), mittakaava(valinnat.mittakaava), soivaTahti(valinnat.soivaTahti),
      soivaPaikka(valinnat.soivaPaikka), pyydettyTyyli(valinnat.tyyli)
{
    if (const std::optional<Rivivalinta>& pyydetyt = valinnat.rivit) {
        // On an empty page this is 0 rather than -1, because `std::clamp` needs a lower bound no
        // greater than the upper. With five lines a request for 3–9 becomes 3–4 and one for 7–9
        // becomes 4–4. The member `asettelu` is read here, as the parameter has been moved from.
        const int viimeinen = std::max(int(std::min<qsizetype>(asettelu.rivit.size(), INT_MAX)) - 1, 0);
        rivit = Rivivalinta{std::clamp(pyydetyt->ensimmäinen, 0, viimeinen),
                            std::clamp(pyydetyt->viimeinen, 0, viimeinen)};
    }
}

QList<int> Nuotit::näkyvätRivit() const
{
    QList<int> tulos;
    const int määrä = int(std::min<qsizetype>(asettelu.rivit.size(), INT_MAX));
    const int alku = rivit ? rivit->ensimmäinen : 0;
    // The end is limited again because `rivit` is a public field and can change after
    // construction. On an empty page it is -1 and the loop does not run; a range given backwards
    // also yields no lines.
    const int loppu = rivit ? std::min(rivit->viimeinen, määrä - 1) : määrä - 1;
    for (int r = alku; r <= loppu; ++r)
        tulos.append(r);
    return tulos;
}

double Nuotit::siirto() const
{
    // Without a range, or when its first line does not exist, the drawing is not moved.
    if (!rivit || rivit->ensimmäinen >= asettelu.rivit.size())
        return 0;
    return asettelu.rivit.at(rivit->ensimmäinen).y;
}

double Nuotit::korkeus() const
{
    if (!rivit)
        return asettelu.korkeus;
    double alaraja = 0;
    bool tahtejä = false;
    for (const int r : näkyvätRivit())
        for (const Tahtiasettelu& t : asettelu.rivit.at(r).tahdit) {
            // The first bar sets the bottom edge and later ones can only lower it. Bars reaching
            // down to 200 with a shift of 120 give a height of 80; a range without bars gives 0.
            alaraja = tahtejä ? std::max(alaraja, t.y + t.korkeus) : t.y + t.korkeus;
            tahtejä = true;
        }
    return tahtejä ? alaraja - siirto() : 0;
}

QSizeF Nuotit::koko() const
{
    return QSizeF(asettelu.leveys * mittakaava, korkeus() * mittakaava);
}

Nuottityyli Nuotit::tyyli() const
{
    return pyydettyTyyli ? *pyydettyTyyli : asetettuNuottityyli();
}

void Nuotit::piirrä(QPainter& piirtäjä, const QRectF& näkyvä) const
{
    const double s = mittakaava > 0 ? mittakaava : 1;
    // From canvas to page coordinates: divide by the scale, then add the shift. At scale 2 and
    // shift 100, a visible top of 50 is 125 on the page. `s` guards the division against a zero or
    // negative scale.
    const QRectF sivulla = näkyvä.isNull() ? QRectF()
                                           : QRectF(näkyvä.x() / s, näkyvä.y() / s + siirto(), näkyvä.width() / s,
                                                    näkyvä.height() / s);
    const Piirtotila tila{*this, tyyli(), toistomerkitAsetettu(), sovelluksenSävelkirjaimet(), sivulla};
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    piirtäjä.setRenderHint(QPainter::TextAntialiasing);
    // The scale must come before the shift, because `siirto` is in unscaled page units.
    piirtäjä.scale(mittakaava, mittakaava);
    piirtäjä.translate(0, -siirto());
    piirräRaitojenNimet(piirtäjä, *this, näkyvä);
    const double y0 = siirto();
    for (const int r : näkyvätRivit()) {
        const Riviasettelu& rivi = asettelu.rivit.at(r);
        if (!riviNäkyy(rivi, näkyvä, mittakaava, y0))
            continue;
        for (const Tahtiasettelu& t : rivi.tahdit) {
            // Confines the move to the bar, and the pens and brushes it sets, so that the next bar
            // starts from page coordinates again.
            piirtäjä.save();
            piirtäjä.translate(t.x, t.y);
            piirräTahti(piirtäjä, tila, t);
            piirtäjä.restore();
        }
    }
    piirtäjä.restore();
}

// The rectangles repeat by arithmetic what the painter's scale and shift do in `piirrä`; a change
// to one needs the same change in the other. Bars come line by line in reading order, regardless
// of what is visible.
QList<Nuotit::Saavutettava> Nuotit::saavutettavat(const std::function<QString(int)>& tahdinNimi) const
{
    QList<Saavutettava> tulos;
    const double s = mittakaava, y0 = siirto();
    for (const int r : näkyvätRivit())
        for (const Tahtiasettelu& t : asettelu.rivit.at(r).tahdit)
            tulos.append({QRectF(s * t.x, s * (t.y - y0), s * t.leveys, s * t.korkeus),
                          tahdinNimi ? tahdinKuvaus(t, asettelu.raitojenNimet, tahdinNimi(t.indeksi))
                                     : tahdinKuvaus(t, asettelu.raitojenNimet)});
    return tulos;
}
