#include "SarvuPiirto/piirto/tuloste.h"

#include "SarvuPiirto/piirto/piirtoteksti.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuPiirto/piirto/tulostesivut.h"
#include "SarvuYdin/asettelu/sivutus.h"

#include <QBuffer>
#include <QFileDevice>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

size_t qHash(const Raitavalinta& valinta, size_t siemen)
{
    return qHashMulti(siemen, static_cast<int>(valinta.laji),
                      valinta.laji == Raitavalinta::Laji::yksi ? valinta.raita : 0);
}

QString sarvujenTekijätiedot()
{
    //: nuottikirjoituksen tekijätiedot tulosteen alatunnisteessa ja asetusten tietoja-osiossa
    return piirtoteksti("Sarvu-nuottikirjoitus · tehty Tessivolla");
}

namespace Tuloste {

namespace {

constexpr double s = A4::mittakaava;
// Writing resolution: ten device units to a point keeps positions exact.
constexpr int tarkkuus = 720;

struct Osa {
    Kappale kappale;
    std::optional<QString> nimi;
};

QList<Osa> osat(const Kappale& kappale, const Raitavalinta& valinta)
{
    const int n = kappale.raitoja();
    if (n < 2 || valinta.laji == Raitavalinta::Laji::kaikki)
        return {{kappale, std::nullopt}};
    if (valinta.laji == Raitavalinta::Laji::yksi)
        return {{kappale.stemma(valinta.raita), kappale.raidanNimi(valinta.raita)}};
    QList<Osa> tulos;
    for (int i = 0; i < n; ++i)
        tulos.append({kappale.stemma(i), kappale.raidanNimi(i)});
    return tulos;
}

// The height of the verses' column with the room above it, in points.
double säkeistöjenKorkeus(const QList<Tekstilohko>& lohkot)
{
    if (lohkot.isEmpty())
        return 0;
    double h = 18 + 12.0 * double(lohkot.size() - 1);
    for (const Tekstilohko& l : lohkot)
        h += l.korkeus();
    return h;
}

// Puts the verses on the last page when they fit there; verses longer than
// the room of a page run on over as many pages as they need, whole verses
// kept together where they fit on a page of their own.
void sijoitaSäkeistöt(QList<Tulostesivu>& sivut, const QList<Tekstilohko>& lohkot, const Tulostesivu& tyhjä)
{
    if (lohkot.isEmpty())
        return;
    constexpr double tila = nuottitila;
    Tulostesivu* sivu = &sivut.last();
    double käytetty = sivunKorkeus(*sivu, lohkot);
    const auto uusiSivu = [&] {
        sivut.append(tyhjä);
        sivu = &sivut.last();
        käytetty = 0;
    };
    const auto tarvittava = [&](double korkeus) { return (sivu->säkeistöt.isEmpty() ? 18.0 : 12.0) + korkeus; };
    if (käytetty + säkeistöjenKorkeus(lohkot) <= tila) {
        for (int i = 0; i < lohkot.size(); ++i)
            sivu->säkeistöt.append({i, 0, lohkot.at(i).rivejä()});
        return;
    }
    for (int i = 0; i < lohkot.size(); ++i) {
        const Tekstilohko& l = lohkot.at(i);
        if (käytetty + tarvittava(l.korkeus()) > tila && käytetty > 0 && 18 + l.korkeus() <= tila)
            uusiSivu();
        if (käytetty + tarvittava(l.korkeus()) <= tila) {
            käytetty += tarvittava(l.korkeus());
            sivu->säkeistöt.append({i, 0, l.rivejä()});
            continue;
        }
        // Longer than a page: as many lines as fit, then on.
        const auto välit = l.rivivälit();
        int rivi = 0;
        while (rivi < välit.size()) {
            int loppu = rivi;
            while (loppu < välit.size()
                   && käytetty + tarvittava(välit.at(loppu).second - välit.at(rivi).first) <= tila)
                ++loppu;
            if (loppu == rivi) {
                if (käytetty > 0) {
                    uusiSivu();
                    continue;
                }
                loppu = rivi + 1; // a line taller than a page still goes somewhere
            }
            käytetty += tarvittava(välit.at(loppu - 1).second - välit.at(rivi).first);
            sivu->säkeistöt.append({i, rivi, int(loppu)});
            rivi = loppu;
            if (rivi < välit.size())
                uusiSivu();
        }
    }
}

// The pages of one part, numbered from 1; the count is set by the caller.
QList<Tulostesivu> osanSivut(const Osa& osa, Näkymä näkymä, std::optional<int> tahtejaRivilla, bool tasaisetRivit,
                             const QList<Tekstilohko>& lohkot)
{
    const Sivuasettelu asettelu(osa.kappale, Mitat::sivuLeveys, näkymä, leveysFontilla(), false, tahtejaRivilla,
                                tasaisetRivit);
    QList<double> korkeudet;
    korkeudet.reserve(asettelu.rivit.size());
    for (const Riviasettelu& r : asettelu.rivit)
        korkeudet.append((r.tahdit.isEmpty() ? 0.0 : r.tahdit.first().korkeus) + Mitat::riviväli);
    // The verses are placed below by their measured heights, not here.
    const QList<Rivialue> alueet = Sivutus::jaa(korkeudet, nuottitila / s, otsikkolohko / s, 0);

    QList<Tulostesivu> sivut;
    for (const Rivialue& alue : alueet) {
        Tulostesivu sivu{osa.kappale, asettelu.osa(alue), sivut.isEmpty(), {}, 0, 0, osa.nimi, s};
        // A line taller than the page is printed smaller rather than into the footer.
        const double tilaa = nuottitila - (sivu.ensimmäinen ? otsikkolohko : 0);
        if (sivu.asettelu.korkeus * s > tilaa && sivu.asettelu.korkeus > 0)
            sivu.nuottienMittakaava = tilaa / sivu.asettelu.korkeus;
        sivut.append(std::move(sivu));
    }
    const Tulostesivu tyhjä{osa.kappale, asettelu.osa({int(asettelu.rivit.size()), int(asettelu.rivit.size())}),
                            false, {}, 0, 0, osa.nimi, s};
    sijoitaSäkeistöt(sivut, lohkot, tyhjä);
    for (int k = 0; k < sivut.size(); ++k)
        sivut[k].sivunumero = k + 1;
    return sivut;
}

Syötevirhe pdfVirhe()
{
    return Syötevirhe(piirtoteksti("PDF-tiedostoa ei voitu luoda."),
                      piirtoteksti("Tarkista, että kohteeseen voi kirjoittaa ja levyllä on tilaa, ja yritä uudelleen."));
}

} // namespace

std::optional<Syötevirhe> kirjoita(QIODevice& laite, const Kappale& kappale, Näkymä näkymä, bool koskettimistoOpaste,
                                   std::optional<int> tahtejaRivilla, bool tasaisetRivit, const Raitavalinta& raidat)
{
    QPdfWriter kirjoitin(&laite);
    kirjoitin.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    kirjoitin.setResolution(tarkkuus);
    kirjoitin.setTitle(kappale.nimi.isEmpty() ? piirtoteksti("Sarvut") : kappale.nimi);
    kirjoitin.setCreator(QStringLiteral("Tessivo"));

    const QList<Osa> kaikki = osat(kappale, raidat);
    QPainter piirtäjä;
    if (!piirtäjä.begin(&kirjoitin))
        return pdfVirhe();
    // Points of the spec's A4 page, centred on the writer's page of whole points.
    const QSizeF sivukoko = QPageSize(QPageSize::A4).size(QPageSize::Point);
    auto aloitaSivu = [&, ensimmäinen = true]() mutable {
        if (!ensimmäinen && !kirjoitin.newPage())
            return false;
        ensimmäinen = false;
        piirtäjä.resetTransform();
        piirtäjä.scale(tarkkuus / 72.0, tarkkuus / 72.0);
        piirtäjä.translate((sivukoko.width() - A4::leveys) / 2, (sivukoko.height() - A4::korkeus) / 2);
        return true;
    };

    int viimeinenSivuja = 1;
    for (const Osa& osa : kaikki) {
        const QList<Tekstilohko> lohkot = tulosteenSäkeistöt(osa.kappale);
        QList<Tulostesivu> sivut = osanSivut(osa, näkymä, tahtejaRivilla, tasaisetRivit, lohkot);
        const int sivuja = int(sivut.size()) + (koskettimistoOpaste && kaikki.size() == 1 ? 1 : 0);
        viimeinenSivuja = sivuja;
        for (Tulostesivu& sivu : sivut) {
            sivu.sivuja = sivuja;
            if (!aloitaSivu()) {
                piirtäjä.end();
                return pdfVirhe();
            }
            sivu.piirrä(piirtäjä, lohkot);
        }
    }
    if (koskettimistoOpaste) {
        if (!aloitaSivu()) {
            piirtäjä.end();
            return pdfVirhe();
        }
        const int n = kaikki.size() == 1 ? viimeinenSivuja : 1;
        piirräKoskettimistosivu(piirtäjä, n, n);
    }
    if (!piirtäjä.end())
        return pdfVirhe();
    if (const auto* tiedosto = qobject_cast<QFileDevice*>(&laite); tiedosto && tiedosto->error() != QFileDevice::NoError)
        return pdfVirhe();
    return std::nullopt;
}

Tulostepdf pdf(const Kappale& kappale, Näkymä näkymä, bool koskettimistoOpaste, std::optional<int> tahtejaRivilla,
               bool tasaisetRivit, const Raitavalinta& raidat)
{
    Tulostepdf tulos;
    QBuffer puskuri(&tulos.tavut);
    if (!puskuri.open(QIODevice::WriteOnly)) {
        tulos.virhe = pdfVirhe();
        return tulos;
    }
    tulos.virhe = kirjoita(puskuri, kappale, näkymä, koskettimistoOpaste, tahtejaRivilla, tasaisetRivit, raidat);
    puskuri.close();
    if (tulos.virhe)
        tulos.tavut.clear();
    return tulos;
}

} // namespace Tuloste
