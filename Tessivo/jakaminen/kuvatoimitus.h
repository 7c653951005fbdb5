#pragma once
// Pictures handed to the two picture sheets by pasting (Ctrl+V) or dropping:
// which of the offered formats is taken, and reading it. The clipboard and
// drag-and-drop stand in here for the platform's import from a nearby phone,
// which this desktop does not have: the same choice of the delivered type
// (a PDF first, then the first picture format in the offered order), and a
// picture file copied or dropped from a file manager is read from its file.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;

// One delivered picture: its bytes, or the local file that holds them (read
// later, off the main thread), with its content type ("application/pdf",
// "image/png", …).
struct Kuvatoimitus {
    QByteArray tavut;
    QString tyyppi;
    std::optional<QString> tiedosto;
    // From a scanner rather than a camera or a file: what went wrong is told
    // in a scanner's terms.
    bool skannattu = false;

    friend bool operator==(const Kuvatoimitus&, const Kuvatoimitus&) = default;
};

// The picture and its type once read.
struct Kuvadata {
    QByteArray tavut;
    QString tyyppi;
};

namespace Kuvatoimitukset {

// The largest picture file read: far above a phone photo or a scanned
// document of ten pages.
inline constexpr qint64 enintäänTavuja = 64 * 1024 * 1024;

// `kelpaakoPalautustyyppi(tyyppi)`: a content type that the sheets read: PDF,
// a picture format that Qt reads, or a type that is a kind of either; never
// a drawing (SVG), which holds no photo or scan.
bool kelpaakoPalautustyyppi(const QString& tyyppi);

// What the offered data may hold, told from its formats and local file names
// alone, without fetching any data: drag moves and key presses ask this
// again and again, and Qt hands a format's data over only whole, however
// large, without telling its size first.
enum class Tarjous { eiKuvaa, data, tiedosto };
Tarjous tarjous(const QMimeData& tiedot);

// The picture that the offered data holds, or none: PDF data wins wherever it
// stands; then the first acceptable picture format in the offered order that
// has data; then the first local picture or PDF file among the offered URLs.
std::optional<Kuvatoimitus> valitse(const QMimeData& tiedot);

// `lueLeikepöydältä(tiedot, vastaanota)`: hands the chosen picture to
// `vastaanota` (when set) and answers true; false when the data hold none.
bool lueLeikepöydältä(const QMimeData& tiedot, const std::function<void(const Kuvatoimitus&)>& vastaanota);

// The bytes and type of a delivery, reading its file when it names one.
// Throws Syötevirhe when the file cannot be read, is too large or holds a
// drawing. Slow for a
// large file: call it from a worker thread.
Kuvadata lue(const Kuvatoimitus& toimitus);

// The content type of a local file from its name, checked against its
// content when the name says nothing ("application/octet-stream") or names a
// drawing: a photo or PDF with a drawing's name is taken for what it is.
QString tiedostonTyyppi(const QString& polku);

} // namespace Kuvatoimitukset
