#pragma once
// Reading the text of an image on this machine: the one door through which
// every photo reader of the imports asks for recognised lines. Recognition
// runs in Tesseract (see tesseractlukija.h); tests put a scripted reader in
// its place with asetaLukija().
//
// Boxes are fractions of the image's width and height with the origin at the
// bottom-left corner and y growing upward: QRectF::top() is the lower edge.

#include <QDeadlineTimer>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <chrono>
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

// Stops a reading from another thread. Copies share one state, so the one
// who may cancel keeps a copy and hands another to the reading.
class Keskeytys {
public:
    // Asks every reading that holds this state to stop; it ends soon after
    // with Peruttu.
    void peru() const { m_tila->peruttu = true; }
    bool peruttu() const { return m_tila->peruttu; }

    // For the reader: whether to stop now. Counts the engine's questions, so
    // that one can tell it has started, and whether a question got a yes.
    bool kysy() const
    {
        ++m_tila->kysymyksiä;
        if (!m_tila->peruttu)
            return false;
        m_tila->pysäytetty = true;
        return true;
    }
    int kysymyksiä() const { return m_tila->kysymyksiä; }
    bool pysäytetty() const { return m_tila->pysäytetty; }

private:
    struct Tila {
        std::atomic<bool> peruttu{false};
        std::atomic<int> kysymyksiä{0};
        std::atomic<bool> pysäytetty{false};
    };
    std::shared_ptr<Tila> m_tila = std::make_shared<Tila>();
};

// The most pixels an image is read at: a larger one is read shrunk to this
// size, so that the engine's page analysis, which cannot be interrupted,
// ends within half a second. An A4 page rendered 2000 pixels wide is read
// as it is.
inline constexpr qint64 enintäänPikseleitä = 6'000'000;

// The image as the engine is given it: grey, and no larger than
// enintäänPikseleitä. A photographed page's print still stands some twenty
// pixels high or more there, which the engine reads as well; boxes are
// fractions of the image, so the shrinking shows nowhere else.
QImage luettavaHarmaa(const QImage& kuva);

// A photographed or scanned page made ready for reading: luettavaHarmaa()
// with its light evened (valontasaus.h), so that one threshold parts print
// from paper over the whole page.
QImage tasattuSivu(const QImage& kuva);

// The mean of each `jako` × `jako` block: a shrink by a whole factor in one
// pass, several times faster than Qt's smooth scaling. A grey image stays
// grey; any other comes out as 32-bit (premultiplied where it has alpha).
QImage keskiarvoin(const QImage& kuva, int jako);

struct Asetukset {
    // Language tags such as "fi-FI", most likely first; absent leaves the engine's default.
    std::optional<QStringList> kielet;
    // Whether the engine may prefer dictionary words over what it sees.
    bool kielikorjaus = false;
    // When not empty: the only characters the engine may read, without any
    // word list (the symbols of a chord row, say).
    QString merkistö;
    // The image holds a single line of text.
    bool yksiRivi = false;
    Keskeytys keskeytys;
    // When the reading gives up with Aikaraja.
    QDeadlineTimer määräaika{QDeadlineTimer::Forever};
    // … or, once the reading's thread has used this much processor time
    // (säikeenSuoritinaika()), when the words read by then hold no text: a
    // picture the engine cannot make sense of. An image whose text is being
    // read is read whole to its end, however long a slower machine takes,
    // and reads as it does without the limit. The
    // engine reads on the caller's thread alone, and processor time, unlike
    // the clock, does not run on while a busy machine serves others.
    std::optional<std::chrono::nanoseconds> suoritinaikaRaja;
};

// The processor time the calling thread has used.
std::chrono::nanoseconds säikeenSuoritinaika();

// Whether a reading with these settings is past its deadline.
bool aikaLoppui(const Asetukset& asetukset);

// The engine could not read the image (no engine, no language data, a broken image).
class Lukuvirhe : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reading passed its deadline and was stopped.
class Aikaraja : public Lukuvirhe {
public:
    Aikaraja() : Lukuvirhe("the reading took too long") {}
};

// The reading was cancelled through its Keskeytys.
class Peruttu : public std::runtime_error {
public:
    Peruttu() : std::runtime_error("the reading was cancelled") {}
};

class Lukija {
public:
    virtual ~Lukija() = default;
    // The recognised lines in reading order; an image without text gives none.
    // Throws Lukuvirhe (Aikaraja past the deadline) or Peruttu. Called from
    // worker threads: implementations keep their engines per thread.
    virtual QList<Rivi> lue(const QImage& kuva, const Asetukset& asetukset) = 0;
};

// The lines of an upright image. Throws Lukuvirhe or Peruttu.
QList<Rivi> lue(const QImage& kuva, const Asetukset& asetukset);

// The reader used by lue(): Tesseract unless a test has set another. Set it
// before any reading starts; it is not meant to change while images are read.
void asetaLukija(std::shared_ptr<Lukija> lukija);

// The grey level that best parts a grey image's dark ink from its light
// paper (Otsu's threshold): pixels at or below it are ink. Counts every
// `riviväli`-th row.
int kynnys(const QImage& harmaa, int riviväli = 1);
// The same from the counts of each shade, among the shades 0 … `ylin` only.
using Sävymäärät = std::array<qint64, 256>;
int kynnys(const Sävymäärät& määrät, int ylin = 255);

// A grey image in black and white at its kynnys(): a word or a row cut out
// of a photo reads better so than with its grain and JPEG blocks.
QImage mustavalkoinen(QImage harmaa);
// The same on a white border `reunus` pixels wide, which keeps the letters
// off the picture's edges; null when the picture cannot be made.
QImage mustavalkoinenReunoin(const QImage& kuva, int reunus);

// The words of a line's text with one box each, for readers that know only
// the line's box: Unicode::sanat(), the chord sheets' rule.
QList<Sana> sanat(const QString& teksti, const std::optional<QRectF>& laatikko = std::nullopt);

} // namespace Tekstinluku
