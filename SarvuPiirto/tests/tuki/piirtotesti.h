#pragma once
// Shared by the drawing tests: songs made in a line, images painted with a
// function, colours read from them, and PDFs read back with poppler's tools.

#include "SarvuYdin/malli/kappale.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace piirtotesti {

// A note of the one-line octave unless told otherwise.
Tapahtuma nuotti(Sävelnimi nimi, Kesto kesto = Kesto::neljäsosa, Oktaavi oktaavi = Oktaavi::yksiviivainen,
                 std::optional<Etumerkki> etumerkki = std::nullopt, std::optional<QString> tavu = std::nullopt);
Tapahtuma tauko(Kesto kesto = Kesto::neljäsosa, std::optional<QString> tavu = std::nullopt);
Sointu sointu(const QString& merkki);
Tahti tahti(const QList<Tapahtuma>& tapahtumat, const QList<Tahdinsointu>& soinnut = {});
Kappale kappale(const QList<Tahti>& tahdit, const QString& nimi = QStringLiteral("Testi"));
// A song file of the shared test data.
Kappale näyte(const QString& tiedosto);

// A song with a bit of everything the notation draws: every shape,
// accidentals, rests, tails, chords with extra notes and basses, repeats and
// endings, an uncertain bar, a continuing syllable and extra verses.
Kappale esimerkki();

// An image of the size, white unless told, painted by the function at scale 1.
QImage kuva(QSizeF koko, const std::function<void(QPainter&)>& piirrä, double skaala = 1,
            const QColor& tausta = Qt::white);
// The colour at a point of the unscaled drawing.
QColor väri(const QImage& kuva, QPointF kohta, double skaala = 1);
// Whether two colours differ by at most `toleranssi` in each channel.
bool lähellä(const QColor& a, const QColor& b, int toleranssi = 6);

// The entries of `pdfinfo` for a PDF ("Pages", "Title", "Creator", …).
QMap<QString, QString> pdfTiedot(const QByteArray& pdf);
// The text of each page, as `pdftotext -layout` reads it.
QStringList pdfSivujenTekstit(const QByteArray& pdf);
// A word of a PDF and its box in points, from the page's top left.
struct PdfSana {
    int sivu = 0; // from 1
    QString teksti;
    QRectF alue;
};
QList<PdfSana> pdfSanat(const QByteArray& pdf);
// A page of a PDF as an image at the resolution.
QImage pdfSivu(const QByteArray& pdf, int sivu, int dpi = 72);

// The share of pixels that differ by more than `toleranssi` in any channel.
double erottavienOsuus(const QImage& a, const QImage& b, int toleranssi);
// Compares an image with a reference image in tests/data/vertailu; with the
// environment variable TESSIVO_PAIVITA_VERTAILU set, writes the reference
// instead. Returns a message, empty when they match.
QString vertaa(const QImage& kuva, const QString& nimi, double sallittuOsuus = 0.002, int toleranssi = 48);

} // namespace piirtotesti
