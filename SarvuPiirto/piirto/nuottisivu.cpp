/*
 * Stacks a song's title, author line, notation and extra verses into one page and answers for its
 * size, painting, spoken elements and changes. `notaatio` lays out the music and `asettele` places
 * the other parts around it; both constructors end there, and `Ennakkoasettelu::tee` can do the
 * music step beforehand with a way to cancel it. The result is kept behind a shared pointer to
 * constant data, and the later calls read positions from it instead of laying out again. Gaps are
 * written out in several methods and must stay equal.
 */
#include "SarvuPiirto/piirto/nuottisivu.h"

#include "SarvuPiirto/piirto/fontit.h"
#include "SarvuPiirto/piirto/nuotit.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuPiirto/piirto/tekstipiirto.h"
#include "SarvuPiirto/piirto/varit.h"

#include "SarvuYdin/asettelu/mitat.h"
#include "SarvuYdin/asettelu/peruttavamittari.h"

#include <QPainter>
#include <algorithm>

// The page's parts, laid out once for its size, its painting and its questions.
struct Sivunosat {
    // Kept beside the copy inside `nuotit`, for `asettelu()` and for comparing two pages.
    Sivuasettelu asettelu;
    // Empty when the page has `otsikkokentät`: then only room is reserved for the title. The same
    // holds for `tekijät`, which is also empty when the song has no author line.
    std::optional<Tekstilohko> otsikko;
    std::optional<Tekstilohko> tekijät;
    std::optional<Nuotit> nuotit;
    QList<Tekstilohko> säkeistöt;
    // These distances run from the page's top and are already scaled. `säkeistöjenY` stays 0 when
    // there are no extra verses.
    double nuottienY = 0;
    double säkeistöjenY = 0;
    double korkeus = 0;
};

namespace {

// The notation of the page: the song laid out `leveys` ÷ `mittakaava` wide.
Sivuasettelu notaatio(const Kappale& kappale, const Sivuvalinnat& v, const Leveys& mitoitus)
{
    // The layout works in unscaled units: a page 800 wide at scale 2 is laid out 400 wide and
    // painted at twice the size. The visible height is divided likewise. A scale of zero or less
    // counts as 1 here.
    const double jakaja = v.mittakaava > 0 ? v.mittakaava : 1;
    const Asetteluvalinnat valinnat{.melodiaSointulehteen = v.melodiaSointulehteen, .tahtejaRivilla = v.tahtejaRivilla, .tasaisetRivit = v.tasaisetRivit};
    return v.näkyväKorkeus
               ? Sivuasettelu::yläosa(kappale, v.leveys / jakaja, v.näkymä, mitoitus, valinnat, *v.näkyväKorkeus / jakaja)
               : Sivuasettelu(kappale, v.leveys / jakaja, v.näkymä, mitoitus, valinnat);
}

// The page's parts around its notation.
Sivunosat asettele(const Nuottisivu& sivu, Sivuasettelu asettelu)
{
    const double s = sivu.mittakaava;
    Sivunosat o;
    o.asettelu = std::move(asettelu);
    double y = 0;
    // The fields' room comes from font metrics alone, so the author row is reserved even if the
    // song has no authors, and the notation does not move when the text changes.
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
            // The gap goes between verses, not after the last: three verses get two gaps.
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

std::optional<Ennakkoasettelu> Ennakkoasettelu::tee(Kappale kappale, const Sivuvalinnat& valinnat,
                                                   const std::atomic_bool& peruttu)
{
    // The shared measurer is wrapped together with the cancel flag. A cancelled layout comes out
    // as `Asettelukeskeytys`, which is turned into an empty result here, so callers see no
    // exception of that type.
    const Leveys& jaettu = leveysFontilla();
    const Leveys mitoitus(std::make_shared<Peruttavamittari>(jaettu.mittari, peruttu), jaettu.tavuKoko);
    try {
        Sivuasettelu asettelu = notaatio(kappale, valinnat, mitoitus);
        // The song may be moved only now, after `notaatio` has read it.
        return Ennakkoasettelu{std::move(kappale), valinnat, std::move(asettelu)};
    } catch (const Asettelukeskeytys&) {
        return std::nullopt;
    }
}

// `kappale_` is copied into the first field, not moved: a braced list is evaluated from left to
// right, and `notaatio` still reads the song for the third.
Nuottisivu::Nuottisivu(Kappale kappale_, const Sivuvalinnat& valinnat)
    : Nuottisivu(Ennakkoasettelu{kappale_, valinnat, notaatio(kappale_, valinnat, leveysFontilla())})
{
}

// `asettele` reads the page's fields through `*this` while the object is still being built.
// Members are initialised in their order of declaration, so `m_osat` has to be declared after the
// fields it needs.
Nuottisivu::Nuottisivu(Ennakkoasettelu ennakko)
    : kappale(std::move(ennakko.kappale)), näkymä(ennakko.valinnat.näkymä), leveys(ennakko.valinnat.leveys),
      mittakaava(ennakko.valinnat.mittakaava), soivaTahti(ennakko.valinnat.soivaTahti),
      tahtejaRivilla(ennakko.valinnat.tahtejaRivilla), tasaisetRivit(ennakko.valinnat.tasaisetRivit),
      näkyväKorkeus(ennakko.valinnat.näkyväKorkeus), melodiaSointulehteen(ennakko.valinnat.melodiaSointulehteen),
      otsikkokentät(ennakko.valinnat.otsikkokentät),
      m_osat(std::make_shared<const Sivunosat>(asettele(*this, std::move(ennakko.asettelu))))
{
}

// The inverse of the constructor's field list. An option added to one must be added to the other,
// or it is lost when a page is rebuilt from these values.
Sivuvalinnat Nuottisivu::valinnat() const
{
    return {.näkymä = näkymä,
            .leveys = leveys,
            .mittakaava = mittakaava,
            .soivaTahti = soivaTahti,
            .tahtejaRivilla = tahtejaRivilla,
            .tasaisetRivit = tasaisetRivit,
            .näkyväKorkeus = näkyväKorkeus,
            .melodiaSointulehteen = melodiaSointulehteen,
            .otsikkokentät = otsikkokentät};
}

// Row places for a title and author edited in fields. The font sizes 26 and 14 and the gap of 4
// match those in `asettele`; a name row 40 high at scale 1 puts the author row at 44.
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

// Lists the page's parts from top to bottom with the positions `piirrä` uses.
QList<Nuotit::Saavutettava> Nuottisivu::saavutettavat() const
{
    const Sivunosat& o = *m_osat;
    QList<Nuotit::Saavutettava> tulos;
    double y = 0;
    if (o.otsikko) {
        tulos.append({QRectF(0, 0, leveys, o.otsikko->korkeus()), otsikko()});
        y = o.otsikko->korkeus() + 4 * mittakaava;
    }
    // An author block exists only if the song gave an author line when the page was laid out,
    // which is what the dereference relies on.
    if (o.tekijät)
        tulos.append({QRectF(0, y, leveys, o.tekijät->korkeus()), *kappale.tekijärivi()});
    for (Nuotit::Saavutettava& tahti : o.nuotit->saavutettavat([this](int t) { return kappale.tahdinNimi(t); })) {
        // The canvas reports its bars from its own top, so they are moved down to where the
        // notation starts.
        tahti.alue.translate(0, o.nuottienY);
        tulos.append(tahti);
    }
    y = o.säkeistöjenY;
    for (qsizetype i = 0; i < o.säkeistöt.size(); ++i) {
        tulos.append({QRectF(0, y, leveys, o.säkeistöt.at(i).korkeus()), kappale.lisäsäkeistöt.at(i)});
        y += o.säkeistöt.at(i).korkeus() + 10 * mittakaava;
    }
    return tulos;
}

QSizeF Nuottisivu::koko() const
{
    return QSizeF(leveys, m_osat->korkeus);
}

// `näkyvä` limits only the notation; title, author line and verses are painted in full each time.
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
    // The rectangle is moved into the canvas's coordinates, whose origin is the top of the
    // notation.
    const QRectF nuottienAlue = näkyvä.isNull() ? QRectF() : näkyvä.translated(0, -o.nuottienY);
    if (soiva) {
        // A copy shares the layout's lists; only the highlight differs.
        Nuotit soivat = *o.nuotit;
        // From an index to a number counted from 1: index 0 lights bar 1. This replaces the
        // playing bar given when the page was laid out.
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

// Finds what must be repainted when this page takes the place of `edellinen`, in page coordinates:
// nothing for shared parts, the whole page when something common to its rows differs, otherwise
// the changed rows and perhaps the part below them.
QList<QRectF> Nuottisivu::muuttuneetAlueet(const Nuottisivu& edellinen) const
{
    const Sivunosat& o = *m_osat;
    const Sivunosat& e = *edellinen.m_osat;
    const Sivuasettelu& a = o.asettelu;
    const Sivuasettelu& b = e.asettelu;
    // The greater of the two heights, so that the strip a shorter page leaves behind is covered as
    // well.
    const double alaraja = std::max(o.korkeus, e.korkeus);
    const QRectF kaikki(0, 0, std::max(leveys, edellinen.leveys), alaraja);
    if (m_osat == edellinen.m_osat)
        return {};
    // With fields the title and author are not painted here, so a change in them needs no repaint.
    const bool otsikotSamat = otsikkokentät
        || (otsikko() == edellinen.otsikko() && kappale.tekijärivi() == edellinen.kappale.tekijärivi());
    if (leveys != edellinen.leveys || mittakaava != edellinen.mittakaava || näkymä != edellinen.näkymä
        || soivaTahti != edellinen.soivaTahti || otsikkokentät != edellinen.otsikkokentät || !otsikotSamat
        || o.nuottienY != e.nuottienY || a.leveys != b.leveys || a.näkymä != b.näkymä || a.nimilaita != b.nimilaita
        || a.raitojenNimet != b.raitojenNimet || a.tavuKoko != b.tavuKoko)
        return {kaikki};
    const double s = mittakaava;
    // A row's marks (shadows, brackets, chord boxes) stay within half the
    // room between rows of it.
    const double väli = Mitat::riviväli / 2;
    // With a row at 100, height 80, `väli` 10, scale 2 and the notation at 50, the area starts at
    // 50 + 90 × 2 = 230 and is 200 high.
    const auto rivinAlue = [&](const Riviasettelu& rivi, double korkeus) {
        return QRectF(0, o.nuottienY + (rivi.y - väli) * s, leveys, (korkeus + 2 * väli) * s);
    };
    // A row without bars has no height of its own; the whole notation's height is taken, which
    // errs on the large side.
    const auto rivinKorkeus = [](const Sivuasettelu& sivu, const Riviasettelu& rivi) {
        return rivi.tahdit.isEmpty() ? sivu.korkeus : rivi.tahdit.first().korkeus;
    };
    QList<QRectF> alueet;
    // The longer list decides, so rows that were added or removed are also visited and count as
    // changed.
    const qsizetype rivejä = std::max(a.rivit.size(), b.rivit.size());
    for (qsizetype r = 0; r < rivejä; ++r) {
        const bool uusi = r < a.rivit.size();
        const bool vanha = r < b.rivit.size();
        if (uusi && vanha && a.rivit.at(r) == b.rivit.at(r))
            continue;
        QRectF alue;
        if (uusi)
            alue = rivinAlue(a.rivit.at(r), rivinKorkeus(a, a.rivit.at(r)));
        // The old place is joined to the new one, so that a moved row is also erased where it
        // stood. Uniting with a null rectangle gives the other one unchanged.
        if (vanha)
            alue = alue.united(rivinAlue(b.rivit.at(r), rivinKorkeus(b, b.rivit.at(r))));
        // Neighbouring changed rows make one area.
        if (!alueet.isEmpty() && alueet.last().bottom() >= alue.top())
            alueet.last() = alueet.last().united(alue);
        else
            alueet.append(alue);
    }
    // What stands below the notation moves with its height.
    if (a.korkeus != b.korkeus || o.korkeus != e.korkeus || kappale.lisäsäkeistöt != edellinen.kappale.lisäsäkeistöt) {
        // Starts at the end of the shorter notation: heights 400 and 460 with `väli` 10, scale 1
        // and the notation at 50 give 440. From there it reaches the lower page bottom, which
        // covers the verses in both their old and new places.
        const double ylä = o.nuottienY + (std::min(a.korkeus, b.korkeus) - väli) * s;
        alueet.append(QRectF(0, ylä, leveys, std::max(alaraja - ylä, 0.0)));
    }
    return alueet;
}
