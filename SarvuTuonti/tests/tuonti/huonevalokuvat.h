#pragma once
// Chord sheets photographed in the light of a room, as a phone takes them:
// the printed sheet on a page of paper lying on a desk, the page turned 1°
// and filling most of a frame of 4000 × 3000 pixels (or half that), softened
// by the lens, lit evenly, by a gradient, with a vignette or with a soft
// shadow over one corner, with sensor grain, saved as a JPEG. Everything is
// drawn here from fixed seeds: the photos are the same on every run.

#include "tekstintunnistuskuvat.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace Huonevalokuvat {

enum class Valo { tasainen, lieväLiuku, vahvaLiuku, vinjetti, kulmavarjo };

struct Valaistus {
    const char* nimi;
    Valo valo;
};

inline constexpr Valaistus valaistukset[] = {
    {"flat", Valo::tasainen},
    {"mild gradient", Valo::lieväLiuku},
    {"strong gradient", Valo::vahvaLiuku},
    {"vignette", Valo::vinjetti},
    {"corner shadow", Valo::kulmavarjo},
};

inline constexpr QSize suuriKehys{4000, 3000};
inline constexpr QSize pieniKehys{2000, 1500};

// How much of the room's light reaches the point (x, y) of the frame, both
// fractions of its size from the top-left corner; `sivusuhde` is width ÷ height.
inline double valoa(Valo valo, double x, double y, double sivusuhde)
{
    switch (valo) {
    case Valo::tasainen:
        return 0.93;
    case Valo::lieväLiuku: // white at the top-left corner to 85 % at the bottom-right
        return 1.0 - 0.15 * (x + y) / 2;
    case Valo::vahvaLiuku: // to 70 %
        return 1.0 - 0.30 * (x + y) / 2;
    case Valo::vinjetti: { // 60 % in the corners
        const double r2 = ((x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5)) / 0.5;
        return 1.0 - 0.4 * r2;
    }
    case Valo::kulmavarjo: { // the shadow of a head or a phone over the top-left corner, 55 % inside
        const double d = std::hypot(x * sivusuhde, y);
        const double t = std::clamp((d - 0.38) / 0.16, 0.0, 1.0);
        return 0.55 + 0.45 * t * t * (3 - 2 * t);
    }
    }
    return 1.0;
}

// The sheet on a page of landscape paper (√2 : 1) as wide as the print.
inline QImage paperi(const Tekstintunnistuskuvat::Lappu& lappu, int leveys)
{
    const int korkeus = int(leveys / std::sqrt(2.0));
    const QImage painettu = Tekstintunnistuskuvat::painettu(lappu, 0.95 * leveys / 1800.0);
    QImage sivu(leveys, korkeus, QImage::Format_ARGB32_Premultiplied);
    sivu.fill(QColor(250, 248, 243));
    QPainter maalari(&sivu);
    maalari.setCompositionMode(QPainter::CompositionMode_Multiply);
    maalari.drawImage((leveys - painettu.width()) / 2, korkeus / 12, painettu);
    return sivu;
}

// How the photo is taken: the desk the page lies on, how bright the room
// is against a well-lit one (a dim room's photo is dark all over), how much
// grain the sensor adds, and how far the page is turned.
struct Kuvaus {
    QColor pöytä{122, 104, 88};
    double kirkkaus = 1.0;
    int rae = 21;
    double kulma = 1.0;
    // Above 0: the grain is a phone sensor's, normally distributed with
    // this standard deviation, its tails reaching far past `rae`'s even spread.
    double raeHajonta = 0;
};

// Grain of a normal distribution with standard deviation `hajonta`, the
// same in every channel, drawn from `siemen` alone.
inline void normaaliaRaetta(QImage& kuva, quint32 siemen, double hajonta)
{
    QRandomGenerator satunnainen(siemen);
    for (int y = 0; y < kuva.height(); ++y) {
        QRgb* rivi = reinterpret_cast<QRgb*>(kuva.scanLine(y));
        for (int x = 0; x < kuva.width(); ++x) {
            // Box and Muller: two even draws give one normal one.
            const double u = 1.0 - satunnainen.generateDouble(), v = satunnainen.generateDouble();
            const int k = int(std::lround(hajonta * std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v)));
            rivi[x] = qRgb(std::clamp(qRed(rivi[x]) + k, 0, 255), std::clamp(qGreen(rivi[x]) + k, 0, 255),
                           std::clamp(qBlue(rivi[x]) + k, 0, 255));
        }
    }
}

// A light of a photo's own: how much of the room's light reaches the point
// (x, y) of the frame, both fractions of its size from the top-left corner.
using Valaisu = std::function<double(double x, double y)>;

// A page of paper photographed in a frame of `kehys` pixels under `valo`,
// the page as large as fits 86 % of the frame's width and 92 % of its
// height: JPEG bytes.
inline QByteArray valokuvaSivusta(const QImage& sivu, QSize kehys, const Valaisu& valo, quint32 siemen,
                                  const Kuvaus& kuvaus)
{
    const QSize koko = sivu.size().scaled(QSize(int(kehys.width() * 0.86), int(kehys.height() * 0.92)),
                                          Qt::KeepAspectRatio);
    const QImage käännetty = sivu.scaled(koko, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                 .transformed(QTransform().rotate(kuvaus.kulma), Qt::SmoothTransformation);
    QImage kuva(kehys, QImage::Format_RGB32);
    kuva.fill(kuvaus.pöytä);
    {
        QPainter maalari(&kuva);
        maalari.drawImage((kehys.width() - käännetty.width()) / 2, (kehys.height() - käännetty.height()) / 2,
                          käännetty);
    }
    // The lens softens, a little more at half the resolution.
    kuva = kuva.scaled(kehys * 0.7, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .scaled(kehys, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .convertToFormat(QImage::Format_RGB32);
    const double w = kehys.width(), h = kehys.height();
    for (int y = 0; y < kuva.height(); ++y) {
        QRgb* rivi = reinterpret_cast<QRgb*>(kuva.scanLine(y));
        for (int x = 0; x < kuva.width(); ++x) {
            const double l = valo(x / w, y / h) * kuvaus.kirkkaus;
            const auto kanava = [&](int arvo) { return std::clamp(int(std::lround(arvo * l)), 0, 255); };
            rivi[x] = qRgb(kanava(qRed(rivi[x])), kanava(qGreen(rivi[x])), kanava(qBlue(rivi[x])));
        }
    }
    // The sensor's grain over the light.
    if (kuvaus.raeHajonta > 0)
        normaaliaRaetta(kuva, siemen, kuvaus.raeHajonta);
    else
        Tekstintunnistuskuvat::rakeita(kuva, siemen, kuvaus.rae);
    QByteArray jpeg;
    QBuffer puskuri(&jpeg);
    puskuri.open(QIODevice::WriteOnly);
    kuva.save(&puskuri, "JPG", 80);
    return jpeg;
}

inline QByteArray valokuvaSivusta(const QImage& sivu, QSize kehys, Valo valo, quint32 siemen, const Kuvaus& kuvaus)
{
    const double sivusuhde = double(kehys.width()) / double(kehys.height());
    return valokuvaSivusta(sivu, kehys, [&](double x, double y) { return valoa(valo, x, y, sivusuhde); }, siemen, kuvaus);
}

// A soft band of shadow across the frame, as a ruler, an arm or a lamp's
// arm casts it: between the fractions `ylä` and `ala` of the frame's height
// `osuus` of the light, softening over `pehmeys` on either side.
inline Valaisu varjovyö(double ylä, double ala, double osuus, double pehmeys)
{
    return [=](double, double y) {
        const double sisällä = std::clamp((y - (ylä - pehmeys)) / pehmeys, 0.0, 1.0)
                               * std::clamp(((ala + pehmeys) - y) / pehmeys, 0.0, 1.0);
        return 0.93 * (1.0 - (1.0 - osuus) * sisällä * sisällä * (3 - 2 * sisällä));
    };
}

// The sheet on a page of landscape paper (√2 : 1) as wide as the print, in
// colours of its own: tinted paper, or a page shown in dark mode, its print
// lighter than its ground.
inline QImage paperiVäreissä(const Tekstintunnistuskuvat::Lappu& lappu, int leveys, QColor pohja, QColor painatus)
{
    const int korkeus = int(leveys / std::sqrt(2.0));
    const QImage painettu = Tekstintunnistuskuvat::painettu(lappu, 0.95 * leveys / 1800.0);
    QImage sivu(leveys, korkeus, QImage::Format_RGB32);
    sivu.fill(pohja);
    const int x0 = (leveys - painettu.width()) / 2, y0 = korkeus / 12;
    for (int y = 0; y < std::min(painettu.height(), korkeus - y0); ++y) {
        const QRgb* lähde = reinterpret_cast<const QRgb*>(painettu.constScanLine(y));
        QRgb* kohde = reinterpret_cast<QRgb*>(sivu.scanLine(y0 + y));
        for (int x = 0; x < std::min(painettu.width(), leveys - x0); ++x) {
            // How much ink the print lays here, 0 to 1.
            const double muste = 1.0 - qGray(lähde[x]) / 255.0;
            const auto kanava = [&](int a, int b) { return int(std::lround(a + muste * (b - a))); };
            kohde[x0 + x] = qRgb(kanava(pohja.red(), painatus.red()), kanava(pohja.green(), painatus.green()),
                                 kanava(pohja.blue(), painatus.blue()));
        }
    }
    return sivu;
}

inline QByteArray valokuvaSivusta(const QImage& sivu, QSize kehys, Valo valo, quint32 siemen, double kulma = 1.0)
{
    return valokuvaSivusta(sivu, kehys, valo, siemen, Kuvaus{.kulma = kulma});
}

// The chord sheet photographed: see valokuvaSivusta().
inline QByteArray valokuva(const Tekstintunnistuskuvat::Lappu& lappu, QSize kehys, Valo valo, quint32 siemen,
                           const Kuvaus& kuvaus)
{
    return valokuvaSivusta(paperi(lappu, int(kehys.width() * 0.86)), kehys, valo, siemen, kuvaus);
}

inline QByteArray valokuva(const Tekstintunnistuskuvat::Lappu& lappu, QSize kehys, Valo valo, quint32 siemen,
                           double kulma = 1.0)
{
    return valokuva(lappu, kehys, valo, siemen, Kuvaus{.kulma = kulma});
}

// A line of printed music: one chord or two a bar over a staff of quarter
// notes, and a lyric syllable under each note ("lau-" continues its word).
struct Nuottirivi {
    QList<QStringList> soinnut; // per bar: on beat 1, and on beat 3 when there are two
    QStringList tavut;          // four a bar
};

// A portrait page of printed music, `leveys` pixels wide: a title, then the
// lines with their chords above the staff and their lyrics below it.
inline QImage nuottisivu(const QString& otsikko, const QList<Nuottirivi>& rivit, int leveys)
{
    const int korkeus = int(leveys * std::sqrt(2.0));
    QImage sivu(leveys, korkeus, QImage::Format_RGB32);
    sivu.fill(QColor(250, 248, 243));
    QPainter maalari(&sivu);
    maalari.setRenderHint(QPainter::Antialiasing);
    const QColor muste(25, 25, 25);
    const double väli = leveys / 110.0; // between staff lines
    const double vasen = leveys * 0.08, oikea = leveys * 0.92;
    QFont otsikkofontti(QStringLiteral("Noto Serif"));
    otsikkofontti.setPixelSize(int(3 * väli));
    otsikkofontti.setBold(true);
    maalari.setFont(otsikkofontti);
    maalari.setPen(muste);
    maalari.drawText(QRectF(0, 3 * väli, leveys, 5 * väli), Qt::AlignCenter, otsikko);
    QFont sointufontti(QStringLiteral("Noto Sans"));
    sointufontti.setPixelSize(int(1.8 * väli));
    sointufontti.setBold(true);
    QFont sanafontti(QStringLiteral("Noto Serif"));
    sanafontti.setPixelSize(int(1.6 * väli));
    double y = 14 * väli; // the staff's top line
    int korkeusaskel = 0;
    for (const Nuottirivi& rivi : rivit) {
        maalari.setPen(QPen(muste, 0.12 * väli));
        for (int i = 0; i < 5; ++i)
            maalari.drawLine(QPointF(vasen, y + i * väli), QPointF(oikea, y + i * väli));
        const int tahteja = int(rivi.soinnut.size());
        const double tahti = (oikea - vasen - 4 * väli) / std::max(1, tahteja);
        for (int t = 0; t <= tahteja; ++t) {
            const double x = vasen + 4 * väli + t * tahti;
            maalari.setPen(QPen(muste, 0.18 * väli));
            maalari.drawLine(QPointF(x, y), QPointF(x, y + 4 * väli));
        }
        for (int t = 0; t < tahteja; ++t) {
            for (int isku = 0; isku < 4; ++isku) {
                const double x = vasen + 4 * väli + t * tahti + (isku + 0.6) * tahti / 4.4;
                const int askel = (korkeusaskel++ * 5) % 9; // the note's place, 0 the bottom line
                const double ny = y + 4 * väli - askel * väli / 2;
                maalari.setPen(Qt::NoPen);
                maalari.setBrush(muste);
                maalari.drawEllipse(QPointF(x, ny), 0.65 * väli, 0.5 * väli);
                maalari.setPen(QPen(muste, 0.14 * väli));
                const bool ylös = askel < 4;
                const double sx = x + (ylös ? 0.6 : -0.6) * väli;
                maalari.drawLine(QPointF(sx, ny), QPointF(sx, ny + (ylös ? -3.5 : 3.5) * väli));
                const qsizetype tavu = qsizetype(t) * 4 + isku;
                if (tavu < rivi.tavut.size()) {
                    maalari.setFont(sanafontti);
                    maalari.setPen(muste);
                    maalari.drawText(QRectF(x - 3 * väli, y + 6.5 * väli, 6 * väli, 2.5 * väli), Qt::AlignCenter,
                                     rivi.tavut[tavu]);
                }
            }
            maalari.setFont(sointufontti);
            maalari.setPen(muste);
            for (qsizetype s = 0; s < rivi.soinnut[t].size(); ++s) {
                const double x = vasen + 4 * väli + t * tahti + (2 * s + 0.6) * tahti / 4.4;
                maalari.drawText(QPointF(x - 0.6 * väli, y - 2.4 * väli), rivi.soinnut[t][s]);
            }
        }
        y += 16 * väli;
    }
    return sivu;
}

} // namespace Huonevalokuvat
