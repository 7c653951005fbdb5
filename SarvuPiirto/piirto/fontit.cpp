/*
 * Registers the built-in font files once and makes fonts whose sizes hold at 72 dots per inch.
 * `fontti` picks its family from the shared `perheet`, and `fonttimitat` measures on the one-pixel
 * `pistelaite`. `asetaFontti` converts the size for the painter's device, so drawn text matches
 * the measured text.
 */
#include "SarvuPiirto/piirto/fontit.h"

#include <QFontDatabase>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace {

struct Perheet {
    QString serif;
    QString sans;
    bool sisäänrakennettu = false;
};

// Gives the family name of the last file, or an empty string as soon as one file fails, so a
// family counts only when all its faces load.
QString rekisteröi(const QStringList& tiedostot)
{
    QString perhe;
    for (const QString& tiedosto : tiedostot) {
        const int tunnus = QFontDatabase::addApplicationFont(QStringLiteral(":/SarvuPiirto/fontit/") + tiedosto);
        const QStringList nimet = tunnus < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(tunnus);
        if (nimet.isEmpty())
            return {};
        perhe = nimet.first();
    }
    return perhe;
}

const Perheet& perheet()
{
    static const Perheet p = [] {
        Perheet tulos;
        tulos.serif = rekisteröi({QStringLiteral("NotoSerif-Regular.ttf"), QStringLiteral("NotoSerif-Bold.ttf"),
                                  QStringLiteral("NotoSerif-Italic.ttf")});
        tulos.sans = rekisteröi({QStringLiteral("NotoSans-Regular.ttf"), QStringLiteral("NotoSans-Bold.ttf")});
        // Must come before the fallback names are filled in, after which neither family is empty.
        tulos.sisäänrakennettu = !tulos.serif.isEmpty() && !tulos.sans.isEmpty();
        if (tulos.serif.isEmpty())
            tulos.serif = QStringLiteral("Noto Serif");
        if (tulos.sans.isEmpty())
            tulos.sans = QStringLiteral("Noto Sans");
        return tulos;
    }();
    return p;
}

} // namespace

QPaintDevice* pistelaite()
{
    static QImage laite = [] {
        QImage kuva(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 72 dots per inch is 72 / 0.0254 ≈ 2835 dots per metre. The image is there for its
        // resolution alone, so one pixel is enough.
        const int pisteitäMetrillä = qRound(72 / 0.0254);
        kuva.setDotsPerMeterX(pisteitäMetrillä);
        kuva.setDotsPerMeterY(pisteitäMetrillä);
        return kuva;
    }();
    return &laite;
}

QFont fontti(Kirjasin kirjasin, double koko, QFont::Weight paino, bool kursiivi)
{
    const Perheet& p = perheet();
    QFont f(kirjasin == Kirjasin::serif ? p.serif : p.sans);
    f.setStyleHint(kirjasin == Kirjasin::serif ? QFont::Serif : QFont::SansSerif);
    // Qt refuses point sizes of zero or less, so these become 1.
    f.setPointSizeF(koko > 0 ? koko : 1);
    f.setWeight(paino);
    f.setItalic(kursiivi);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont laitteelle(const QFont& f, const QPaintDevice* laite)
{
    // Without a device the font is taken to be for 72 dpi and comes back unchanged.
    const int dpi = laite ? laite->logicalDpiY() : 72;
    if (dpi <= 0 || dpi == 72)
        return f;
    QFont kopio(f);
    // Size 13 at 96 dpi becomes 13 · 72 / 96 = 9.75 points, which Qt draws 9.75 · 96 / 72 = 13
    // pixels high.
    kopio.setPointSizeF(f.pointSizeF() * 72.0 / dpi);
    return kopio;
}

void asetaFontti(QPainter& piirtäjä, const QFont& f)
{
    piirtäjä.setFont(laitteelle(f, piirtäjä.device()));
}

QFontMetricsF fonttimitat(const QFont& f)
{
    return QFontMetricsF(f, pistelaite());
}

bool fontitSisäänrakennettu()
{
    return perheet().sisäänrakennettu;
}
