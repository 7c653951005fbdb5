/*
 * Works out where a note's figure, tail and accidental arrow lie in its slot, and paints them.
 * Sävelgeometria is computed from the note, the slot and the lane's top; the drawing and the tap
 * area both build it, so they agree on where the figure is. Arrows of every kind get their shape
 * from etumerkkinuoli(), and sovitettuNuoli() first shortens the one in a slot to its room. The
 * painting functions save and restore the painter around their changes.
 */
#include "SarvuPiirto/piirto/savelgeometria.h"

#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/malli/muoto.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

constexpr double rako = 3; // the gap that every figure and rest box leaves at its slot's end
constexpr double keskilinja = Mitat::sävelraita / 2;
constexpr double täysiNousu = 19;    // the arrow of a note where it fits
constexpr double täysiKärki = 6;
constexpr double pieninKärki = 4;    // a shortened head keeps this length while the shaft allows
constexpr double nuolenReuna = 1;    // the outline's width on each side of the arrow

} // namespace

// The narrowest of three widths wins: the duration's and the slot's, each less the gap, and the
// full symbol. A slot no wider than the gap gives 0, and piirräSävel() then draws no figure.
double kuvionLeveys(double neljäsosia, double paikanLeveys)
{
    return std::max(0.0, std::min(neljäsosia * Mitat::yksikkö - rako, std::min(paikanLeveys - rako, Mitat::symboli)));
}

Sävelgeometria::Sävelgeometria(const Sävel& sävel, double x, double paikanLeveys, double raitaY)
{
    const double q = leveysYksikköinä(sävel.kesto, sävel.pisteellinen);
    leveys = kuvionLeveys(q, paikanLeveys);
    const bool hännällinen = onHäntää(sävel.kesto);
    // A figure with a tail stands at the slot's start to leave room for the tail; one without is
    // centred in the slot less its gap.
    const double cx = hännällinen ? x + leveys / 2 : x + std::max(paikanLeveys - rako, 0.0) / 2;
    keskipiste = QPointF(cx, raitaY + keskilinja);
    korkeus = Mitat::symboli;
    // The tail begins at the figure's centre, under the figure, and its width makes it end at x +
    // paikanLeveys − 2 whatever the figure's width. In a very narrow slot the width stops at 0.
    if (hännällinen)
        häntä = QRectF(cx, keskipiste.y() - Mitat::häntäKorkeus / 2,
                       std::max(0.0, paikanLeveys - leveys / 2 - 2), Mitat::häntäKorkeus);
    muoto = ::muoto(sävel.oktaavi);
    if (sävel.etumerkki)
        nuoli = sovitettuNuoli(*sävel.etumerkki, keskipiste, nuolenTila(x, paikanLeveys, raitaY));
}

QRectF nuolenTila(double x, double leveys, double raitaY)
{
    // The event box runs from x − 1.5 to x + leveys − 3 with corners rounded
    // by 3; the arrow's points stay 2 inside its sides, so that the outline
    // stays inside and a tip at the box's top clears the rounded corners.
    return QRectF(x + 0.5, raitaY + 2, std::max(0.0, leveys - 5.5), Mitat::sävelraita - 4);
}

Sävelgeometria::Nuoli sovitettuNuoli(Etumerkki etumerkki, QPointF c, const QRectF& tila)
{
    // The tip leans 0.6 × rise to its side and rises by the rise; the head's
    // corners lie between the centre and the tip, so the tip alone decides the fit.
    const double sivutila = etumerkki == Etumerkki::ylennys ? tila.right() - c.x() : c.x() - tila.left();
    // With 6 free at the side and 20 above, the side allows a rise of 6 / 0.6 = 10, which is the
    // smaller and is used. A centre outside the room gives 0, not a negative rise.
    const double nousu = std::clamp(std::min(sivutila / 0.6, c.y() - tila.top()), 0.0, täysiNousu);
    // A shortened head shrinks with the rise but not below 4, or half the rise if that is less: a
    // rise of 10 gives 4 rather than 3.2, and a rise of 4 gives 2.
    const double kärki = nousu >= täysiNousu
        ? täysiKärki
        : std::max(täysiKärki * nousu / täysiNousu, std::min(pieninKärki, 0.5 * nousu));
    return etumerkkinuoli(etumerkki, c, nousu, kärki);
}

// The cross is two open lines that can only be stroked; the other shapes enclose an area and can
// be filled too.
QPainterPath Sävelgeometria::polku() const
{
    const double h = leveys / 2, v = korkeus / 2;
    const double cx = keskipiste.x(), cy = keskipiste.y();
    const double L = cx - h, R = cx + h, T = cy - v, B = cy + v;
    QPainterPath p;
    switch (muoto) {
    case Muoto::risti:
        p.moveTo(L, T);
        p.lineTo(R, B);
        p.moveTo(L, B);
        p.lineTo(R, T);
        break;
    case Muoto::neliö: p.addRect(QRectF(L, T, leveys, korkeus)); break;
    case Muoto::ympyrä: p.addEllipse(QRectF(L, T, leveys, korkeus)); break;
    case Muoto::kolmio: p.addPolygon(QPolygonF({{cx, T}, {R, B}, {L, B}, {cx, T}})); break;
    case Muoto::vinoneliö: p.addPolygon(QPolygonF({{cx, T}, {R, cy}, {cx, B}, {L, cy}, {cx, T}})); break;
    }
    // Closing the path makes the outline join at its first corner instead of ending there with two
    // line caps.
    if (muoto == Muoto::kolmio || muoto == Muoto::vinoneliö)
        p.closeSubpath();
    return p;
}

// Pulls the ends of the cross in by half a stroke, so that the round caps stay inside both the
// figure's frame and the given room.
QPainterPath ristinViivat(const Sävelgeometria& g, const QRectF& tila)
{
    const QRectF kuvio(g.keskipiste.x() - g.leveys / 2, g.keskipiste.y() - g.korkeus / 2, g.leveys, g.korkeus);
    // A round cap reaches half a stroke past its end in every direction.
    const double r = ristinViiva / 2;
    const double vasen = std::max(kuvio.left(), tila.left()) + r;
    const double oikea = std::min(kuvio.right(), tila.right()) - r;
    const double ylä = std::max(kuvio.top(), tila.top()) + r;
    const double ala = std::min(kuvio.bottom(), tila.bottom()) - r;
    // When the room is narrower than the stroke the two limits pass each other, and both fall to
    // their middle: 12 and 10 become 11 and 11.
    const auto väli = [](double a, double b) { return a <= b ? std::pair{a, b} : std::pair{(a + b) / 2, (a + b) / 2}; };
    const auto [L, R] = väli(vasen, oikea);
    const auto [T, B] = väli(ylä, ala);
    QPainterPath p;
    p.moveTo(L, T);
    p.lineTo(R, B);
    p.moveTo(L, B);
    p.lineTo(R, T);
    return p;
}

// The tip lies `nousu` above the start and 0.6 times that to the side, right for a sharp and left
// otherwise. The head is a triangle reaching back from the tip along the shaft, its base 1.2 times
// its length: a head of 6 has corners 3.6 to each side.
Sävelgeometria::Nuoli etumerkkinuoli(Etumerkki etumerkki, QPointF c, double nousu, double kärjenPituus)
{
    const double sivu = 0.6 * nousu;
    const QPointF kärki(etumerkki == Etumerkki::ylennys ? c.x() + sivu : c.x() - sivu, c.y() - nousu);
    const double pituus = std::sqrt(nousu * nousu + sivu * sivu);
    // A rise of 0 has no direction to divide out, so the arrow points straight up and the division
    // by zero is avoided.
    const QPointF u = pituus > 0 ? (kärki - c) / pituus : QPointF(0, -1);
    const QPointF kanta = kärki - kärjenPituus * u;
    const QPointF kohtisuora(-u.y(), u.x());
    const double puoli = 0.6 * kärjenPituus;
    return {c, kärki, {kärki, kanta + puoli * kohtisuora, kanta - puoli * kohtisuora}};
}

Sävelgeometria::Nuoli pohjasävelenNuoli(Etumerkki etumerkki, const QRectF& ruutu, double nimenLeveys)
{
    // The start is 2 below the frame's top and the rise 7, so the tip stands 5 above the frame.
    return etumerkkinuoli(etumerkki, QPointF(ruutu.left() + 0.3 * nimenLeveys, ruutu.top() + 2), 7, 3.5);
}

Sävelgeometria::Nuoli poikkeussävelenNuoli(Etumerkki etumerkki, QPointF keskipiste)
{
    return etumerkkinuoli(etumerkki, keskipiste, 8, 3.5);
}

QRectF taukolaatikko(double x, double leveys, double raitaY)
{
    return QRectF(x, raitaY + keskilinja - Mitat::taukoKorkeus / 2, std::max(0.0, leveys - rako),
                  Mitat::taukoKorkeus);
}

// Gives horizontal limits only, hence the lane height 0. A note's area reaches 2 past its figure
// on each side, and the tail is not part of it. Any other event is counted from the slot's start,
// at most one symbol wide plus the same margins.
Napautusalue napautusalue(const Tapahtuma& tapahtuma, double x, double leveys)
{
    if (const Sävel* s = tapahtuma.sävel()) {
        const Sävelgeometria g(*s, x, leveys, 0);
        return {g.keskipiste.x() - (g.leveys / 2 + 2), g.keskipiste.x() + g.leveys / 2 + 2};
    }
    return {x - 2, x + std::clamp(leveys - rako, 0.0, Mitat::symboli) + 2};
}

// Paints from back to front: the tail, the figure over its beginning, then the arrow. `rajaus`
// clips the tail and the cross; the other figures and the arrow are drawn without it.
void piirräSävel(const Sävel& sävel, double x, double leveys, double raitaY, QPainter& piirtäjä,
                 const std::optional<QRectF>& rajaus)
{
    const Sävelgeometria g(sävel, x, leveys, raitaY);
    const QColor väri = color(sävel.sävelnimi);
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    if (g.häntä) {
        piirtäjä.save();
        if (rajaus)
            piirtäjä.setClipRect(*rajaus, Qt::IntersectClip);
        piirtäjä.fillRect(*g.häntä, väri);
        piirtäjä.setPen(QPen(Piirtovärit::viiva(), 1));
        piirtäjä.setBrush(Qt::NoBrush);
        piirtäjä.drawRect(*g.häntä);
        piirtäjä.restore();
    }
    if (g.leveys > 0) {
        const QPainterPath polku = g.polku();
        if (g.muoto == Muoto::risti) {
            // Without a given limit the cross may use the slot's width, moved 1.5 to the left, and
            // the lane's height.
            const QRectF tila = rajaus ? *rajaus : QRectF(x - 1.5, raitaY, std::max(0.0, leveys), Mitat::sävelraita);
            // The clip only trims a room narrower than one stroke.
            piirtäjä.save();
            piirtäjä.setClipRect(tila, Qt::IntersectClip);
            piirtäjä.strokePath(ristinViivat(g, tila),
                                QPen(väri, ristinViiva, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
            piirtäjä.restore();
        } else {
            piirtäjä.fillPath(polku, väri);
            piirtäjä.strokePath(polku, QPen(Piirtovärit::viiva(), 1));
        }
    }
    if (g.nuoli)
        piirräNuoliReunalla(*g.nuoli, Qt::black, Piirtovärit::valkoinen(), piirtäjä, 1.5);
    piirtäjä.restore();
}

void piirräNuoli(const Sävelgeometria::Nuoli& nuoli, const QColor& väri, QPainter& piirtäjä, double viivanLeveys)
{
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    piirtäjä.setPen(QPen(väri, viivanLeveys));
    piirtäjä.drawLine(nuoli.alku, nuoli.kärki);
    QPainterPath kärki;
    kärki.addPolygon(QPolygonF(nuoli.kärkikolmio));
    kärki.closeSubpath();
    piirtäjä.fillPath(kärki, väri);
    piirtäjä.restore();
}

// Draws the arrow's shape enlarged in the edge colour first and the arrow itself over it, so only
// a rim stays visible.
void piirräNuoliReunalla(const Sävelgeometria::Nuoli& nuoli, const QColor& väri, const QColor& reuna,
                         QPainter& piirtäjä, double viivanLeveys)
{
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    QPainterPath kärki;
    kärki.addPolygon(QPolygonF(nuoli.kärkikolmio));
    kärki.closeSubpath();
    // A shaft of 1.5 gets an underlay of 3.5, which shows 1 on each side. The flat cap keeps the
    // underlay from reaching past the shaft's ends.
    piirtäjä.setPen(QPen(reuna, viivanLeveys + 2 * nuolenReuna, Qt::SolidLine, Qt::FlatCap));
    piirtäjä.drawLine(nuoli.alku, nuoli.kärki);
    // The pen is centred on the head's edge, so half of its width of 2 falls outside; the inner
    // half is covered by the head painted last.
    piirtäjä.setPen(QPen(reuna, 2 * nuolenReuna, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    piirtäjä.setBrush(reuna);
    piirtäjä.drawPath(kärki);
    piirtäjä.restore();
    piirräNuoli(nuoli, väri, piirtäjä, viivanLeveys);
}
