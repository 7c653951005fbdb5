/*
 * Turns the stored choices and a song into one printout request, and that request into a PDF or a
 * file name. tulosteparametrit() settles conflicts between song and choices, so KappalePDF::pdf()
 * can pass its fields on unchanged. The layout settings are read at that moment, not when the
 * request is drawn.
 */
#include "Tessivo/jakaminen/kappalepdf.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "SarvuYdin/malli/raakaarvo.h"
#include "SarvuYdin/malli/sarvutiedosto.h"
#include "Tessivo/perusta/asetteluasetukset.h"

Tulostevalinnat Tulostevalinnat::luettu()
{
    Tulostevalinnat v;
    v.sisältö = Asetus::valinta(sisältöAvain, Näkymä::melodia,
                                [](const QString& t) { return raakaArvosta<Näkymä>(t); });
    v.sanat = Asetus::totuusarvo(sanatAvain, true);
    v.opaste = Asetus::totuusarvo(opasteAvain, false);
    return v;
}

Tulostepdf KappalePDF::pdf() const
{
    return Tuloste::pdf(kappale, näkymä, opaste, tahtejaRivilla, tasaisetRivit, raidat);
}

QString KappalePDF::tiedostonimi() const
{
    // The file root normalises a copy's tracks and names it from the title.
    Kappale kopio = kappale;
    // The copy is moved into the file object, so the request's own song stays as it was.
    return Sarvutiedosto(std::move(kopio)).tiedostonimi() + QStringLiteral(".pdf");
}

bool raitavalintaNäkyy(const Kappale& kappale, Näkymä sisältö)
{
    return kappale.laji == Kappalelaji::sarvu && kappale.raitoja() >= 2 && sisältö != Näkymä::soinnut;
}

KappalePDF tulosteparametrit(const Kappale& kappale, const Tulostevalinnat& valinnat)
{
    KappalePDF p;
    p.kappale = valinnat.sanat ? kappale : kappale.ilmanSanoja();
    // A chord sheet overrides the stored content choice without changing it.
    p.näkymä = p.kappale.laji == Kappalelaji::sointulehti ? Näkymä::soinnut : valinnat.sisältö;
    p.opaste = valinnat.opaste;
    p.tahtejaRivilla = Asetteluasetukset::tahtejaRivilla();
    p.tasaisetRivit = Asetteluasetukset::tasaisetRivit();
    // A stale single track past the last one prints every track together.
    const Raitavalinta& r = valinnat.raitavalinta;
    // Indexes start at 0: in a song of two tracks, 1 is valid and 2 is stale.
    const bool vanhentunut = r.laji == Raitavalinta::Laji::yksi && (r.raita < 0 || r.raita >= kappale.raitoja());
    p.raidat = raitavalintaNäkyy(kappale, valinnat.sisältö) && !vanhentunut ? r : Raitavalinta::kaikki();
    return p;
}
