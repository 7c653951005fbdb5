/*
 * Lays out a piano keyboard for a given size, draws it and finds the key under a point.
 * `koskettimet` computes the keys afresh from the size, and both `piirrä` and `kosketin` use its
 * list, so what is seen and what is hit agree as long as they get the same size. The list has the
 * white keys first and the black ones after them, an order that drawing and searching both depend
 * on. `Kosketusseuranta` turns presses into one message per touch.
 */
#include "SarvuPiirto/piirto/koskettimisto.h"

#include "SarvuPiirto/piirto/piirtoteksti.h"
#include "SarvuPiirto/piirto/savelgeometria.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/muoto.h"
#include "SarvuYdin/malli/nimitykset.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "SarvuYdin/malli/savelkirjaimet.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

namespace {

// The note names with a black key to their right.
const QSet<Sävelnimi>& mustanVasemmat()
{
    static const QSet<Sävelnimi> nimet{Sävelnimi::c, Sävelnimi::d, Sävelnimi::f, Sävelnimi::g, Sävelnimi::a};
    return nimet;
}

// A white key's shape: square at the top, its two bottom corners rounded.
QPainterPath valkoisenMuoto(const QRectF& r)
{
    // Limited by half the sides, so that the corners of a small key do not overlap: a key 8 wide
    // gets a radius of 4.
    const double säde = std::min({6.0, r.width() / 2, r.height() / 2});
    QPainterPath p;
    p.moveTo(r.topLeft());
    p.lineTo(r.topRight());
    p.lineTo(r.right(), r.bottom() - säde);
    p.quadTo(r.bottomRight(), QPointF(r.right() - säde, r.bottom()));
    p.lineTo(r.left() + säde, r.bottom());
    p.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - säde));
    p.closeSubpath();
    return p;
}

} // namespace

// The shape is built in a 24 × 24 box around the origin and then fitted to 90 % of the shorter
// side: with a side of 50 the scale is 1.875 and the box 45. An empty area draws nothing.
void Muotosymboli::piirrä(QPainter& piirtäjä, const QRectF& alue) const
{
    const double m = std::min(alue.width(), alue.height());
    if (m <= 0)
        return;
    Sävelgeometria g;
    g.keskipiste = QPointF(0, 0);
    g.leveys = 24;
    g.korkeus = 24;
    g.muoto = muoto(oktaavi);
    QTransform muunnos;
    muunnos.translate(alue.center().x(), alue.center().y());
    muunnos.scale(0.9 * m / 24, 0.9 * m / 24);
    // The path is transformed instead of the painter, so the pen widths below are not scaled with
    // it.
    const QPainterPath polku = muunnos.map(g.polku());
    const QColor väri = color(sävelnimi);
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    // The cross gets its colour from a thick stroke; the other shapes are filled and outlined.
    if (g.muoto == Muoto::risti) {
        piirtäjä.strokePath(polku, QPen(väri, 0.18 * m, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    } else {
        piirtäjä.fillPath(polku, väri);
        piirtäjä.strokePath(polku, QPen(Piirtovärit::viiva(), 1));
    }
    piirtäjä.restore();
}

QList<Koskettimisto::Kosketin> Koskettimisto::koskettimet(QSizeF koko) const
{
    QList<Kosketin> valkoiset, mustat;
    // Seven white keys to an octave; without octaves the width could not be divided.
    const int n = int(7 * oktaavit.size());
    if (n == 0)
        return {};
    const double W = koko.width(), H = koko.height();
    const double w = W / n;
    const double d = std::min(0.62 * w, 30.0);
    const Sävelkirjaimet kirjaimet = sovelluksenSävelkirjaimet();
    // Counts white keys across all octaves and so gives each key's place from the left.
    int i = 0;
    for (const Oktaavi oktaavi : oktaavit)
        for (const Sävelnimi sävelnimi : kaikki<Sävelnimi>()) {
            Kosketin k;
            k.midi = Korkeus{sävelnimi, oktaavi, std::nullopt}.midi();
            // One unit is left free on both sides: a step of 40 gives a key 38 wide, with a gap of
            // 2 to the next.
            k.alue = QRectF(i * w + 1, 0, std::max(w - 2, 0.0), H);
            k.sävelnimi = sävelnimi;
            k.oktaavi = oktaavi;
            // Centred across the key, its lower edge 8 above the bottom.
            k.symboli = QRectF(i * w + w / 2 - d / 2, H - 8 - d, d, d);
            k.nimi = nimi(kirjaimet, sävelnimi) + QStringLiteral(", ") + nimi(oktaavi);
            k.tunniste = QStringLiteral("koskettimisto.") + QString::number(k.midi);
            if (mustanVasemmat().contains(sävelnimi)) {
                Kosketin m;
                // A semitone above the white key on its left. The note name and octave stay unset,
                // which is why no symbol is drawn on it.
                m.midi = k.midi + 1;
                m.musta = true;
                // Centred on the border between two white keys: with `w` = 40 the first one
                // reaches from 28 to 52, around 40.
                m.alue = QRectF((i + 1) * w - 0.3 * w, 0, 0.6 * w, 0.58 * H);
                //: musta kosketin ruudunlukijalle; %1 on viereisen valkoisen koskettimen nimi
                m.nimi = piirtoteksti("%1 ylennettynä", k.nimi);
                m.tunniste = QStringLiteral("koskettimisto.") + QString::number(m.midi);
                mustat.append(m);
            }
            valkoiset.append(k);
            ++i;
        }
    // The black keys must come last, to be painted over the white ones and found first by the
    // search from the end.
    return valkoiset + mustat;
}

std::optional<Koskettimisto::Kosketin> Koskettimisto::kosketin(QSizeF koko, QPointF kohta) const
{
    // The local list hides the function template `kaikki` in this method. A point in the gap
    // between white keys matches neither of them and gives nullopt if no black key covers it.
    const QList<Kosketin> kaikki = koskettimet(koko);
    // The black keys lie on top: the last key drawn under the point wins.
    for (auto k = kaikki.crbegin(); k != kaikki.crend(); ++k)
        if (k->alue.contains(kohta))
            return *k;
    return std::nullopt;
}

void Koskettimisto::piirrä(QPainter& piirtäjä, QSizeF koko, const QSet<int>& alhaalla) const
{
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    for (const Kosketin& k : koskettimet(koko)) {
        const bool alas = alhaalla.contains(k.midi);
        piirtäjä.save();
        // Only the drawing sinks by 2; the area that `kosketin` tests stays where it was.
        if (alas)
            piirtäjä.translate(0, 2);
        QPainterPath muoto;
        if (k.musta) {
            muoto.addRoundedRect(k.alue, 4, 4);
            piirtäjä.fillPath(muoto, Qt::black);
        } else {
            muoto = valkoisenMuoto(k.alue);
            piirtäjä.fillPath(muoto, Qt::white);
            // Drawn half a unit inwards, so that the line of width 1 stays inside the filled
            // shape.
            piirtäjä.strokePath(valkoisenMuoto(k.alue.adjusted(0.5, 0.5, -0.5, -0.5)),
                                QPen(QColor::fromRgbF(0, 0, 0, 0.35f), 1));
            // Comes before the shade of a held key, which therefore darkens the symbol as well.
            if (k.sävelnimi && k.oktaavi)
                Muotosymboli{*k.sävelnimi, *k.oktaavi}.piirrä(piirtäjä, k.symboli);
        }
        // A held key is darker, its brightness lowered by about 0.12 (black stays black).
        if (alas && !k.musta)
            piirtäjä.fillPath(muoto, QColor::fromRgbF(0, 0, 0, 0.12f));
        // Takes back the shift of a held key before the next one is drawn.
        piirtäjä.restore();
    }
    piirtäjä.restore();
}

void Kosketusseuranta::paina(QSizeF koko, QPointF kohta)
{
    // While a key is held, further calls do nothing, so sliding to another key gives no new note
    // until `päästä`. A press that misses holds nothing, and the next call can still hit.
    if (m_alhaalla)
        return;
    if (const auto k = m_koskettimisto.kosketin(koko, kohta)) {
        // Set before the callback runs, so that a `paina` called from within it is ignored.
        m_alhaalla = k->midi;
        if (m_koskettimisto.painettu)
            m_koskettimisto.painettu(k->midi);
    }
}

void Kosketusseuranta::päästä()
{
    // Lets the next `paina` count again; the callback is not told of the release.
    m_alhaalla.reset();
}
