#include "SarvuPiirto/piirto/nuottisivu.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuPiirto/piirto/tekstipiirto.h"
#include "SarvuPiirto/piirto/varit.h"

#include <QPainter>

// The page's parts, laid out once for its size, its painting and its questions.
struct Sivunosat {
    Sivuasettelu asettelu;
    std::optional<Tekstilohko> otsikko;
    std::optional<Tekstilohko> tekijät;
    std::optional<Nuotit> nuotit;
    QList<Tekstilohko> säkeistöt;
    double nuottienY = 0;
    double säkeistöjenY = 0;
    double korkeus = 0;
};

namespace {

Sivunosat asettele(const Nuottisivu& sivu)
{
    const double s = sivu.mittakaava;
    const double jakaja = s > 0 ? s : 1;
    Sivunosat o;
    const Asetteluvalinnat valinnat{.melodiaSointulehteen = sivu.melodiaSointulehteen, .tahtejaRivilla = sivu.tahtejaRivilla, .tasaisetRivit = sivu.tasaisetRivit};
    o.asettelu = sivu.näkyväKorkeus
                     ? Sivuasettelu::yläosa(sivu.kappale, sivu.leveys / jakaja, sivu.näkymä, leveysFontilla(), valinnat,
                                            *sivu.näkyväKorkeus / jakaja)
                     : Sivuasettelu(sivu.kappale, sivu.leveys / jakaja, sivu.näkymä, leveysFontilla(), valinnat);
    double y = 0;
    if (sivu.otsikkokentät) {
        const Otsikkorivit rivit = Nuottisivu::otsikkorivit(s);
        y = rivit.tekijöidenY + rivit.tekijöidenKorkeus;
    } else {
        o.otsikko.emplace(sivu.otsikko(), fontti(Kirjasin::serif, 26 * s), sivu.leveys);
        y = o.otsikko->korkeus();
    }
    if (const std::optional<QString> rivi = sivu.kappale.tekijärivi(); rivi && !sivu.otsikkokentät) {
        o.tekijät.emplace(*rivi, fontti(Kirjasin::serif, 14 * s, QFont::Normal, true), sivu.leveys);
        y += 4 * s + o.tekijät->korkeus();
    }
    y += 16 * s;
    o.nuottienY = y;
    o.nuotit.emplace(o.asettelu, Nuottivalinnat{.mittakaava = s, .soivaTahti = sivu.soivaTahti});
    y += o.nuotit->koko().height();
    if (!sivu.kappale.lisäsäkeistöt.isEmpty()) {
        y += 16 * s;
        o.säkeistöjenY = y;
        const QFont f = fontti(Kirjasin::serif, 13 * s);
        for (qsizetype i = 0; i < sivu.kappale.lisäsäkeistöt.size(); ++i) {
            if (i > 0)
                y += 10 * s;
            o.säkeistöt.append(Tekstilohko(sivu.kappale.lisäsäkeistöt.at(i), f, sivu.leveys));
            y += o.säkeistöt.last().korkeus();
        }
    }
    o.korkeus = y;
    return o;
}

} // namespace

Nuottisivu::Nuottisivu(Kappale kappale_, const Sivuvalinnat& valinnat)
    : kappale(std::move(kappale_)), näkymä(valinnat.näkymä), leveys(valinnat.leveys), mittakaava(valinnat.mittakaava),
      soivaTahti(valinnat.soivaTahti), tahtejaRivilla(valinnat.tahtejaRivilla), tasaisetRivit(valinnat.tasaisetRivit),
      näkyväKorkeus(valinnat.näkyväKorkeus), melodiaSointulehteen(valinnat.melodiaSointulehteen),
      otsikkokentät(valinnat.otsikkokentät), m_osat(std::make_shared<const Sivunosat>(asettele(*this)))
{
}

Otsikkorivit Nuottisivu::otsikkorivit(double mittakaava)
{
    const double s = mittakaava > 0 ? mittakaava : 1;
    Otsikkorivit r;
    r.nimenKorkeus = fonttimitat(fontti(Kirjasin::serif, 26 * s)).height();
    r.tekijöidenY = r.nimenKorkeus + 4 * s;
    r.tekijöidenKorkeus = fonttimitat(fontti(Kirjasin::serif, 14 * s, QFont::Normal, true)).height();
    return r;
}

const Sivuasettelu& Nuottisivu::asettelu() const
{
    return m_osat->asettelu;
}

double Nuottisivu::nuottienY() const
{
    return m_osat->nuottienY;
}

QString Nuottisivu::otsikko() const
{
    return näytettäväOtsikko(kappale.nimi);
}

QSizeF Nuottisivu::koko() const
{
    return QSizeF(leveys, m_osat->korkeus);
}

void Nuottisivu::piirrä(QPainter& piirtäjä, const QColor& tekstinVäri, const QRectF& näkyvä,
                        const std::optional<Soivapaikka>& soiva) const
{
    const double s = mittakaava;
    const Sivunosat& o = *m_osat;
    piirtäjä.save();
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    piirtäjä.setRenderHint(QPainter::TextAntialiasing);
    if (o.otsikko)
        o.otsikko->piirrä(piirtäjä, QPointF(0, 0), tekstinVäri);
    if (o.tekijät) {
        QColor väri = Piirtovärit::muste();
        väri.setAlphaF(0.7f);
        o.tekijät->piirrä(piirtäjä, QPointF(0, o.otsikko ? o.otsikko->korkeus() + 4 * s : 0), väri);
    }
    piirtäjä.save();
    piirtäjä.translate(0, o.nuottienY);
    const QRectF nuottienAlue = näkyvä.isNull() ? QRectF() : näkyvä.translated(0, -o.nuottienY);
    if (soiva) {
        // A copy shares the layout's lists; only the highlight differs.
        Nuotit soivat = *o.nuotit;
        soivat.soivaTahti = soiva->tahti + 1;
        soivat.soivaPaikka = soiva;
        soivat.piirrä(piirtäjä, nuottienAlue);
    } else {
        o.nuotit->piirrä(piirtäjä, nuottienAlue);
    }
    piirtäjä.restore();
    double y = o.säkeistöjenY;
    for (const Tekstilohko& säkeistö : o.säkeistöt) {
        säkeistö.piirrä(piirtäjä, QPointF(0, y), Piirtovärit::muste());
        y += säkeistö.korkeus() + 10 * s;
    }
    piirtäjä.restore();
}
