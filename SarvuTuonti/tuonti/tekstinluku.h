#pragma once
// Reading the text of an image on this machine: the one door through which
// every photo reader of the imports asks for recognised lines. Recognition
// runs in Tesseract (see tesseractlukija.h); tests put a scripted reader in
// its place with asetaLukija().
//
// Boxes are fractions of the image's width and height with the origin at the
// bottom-left corner and y growing upward: QRectF::top() is the lower edge.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace Tekstinluku {

struct Sana {
    QString teksti;
    std::optional<QRectF> laatikko; // absent where the engine gives no box
};

struct Rivi {
    QString teksti;   // the line's best reading, spaces included
    QRectF laatikko;
    QList<Sana> sanat; // runs of non-white-space characters of `teksti`, in order
};

struct Asetukset {
    // Language tags such as "fi-FI", most likely first; absent leaves the engine's default.
    std::optional<QStringList> kielet;
    // Whether the engine may prefer dictionary words over what it sees.
    bool kielikorjaus = false;
};

// The engine could not read the image (no engine, no language data, a broken image).
class Lukuvirhe : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Lukija {
public:
    virtual ~Lukija() = default;
    // The recognised lines in reading order; an image without text gives none.
    // Throws Lukuvirhe. Called from worker threads: implementations keep
    // their engines per thread.
    virtual QList<Rivi> lue(const QImage& kuva, const Asetukset& asetukset) = 0;
};

// The lines of an upright image. Throws Lukuvirhe.
QList<Rivi> lue(const QImage& kuva, const Asetukset& asetukset);

// The reader used by lue(): Tesseract unless a test has set another. Set it
// before any reading starts; it is not meant to change while images are read.
void asetaLukija(std::shared_ptr<Lukija> lukija);

// The words of a line's text with one box each, for readers that know only
// the line's box: Unicode::sanat(), the chord sheets' rule.
QList<Sana> sanat(const QString& teksti, const std::optional<QRectF>& laatikko = std::nullopt);

} // namespace Tekstinluku
