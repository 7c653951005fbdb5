/*
 * Paints a chord as a cell in the root's colour with marks for its other notes, and puts the same
 * chord into words. The member piirrä only scales the painter and measures; the static overloads
 * lead to the one that takes the letter naming, where the drawing is done. Drawing and description
 * both get their notes from merkittävätPoikkeussävelet and lisäsävelet, so a change in either
 * shows in both. The drawing runs left to right: cell, added notes, bass, each placed from where
 * the previous one ended.
 */
#include "SarvuPiirto/piirto/sointulaatikko.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuPiirto/piirto/tekstipiirto.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/malli/sointumerkki.h"
#include "SarvuYdin/malli/sointurakenne.h"

#include <QPainter>
#include <QStringList>

namespace {

// The drawing below places the marks with literal offsets of 4 and steps of 11 and 10, which do
// not follow this value; a new size needs them changed too.
constexpr double merkinHalkaisija = Mitat::sointuPoikkeusKoko;

// Leaves its pen and brush set on the painter; the caller's save and restore undo them.
void piirräYmpyrä(QPainter& piirtäjä, QPointF keskipiste, const QColor& täyttö, const QColor& reuna)
{
    const QRectF ympyrä(keskipiste.x() - merkinHalkaisija / 2, keskipiste.y() - merkinHalkaisija / 2,
                        merkinHalkaisija, merkinHalkaisija);
    piirtäjä.setPen(QPen(reuna, 0.75));
    piirtäjä.setBrush(täyttö);
    piirtäjä.drawEllipse(ympyrä);
}

} // namespace

QSizeF Sointulaatikko::koko() const
{
    return QSizeF(leveysFontilla().sointulaatikonLeveys(sointu) * mittakaava, Mitat::sointuraita * mittakaava);
}

void Sointulaatikko::piirrä(QPainter& piirtäjä) const
{
    const Leveys& mitoitus = leveysFontilla();
    piirtäjä.save();
    piirtäjä.scale(mittakaava, mittakaava);
    // The cell runs from 6 to 6 + 18 = 24, the unscaled height of the box, so its lower edge is
    // the box's own.
    piirrä(sointu, QRectF(0, 6, mitoitus.sointulaatikonLeveys(sointu), 18), mitoitus.sointunimenLeveys(sointu),
           piirtäjä);
    piirtäjä.restore();
}

QString Sointulaatikko::saavutettavaNimi() const
{
    return kuvaus(sointu);
}

void Sointulaatikko::piirrä(const Sointu& sointu, const QRectF& laatikko, double nimenLeveys, QPainter& piirtäjä)
{
    piirrä(sointu, laatikko, nimenLeveys, sovelluksenSävelkirjaimet(), piirtäjä);
}

void Sointulaatikko::piirrä(const Sointu& sointu, const QRectF& laatikko, double n, Sävelkirjaimet kirjaimet,
                            QPainter& piirtäjä)
{
    const QList<Poikkeussävel> merkittävät = merkittävätPoikkeussävelet(sointu);
    const QList<Poikkeussävel> lisät = lisäsävelet(sointu);
    const double x0 = laatikko.left(), y0 = laatikko.top(), h = laatikko.height();
    // The cell's width is built here, not taken from `laatikko`: a name width of 30 and two shown
    // extra notes give 30 + 22 = 52.
    const QRectF ruutu(x0, y0, n + 11.0 * merkittävät.size(), h);
    const double keskiY = ruutu.center().y();
    // No chord has no root to colour: it stands white, in ink.
    const bool eiSointu = onEiSointu(sointu);
    const QColor pohjanVäri = eiSointu ? Piirtovärit::valkoinen() : color(sointu.pohjasävel);
    const QColor tekstinVäri = eiSointu ? Piirtovärit::muste() : tekstiColor(sointu.pohjasävel);

    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    piirtäjä.fillRect(ruutu, pohjanVäri);
    piirtäjä.setPen(QPen(Piirtovärit::viiva(), 1));
    piirtäjä.setBrush(Qt::NoBrush);
    piirtäjä.drawRect(ruutu);

    // Centred in the first `n` of the cell, not in the whole of it, so that the circles after the
    // name do not shift it.
    piirräRivi(piirtäjä, Fonttimittari::fontti(true, Mitat::sointuKoko), näyttönimi(sointu, kirjaimet),
               QPointF(x0 + n / 2, keskiY), Vaakatasaus::keskeltä, tekstinVäri);
    if (sointu.pohjanEtumerkki)
        piirräNuoliReunalla(pohjasävelenNuoli(*sointu.pohjanEtumerkki, ruutu, n), Qt::black,
                            Piirtovärit::valkoinen(), piirtäjä);

    for (qsizetype i = 0; i < merkittävät.size(); ++i) {
        const Poikkeussävel& p = merkittävät.at(i);
        // With x0 = 0 and n = 30 the first two centres fall at 34 and 45.
        const QPointF keskipiste(x0 + n + 11.0 * i + 4, keskiY);
        piirräYmpyrä(piirtäjä, keskipiste, color(p.sävelnimi), Qt::white);
        // Drawn in the name's colour, which is chosen to go with the cell, and so without an
        // outline.
        if (p.etumerkki)
            piirräNuoli(poikkeussävelenNuoli(*p.etumerkki, keskipiste), tekstinVäri, piirtäjä);
    }

    // `l` is the left edge of the next mark after the cell. With the cell ending at 52 two added
    // notes start at 54 and 64, and a bass at 74; without added notes the bass takes 54.
    double l = ruutu.right() + 2;
    for (const Poikkeussävel& p : lisät) {
        const QPointF keskipiste(l + 4, ruutu.bottom() - 4);
        piirräYmpyrä(piirtäjä, keskipiste, color(p.sävelnimi), Piirtovärit::viiva());
        if (p.etumerkki)
            piirräNuoliReunalla(poikkeussävelenNuoli(*p.etumerkki, keskipiste), Qt::black,
                                Piirtovärit::valkoinen(), piirtäjä);
        l += 10;
    }

    // The square is placed by its left edge and the cell's bottom, while its arrow starts from the
    // point 4 in and 4 up, the same as a circle's centre in this place.
    if (sointu.basso) {
        piirtäjä.setPen(QPen(Piirtovärit::viiva(), 0.75));
        piirtäjä.setBrush(color(sointu.basso->sävelnimi));
        piirtäjä.drawRect(QRectF(l, ruutu.bottom() - merkinHalkaisija, merkinHalkaisija, merkinHalkaisija));
        if (sointu.basso->etumerkki)
            piirräNuoliReunalla(poikkeussävelenNuoli(*sointu.basso->etumerkki, QPointF(l + 4, ruutu.bottom() - 4)),
                                Qt::black, Piirtovärit::valkoinen(), piirtäjä);
    }
    piirtäjä.restore();
}

// The parts are joined with spaces: a name X with shown notes a and b and an added c gives "X (a
// b) +c". Without shown notes the parentheses are left out, so a plain chord gives just its name.
QString kuvaus(const Sointu& sointu)
{
    const Sävelkirjaimet kirjaimet = sovelluksenSävelkirjaimet();
    QStringList osat{näyttönimi(sointu, kirjaimet)};
    const QList<Poikkeussävel> merkittävät = merkittävätPoikkeussävelet(sointu);
    if (!merkittävät.isEmpty()) {
        QStringList nimet;
        for (const Poikkeussävel& p : merkittävät)
            nimet.append(näyttönimi(p, kirjaimet));
        osat.append(u'(' + nimet.join(u' ') + u')');
    }
    for (const Poikkeussävel& p : lisäsävelet(sointu))
        osat.append(u'+' + näyttönimi(p, kirjaimet));
    return osat.join(u' ');
}
