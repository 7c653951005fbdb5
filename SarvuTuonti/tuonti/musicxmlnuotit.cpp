// The note reader of the MusicXML reader: one note element becomes a note or
// a rest with pitch, length and syllable, and every value the notation cannot
// show exactly leaves a remark for its bar.

#include "SarvuTuonti/tuonti/huomautukset.h"
#include "SarvuTuonti/tuonti/musicxml.h"
#include "SarvuTuonti/tuonti/tuontiteksti.h"
#include "SarvuYdin/malli/lainaus.h"

#include <algorithm>
#include <cmath>

namespace MusicXmlTiedosto {

std::optional<Kesto> kesto(const QString& tyyppi)
{
    if (tyyppi == u"whole")
        return Kesto::koko;
    if (tyyppi == u"half")
        return Kesto::puoli;
    if (tyyppi == u"quarter")
        return Kesto::neljäsosa;
    if (tyyppi == u"eighth")
        return Kesto::kahdeksasosa;
    return std::nullopt;
}

namespace {

// A mark of `laji` in bar `numero`: with the part's `ohitetut`, noted there
// and named with the others of its kind at the end (`arvo` among the values
// named); without them, the remark `viesti()` of its own.
template <class Viesti>
void merkitse(Ohitetut* ohitetut, Ohitetut::Laji laji, const QString& arvo, int numero,
              QList<Epävarmuus>& huomautukset, Viesti&& viesti)
{
    if (ohitetut)
        ohitetut->lisää(laji, numero, arvo);
    else
        lisääEpävarmuus(huomautukset, viesti(), numero);
}

// The note types shorter than an eighth, in quarter notes, undotted.
std::optional<double> lyhyenTyypinAika(QStringView tyyppi)
{
    static constexpr std::pair<const char16_t*, double> taulu[] = {
        {u"16th", 0.25},     {u"32nd", 0.125},         {u"64th", 0.0625},         {u"128th", 0.03125},
        {u"256th", 1.0 / 64}, {u"512th", 1.0 / 128}, {u"1024th", 1.0 / 256}};
    for (const auto& [nimi, aika] : taulu)
        if (tyyppi == QStringView(nimi))
            return aika;
    return std::nullopt;
}

} // namespace

std::optional<double> lyhytAika(const XmlElementti& nuotti, double jako)
{
    const XmlElementti* tyyppi = nuotti.lapsi(u"type");
    const QString tyyppiteksti = tyyppi ? tyyppi->teksti() : QString();
    std::optional<double> kirjoitettu = lyhyenTyypinAika(tyyppiteksti);
    if (!tyyppiteksti.isEmpty() && !kirjoitettu)
        return std::nullopt;
    if (kirjoitettu) {
        // Each dot adds half of what the one before added.
        double lisä = *kirjoitettu;
        for (const XmlElementti* l : nuotti.lapset)
            if (l->nimi == u"dot")
                *kirjoitettu += (lisä /= 2);
    }
    if (const XmlElementti* kesto = nuotti.lapsi(u"duration"))
        if (const std::optional<double> d = XmlPuu::desimaaliluku(kesto->teksti()); d && *d > 0) {
            const double q = *d / jako;
            if (std::isfinite(q) && q < 0.5 - 1e-6)
                return q;
            if (std::isfinite(q))
                return std::nullopt;
        }
    return kirjoitettu;
}

std::optional<double> pisteidenAika(const XmlElementti& nuotti, double jako)
{
    int pisteitä = 0;
    for (const XmlElementti* l : nuotti.lapset)
        pisteitä += l->nimi == u"dot";
    const XmlElementti* tyyppi = nuotti.lapsi(u"type");
    const std::optional<Kesto> k = tyyppi ? kesto(tyyppi->teksti()) : std::nullopt;
    if (pisteitä < 2 || !k)
        return std::nullopt;
    // Each dot adds half of what the one before added.
    const double kirjoitettu = leveys(*k) * (2 - std::ldexp(1.0, -std::min(pisteitä, 30)));
    // The score's own duration decides, unless it is nothing like the type:
    // a broken duration must not turn one note into thousands.
    if (const XmlElementti* kesto = nuotti.lapsi(u"duration"))
        if (const std::optional<double> d = XmlPuu::desimaaliluku(kesto->teksti()); d && *d > 0) {
            const double q = *d / jako;
            if (std::isfinite(q) && q >= kirjoitettu / 2 && q <= kirjoitettu * 2)
                return q;
        }
    return kirjoitettu;
}

Pituus pituus(const XmlElementti& nuotti, int numero, double jako, QList<Epävarmuus>& huomautukset,
              Ohitetut* ohitetut)
{
    const XmlElementti* tyyppi = nuotti.lapsi(u"type");
    const QString tyyppiteksti = tyyppi ? tyyppi->teksti() : QString();
    if (const std::optional<Kesto> k = kesto(tyyppiteksti))
        return Pituus{*k, nuotti.lapsi(u"dot") != nullptr};
    // A note shorter than an eighth is an eighth until its bar is fitted onto the eighths.
    if (lyhytAika(nuotti, jako))
        return Pituus{Kesto::kahdeksasosa, false};
    auto kahdeksasosa = [&](const QString& luettu) {
        const QString nimi = Lainaus::lainattu(luettu);
        merkitse(ohitetut, Ohitetut::kestot, u'"' + nimi + u'"', numero, huomautukset, [&] {
            return tuontiteksti("Tahdissa %1 on kesto \"%2\", jota sarvut eivät esitä. Se merkittiin kahdeksasosana.",
                                numero, nimi);
        });
        return Pituus{Kesto::kahdeksasosa, false};
    };
    if (!tyyppiteksti.isEmpty())
        return kahdeksasosa(tyyppiteksti);
    if (const XmlElementti* kesto = nuotti.lapsi(u"duration")) {
        if (const std::optional<double> d = XmlPuu::desimaaliluku(kesto->teksti())) {
            const double q = *d / jako;
            for (const Pituus& p : Pituus::kaikki())
                if (std::abs(p.leveys() - q) < 1e-6)
                    return p;
        }
    }
    if (const XmlElementti* tauko = nuotti.lapsi(u"rest"); tauko && tauko->attribuutti(u"measure") == u"yes")
        return Pituus{Kesto::koko, false};
    return kahdeksasosa(tuontiteksti("tuntematon"));
}

void oktaavinSiirto(qint64 oktaavi, int numero, QList<Epävarmuus>& huomautukset, Ohitetut* ohitetut)
{
    merkitse(ohitetut, Ohitetut::oktaavit, QString::number(oktaavi), numero, huomautukset, [&] {
        return tuontiteksti("Tahdissa %1 on sävel sarvujen ulkopuolelta (oktaavi %2). Se siirrettiin lähimpään tuettuun oktaaviin.",
                            numero, oktaavi);
    });
}

Oktaavi oktaavi(qint64 oktaavi, int numero, QList<Epävarmuus>& huomautukset, Ohitetut* ohitetut)
{
    // Compared before subtracting, so no octave number can overflow.
    if (oktaavi >= 2 && oktaavi <= 6)
        return static_cast<Oktaavi>(oktaavi - 2);
    oktaavinSiirto(oktaavi, numero, huomautukset, ohitetut);
    return oktaavi < 2 ? Oktaavi::iso : Oktaavi::kolmiviivainen;
}

std::optional<Tapahtuma> tapahtuma(const XmlElementti& nuotti, int numero, double jako,
                                   QList<Epävarmuus>& huomautukset, Ohitetut* ohitetut,
                                   const std::optional<QString>& säkeistö)
{
    const Pituus p = pituus(nuotti, numero, jako, huomautukset, ohitetut);
    if (nuotti.lapsi(u"rest"))
        return Tapahtuma(Tauko{p.kesto, p.pisteellinen, std::nullopt, false});
    const XmlElementti* korkeus = nuotti.lapsi(u"pitch");
    if (!korkeus)
        return std::nullopt;
    const XmlElementti* askel = korkeus->etsi(u"step");
    const QString askelteksti = askel ? askel->teksti().toUpper() : QString();
    const std::optional<Sävelnimi> nimi = sävelnimi(askelteksti);
    if (!nimi) {
        const QString lainattu = Lainaus::lainattu(askelteksti);
        merkitse(ohitetut, Ohitetut::tuntemattomat, u'"' + lainattu + u'"', numero, huomautukset, [&] {
            return tuontiteksti("Tahdista %1 ohitettiin tuntematon sävel \"%2\".", numero, lainattu);
        });
        return std::nullopt;
    }
    const XmlElementti* oktaaviElementti = korkeus->etsi(u"octave");
    const std::optional<qint64> oktaaviluku =
        oktaaviElementti ? XmlPuu::kokonaisluku(oktaaviElementti->teksti()) : std::nullopt;
    const Oktaavi o = oktaavi(oktaaviluku.value_or(4), numero, huomautukset, ohitetut);
    const XmlElementti* muutos = korkeus->etsi(u"alter");
    const double siirto = muutos ? XmlPuu::desimaaliluku(muutos->teksti()).value_or(0) : 0;
    if (std::abs(siirto) > 1)
        merkitse(ohitetut, Ohitetut::kaksoismerkit, QString(), numero, huomautukset, [&] {
            return tuontiteksti("Tahdissa %1 on kaksoisetumerkki, joka merkittiin yksinkertaisena.", numero);
        });
    std::optional<Etumerkki> etumerkki;
    if (siirto > 0)
        etumerkki = Etumerkki::ylennys;
    else if (siirto < 0)
        etumerkki = Etumerkki::alennus;
    const Tavu t = tavu(nuotti, säkeistö);
    return Tapahtuma(Sävel{*nimi, o, etumerkki, p.kesto, p.pisteellinen, t.tavu, t.jatkuu});
}

} // namespace MusicXmlTiedosto
