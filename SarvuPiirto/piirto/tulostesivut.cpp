/*
 * Paints one printout page from top to bottom, and measures the same stack of title block,
 * notation and verses without painting it, so that page breaking can tell what still fits.
 * Measuring and painting go through the same order and the same gaps; a change to one needs the
 * same change in the other, or pages fill differently than was counted. The verse blocks are made
 * once per song and handed to both, and the pieces on a page refer to them by index. The keyboard
 * guide page is laid out on its own and shares only the white ground and the footer.
 */
#include "SarvuPiirto/piirto/tulostesivut.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/koskettimisto.h"
#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuPiirto/piirto/piirtoteksti.h"
#include "SarvuPiirto/piirto/tuloste.h"
#include "SarvuPiirto/piirto/varit.h"
#include "SarvuYdin/asettelu/sivutus.h"
#include "SarvuYdin/malli/nimitykset.h"

#include <QPainter>
#include <QStringList>

namespace {

constexpr double marginaali = A4::marginaali;
constexpr double sisäleveys = A4::leveys - 2 * A4::marginaali;
constexpr double alareuna = A4::korkeus - A4::marginaali;
constexpr double säkeistövälit = 12;
constexpr double säkeistöjenYläpuoli = 18;

// Changes the alpha of a copy, because the colour passed in may be one of the shared fixed
// colours.
QColor peitolla(const QColor& väri, double peitto)
{
    QColor c = väri;
    c.setAlphaF(float(peitto));
    return c;
}

// Covers the margins too, so it has to run before anything else is painted on the page.
void taustaValkoiseksi(QPainter& piirtäjä)
{
    piirtäjä.fillRect(QRectF(0, 0, A4::leveys, A4::korkeus), Qt::white);
}

// The footer: the credit line at the leading edge and, from two pages on, the
// page number at the trailing edge, on one baseline at the content's bottom.
void piirräAlatunniste(QPainter& piirtäjä, int sivunumero, int sivuja)
{
    const QFont f = fontti(Kirjasin::sans, 7.5);
    const QFontMetricsF mitat = fonttimitat(f);
    const QColor väri = peitolla(Piirtovärit::muste(), 0.6);
    // The baseline is raised by the descent so that letters reaching below it still end at the
    // bottom margin.
    const double perusviiva = alareuna - mitat.descent();
    QString numero;
    if (sivuja >= 2)
        numero = QString::number(sivunumero) + u'/' + QString::number(sivuja);
    const double numeronLeveys = mitat.horizontalAdvance(numero);
    // The credit line gives way to the page number: it is cut with an ellipsis at the content
    // width less the number and a gap of 8. Without a number both are zero and the credit gets the
    // whole width.
    const QString tekijät =
        mitat.elidedText(sarvujenTekijätiedot(), Qt::ElideRight, sisäleveys - numeronLeveys - (numero.isEmpty() ? 0 : 8));
    piirtäjä.save();
    asetaFontti(piirtäjä, f);
    piirtäjä.setPen(väri);
    piirtäjä.drawText(QPointF(marginaali, perusviiva), tekijät);
    if (!numero.isEmpty())
        piirtäjä.drawText(QPointF(marginaali + sisäleveys - numeronLeveys, perusviiva), numero);
    piirtäjä.restore();
}

} // namespace

Otsikkolohko tulosteenOtsikkolohko(const Kappale& kappale, const std::optional<QString>& alaotsikko)
{
    return Otsikkolohko(kappale, alaotsikko, sisäleveys);
}

// The blocks keep the song's verse order, since a piece's verse number is an index into this list.
// A song without extra verses gives an empty list.
QList<Tekstilohko> tulosteenSäkeistöt(const Kappale& kappale)
{
    QList<Tekstilohko> lohkot;
    const QFont f = fontti(Kirjasin::serif, 12);
    for (const QString& säkeistö : kappale.lisäsäkeistöt)
        lohkot.append(Tekstilohko(säkeistö, f, sisäleveys));
    return lohkot;
}

// Margins and footer are not counted. Two whole verses of 40 and 30 points add 18 + 40 + 12 + 30 =
// 100 to the title block and the notation.
double sivunKorkeus(const Tulostesivu& sivu, const QList<Tekstilohko>& säkeistöt)
{
    double y = sivu.ensimmäinen ? tulosteenOtsikkolohko(sivu.kappale, sivu.alaotsikko).korkeus() : 0;
    y += sivu.asettelu.korkeus * sivu.nuottienMittakaava;
    for (qsizetype i = 0; i < sivu.säkeistöt.size(); ++i) {
        const Säkeistöpala& pala = sivu.säkeistöt.at(i);
        const auto välit = säkeistöt.at(pala.säkeistö).rivivälit();
        y += (i == 0 ? säkeistöjenYläpuoli : säkeistövälit);
        if (pala.alku < pala.loppu)
            y += välit.at(pala.loppu - 1).second - välit.at(pala.alku).first;
    }
    return y;
}

void Tulostesivu::piirrä(QPainter& piirtäjä, const QList<Tekstilohko>& lohkot) const
{
    const QColor muste = Piirtovärit::muste();
    taustaValkoiseksi(piirtäjä);
    double y = marginaali;
    if (ensimmäinen) {
        const Otsikkolohko lohko = tulosteenOtsikkolohko(kappale, alaotsikko);
        lohko.piirrä(piirtäjä, QPointF(marginaali, y));
        y += lohko.korkeus();
    }

    const Nuotit nuotit(asettelu, {.mittakaava = nuottienMittakaava});
    piirtäjä.save();
    // The notation paints from its own origin; restoring afterwards keeps the verses and the
    // footer in page coordinates.
    piirtäjä.translate(marginaali, y);
    nuotit.piirrä(piirtäjä);
    piirtäjä.restore();
    // This has to equal the layout height times the scale, which is what sivunKorkeus() counts, or
    // the verses land lower or higher than page breaking assumed.
    y += nuotit.koko().height();

    for (qsizetype i = 0; i < säkeistöt.size(); ++i) {
        const Säkeistöpala& pala = säkeistöt.at(i);
        const Tekstilohko& lohko = lohkot.at(pala.säkeistö);
        // The index restarts on each page, so a verse continued from the page before also gets the
        // larger gap of 18.
        y += i == 0 ? säkeistöjenYläpuoli : säkeistövälit;
        lohko.piirräRivit(piirtäjä, QPointF(marginaali, y), muste, pala.alku, pala.loppu);
        if (pala.alku < pala.loppu) {
            const auto välit = lohko.rivivälit();
            y += välit.at(pala.loppu - 1).second - välit.at(pala.alku).first;
        }
    }

    piirräAlatunniste(piirtäjä, sivunumero, sivuja);
}

void piirräKoskettimistosivu(QPainter& piirtäjä, int sivunumero, int sivuja)
{
    static const QStringList nimet = [] {
        return QStringList{
            piirtoteksti("iso oktaavi C–H"),
            piirtoteksti("pieni oktaavi c–h"),
            piirtoteksti("yksiviivainen c1–h1"),
            piirtoteksti("kaksiviivainen c2–h2"),
            piirtoteksti("kolmiviivainen c3–h3"),
        };
    }();
    constexpr double väli = 22;
    const QColor muste = Piirtovärit::muste();
    taustaValkoiseksi(piirtäjä);
    double y = marginaali;

    const Tekstilohko otsikko(piirtoteksti("Koskettimisto-opaste"), fontti(Kirjasin::serif, 24), sisäleveys);
    otsikko.piirrä(piirtäjä, QPointF(marginaali, y), muste);
    y += otsikko.korkeus() + väli;

    const Tekstilohko selitys(
        // clang-format off
        piirtoteksti("Väri kertoo sävelen, muoto oktaavin. Mustat koskettimet ovat viereisen valkoisen sävelen ylennyksiä tai alennuksia."),
        // clang-format on
        fontti(Kirjasin::serif, 12), sisäleveys);
    selitys.piirrä(piirtäjä, QPointF(marginaali, y), muste);
    y += selitys.korkeus() + väli;

    constexpr double korkeus = 130;
    const Koskettimisto alempi{{Oktaavi::iso, Oktaavi::pieni, Oktaavi::yksiviivainen}, {}};
    piirtäjä.save();
    piirtäjä.translate(marginaali, y);
    alempi.piirrä(piirtäjä, QSizeF(sisäleveys, korkeus));
    piirtäjä.restore();
    y += korkeus + väli;

    // Two octaves in two thirds of the width make each octave a third of the content width, the
    // same as in the three-octave keyboard above, so the keys match in size. The remaining third
    // is split evenly on both sides.
    const double ylemmänLeveys = sisäleveys * 2 / 3;
    const Koskettimisto ylempi{{Oktaavi::kaksiviivainen, Oktaavi::kolmiviivainen}, {}};
    piirtäjä.save();
    piirtäjä.translate(marginaali + (sisäleveys - ylemmänLeveys) / 2, y);
    ylempi.piirrä(piirtäjä, QSizeF(ylemmänLeveys, korkeus));
    piirtäjä.restore();
    y += korkeus + väli;

    const QFont f = fontti(Kirjasin::serif, 12);
    // A row is never lower than its 18-point symbol. With a taller font the symbol is centred: a
    // height of 24 moves it down by 3.
    const double rivinKorkeus = std::max(18.0, fonttimitat(f).height());
    int i = 0;
    // Octaves, shapes and the names above are paired by position, so a new octave needs an entry
    // in each of them, in the same order.
    for (const Oktaavi oktaavi : kaikki<Oktaavi>()) {
        const QRectF symboli(marginaali, y + (rivinKorkeus - 18) / 2, 18, 18);
        Muotosymboli{Sävelnimi::c, oktaavi}.piirrä(piirtäjä, symboli);
        piirräRivi(piirtäjä, f, nimi(kaikki<Muoto>()[i]) + QStringLiteral(": ") + nimet.at(i),
                   QPointF(symboli.right() + 10, symboli.center().y()), Vaakatasaus::alusta, muste);
        y += rivinKorkeus + 8;
        ++i;
    }

    piirräAlatunniste(piirtäjä, sivunumero, sivuja);
}
