#include "Pikkukuvat/pikkukuvat/pikkukuva.h"

#include "Pikkukuvat/pikkukuvat/pikkukuvateksti.h"
#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuPiirto/piirto/piirrettavaosa.h"
#include "SarvuPiirto/piirto/tekstimittaus.h"
#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/asettelu/sisennys.h"
#include "SarvuYdin/malli/sarvutiedosto.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPainter>

#include <cmath>

namespace Pikkukuva {

const QLoggingCategory& loki()
{
    static const QLoggingCategory kategoria("com.orvastiworks.tessivo.pikkukuvat");
    return kategoria;
}

Näkymä näkymä(const Kappale& kappale)
{
    return kappale.laji == Kappalelaji::sointulehti ? Näkymä::soinnut : Näkymä::melodia;
}

Asettelutapa asettelutapa(const Kappale& kappale)
{
    constexpr int pyydetty = 4;
    constexpr double pieninMittakaava = 0.5;
    if (kappale.laji != Kappalelaji::sointulehti)
        return {.tahtejaRivilla = pyydetty, .tasaisetRivit = false, .mittakaava = 1};
    const double sivunLeveys = leveys - 2 * reunus;
    // Every line is at least one text row and the chord lane high, so the
    // frame shows at most this many lines of at most `pyydetty` bars.
    const double pieninRivi = Mitat::tahtiKorkeus(Näkymä::soinnut, 0, 1) + Mitat::riviväli;
    const qsizetype näkyviä = qsizetype(std::ceil((korkeus - 2 * reunus) / pieninRivi)) * pyydetty;
    // Boxes stand 2 apart where `Tahtiasettelu::levitä` spreads them.
    constexpr double väli = 2;
    const double suurin = sivunLeveys / 2 / pieninMittakaava;
    const Leveys& mitoitus = leveysFontilla();
    double tarve = 0; // the room the widest bar's boxes need
    for (qsizetype i = 0; i < std::min(kappale.tahdit.size(), näkyviä); ++i) {
        const Tahti& tahti = kappale.tahdit.at(i);
        double palkki = alkusisennys(tahti) + loppusisennys(tahti) - väli;
        // Past the widest bar drawn nothing changes: a bar of hundreds of chords is measured no further.
        for (qsizetype j = 0; j < tahti.soinnut.size() && palkki <= suurin; ++j)
            palkki += mitoitus.sointulaatikonLeveys(tahti.soinnut.at(j).sointu) + väli;
        tarve = std::max(tarve, palkki);
    }
    if (tarve <= sivunLeveys / pyydetty)
        return {.tahtejaRivilla = pyydetty, .tasaisetRivit = true, .mittakaava = 1};
    // Halved rather than lowered by one, so that lines of 4 bars become two
    // lines of 2 and keep the song's phrases (3 would break them 3 + 1).
    const double ruutu = sivunLeveys / 2;
    return {.tahtejaRivilla = pyydetty / 2,
            .tasaisetRivit = true,
            .mittakaava = std::clamp(ruutu / tarve, pieninMittakaava, 1.0)};
}

QImage renderöi(const Kappale& kappale, int koko, double skaala)
{
    const double r = double(koko) * skaala / korkeus;
    if (!std::isfinite(r) || r <= 0 || koko > suurinKoko)
        return {};
    const int leveysPx = std::max(1, int(std::lround(leveys * r)));
    const int korkeusPx = std::max(1, int(std::lround(korkeus * r)));
    QImage kuva(leveysPx, korkeusPx, QImage::Format_ARGB32_Premultiplied);
    if (kuva.isNull())
        return {};
    kuva.fill(QColor::fromRgbF(0.99f, 0.98f, 0.95f));

    Kappale osa = piirrettäväOsa(kappale);
    const Asettelutapa tapa = asettelutapa(osa);
    const Nuottisivu sivu(std::move(osa), {.näkymä = näkymä(kappale),
                                           .leveys = leveys - 2 * reunus,
                                           .mittakaava = tapa.mittakaava,
                                           .tahtejaRivilla = tapa.tahtejaRivilla,
                                           .tasaisetRivit = tapa.tasaisetRivit,
                                           // What lies below the frame is neither laid out nor drawn.
                                           .näkyväKorkeus = korkeus - reunus});
    QPainter piirtäjä(&kuva);
    piirtäjä.setRenderHint(QPainter::Antialiasing);
    piirtäjä.setRenderHint(QPainter::TextAntialiasing);
    piirtäjä.setRenderHint(QPainter::SmoothPixmapTransform);
    piirtäjä.scale(r, r);
    piirtäjä.setClipRect(QRectF(0, 0, leveys, korkeus));
    piirtäjä.translate(reunus, reunus);
    // Only the top of the page shows: lines below the frame are not drawn.
    sivu.piirrä(piirtäjä, Qt::black, QRectF(-reunus, -reunus, leveys, korkeus));
    piirtäjä.end();
    return kuva;
}

Kappale lue(const QString& polku)
{
    QFile tiedosto(polku);
    const QFileInfo tieto(polku);
    const QString nimi = tieto.fileName();
    const auto liianSuuri = [&] {
        return Syötevirhe(pikkukuvateksti("Tiedosto %1 on liian suuri kappaleeksi.", nimi), Sarvutiedosto::kokoraja());
    };
    constexpr qint64 raja = Sarvutiedosto::enintäänTavuja;
    if (tieto.exists() && tieto.isFile() && tieto.size() > raja)
        throw liianSuuri();
    if (!tieto.isFile())
        throw Syötevirhe(pikkukuvateksti("Tiedostoa %1 ei voitu lukea.", nimi),
                         pikkukuvateksti("Tiedostoa ei ole, tai se ei ole tavallinen tiedosto."));
    const auto lukuvirhe = [&] {
        qCWarning(loki()).noquote() << QStringLiteral("Reading %1: %2").arg(polku, tiedosto.errorString());
        return Syötevirhe(pikkukuvateksti("Tiedostoa %1 ei voitu lukea.", nimi),
                          tieto.isReadable() ? pikkukuvateksti("Tarkista, että tiedosto on luettavissa.")
                                             : pikkukuvateksti("Tiedostoon ei ole lukuoikeutta."));
    };
    if (!tiedosto.open(QIODevice::ReadOnly))
        throw lukuvirhe();
    // At most one byte past the limit: a file that grows, or a device that
    // never ends, is refused all the same.
    const QByteArray tavut = tiedosto.read(raja + 1);
    if (tavut.size() > raja)
        throw liianSuuri();
    if (tiedosto.error() != QFileDevice::NoError)
        throw lukuvirhe();
    // Read as the program opens it, with its limits: a song the program
    // refuses (too many bars, notes or rests, too long a syllable) gets no
    // picture either, though the frame would show only its top.
    return Sarvutiedosto::lue(tavut).kappale;
}

namespace {

// Why a picture could not be written, in the user's language; the system's
// own words go to the log.
QString tallennusohje(const Ehjäkirjoitus::Virhe& virhe, const QString& kansio)
{
    using Syy = Ehjäkirjoitus::Syy;
    switch (virhe.syy()) {
    case Syy::eiOikeutta: return pikkukuvateksti("Kansioon %1 ei ole kirjoitusoikeutta.", kansio);
    case Syy::eiKansiota: return pikkukuvateksti("Kansiota %1 ei ole.", kansio);
    case Syy::täynnä: return pikkukuvateksti("Levy on täynnä.");
    case Syy::liianSuuri: return Ehjäkirjoitus::kokorajanOhje();
    case Syy::merkkiEiKäy:
        return pikkukuvateksti("Levy ei voi tallentaa tiedoston nimeen merkkiä ”%1”.", virhe.merkki);
    case Syy::vainLuku: return pikkukuvateksti("Levylle ei voi kirjoittaa.");
    case Syy::kansioPaikalla: return pikkukuvateksti("Tiedoston paikalla on kansio.");
    case Syy::muu: break;
    }
    return pikkukuvateksti("Tarkista, että kansioon voi kirjoittaa ja levyllä on tilaa.");
}

} // namespace

std::optional<Syötevirhe> tee(const QString& syöte, const QString& tuloste, int koko)
{
    if (koko < 1 || koko > suurinKoko)
        return Syötevirhe(pikkukuvateksti("Pikkukuvan koon on oltava 1–%1 pikseliä.", suurinKoko));
    Kappale kappale;
    try {
        kappale = lue(syöte);
    } catch (const Syötevirhe& virhe) {
        return virhe;
    }
    const QImage kuva = renderöi(kappale, koko);
    if (kuva.isNull())
        return Syötevirhe(pikkukuvateksti("Pikkukuvaa ei voitu piirtää."));
    QByteArray png;
    QBuffer puskuri(&png);
    if (!puskuri.open(QIODevice::WriteOnly) || !kuva.save(&puskuri, "PNG"))
        return Syötevirhe(pikkukuvateksti("Pikkukuvaa ei voitu piirtää."));
    // Renamed over the output only when whole. A link at the output's name
    // is replaced with the image, never written through (it may lead to
    // anyone's file); the thumbnail is the user's alone.
    if (const std::optional<Ehjäkirjoitus::Virhe> virhe =
            Ehjäkirjoitus::kirjoita(tuloste, png, {.seuraaLinkkiä = false, .oikeudet = 0600})) {
        qCWarning(loki()).noquote() << QStringLiteral("Writing %1: %2").arg(tuloste, virhe->järjestelmältä);
        return Syötevirhe(pikkukuvateksti("Pikkukuvaa ei voitu tallentaa tiedostoon %1.", tuloste),
                          tallennusohje(*virhe, QFileInfo(tuloste).absolutePath()));
    }
    return std::nullopt;
}

} // namespace Pikkukuva
