#include "Pikkukuvat/pikkukuvat/pikkukuva.h"

#include "Pikkukuvat/pikkukuvat/pikkukuvateksti.h"
#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuPiirto/piirto/piirrettavaosa.h"
#include "SarvuYdin/malli/sarvutiedosto.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

namespace Pikkukuva {

Näkymä näkymä(const Kappale& kappale)
{
    return kappale.laji == Kappalelaji::sointulehti ? Näkymä::soinnut : Näkymä::melodia;
}

bool tasaisetRivit(const Kappale& kappale)
{
    return kappale.laji == Kappalelaji::sointulehti;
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

    Nuottisivu sivu(piirrettäväOsa(kappale), näkymä(kappale), leveys - 2 * reunus, 1, std::nullopt, 4,
                    tasaisetRivit(kappale));
    // What lies below the frame is neither laid out nor drawn.
    sivu.näkyväKorkeus = korkeus - reunus;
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
    if (tieto.exists() && tieto.isFile() && tieto.size() > suurinTiedosto)
        throw Syötevirhe(pikkukuvateksti("Tiedosto %1 on liian suuri kappaleeksi.", nimi),
                         pikkukuvateksti("Kappaletiedosto voi olla enintään 10 MiB."));
    if (!tieto.isFile())
        throw Syötevirhe(pikkukuvateksti("Tiedostoa %1 ei voitu lukea.", nimi),
                         pikkukuvateksti("Tiedostoa ei ole, tai se ei ole tavallinen tiedosto."));
    if (!tiedosto.open(QIODevice::ReadOnly))
        throw Syötevirhe(pikkukuvateksti("Tiedostoa %1 ei voitu lukea.", nimi), tiedosto.errorString());
    // At most one byte past the limit: a file that grows, or a device that
    // never ends, is refused all the same.
    const QByteArray tavut = tiedosto.read(suurinTiedosto + 1);
    if (tavut.size() > suurinTiedosto)
        throw Syötevirhe(pikkukuvateksti("Tiedosto %1 on liian suuri kappaleeksi.", nimi),
                         pikkukuvateksti("Kappaletiedosto voi olla enintään 10 MiB."));
    if (tiedosto.error() != QFileDevice::NoError)
        throw Syötevirhe(pikkukuvateksti("Tiedostoa %1 ei voitu lukea.", nimi), tiedosto.errorString());
    return Sarvutiedosto::lue(tavut).kappale;
}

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
    // Written aside and moved in place only when whole.
    QSaveFile tiedosto(tuloste);
    if (!tiedosto.open(QIODevice::WriteOnly) || !kuva.save(&tiedosto, "PNG") || !tiedosto.commit())
        return Syötevirhe(pikkukuvateksti("Pikkukuvaa ei voitu tallentaa tiedostoon %1.", tuloste),
                          tiedosto.errorString());
    return std::nullopt;
}

} // namespace Pikkukuva
