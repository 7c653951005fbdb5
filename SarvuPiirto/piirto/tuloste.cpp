/*
 * Turns a song into a list of functions that each draw one page, and runs them on a printer or a
 * PDF writer. The calls nest: pdf writes to memory through kirjoita, which sets up the writer and
 * calls the piirrä that takes a song; that one builds the pages with sivut and hands them to the
 * piirrä that takes an order of pages. Each page function holds its own page and text blocks, so
 * the list can be drawn after sivut has returned and in another order. An empty optional means
 * success.
 */
#include "SarvuPiirto/piirto/tuloste.h"

#include "SarvuPiirto/piirto/piirtoteksti.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuPiirto/piirto/tulostesivutus.h"
#include "SarvuYdin/asettelu/sivutus.h"

#include <QBuffer>
#include <QFileDevice>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <utility>

// The track is hashed only when a single track is chosen; with the other kinds `raita` has no
// effect on the hash.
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

// Writing resolution: ten device units to a point keeps positions exact.
constexpr int tarkkuus = 720;

// `nimi` is empty when the part is the whole song.
struct Osa {
    Kappale kappale;
    std::optional<QString> nimi;
};

QList<Osa> osat(const Kappale& kappale, const Raitavalinta& valinta)
{
    const int n = kappale.raitoja();
    // Tested before the choice of one track, so a song with a single track is printed whole and
    // without a part name whatever was chosen.
    if (n < 2 || valinta.laji == Raitavalinta::Laji::kaikki)
        return {{kappale, std::nullopt}};
    if (valinta.laji == Raitavalinta::Laji::yksi)
        return {{kappale.stemma(valinta.raita), kappale.raidanNimi(valinta.raita)}};
    QList<Osa> tulos;
    for (int i = 0; i < n; ++i)
        tulos.append({kappale.stemma(i), kappale.raidanNimi(i)});
    return tulos;
}

Syötevirhe pdfVirhe()
{
    return Syötevirhe(piirtoteksti("PDF-tiedostoa ei voitu luoda."),
                      piirtoteksti("Tarkista, että kohteeseen voi kirjoittaa ja levyllä on tilaa, ja yritä uudelleen."));
}

} // namespace

QList<Tulostesivunpiirto> sivut(const Kappale& kappale, Näkymä näkymä, bool koskettimistoOpaste,
                                std::optional<int> tahtejaRivilla, bool tasaisetRivit, const Raitavalinta& raidat)
{
    const QList<Osa> kaikki = osat(kappale, raidat);
    QList<Tulostesivunpiirto> tulos;
    int viimeinenSivuja = 1;
    for (const Osa& osa : kaikki) {
        // Made once for each part and captured by all its pages; QList shares its data, so the
        // copies cost little.
        const QList<Tekstilohko> lohkot = tulosteenSäkeistöt(osa.kappale);
        QList<Tulostesivu> tulostesivut = osanSivut(osa.kappale, osa.nimi, näkymä, tahtejaRivilla, tasaisetRivit, lohkot);
        // The keyboard page counts as a page of the song only when there is one part: three pages
        // and the guide make 4, and the guide is 4 of 4. With several parts each is numbered by
        // itself and the guide is 1 of 1.
        const int sivuja = int(tulostesivut.size()) + (koskettimistoOpaste && kaikki.size() == 1 ? 1 : 0);
        viimeinenSivuja = sivuja;
        for (Tulostesivu& sivu : tulostesivut) {
            // The total is known only once the whole part is paged, and must be set before the
            // page is moved into its function.
            sivu.sivuja = sivuja;
            tulos.append([sivu = std::move(sivu), lohkot](QPainter& piirtäjä) { sivu.piirrä(piirtäjä, lohkot); });
        }
    }
    if (koskettimistoOpaste) {
        const int n = kaikki.size() == 1 ? viimeinenSivuja : 1;
        tulos.append([n](QPainter& piirtäjä) { piirräKoskettimistosivu(piirtäjä, n, n); });
    }
    return tulos;
}

// `järjestys` holds indices into `sivut` in the order of printing; it may leave pages out or
// repeat them, but each index must lie within the list.
std::optional<Syötevirhe> piirrä(QPagedPaintDevice& laite, const QList<Tulostesivunpiirto>& sivut,
                                const QList<int>& järjestys)
{
    QPainter piirtäjä;
    if (!piirtäjä.begin(&laite))
        return pdfVirhe();
    // Points of the true A4 page, centred on the device's page (a writer's
    // page of whole points, or a printer's paper).
    const double pisteeseen = laite.logicalDpiX() / 72.0;
    const QSizeF sivukoko = laite.pageLayout().fullRectPoints().size();
    bool ensimmäinen = true;
    for (const int i : järjestys) {
        // Beginning the painter has already opened the first page, so newPage is called only
        // before the later ones; otherwise the output would start with a blank sheet.
        if (!std::exchange(ensimmäinen, false) && !laite.newPage()) {
            piirtäjä.end();
            return pdfVirhe();
        }
        // Scaling and moving add to the current transform, so it is reset for each page. The scale
        // comes first, which makes the shift after it count in points.
        piirtäjä.resetTransform();
        piirtäjä.scale(pisteeseen, pisteeseen);
        piirtäjä.translate((sivukoko.width() - A4::leveys) / 2, (sivukoko.height() - A4::korkeus) / 2);
        // Keeps the pen, font or clipping that one page sets from reaching the next.
        piirtäjä.save();
        sivut.at(i)(piirtäjä);
        piirtäjä.restore();
    }
    // Ending the painter finishes the document, so a failure may show only here.
    if (!piirtäjä.end())
        return pdfVirhe();
    return std::nullopt;
}

std::optional<Syötevirhe> piirrä(QPagedPaintDevice& laite, const Kappale& kappale, Näkymä näkymä,
                                bool koskettimistoOpaste, std::optional<int> tahtejaRivilla, bool tasaisetRivit,
                                const Raitavalinta& raidat)
{
    const QList<Tulostesivunpiirto> kaikki = sivut(kappale, näkymä, koskettimistoOpaste, tahtejaRivilla, tasaisetRivit, raidat);
    QList<int> järjestys;
    for (int i = 0; i < kaikki.size(); ++i)
        järjestys.append(i);
    return piirrä(laite, kaikki, järjestys);
}

std::optional<Syötevirhe> kirjoita(QIODevice& laite, const Kappale& kappale, Näkymä näkymä, bool koskettimistoOpaste,
                                   std::optional<int> tahtejaRivilla, bool tasaisetRivit, const Raitavalinta& raidat)
{
    // The writer would write into a device that is not open, and lose it all.
    if (!laite.isOpen() && !laite.open(QIODevice::WriteOnly))
        return pdfVirhe();
    // A device that came already open may be open for reading only. One opened here is left open
    // for the caller.
    if (!laite.isWritable())
        return pdfVirhe();
    QPdfWriter kirjoitin(&laite);
    // Layout and resolution are set before the painter begins, as the drawing takes its scale and
    // centring from them.
    kirjoitin.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    kirjoitin.setResolution(tarkkuus);
    kirjoitin.setTitle(kappale.nimi.isEmpty() ? piirtoteksti("Sarvut") : kappale.nimi);
    kirjoitin.setCreator(QStringLiteral("Tessivo"));
    if (std::optional<Syötevirhe> virhe =
            piirrä(kirjoitin, kappale, näkymä, koskettimistoOpaste, tahtejaRivilla, tasaisetRivit, raidat))
        return virhe;
    // A file buffers its writes, so a full disk may show only when it is flushed. Other devices
    // skip this check.
    if (auto* tiedosto = qobject_cast<QFileDevice*>(&laite);
        tiedosto && (!tiedosto->flush() || tiedosto->error() != QFileDevice::NoError))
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
    // Bytes written before a failure are dropped, so a result with an error carries no partial
    // PDF.
    if (tulos.virhe)
        tulos.tavut.clear();
    return tulos;
}

} // namespace Tuloste
